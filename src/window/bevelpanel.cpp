#include "bevelpanel.h"

#include <QEvent>
#include <QMouseEvent>

BevelPanel::BevelPanel(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setLineWidth(3);
    installEventFilter(this);
}

void BevelPanel::watchElements() {
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

void BevelPanel::setPressedLook(bool pressed) { setFrameShadow(pressed ? QFrame::Sunken : QFrame::Raised); }

bool BevelPanel::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType()) return false;
    auto* element = static_cast<QWidget*>(watched);
    if (element != this && !isAncestorOf(element)) return false;
    return handleMouse(element, event);
}

bool BevelPanel::handleMouse(QWidget* element, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            if (!isEnabled()) return false;
            auto* me = static_cast<QMouseEvent*>(event);
            pressedElement_ = element;
            // A double click is a press of its own, but it never completes a click.
            leftPressArmed_ = event->type() == QEvent::MouseButtonPress && me->button() == Qt::LeftButton &&
                              me->buttons() == Qt::LeftButton;
            emit mouseDown();
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* me = static_cast<QMouseEvent*>(event);
            QWidget* pressed = pressedElement_;
            const bool click = leftPressArmed_ && me->button() == Qt::LeftButton && pressed == element &&
                               element->rect().contains(me->position().toPoint());
            if (me->buttons() == Qt::NoButton) {
                pressedElement_ = nullptr;
                leftPressArmed_ = false;
            }
            emit mouseUp();
            if (click) emit clicked();
            return true;
        }
        default:
            return false;
    }
}
