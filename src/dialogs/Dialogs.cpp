#include "dialogs/Dialogs.h"

#include "Exception.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

// The application's title, which the program's own boxes carry.
QString Title() {
    return QStringLiteral("コロビン");
}

class TQtDialogs : public TDialogs {
public:
    void Beep() override { QApplication::beep(); }

    void ShowError(QWidget* parent, const QString& message) override {
        QMessageBox box(QMessageBox::Critical, Title(), message, QMessageBox::Ok, parent);
        box.exec();
    }

    void ShowMessage(QWidget* parent, const QString& message) override {
        QMessageBox box(QMessageBox::NoIcon, Title(), message, QMessageBox::Ok, parent);
        box.exec();
    }

    void ShowInformation(QWidget* parent, const QString& message) override {
        QMessageBox box(QMessageBox::Information, Title(), message, QMessageBox::Ok, parent);
        box.exec();
    }

    bool AskWarningYesNo(QWidget* parent, const QString& message) override {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("警告"), message,
                        QMessageBox::NoButton, parent);
        QPushButton* yes = box.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
        QPushButton* no = box.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
        box.setDefaultButton(yes);
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes;
    }
};

TQtDialogs qtDialogs;
TDialogs* current = nullptr;

} // namespace

TDialogs& TDialogs::Instance() {
    return current ? *current : qtDialogs;
}

void TDialogs::SetInstance(TDialogs* d) {
    current = d;
}

bool Guarded(QWidget* parent, const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const Exception& e) {
        TDialogs::Instance().ShowError(parent, e.Message());
    } catch (const std::bad_alloc&) {
        TDialogs::Instance().ShowError(parent, QStringLiteral("メモリが不足しています"));
    }
    return false;
}
