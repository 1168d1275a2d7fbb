// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/GridPrint.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Month, day and hour are single digits here, so every expected title below also checks that each
// field is padded to two digits.
const QDateTime When(QDate(2003, 5, 7), QTime(1, 4, 9));

// Each kind's label is padded with ideographic spaces to twelve characters: seven plus five for
// 計算結果の印刷, nine plus three for 過去のデータを印刷. The date and time are then joined with the locale's date
// separator, and the time's own fields use the locale's time separator.
TEST(PrintTitleTest, KindAndDateWithTheLocaleSeparators) {
    struct TCase {
        const char* Locale;
        TPrintKind Kind;
        QString Expected;
    };
    const TCase cases[] = {
        {"ja_JP", TPrintKind::Results,
         QStringLiteral("計算結果の印刷　　　　　2003/05/07/01:04:09")},
        {"ja_JP", TPrintKind::PastData,
         QStringLiteral("過去のデータを印刷　　　2003/05/07/01:04:09")},
        {"de_DE", TPrintKind::Results,
         QStringLiteral("計算結果の印刷　　　　　2003.05.07.01:04:09")},
        {"ja_JP", TPrintKind::Statistics,
         QStringLiteral("数字の統計を印刷　　　　2003/05/07/01:04:09")},
        {"ja_JP", TPrintKind::Wheel, QStringLiteral("組合せ保証を印刷　　　　2003/05/07/01:04:09")},
        {"sv_SE", TPrintKind::PastData,
         QStringLiteral("過去のデータを印刷　　　2003-05-07-01:04:09")},
        {"fi_FI", TPrintKind::Results,
         QStringLiteral("計算結果の印刷　　　　　2003.05.07.01.04.09")},
        // A twelve-hour locale still prints the hour from 0 to 23.
        {"en_US", TPrintKind::Results,
         QStringLiteral("計算結果の印刷　　　　　2003/05/07/01:04:09")},
    };
    for (const TCase& tc : cases) {
        SCOPED_TRACE(tc.Locale);
        EXPECT_EQ(PrintTitle(tc.Kind, When, QLocale(QString::fromLatin1(tc.Locale))), tc.Expected);
    }
    // A second moment with two-digit fields and hour 23 shows the hour is not folded to a
    // twelve-hour clock.
    EXPECT_EQ(PrintTitle(TPrintKind::PastData, QDateTime(QDate(2026, 12, 17), QTime(23, 59, 30)),
                         QLocale(QLocale::Japanese, QLocale::Japan)),
              QStringLiteral("過去のデータを印刷　　　2026/12/17/23:59:30"));
}

// The system locale is not fixed, so the backreferences only demand that one date separator and
// one time separator are used throughout.
TEST(PrintTitleTest, SystemLocaleGivesOneDateAndOneTimeSeparator) {
    const QString title = PrintTitle(TPrintKind::Results, When);
    const QRegularExpression form(
        QStringLiteral("^計算結果の印刷\u3000{5}2003(\\D)05\\1(07)\\1(01)(\\D)04\\4(09)$"));
    EXPECT_TRUE(form.match(title).hasMatch()) << title.toStdString();
}

} // namespace
