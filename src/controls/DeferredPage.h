// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/Page.h"

#include <functional>

// A page of the page control whose real page is made the first time it is needed: when it comes
// to the front, or when Page() is asked for. Until then the page control holds this empty page,
// and the window's start does not pay for controls nobody has looked at. Once made, the real page
// fills this one and everything the window asks of a page goes to it.
class TDeferredPage : public TPage {
    Q_OBJECT
public:
    explicit TDeferredPage(std::function<TPage*()> make, QWidget* parent = nullptr);

    // The real page, made now if it was not made yet.
    TPage* Page();
    // The real page, or none while it has not been made.
    TPage* PageIfMade() const { return FPage; }

    void PageShow() override;
    void PageHide() override;
    void LayOut() override;
    bool CanPrint() const override;
    void PrintPage() override;
    TExport Export() const override;
    QString CopyText() const override;

private:
    std::function<TPage*()> FMake;
    TPage* FPage = nullptr;
};
