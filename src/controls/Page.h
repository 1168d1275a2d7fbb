// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>

#include <functional>

// One page of the window's page control. The window composes its pages: it tells each when it
// comes to the front and when it leaves, and hands the commands that act on the page in front
// (print, export, copy) to it. A new page is a class of this kind and one line where the window
// lists its pages.
class TPage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // The page came to the front, or left it (the page control changed pages).
    virtual void PageShow() {}
    virtual void PageHide() {}

    // Places the page's controls in its present size. The window calls it whenever it sizes its
    // pages: a page behind the one in front gets no resize event until it is shown, and its
    // controls must have their sizes all the same.
    virtual void LayOut() {}

    // Whether the print button and Ctrl+P print this page, and its print.
    virtual bool CanPrint() const { return false; }
    virtual void PrintPage() {}

    // What Ctrl+E writes of this page: the file dialog's caption and suggested name, and the
    // bytes of the file (made when the player has chosen the file). No caption: no export.
    struct TExport {
        QString Caption;
        QString SuggestedName;
        std::function<QByteArray()> Bytes;
    };
    virtual TExport Export() const { return {}; }

    // What Ctrl+C copies of this page's table: the text of the rows the player selected; empty
    // for nothing to copy.
    virtual QString CopyText() const { return QString(); }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        LayOut();
    }
};
