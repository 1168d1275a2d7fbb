// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/GridPrint.h"

#include "Exception.h"
#include "tables/StringGridAccess.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

const int RowsPerPage = 40;
const int ThickPen = 5;
const int ThinPen = 1;

// The nearest integer; a value exactly halfway between two integers goes to the even one.
int RoundHalfEven(double x) {
    double whole = std::floor(x);
    const double fraction = x - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0))
        whole += 1.0;
    return static_cast<int>(whole);
}

// Where everything of a job goes, in printer pixels. Fixed once per job.
struct TLayout {
    int LineHeight;
    int TextOffset;
    int CellInset;
    int TitleX;
    int TitleY;
    int Top;
    int Left;
    int FirstColWidth;
    int ColWidth;
    int ColCount;
    int PageCount;
    int Right;

    // Left edge of column c's box (c >= 1); for c = 0 the edge one box width left of column 1.
    int ColLeft(int c) const { return Left + FirstColWidth + (c - 1) * ColWidth; }
    int RowTop(int k) const { return Top + k * LineHeight; }
};

TLayout ComputeLayout(const TGridReader& table, const TPrintCanvas& canvas) {
    const int screenX = table.PixelsPerInchX();
    const int screenY = table.PixelsPerInchY();
    const int printerX = canvas.PixelsPerInchX();
    const int printerY = canvas.PixelsPerInchY();
    if (screenX <= 0 || screenY <= 0 || printerX <= 0 || printerY <= 0)
        throw Exception(QStringLiteral("プリンターまたは画面の解像度を取得できません。"));
    const double sx = static_cast<double>(printerX) / screenX;
    const double sy = static_cast<double>(printerY) / screenY;

    TLayout l;
    const int textHeight = canvas.TextHeight(QStringLiteral("A"));
    l.LineHeight = textHeight + RoundHalfEven(10 * sy);
    l.TextOffset = (l.LineHeight - textHeight) / 2;
    l.CellInset = RoundHalfEven(5 * sx);
    l.TitleX = RoundHalfEven(120 * sx);
    l.TitleY = RoundHalfEven(70 * sy);
    l.Top = RoundHalfEven(100 * sy);
    l.Left = RoundHalfEven(120 * sx);
    l.FirstColWidth = RoundHalfEven(table.ColWidths(0) * sx);
    l.ColWidth = RoundHalfEven(table.ColWidths(1) * sx);
    l.ColCount = table.ColCount();
    const int bodyRows = table.RowCount() - 1;
    l.PageCount = bodyRows > 0 ? bodyRows / RowsPerPage + (bodyRows % RowsPerPage != 0 ? 1 : 0) : 0;
    l.Right = l.Left + l.FirstColWidth + (l.ColCount - 1) * l.ColWidth;
    return l;
}

void HorizontalLine(TPrintCanvas& canvas, const TLayout& l, int y) {
    canvas.MoveTo(l.Left, y);
    canvas.LineTo(l.Right, y);
}

void VerticalLine(TPrintCanvas& canvas, int x, int top, int bottom) {
    canvas.MoveTo(x, top);
    canvas.LineTo(x, bottom);
}

void PrintTitleLine(const TLayout& l, const QString& title, int page, int pageCount,
                    TPrintCanvas& canvas) {
    canvas.TextOut(l.TitleX, l.TitleY,
                   title + QStringLiteral("         Page( ") + QString::number(page) +
                       QStringLiteral(" / ") + QString::number(pageCount) + QStringLiteral(" )"));
}

