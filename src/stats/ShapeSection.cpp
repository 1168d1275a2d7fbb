// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/ShapeSection.h"

#include "stats/ShapeChart.h"
#include "stats/ShapeGridModel.h"
#include "tables/StringGrid.h"

#include <QEvent>
#include <QLabel>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Space around a cell's text, left and right together, as in the per-number table.
constexpr int CellPadding = 14;

QLabel* MakeWrappingLabel(QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

TShapeSection::TShapeSection(QWidget* parent) : QGroupBox(QStringLiteral("組合せの形"), parent) {
    setObjectName(QStringLiteral("ShapeGroupBox"));
    FModel = new TShapeGridModel(this);
    auto* column = new QVBoxLayout(this);

    ShapeIntroLabel = MakeWrappingLabel(this, QStringLiteral("ShapeIntroLabel"));
    column->addWidget(ShapeIntroLabel);

    ShapeTabBar = new QTabBar(this);
    ShapeTabBar->setObjectName(QStringLiteral("ShapeTabBar"));
    ShapeTabBar->setExpanding(false);
    ShapeTabBar->setDrawBase(true);
    for (TShape shape : AllShapes) {
        ShapeTabBar->addTab(ShapeName(shape));
        ShapeTabBar->setTabToolTip(ShapeTabBar->count() - 1, ShapeDescription(shape, 43));
    }
    column->addWidget(ShapeTabBar);

    ShapeChart = new TShapeChart(this);
    ShapeChart->setObjectName(QStringLiteral("ShapeChart"));
    column->addWidget(ShapeChart);

    ShapeVerdictLabel = MakeWrappingLabel(this, QStringLiteral("ShapeVerdictLabel"));
    column->addWidget(ShapeVerdictLabel);

    ShapeStringGrid = new TStringGrid(this);
    ShapeStringGrid->setObjectName(QStringLiteral("ShapeStringGrid"));
    ShapeStringGrid->SetGridModel(FModel);
    ShapeStringGrid->installEventFilter(this);
    column->addWidget(ShapeStringGrid);

    connect(ShapeTabBar, &QTabBar::currentChanged, this, &TShapeSection::ShowShape);
}

void TShapeSection::SetData(int k, int highest, const TPastRows& pastRows) {
    FHighest = highest;
    FFigures = ComputeShapeFigures(k, highest, pastRows);
    ShapeIntroLabel->setText(ShapeIntroduction(k, highest));
    for (TShape shape : AllShapes)
        ShapeTabBar->setTabToolTip(int(shape), ShapeDescription(shape, highest));
    ShowShape();
}

TShape TShapeSection::CurrentShape() const {
    return AllShapes[std::size_t(std::max(0, ShapeTabBar->currentIndex()))];
}

const TGridReader& TShapeSection::Table() const {
    return *ShapeStringGrid;
}

void TShapeSection::ShowShape() {
    if (FFigures.isEmpty())
        return;
    const TShapeFigures& figures = FFigures[int(CurrentShape())];
    ShapeChart->SetFigures(figures);
    ShapeVerdictLabel->setText(
        QStringLiteral("%1：%2。")
            .arg(ShapeName(figures.Shape), ShapeDescription(figures.Shape, FHighest)) +
        ShapeVerdict(figures));
    FModel->SetFigures(figures);
    FitTable();
}

// Columns wide enough for their headings and texts, sharing out any width to spare; rows of the
// font's height; the table as high as all its rows.
void TShapeSection::FitTable() {
    const QFontMetrics fm = ShapeStringGrid->fontMetrics();
    const int rowHeight = fm.height() + 4;
    const int cols = ShapeStringGrid->ColCount();
    const int rows = ShapeStringGrid->RowCount();
    QVector<int> widths(cols, 0);
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col)
            widths[col] =
                std::max(widths[col], fm.horizontalAdvance(ShapeStringGrid->Cells(col, row)));
    int used = 0;
    for (int& width : widths) {
        width += CellPadding;
        used += width + 1;
    }
    const int spare = ShapeStringGrid->contentsRect().width() - used;
    if (spare > 0 && cols > 1)
        for (int col = 1; col < cols; ++col)
            widths[col] += spare / (cols - 1);

    for (int col = 0; col < cols; ++col)
        ShapeStringGrid->SetColWidths(col, widths[col]);
    for (int row = 0; row < rows; ++row)
        ShapeStringGrid->SetRowHeights(row, rowHeight);
    const int frame = ShapeStringGrid->frameWidth() * 2;
    ShapeStringGrid->setFixedHeight(frame + rows * (rowHeight + 1));
}

bool TShapeSection::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ShapeStringGrid && event->type() == QEvent::Resize)
        FitTable();
    return QGroupBox::eventFilter(watched, event);
}
