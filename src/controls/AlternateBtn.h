// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>

// The cut of one bevel of a panel: none, pressed in, or standing out.
enum class TBevelCut { None, Lowered, Raised };

// A two-state button drawn as a bevelled panel. A press switches it on (both bevels lowered)
// and the next press switches it off again (both bevels raised); a new button shows only a
// raised outer bevel. Before every change the owner is asked through OnSwitchChangeQuery and
// may refuse; after it OnTurnON or OnTurnOFF reports the new state. While Alternate is false a
// press can still switch the button off but no longer on. A coloured frame can be drawn inside
// the face. The button never takes the keyboard focus.
class TAlternateBtn : public QWidget {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(TAlternateBtn* sender)>;
    using TSwitchChangeQueryEvent = std::function<void(TAlternateBtn* sender, bool& canChange)>;

    explicit TAlternateBtn(QWidget* parent = nullptr);

    // The state: true = on. Writing a different value asks the owner and applies the change
    // (regardless of Alternate); writing the current value does nothing.
    bool SWitch() const { return FSWitch; }
    void SetSWitch(bool value);

    // Whether the frame is drawn. Switching it on draws the frame at once, switching it off
    // repaints the button at once without it; writing the current value does nothing.
    bool FrameDraw() const { return FFrameDraw; }
    void SetFrameDraw(bool value);

    // The frame's colour. A new colour is drawn at once when the frame is shown; writing the
    // current colour does nothing.
    QColor FrameColor() const { return FFrameColor; }
    void SetFrameColor(const QColor& value);

    // The text centred in the face, drawn in the widget's font and in CaptionColor.
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& value);

    // The caption's colour (the palette's ButtonText role).
    QColor CaptionColor() const;
    void SetCaptionColor(const QColor& value);

    TBevelCut BevelOuter() const { return FBevelOuter; }
    TBevelCut BevelInner() const { return FBevelInner; }

    // Draws the frame now when FrameDraw is true; otherwise does nothing.
    void DrawFrame();

    QSize sizeHint() const override;

    // Whether a press may switch the button on; a plain value, writing it has no side effect.
    bool Alternate = true;
    // An integer for the owner's own use (the exclusion page keeps the button's number here);
    // the button never reads it.
    int Tag = 0;

    // Events; nothing is called while one is empty.
    TNotifyEvent OnTurnON;
    TNotifyEvent OnTurnOFF;
    TSwitchChangeQueryEvent OnSwitchChangeQuery;

protected:
    // Applies the change that SWitch already holds: asks the owner first, and on refusal puts
    // SWitch back and does nothing else; otherwise sets both bevels and reports the new state.
    void SwitchChanged();
    // Asks the owner whether the state may change; true when nobody objects.
    bool QuerySwitchChange();

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void SetBevelOuter(TBevelCut value);
    void SetBevelInner(TBevelCut value);
    // Paints one bevel on the edge of rect and shrinks rect by its width.
    void PaintBevel(QPainter& painter, QRect& rect, TBevelCut cut) const;
    void PaintFrame(QPainter& painter) const;

    bool FSWitch = false;
    bool FFrameDraw = false;
    QColor FFrameColor;
    QString FCaption;
    TBevelCut FBevelOuter = TBevelCut::Raised;
    TBevelCut FBevelInner = TBevelCut::None;
};