void PrintPages(const TGridReader& table, const QString& title, TPrintCanvas& canvas,
                int extraPages, const std::function<void(int, int, int)>& drawPage) {
    const TLayout l = ComputeLayout(table, canvas);
    const int pageCount = l.PageCount + extraPages;
    int printed = 0;
    for (int page = 1; page <= l.PageCount; ++page) {
        PrintTitleLine(l, title, page, pageCount, canvas);

        // Headings, centred in a box of one column width that ends at the column's right edge.
        for (int c = 0; c < l.ColCount; ++c) {
            const QString text = table.Cells(c, 0);
            const int w = canvas.TextWidth(text);
            canvas.TextOut(l.ColLeft(c) + (l.ColWidth - w) / 2, l.Top + l.TextOffset, text);
        }

        // Rows, right-aligned in their boxes. The table may have grown since the last page.
        const int rows = std::max(0, std::min(table.RowCount() - 1 - printed, RowsPerPage));
        for (int k = 1; k <= rows; ++k) {
            const int row = printed + 1;
            const int y = l.RowTop(k) + l.TextOffset;
            for (int c = 0; c < l.ColCount; ++c) {
                const QString text = table.Cells(c, row);
                const int w = canvas.TextWidth(text);
                canvas.TextOut(l.ColLeft(c + 1) - w - l.CellInset, y, text);
            }
            ++printed;
        }

        canvas.SetPenWidth(ThickPen);
        HorizontalLine(canvas, l, l.RowTop(0));
        HorizontalLine(canvas, l, l.RowTop(1));
        canvas.SetPenWidth(ThinPen);
        for (int k = 1; k <= rows; ++k)
            HorizontalLine(canvas, l, l.RowTop(k + 1));
        const int bottom = l.RowTop(rows + 1);

        canvas.SetPenWidth(ThickPen);
        VerticalLine(canvas, l.Left, l.Top, bottom);
        VerticalLine(canvas, l.Left + l.FirstColWidth, l.Top, bottom);
        canvas.SetPenWidth(ThinPen);
        for (int j = 1; j < l.ColCount; ++j)
            VerticalLine(canvas, l.Left + l.FirstColWidth + j * l.ColWidth, l.Top, bottom);

        if (page != pageCount)
            canvas.NewPage();
    }
    for (int extra = 0; extra < extraPages; ++extra) {
        PrintTitleLine(l, title, l.PageCount + extra + 1, pageCount, canvas);
        drawPage(extra, l.Left, l.Top);
        if (l.PageCount + extra + 1 != pageCount)
            canvas.NewPage();
    }
}

// The first separator character of a date or time format: the first character that is neither a
// format letter nor a quote nor white space.
QString FormatSeparator(const QString& format, const QString& fallback) {
    for (const QChar ch : format) {
        if (ch.isLetter() || ch.isSpace() || ch == QLatin1Char('\''))
            continue;
        return QString(ch);
    }
    return fallback;
}

// The start of a job's title, padded to the same width with ideographic spaces.
QString PrintHeading(TPrintKind kind) {
    switch (kind) {
    case TPrintKind::Results:
        return QStringLiteral("計算結果の印刷　　　　　");
    case TPrintKind::Statistics:
        return QStringLiteral("数字の統計を印刷　　　　");
    case TPrintKind::Wheel:
        return QStringLiteral("組合せ保証を印刷　　　　");
    case TPrintKind::PastData:
        break;
    }
    return QStringLiteral("過去のデータを印刷　　　");
}

QString TwoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

void PrintStringGrid(const TGridReader& table, const QString& title, TPrintCanvas& canvas) {
    PrintStringGridAndPages(table, title, canvas, 0, {});
}

void PrintStringGridAndPages(
    const TGridReader& table, const QString& title, TPrintCanvas& canvas, int extraPages,
    const std::function<void(int extraPage, int left, int top)>& drawPage) {
    canvas.BeginDoc();
    try {
        PrintPages(table, title, canvas, extraPages, drawPage);
    } catch (...) {
        canvas.Abort();
        throw;
    }
    canvas.EndDoc();
}

QString PrintTitle(TPrintKind kind, const QDateTime& when) {
    return PrintTitle(kind, when, QLocale::system());
}

QString PrintKindName(TPrintKind kind) {
    switch (kind) {
    case TPrintKind::Results:
        return QStringLiteral("計算結果");
    case TPrintKind::PastData:
        return QStringLiteral("過去のデータ");
    case TPrintKind::Statistics:
        return QStringLiteral("数字の統計");
    case TPrintKind::Wheel:
        return QStringLiteral("組合せ保証");
    }
    return QStringLiteral("印刷");
}

QString PrintTitle(TPrintKind kind, const QDateTime& when, const QLocale& locale) {
    const QString dateSep =
        FormatSeparator(locale.dateFormat(QLocale::ShortFormat), QStringLiteral("/"));
    const QString timeSep =
        FormatSeparator(locale.timeFormat(QLocale::ShortFormat), QStringLiteral(":"));
    const QDate date = when.date();
    const QTime time = when.time();
    const QString stamp = QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0')) + dateSep +
                          TwoDigits(date.month()) + dateSep + TwoDigits(date.day()) + dateSep +
                          TwoDigits(time.hour()) + timeSep + TwoDigits(time.minute()) + timeSep +
                          TwoDigits(time.second());
    return PrintHeading(kind) + stamp;
}
