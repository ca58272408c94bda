// SPDX-License-Identifier: GPL-3.0-or-later
// A big choice of the start panel ("New Riddle", "Load Riddle"): a button drawn as a panel with a raised
// 3-pixel bevel, holding a picture and two labels. It looks pressed (a lowered bevel) while any mouse
// button is held down on it or on one of its elements; a click is a left-button press and release over
// the same element, so that pressing on a label and letting go over the bare panel is no click. The
// keyboard reaches it with Tab (a click never gives it the focus) and presses it with Space or Enter.
#pragma once

#include <QAbstractButton>
#include <QPointer>

class StartChoiceButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit StartChoiceButton(QWidget* parent = nullptr);

    bool hasPressedLook() const { return isDown() || otherButtonHeld_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The element under the press: one of the children, or nothing for the bare panel.
    QPointer<QWidget> pressedElement_;
    bool otherButtonHeld_ = false;
};
