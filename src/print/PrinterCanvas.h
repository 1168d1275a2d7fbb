// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/GridPrint.h"

#include <QPainter>
#include <QPoint>
#include <QString>

#include <functional>

class QPrinter;
class QPrinterInfo;
class QWidget;
class TGridReader;

// Prints on a QPrinter: a real printer or a PDF file. Coordinates are device pixels of the
// printer, from the top-left corner of its printable area; text comes in the printer's default
// font and colour.
class TPainterCanvas : public TPrintCanvas {
public:
    explicit TPainterCanvas(QPrinter& printer);
    ~TPainterCanvas() override;

    void BeginDoc() override;
    void EndDoc() override;
    void Abort() override;
    void NewPage() override;

    int PixelsPerInchX() const override;
    int PixelsPerInchY() const override;
    int TextHeight(const QString& text) const override;
    int TextWidth(const QString& text) const override;
    void TextOut(int x, int y, const QString& text) override;

    void SetPenWidth(int width) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;

    // The painter of a job that has begun, for pages that draw more than text and lines. Its
    // device is the printer; its font and pen are the job's.
    QPainter& Painter() { return FPainter; }

private:
    QPrinter& FPrinter;
    QPainter FPainter;
    QPoint FPenPos;
};

// Where print jobs go: the system's printer, or, when it has none, a PDF file in a folder. The
// system answers unless a test installed destinations of its own: a subclass that installs
// itself with SetInstance and puts the system's back when it goes.
class TPrintDestinations {
public:
    virtual ~TPrintDestinations() = default;

    static const TPrintDestinations& Instance();

    // The default printer, else the first the system knows; a null printer when there is none.
    virtual QPrinterInfo Printer() const;
    // The folder for PDF files when there is no printer: the player's documents folder when it
    // exists, else the home folder (DocumentsOrHomeFolder).
    virtual QString PdfFolder() const;

protected:
    TPrintDestinations() = default;
    // Makes destinations (not owned) the ones in use; nullptr puts the system's back.
    static void SetInstance(const TPrintDestinations* destinations);
};

// Prints the table with the title as one job on the printer of the print destinations. When
// there is no printer at all, the job goes as a PDF file named after its kind and the time into
// their PDF folder, and the player is told the file's path. Throws Exception when the job cannot
// be done; the job is then ended and an unfinished PDF file removed.
void PrintTableOnDefaultPrinter(QWidget* parent, const TGridReader& table, TPrintKind kind,
                                const QString& title);

// The same for any job: job prints the whole job on the canvas, from BeginDoc to EndDoc, on the
// printer of the print destinations or into the PDF file.
void PrintJobOnDefaultPrinter(QWidget* parent, TPrintKind kind, const QString& title,
                              const std::function<void(TPainterCanvas& canvas)>& job);
