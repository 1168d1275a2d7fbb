// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/ShapeFilterDialog.h"

#include "HandOver.h"
#include "dialogs/Dialogs.h"
#include "shape/ShapeTableThread.h"
#include "stats/ShapeStats.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

TShapeFilterDialog::TShapeFilterDialog(int k, int highest, quint64 candidates, quint64 previous,
                                       const TShapeFilter& filter, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("ShapeFilterDialog"));
    setWindowTitle(QStringLiteral("絞り込み"));

    auto* intro = new QLabel(
        QStringLiteral("計算で選ぶ組合せを、形の範囲で絞り込みます。チェックした形だけが条件に"
                       "なります。"),
        this);
    intro->setWordWrap(true);

    auto* grid = new QGridLayout;
    for (TShape shape : AllShapes) {
        const int s = int(shape);
        const QString id = ShapeId(shape);
        const TShapeSpan span = ShapeSpan(shape, k, highest);
        TShapeRow& row = FRows[std::size_t(s)];
        row.On = new QCheckBox(ShapeName(shape), this);
        row.On->setObjectName(id + QStringLiteral("CheckBox"));
        row.On->setChecked(filter.IsOn(shape));
        QString text = ShapeDescription(shape, highest);
        if (shape == TShape::Previous && previous == 0)
            text += QStringLiteral("（過去のデータがないため、どの組合せも 0）");
        auto* description = new QLabel(text, this);
        description->setObjectName(id + QStringLiteral("Label"));
        row.From = new QSpinBox(this);
        row.From->setObjectName(id + QStringLiteral("FromSpinBox"));
        row.To = new QSpinBox(this);
        row.To->setObjectName(id + QStringLiteral("ToSpinBox"));
        const TShapeSpan start = filter.IsOn(shape) ? filter.Range(shape) : span;
        for (QSpinBox* box : {row.From, row.To}) {
            box->setRange(span.Low, span.High);
            box->setEnabled(filter.IsOn(shape));
            box->setAlignment(Qt::AlignRight);
        }
        row.From->setValue(std::clamp(start.Low, span.Low, span.High));
        row.To->setValue(std::clamp(start.High, row.From->value(), span.High));
        grid->addWidget(row.On, s, 0);
        grid->addWidget(description, s, 1);
        grid->addWidget(row.From, s, 2);
        grid->addWidget(new QLabel(QStringLiteral("～"), this), s, 3);
        grid->addWidget(row.To, s, 4);

        connect(row.On, &QCheckBox::toggled, this, [this, s](bool on) {
            FRows[std::size_t(s)].From->setEnabled(on);
            FRows[std::size_t(s)].To->setEnabled(on);
            UpdateCount();
        });
        connect(row.From, qOverload<int>(&QSpinBox::valueChanged), this,
                [this, shape] { RangeChanged(shape, true); });
        connect(row.To, qOverload<int>(&QSpinBox::valueChanged), this,
                [this, shape] { RangeChanged(shape, false); });
    }
    grid->setColumnStretch(1, 1);

    FilterCountLabel = new QLabel(this);
    FilterCountLabel->setObjectName(QStringLiteral("FilterCountLabel"));
    FilterCountLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    const int excluded = std::max(
        0, highest - int(qPopulationCount(candidates & ((quint64(1) << (highest + 1)) - 2))));
    FilterExclusionLabel = new QLabel(
        QStringLiteral("外した数字 %1 個を除いた組合せを数えています。").arg(excluded), this);
    FilterExclusionLabel->setObjectName(QStringLiteral("FilterExclusionLabel"));
    FilterExclusionLabel->setVisible(excluded > 0);
    FilterNoteLabel = new QLabel(QStringLiteral("絞り込みは計算で選ぶ組合せを決めるだけで、どの"
                                                "組合せが当たる確率も変わりません。"),
                                 this);
    FilterNoteLabel->setObjectName(QStringLiteral("FilterNoteLabel"));
    FilterNoteLabel->setWordWrap(true);

    ClearFilterButton = new QPushButton(QStringLiteral("条件をすべて外す"), this);
    ClearFilterButton->setObjectName(QStringLiteral("ClearFilterButton"));
    ClearFilterButton->setAutoDefault(false);
    connect(ClearFilterButton, &QPushButton::clicked, this, &TShapeFilterDialog::ClearAll);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setText(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("OkButton"));
    QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
    cancel->setText(QStringLiteral("キャンセル"));
    cancel->setObjectName(QStringLiteral("CancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TShapeFilterDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TShapeFilterDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(grid);
    layout->addWidget(ClearFilterButton, 0, Qt::AlignLeft);
    layout->addWidget(FilterCountLabel);
    layout->addWidget(FilterExclusionLabel);
    layout->addWidget(FilterNoteLabel);
    layout->addWidget(buttons);

    auto* thread = new TShapeTableThread(k, highest, candidates, previous, this);
    connect(thread, &TShapeTableThread::Done, this, &TShapeFilterDialog::TableCounted);
    FThread = thread;
    UpdateCount();
    thread->start();
}

TShapeFilterDialog::~TShapeFilterDialog() {
    if (FThread) {
        FThread->requestInterruption();
        FThread->wait();
        AcquireHandOver(FThread.data());
    }
}

TShapeFilter TShapeFilterDialog::Filter() const {
    TShapeFilter filter;
    for (TShape shape : AllShapes) {
        const TShapeRow& row = FRows[std::size_t(shape)];
        if (row.On->isChecked())
            filter.SetRange(shape, row.From->value(), row.To->value());
    }
    return filter;
}

void TShapeFilterDialog::TableCounted(const TShapeTable& table) {
    // Queued from FThread, which counted the table before it emitted Done.
    AcquireHandOver(FThread.data());
    FTable = table;
    UpdateCount();
    emit Counted();
}

void TShapeFilterDialog::RangeChanged(TShape shape, bool fromChanged) {
    // The other end follows, so that from never passes to.
    TShapeRow& row = FRows[std::size_t(shape)];
    if (row.From->value() > row.To->value()) {
        const QSignalBlocker blockFrom(row.From);
        const QSignalBlocker blockTo(row.To);
        if (fromChanged)
            row.To->setValue(row.From->value());
        else
            row.From->setValue(row.To->value());
    }
    UpdateCount();
}

void TShapeFilterDialog::ClearAll() {
    for (TShapeRow& row : FRows) {
        const QSignalBlocker block(row.On);
        row.On->setChecked(false);
        row.From->setEnabled(false);
        row.To->setEnabled(false);
    }
    UpdateCount();
}

void TShapeFilterDialog::UpdateCount() {
    if (!FTable.IsComplete()) {
        FilterCountLabel->setText(QStringLiteral("条件に合う組合せを数えています…"));
        return;
    }
    const qint64 passing = FTable.PassCount(Filter());
    QString text = FilterCountText(passing, FTable.GameTotal());
    if (passing == 0)
        text += QStringLiteral("　この条件では組合せを選べません。");
    FilterCountLabel->setText(text);
}

void TShapeFilterDialog::accept() {
    const TShapeFilter filter = Filter();
    if (filter.IsActive() && FTable.IsComplete() && FTable.PassCount(filter) == 0 &&
        !TDialogs::Instance().AskYesNo(
            this,
            QStringLiteral("この条件に合う組合せはありません。この条件のままでは計算を始められ"
                           "ません。\nこの条件にしますか？"),
            false))
        return;
    QDialog::accept();
}
