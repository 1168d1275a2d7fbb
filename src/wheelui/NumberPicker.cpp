// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheelui/NumberPicker.h"

#include "controls/AlternateBtn.h"

#include <QGridLayout>

namespace {

// Button n sits in row (n - 1) / Columns and column (n - 1) % Columns, so 1 to 10 fill the first
// row and 23 lands in row 2, column 2.
constexpr int Columns = 10;
constexpr int ButtonWidth = 36;
constexpr int ButtonHeight = 25;

// Used for both the frame and the caption of a chosen button, and set once as the frame colour so
// that only SetFrameDraw has to change later.
const QColor ChosenColor(0, 64, 192);

} // namespace

TNumberPicker::TNumberPicker(int highest, int most, QWidget* parent)
    : QWidget(parent), FMost(most) {
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    for (int n = 1; n <= highest; ++n) {
        auto* button = new TAlternateBtn(this);
        button->setObjectName(QStringLiteral("WheelNumberBtn%1").arg(n));
        button->Tag = n;
        button->setFixedSize(ButtonWidth, ButtonHeight);
        button->SetFrameColor(ChosenColor);
        button->SetCaption(QString::number(n));
        // One handler serves both turning on and turning off (OnTurnOFF gets a copy of it below):
        // restyle the button, recount against the limit, and emit only when FSetting is false,
        // that is, when the change did not come from SetNumbers.
        button->OnTurnON = [this](TAlternateBtn* b) {
            Show(b);
            UpdateLimit();
            if (!FSetting)
                emit NumbersChanged();
        };
        button->OnTurnOFF = button->OnTurnON;
        layout->addWidget(button, (n - 1) / Columns, (n - 1) % Columns);
        FButtons << button;
    }
    // The stretch after the last row and column keeps the buttons packed at the top left when the
    // widget is given more room than they need.
    layout->setRowStretch(layout->rowCount(), 1);
    layout->setColumnStretch(Columns, 1);
}

// Ascending without sorting, because FButtons holds the buttons in the order of their numbers, 1
// first.
QVector<int> TNumberPicker::Numbers() const {
    QVector<int> numbers;
    for (const TAlternateBtn* button : FButtons)
        if (button->SWitch())
            numbers << button->Tag;
    return numbers;
}

// FSetting is raised around the loop so that any handler the switches fire during it does not emit
// NumbersChanged. A number outside 1 to highest matches no Tag and is simply dropped. The limit is
// recomputed once, at the end.
void TNumberPicker::SetNumbers(const QVector<int>& numbers) {
    FSetting = true;
    for (TAlternateBtn* button : FButtons)
        button->SetSWitch(numbers.contains(button->Tag));
    FSetting = false;
    UpdateLimit();
}

void TNumberPicker::Show(TAlternateBtn* button) {
    const bool chosen = button->SWitch();
    QFont font = button->font();
    font.setBold(chosen);
    button->setFont(font);
    button->SetCaptionColor(chosen ? ChosenColor : palette().color(QPalette::ButtonText));
    button->SetFrameDraw(chosen);
}

// Alternate stays true on every button while fewer than FMost are chosen. With FMost 20 and 20
// chosen, it becomes false on all of them, the chosen ones included.
void TNumberPicker::UpdateLimit() {
    const bool more = Numbers().size() < FMost;
    for (TAlternateBtn* button : FButtons)
        button->Alternate = more;
}
