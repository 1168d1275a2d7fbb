// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/GeometryDump.h"

#include "tables/GridModel.h"
#include "tables/StringGrid.h"

#include <QEvent>
#include <QLabel>
#include <QSaveFile>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>

namespace {

QString Line(const QString& name, const QRect& r) {
    return QStringLiteral("%1 %2 %3 %4 %5\n")
        .arg(name)
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height());
}

QRect GlobalRect(const QWidget* widget, const QRect& local) {
    return QRect(widget->mapToGlobal(local.topLeft()), local.size());
}

// How many rows of a table the dump names.
constexpr int DumpedRows = 3;

} // namespace

TGeometryDump::TGeometryDump(QWidget* window, QString path)
    : QObject(window), FWindow(window), FPath(std::move(path)), FPending(new QTimer(this)) {
    FPending->setSingleShot(true);
    FPending->setInterval(0);
    connect(FPending, &QTimer::timeout, this, &TGeometryDump::Write);
    window->installEventFilter(this);
    // The controls move within the window too (a prize check's summary shows up, say).
    for (QWidget* w : window->findChildren<QWidget*>())
        if (!w->objectName().isEmpty())
            w->installEventFilter(this);
    for (QTabWidget* pages : window->findChildren<QTabWidget*>())
        connect(pages, &QTabWidget::currentChanged, FPending, qOverload<>(&QTimer::start));
}

void TGeometryDump::InstallFromEnvironment(QWidget* window) {
    const QString path = qEnvironmentVariable("KOROBIN_GEOMETRY_DUMP");
    if (!path.isEmpty())
        new TGeometryDump(window, path);
}

bool TGeometryDump::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
        FPending->start();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void TGeometryDump::Write() {
    QString text = Line(FWindow->objectName(), GlobalRect(FWindow, FWindow->rect()));
    for (QWidget* w : FWindow->findChildren<QWidget*>()) {
        if (w->objectName().isEmpty() || !w->isVisible() ||
            w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        text += Line(w->objectName(), GlobalRect(w, w->rect()));
        if (auto* label = qobject_cast<QLabel*>(w); label && label->wordWrap()) {
            // Where the label's whole text goes once laid out in its width.
            const QRect inside = label->contentsRect();
            const QRect needed = label->fontMetrics().boundingRect(
                QRect(inside.topLeft(), QSize(inside.width(), 10000)), Qt::TextWordWrap,
                label->text());
            text += Line(QStringLiteral("%1.text").arg(w->objectName()), GlobalRect(w, needed));
        } else if (auto* pages = qobject_cast<QTabWidget*>(w)) {
            for (int i = 0; i < pages->count(); ++i)
                text += Line(QStringLiteral("%1.tab%2").arg(w->objectName()).arg(i),
                             GlobalRect(pages->tabBar(), pages->tabBar()->tabRect(i)));
        } else if (auto* grid = qobject_cast<TStringGrid*>(w)) {
            if (grid->verticalScrollBar()->isVisible())
                text +=
                    Line(QStringLiteral("%1.vscroll").arg(w->objectName()),
                         GlobalRect(grid->verticalScrollBar(), grid->verticalScrollBar()->rect()));
            for (int row = 1; row <= DumpedRows && row < grid->RowCount(); ++row) {
                for (int col = 1; col < grid->ColCount(); ++col) {
                    const QRect cell = grid->visualRect(grid->GridModel()->GridIndex(col, row));
                    text +=
                        Line(QStringLiteral("%1.cell%2,%3").arg(w->objectName()).arg(col).arg(row),
                             GlobalRect(grid->viewport(), cell));
                }
            }
        }
    }
    QSaveFile file(FPath);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(text.toUtf8());
        file.commit();
    }
}
