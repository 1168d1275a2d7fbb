// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/DeferredPage.h"

#include <utility>

TDeferredPage::TDeferredPage(std::function<TPage*()> make, QWidget* parent)
    : TPage(parent), FMake(std::move(make)) {}

TPage* TDeferredPage::Page() {
    if (!FPage) {
        FPage = FMake();
        FMake = nullptr;
        FPage->setParent(this);
        FPage->setGeometry(rect());
        // A child made after its parent was shown stays hidden until it is shown itself; shown,
        // it lays itself out on its resize event. Behind other pages it gets none yet.
        FPage->setVisible(true);
        if (!FPage->isVisible())
            FPage->LayOut();
    }
    return FPage;
}

void TDeferredPage::PageShow() {
    Page()->PageShow();
}

void TDeferredPage::PageHide() {
    if (FPage)
        FPage->PageHide();
}

void TDeferredPage::LayOut() {
    if (FPage && FPage->geometry() != rect()) {
        FPage->setGeometry(rect());
        FPage->LayOut();
    }
}

bool TDeferredPage::CanPrint() const {
    return FPage && FPage->CanPrint();
}

void TDeferredPage::PrintPage() {
    Page()->PrintPage();
}

TPage::TExport TDeferredPage::Export() const {
    return FPage ? FPage->Export() : TExport{};
}

QString TDeferredPage::CopyText() const {
    return FPage ? FPage->CopyText() : QString();
}
