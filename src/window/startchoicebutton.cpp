// SPDX-License-Identifier: GPL-3.0-or-later
#include "startchoicebutton.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStyleOptionFrame>
#include <QStylePainter>

namespace {

constexpr int kBevelWidth = 3;

}  // namespace

StartChoiceButton::StartChoiceButton(QWidget* parent) : QAbstractButton(parent) {
    // The mouse never gives it the focus, so a click leaves the focus where it was; Tab reaches it.
    setFocusPolicy(Qt::TabFocus);
    setAutoFillBackground(true);
}

void StartChoiceButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.lineWidth = kBevelWidth;
    frame.midLineWidth = 0;
    frame.frameShape = QFrame::Panel;
    frame.state |= hasPressedLook() ? QStyle::State_Sunken : QStyle::State_Raised;
    painter.drawPrimitive(QStyle::PE_Frame, frame);
    if (!hasFocus()) return;
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = rect().adjusted(kBevelWidth + 2, kBevelWidth + 2, -kBevelWidth - 2, -kBevelWidth - 2);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
}

bool StartChoiceButton::hitButton(const QPoint& pos) const {
    if (!pressedElement_) return rect().contains(pos);
    return QRect(pressedElement_->mapTo(this, QPoint(0, 0)), pressedElement_->size()).contains(pos);
}

void StartChoiceButton::mousePressEvent(QMouseEvent* event) {
    pressedElement_ = childAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && event->buttons() == Qt::LeftButton)
        return QAbstractButton::mousePressEvent(event);
    // Any other button shows the press, and never clicks.
    otherButtonHeld_ = true;
    update();
    event->accept();
}

void StartChoiceButton::mouseDoubleClickEvent(QMouseEvent* event) {
    // A press of its own, but one that never completes a click.
    otherButtonHeld_ = true;
    update();
    event->accept();
}

void StartChoiceButton::mouseMoveEvent(QMouseEvent* event) {
    // The bevel stays lowered until the button comes up, wherever the pointer goes meanwhile.
    event->accept();
}

void StartChoiceButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->buttons() == Qt::NoButton && otherButtonHeld_) {
        otherButtonHeld_ = false;
        setDown(false);
        update();
    }
    if (event->button() == Qt::LeftButton) return QAbstractButton::mouseReleaseEvent(event);
    event->accept();
}

void StartChoiceButton::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        click();
        return event->accept();
    }
    QAbstractButton::keyPressEvent(event);
}
