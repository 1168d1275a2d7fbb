// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

class QDateTime;
class QLocale;
class TGridReader;

// What a print job prints: the result table, the past-data table, the number statistics or the
// lines of a wheel (組合せ保証).
enum class TPrintKind { Results, PastData, Statistics, Wheel };

// The surface a table is printed on: one print job of pages, coordinates in device pixels from
// the top-left corner of the printable area. The printer back end draws with a QPainter; tests
// record the calls.
class TPrintCanvas {
public:
    virtual ~TPrintCanvas() = default;

    // Begins the job; throws Exception when the device cannot begin it.
    virtual void BeginDoc() = 0;
    // Ends the job normally; throws Exception when the output cannot be completed.
    virtual void EndDoc() = 0;
    // Ends a job that a failure interrupted after BeginDoc, discarding what can be discarded.
    // Never throws.
    virtual void Abort() = 0;
    virtual void NewPage() = 0;

    virtual int PixelsPerInchX() const = 0;
    virtual int PixelsPerInchY() const = 0;
    // Height and width of a text in the current font.
    virtual int TextHeight(const QString& text) const = 0;
    virtual int TextWidth(const QString& text) const = 0;
    // Draws a text with its top-left corner at (x, y).
    virtual void TextOut(int x, int y, const QString& text) = 0;

    virtual void SetPenWidth(int width) = 0;
    virtual void MoveTo(int x, int y) = 0;
    // Draws a line from the current position to (x, y), which becomes the current position.
    virtual void LineTo(int x, int y) = 0;
};

// Prints the whole table, from its first row below the heading to its last row, as one job on the
// canvas: 40 rows a page, each page headed by the title and its page number, ruled, laid out at
// the size the table has on its screen surface. A table with no row below the heading begins and
// ends the job with no page. When a step fails after the job has begun, the job is aborted and the
// failure passed on.
void PrintStringGrid(const TGridReader& table, const QString& title, TPrintCanvas& canvas);

// The same job with extraPages more pages after the table's, headed and numbered like them
// ("Page( n / all )" counting every page). drawPage(extraPage, left, top) draws the rest of extra
// page extraPage (from 0) on the canvas, (left, top) being where the table's heading row begins.
void PrintStringGridAndPages(const TGridReader& table, const QString& title, TPrintCanvas& canvas,
                             int extraPages,
                             const std::function<void(int extraPage, int left, int top)>& drawPage);

// The title of a print job: the kind of table followed by the date and time "yyyy/MM/dd/hh:mm:ss",
// with the system locale's date and time separators in place of "/" and ":".
QString PrintTitle(TPrintKind kind, const QDateTime& when);
// The same with the separators of the given locale.
QString PrintTitle(TPrintKind kind, const QDateTime& when, const QLocale& locale);

// The kind of a print job in a file name: "計算結果", "過去のデータ", "数字の統計" or "組合せ保証".
QString PrintKindName(TPrintKind kind);
