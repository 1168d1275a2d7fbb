// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/CombinationIndex.h"
#include "shape/ShapeFilter.h"
#include "shape/ShapeTable.h"

#include <QVector>
#include <QtGlobal>

// The start check of a filtered run: how many combinations a run could still list, that is the
// combinations of the candidates that pass the filter less those of them the result table lists
// already. When it is 0 no draw could end a run. The shapes are counted by the table, made for
// the game, the candidates and the newest complete past draw of the run
// (TShapeTable::IsFor); a listed combination counts only when its numbers are all candidates of
// the table and it passes the filter.

// listed: the result table's index (TResultTable::Index()), its keys those of combinations of
// the table's k numbers.
qint64 FilteredRemaining(const TShapeTable& table, const TShapeFilter& filter,
                         const TCombinationIndex& listed);
// listed: the listed combinations, each of the table's k numbers.
qint64 FilteredRemaining(const TShapeTable& table, const TShapeFilter& filter,
                         const QVector<QVector<int>>& listed);
