// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/CalculatePage.h"
#include "app/Main.h"
#include "app/PastDataPage.h"
#include "calc/CalculateUnit.h"
#include "calc/ResultTable.h"
#include "common/MockClock.h"
#include "common/MockPlatform.h"
#include "common/ScriptedDialogs.h"
#include "controls/AlternateBtn.h"
#include "tables/StringGrid.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

// A real main window on the offscreen platform, with its executable folder in a temporary
// directory, a fixed screen, plenty of free space, a fixed clock and scripted dialogs.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FDir.isValid());
        Platform.Executable = FDir.path();
        Platform.FreeBytes = [this](const QString&) { return FFree; };
        Platform.WritableDir = [](const QString&) { return true; };
    }

    void TearDown() override {
        if (Form)
            Form->close();
        Form.reset();
    }

    TForm1& Start() {
        Form = std::make_unique<TForm1>();
        Form->show();
        return *Form;
    }

    QString DataPath() const { return FDir.filePath(QStringLiteral("Korobin.lst")); }

    void WriteDataFile(const QByteArray& bytes) {
        QFile f(DataPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QByteArray ReadDataFile() const {
        QFile f(DataPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    template <class T> T* Find(const QString& name) const {
        T* w = Form->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }

    QPushButton* Button(const char* name) const {
        return Find<QPushButton>(QString::fromLatin1(name));
    }
    TAlternateBtn* Toggle(int n) const {
        return Find<TAlternateBtn>(QStringLiteral("AlternateBtn%1").arg(n));
    }
    TStringGrid* Grid(const char* name) const {
        return Find<TStringGrid>(QString::fromLatin1(name));
    }

    // Shows a page through a click on its tab.
    void ShowPage(int index) {
        auto* pages = Find<QTabWidget>(QStringLiteral("PageControl1"));
        QTabBar* bar = pages->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        ASSERT_EQ(pages->currentIndex(), index);
    }

    void ClickToggle(int n) {
        TAlternateBtn* b = Toggle(n);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(10, 10));
    }

    // Starts a calculation with a click and waits for its end.
    void Calculate() {
        QPushButton* start = Button("CalculateBitBtn");
        ASSERT_TRUE(start->isEnabled());
        QTest::mouseClick(start, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Form->IsCalculating(); }, 20000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Form->CalculateThread(); }, 20000));
        // What the end notification posted (a box) follows it.
        QCoreApplication::processEvents();
    }

    // Types text into the past-data table; '\r' is Enter.
    void Type(const QString& text) {
        TStringGrid* grid = Grid("DataStringGrid");
        for (QChar c : text) {
            QWidget* target = grid->CellEditor() ? grid->CellEditor() : static_cast<QWidget*>(grid);
            if (c == QLatin1Char('\r'))
                QTest::keyClick(target, Qt::Key_Return);
            else if (c == QLatin1Char('\b'))
                QTest::keyClick(target, Qt::Key_Backspace);
            else
                QTest::keyClick(target, c.toLatin1());
        }
    }

    QTemporaryDir FDir;
    qint64 FFree = qint64(1) << 30;
    TMockPlatform Platform;
    TMockClock Clock{36000000u};
    TScriptedDialogs Dialogs;
    std::unique_ptr<TForm1> Form;
};

// Rectangles in test messages.
inline void PrintTo(const QRect& r, std::ostream* os) {
    *os << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}
