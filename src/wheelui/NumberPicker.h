// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QVector>
#include <QWidget>

class TAlternateBtn;

// The numbers 1 to the game's highest as toggle buttons (TAlternateBtn, as on the exclusion page),
// ten to a row: a click chooses a number or takes it back. A chosen button is pressed in, framed
// and captioned in bold blue. Once `most` numbers are chosen, no more can be chosen by clicking.
// The buttons are named "WheelNumberBtn<n>".
class TNumberPicker final : public QWidget {
    Q_OBJECT
public:
    TNumberPicker(int highest, int most, QWidget* parent = nullptr);

    // The chosen numbers, ascending.
    QVector<int> Numbers() const;
    // Chooses exactly these numbers (those outside 1 to highest are left out, the limit is not
    // applied); NumbersChanged is not emitted.
    void SetNumbers(const QVector<int>& numbers);

    TAlternateBtn* Button(int number) const { return FButtons.value(number - 1); }

signals:
    // The player chose a number or took one back.
    void NumbersChanged();

private:
    void Show(TAlternateBtn* button);
    void UpdateLimit();

    const int FMost;
    QVector<TAlternateBtn*> FButtons;
    bool FSetting = false;
};
