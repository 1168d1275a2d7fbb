// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/PrizeCheckDialog.h"

#include "dialogs/Dialogs.h"
#include "game/Game.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>
#include <algorithm>

TPrizeCheckDialog::TPrizeCheckDialog(const TGame& game, QVector<int> newestPastDraw,
                                     QWidget* parent)
    : QDialog(parent), FGame(game), FNewestPastDraw(std::move(newestPastDraw)),
      MainNumbersEdit(new QLineEdit(this)), BonusNumberEdit(new QLineEdit(this)),
      NewestDrawButton(new QPushButton(QStringLiteral("過去のデータの最新の回を使う"), this)) {
    setObjectName(QStringLiteral("PrizeCheckDialog"));
    setWindowTitle(QStringLiteral("当せん確認"));
    MainNumbersEdit->setObjectName(QStringLiteral("MainNumbersEdit"));
    BonusNumberEdit->setObjectName(QStringLiteral("BonusNumberEdit"));
    NewestDrawButton->setObjectName(QStringLiteral("NewestDrawButton"));
    NewestDrawButton->setAutoDefault(false);
    NewestDrawButton->setEnabled(FNewestPastDraw.size() == FGame.Count());
    connect(NewestDrawButton, &QPushButton::clicked, this, &TPrizeCheckDialog::UseNewestPastDraw);

    auto* intro = new QLabel(
        QStringLiteral("%1の当せん数字を入力してください。数字は空白か「,」で区切ります。")
            .arg(FGame.Name()),
        this);
    intro->setWordWrap(true);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("本数字（%1個）").arg(FGame.Count()), MainNumbersEdit);
    form->addRow(FGame.BonusCount() == 1
                     ? QStringLiteral("ボーナス数字")
                     : QStringLiteral("ボーナス数字（%1個）").arg(FGame.BonusCount()),
                 BonusNumberEdit);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setText(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("OkButton"));
    QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
    cancel->setText(QStringLiteral("キャンセル"));
    cancel->setObjectName(QStringLiteral("CancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TPrizeCheckDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TPrizeCheckDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addWidget(NewestDrawButton, 0, Qt::AlignLeft);
    layout->addWidget(buttons);
}

void TPrizeCheckDialog::accept() {
    const bool valid = Guarded(this, [this] {
        FDraw = ParseWinningDraw(FGame, MainNumbersEdit->text(), BonusNumberEdit->text());
    });
    if (valid)
        QDialog::accept();
}

void TPrizeCheckDialog::UseNewestPastDraw() {
    QVector<int> numbers = FNewestPastDraw;
    std::sort(numbers.begin(), numbers.end());
    QStringList texts;
    for (int number : numbers)
        texts << QString::number(number);
    MainNumbersEdit->setText(texts.join(QLatin1Char(' ')));
    // The past data has no bonus number: the player types it next.
    BonusNumberEdit->setFocus();
    BonusNumberEdit->selectAll();
}
