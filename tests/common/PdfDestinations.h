// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/PrinterCanvas.h"

#include <QPrinterInfo>

// No printer: print jobs go as PDF files into the given folder, for the double's lifetime.
class TPdfDestinations : public TPrintDestinations {
public:
    explicit TPdfDestinations(QString folder) : FFolder(std::move(folder)) { SetInstance(this); }
    ~TPdfDestinations() override { SetInstance(nullptr); }

    TPdfDestinations(const TPdfDestinations&) = delete;
    TPdfDestinations& operator=(const TPdfDestinations&) = delete;

    QPrinterInfo Printer() const override { return QPrinterInfo(); }
    QString PdfFolder() const override { return FFolder; }

private:
    QString FFolder;
};
