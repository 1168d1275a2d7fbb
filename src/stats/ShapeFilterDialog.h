// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shape/ShapeFilter.h"
#include "shape/ShapeTable.h"

#include <QDialog>
#include <QPointer>
#include <array>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class TShapeTableThread;

// 「絞り込み」: a range from–to for each shape, each off unless the filter given has it on, and
// the count of the combinations that pass together with the present exclusions, exactly and as
// a share of all combinations of the game, following every change of a range.
//
// The combinations of the candidates are counted once, on a thread of the dialog's own
// (TShapeTableThread, some tens of milliseconds for Loto 6); each change of a range then scans
// that table. Until it is counted the count line says so; the ranges can be set meanwhile.
//
// OK takes the ranges as they are; when the table is counted and nothing passes a filter that is
// on, it asks first (TDialogs) whether to keep a filter under which no run can start.
class TShapeFilterDialog final : public QDialog {
    Q_OBJECT
public:
    // k, highest: the game. candidates: bit v set for candidate v (TCandidates::CandidateMask).
    // previous: the newest complete past draw as a mask (NewestDrawMask; 0 without one).
    // filter: the filter in use, whose ranges the controls start from.
    TShapeFilterDialog(int k, int highest, quint64 candidates, quint64 previous,
                       const TShapeFilter& filter, QWidget* parent = nullptr);
    // Stops a count in progress and waits for its thread.
    ~TShapeFilterDialog() override;

    // The filter the controls set.
    TShapeFilter Filter() const;
    // The count of the candidates' combinations; IsComplete once counted. The window may keep it
    // for the start check (FilteredRemaining) while the candidates and the past draw stay.
    const TShapeTable& Table() const { return FTable; }

    void accept() override;

signals:
    // The table has been counted and the count line shows its figures.
    void Counted();

private:
    struct TShapeRow {
        QCheckBox* On = nullptr;
        QSpinBox* From = nullptr;
        QSpinBox* To = nullptr;
    };

    void TableCounted(const TShapeTable& table);
    void RangeChanged(TShape shape, bool fromChanged);
    void ClearAll();
    void UpdateCount();

    TShapeTable FTable;
    QPointer<TShapeTableThread> FThread;
    std::array<TShapeRow, ShapeCount> FRows;
    QLabel* FilterCountLabel = nullptr;
    QLabel* FilterExclusionLabel = nullptr;
    QLabel* FilterNoteLabel = nullptr;
    QPushButton* ClearFilterButton = nullptr;
};
