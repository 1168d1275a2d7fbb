#pragma once

#include "print/GridPrint.h"

#include <QPainter>
#include <QPoint>
#include <QString>

class QPrinter;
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

private:
    QPrinter& FPrinter;
    QPainter FPainter;
    QPoint FPenPos;
};

// Prints the table with the title as one job on the system's default printer. When the system has
// no printer at all, the job goes as a PDF file into the player's documents folder, and the player
// is told the file's path. pdfFolderForTests, when given, sends the job as a PDF file into that
// folder whatever printers there are. Throws Exception when the job cannot be done; the job is
// then ended and an unfinished PDF file removed.
void PrintTableOnDefaultPrinter(QWidget* parent, const TGridReader& table, const QString& title,
                                const QString& pdfFolderForTests = QString());
