// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/PrinterCanvas.h"

#include "Exception.h"
#include "dialogs/Dialogs.h"
#include "dialogs/FileFolders.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPageSize>
#include <QPen>
#include <QPrinter>
#include <QPrinterInfo>

TPainterCanvas::TPainterCanvas(QPrinter& printer) : FPrinter(printer) {}

TPainterCanvas::~TPainterCanvas() {
    Abort();
}

void TPainterCanvas::BeginDoc() {
    if (!FPainter.begin(&FPrinter)) {
        if (FPrinter.outputFormat() == QPrinter::PdfFormat)
            throw Exception(QStringLiteral("PDF ファイル「%1」を作成できません。")
                                .arg(QDir::toNativeSeparators(FPrinter.outputFileName())));
        throw Exception(
            QStringLiteral("プリンター「%1」で印刷を開始できません。").arg(FPrinter.printerName()));
    }
    // The default font of the application, sized in points at the printer's resolution, so that
    // the text has the same physical size as on any other device.
    QFont font = QGuiApplication::font();
    if (font.pointSizeF() <= 0)
        font.setPointSizeF(font.pixelSize() * 72.0 / 96.0);
    FPainter.setFont(font);
    FPainter.setPen(QPen(Qt::black, 1));
    FPainter.setBrush(Qt::NoBrush);
    FPenPos = QPoint();
}

void TPainterCanvas::EndDoc() {
    if (!FPainter.isActive())
        return;
    const bool ended = FPainter.end();
    if (!ended || FPrinter.printerState() == QPrinter::Error) {
        if (FPrinter.outputFormat() == QPrinter::PdfFormat)
            throw Exception(QStringLiteral("PDF ファイル「%1」を書き込めません。")
                                .arg(QDir::toNativeSeparators(FPrinter.outputFileName())));
        throw Exception(
            QStringLiteral("プリンター「%1」で印刷を終了できません。").arg(FPrinter.printerName()));
    }
}

void TPainterCanvas::Abort() {
    if (!FPainter.isActive())
        return;
    FPrinter.abort();
    if (FPainter.isActive())
        FPainter.end();
}

void TPainterCanvas::NewPage() {
    if (!FPrinter.newPage())
        throw Exception(QStringLiteral("次のページへ進めません。印刷を中止しました。"));
}

int TPainterCanvas::PixelsPerInchX() const {
    return FPrinter.logicalDpiX();
}

int TPainterCanvas::PixelsPerInchY() const {
    return FPrinter.logicalDpiY();
}

int TPainterCanvas::TextHeight(const QString&) const {
    // The height of a line of the font, as for any text.
    return FPainter.fontMetrics().height();
}

int TPainterCanvas::TextWidth(const QString& text) const {
    return FPainter.fontMetrics().horizontalAdvance(text);
}

void TPainterCanvas::TextOut(int x, int y, const QString& text) {
    FPainter.drawText(x, y + FPainter.fontMetrics().ascent(), text);
}

void TPainterCanvas::SetPenWidth(int width) {
    QPen pen = FPainter.pen();
    pen.setWidth(width);
    FPainter.setPen(pen);
}

void TPainterCanvas::MoveTo(int x, int y) {
    FPenPos = QPoint(x, y);
}

void TPainterCanvas::LineTo(int x, int y) {
    const QPoint to(x, y);
    FPainter.drawLine(FPenPos, to);
    FPenPos = to;
}

namespace {

// Resolution of the PDF written when there is no printer.
const int PdfResolution = 300;

const TPrintDestinations* Installed = nullptr;

class TSystemDestinations final : public TPrintDestinations {};

// A path for a new PDF file in the folder: kind_yyyyMMdd_hhmmss.pdf, with a number added when a
// file of that name exists already.
QString NewPdfPath(const QDir& folder, TPrintKind kind) {
    const QString base = PrintKindName(kind) + QLatin1Char('_') +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    QString path = folder.filePath(base + QStringLiteral(".pdf"));
    for (int n = 2; QFile::exists(path); ++n)
        path = folder.filePath(base + QStringLiteral("_%1.pdf").arg(n));
    return path;
}

void PrintToPdf(QWidget* parent, TPrintKind kind, const QString& title, const QString& folderPath,
                const std::function<void(TPainterCanvas&)>& job) {
    if (folderPath.isEmpty())
        throw Exception(QStringLiteral(
            "プリンターが見つからず、PDF ファイルを保存するドキュメント フォルダーもありません。"));
    const QDir folder(folderPath);
    if (!QDir().mkpath(folder.absolutePath()) || !QFileInfo(folder.absolutePath()).isDir())
        throw Exception(QStringLiteral("フォルダー「%1」を作成できません。")
                            .arg(QDir::toNativeSeparators(folder.absolutePath())));
    const QString path = NewPdfPath(folder, kind);

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setResolution(PdfResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(title);
    printer.setCreator(QStringLiteral("コロビン"));
    try {
        TPainterCanvas canvas(printer);
        job(canvas);
    } catch (...) {
        QFile::remove(path);
        throw;
    }
    TDialogs::Instance().ShowInformation(
        parent, QStringLiteral("プリンターが見つからないため、PDF ファイルに保存しました。\n%1")
                    .arg(QDir::toNativeSeparators(path)));
}

} // namespace

const TPrintDestinations& TPrintDestinations::Instance() {
    static const TSystemDestinations system;
    return Installed ? *Installed : system;
}

void TPrintDestinations::SetInstance(const TPrintDestinations* destinations) {
    Installed = destinations;
}

QPrinterInfo TPrintDestinations::Printer() const {
    const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
    if (!defaultPrinter.isNull())
        return defaultPrinter;
    const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
    return printers.isEmpty() ? QPrinterInfo() : printers.first();
}

QString TPrintDestinations::PdfFolder() const {
    return DocumentsOrHomeFolder();
}

void PrintTableOnDefaultPrinter(QWidget* parent, const TGridReader& table, TPrintKind kind,
                                const QString& title) {
    PrintJobOnDefaultPrinter(parent, kind, title, [&](TPainterCanvas& canvas) {
        PrintStringGrid(table, title, canvas);
    });
}

void PrintJobOnDefaultPrinter(QWidget* parent, TPrintKind kind, const QString& title,
                              const std::function<void(TPainterCanvas& canvas)>& job) {
    const TPrintDestinations& destinations = TPrintDestinations::Instance();
    const QPrinterInfo info = destinations.Printer();
    if (info.isNull()) {
        PrintToPdf(parent, kind, title, destinations.PdfFolder(), job);
        return;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(title);
    printer.setCreator(QStringLiteral("コロビン"));
    TPainterCanvas canvas(printer);
    job(canvas);
}
