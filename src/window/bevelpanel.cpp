// SPDX-License-Identifier: GPL-3.0-or-later
#include "bevelpanel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace {

// What screen readers see of a panel: a button that can be pressed.
class BevelPanelAccessible : public QAccessibleWidget {
public:
    // The accessible role is Button, so screen readers announce the panel as a button rather than
    // a frame.
    explicit BevelPanelAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Button) {}
    // The press action is listed ahead of whatever actions the base class offers.
    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    // A press from a screen reader goes through click(), so listeners see the same mouseDown,
    // mouseUp, clicked sequence a mouse gives; any other action name goes to the base class.
    void doAction(const QString& name) override {
        if (name == pressAction())
            static_cast<BevelPanel*>(widget())->click();
        else
            QAccessibleWidget::doAction(name);
    }
};

// Qt asks each installed factory about every object that needs an accessible interface; returning
// null for anything but a BevelPanel leaves those objects to Qt's other factories.
QAccessibleInterface* PanelAccessibility(const QString& className, QObject* object) {
    if (className == QLatin1String("BevelPanel") && object && object->isWidgetType())
        return new BevelPanelAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

}  // namespace

BevelPanel::BevelPanel(QWidget* parent) : QFrame(parent) {
    // A function-local static is initialised once per process, so the factory is installed by the
    // first panel only, however many panels are built.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(PanelAccessibility);
        return true;
    }();
    (void)factoryInstalled;
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setLineWidth(3);
    // The panel filters its own events, so a press on its bare area goes through handleMouse just
    // like a press on an element.
    installEventFilter(this);
}

void BevelPanel::click() {
    emit mouseDown();
    emit mouseUp();
    emit clicked();
}

// Auto-repeat is ignored, so holding Space sends one mouseDown; spaceDown_ records that mouseDown
// went out, so the release or a loss of focus can balance it.
void BevelPanel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && isEnabled()) {
        spaceDown_ = true;
        emit mouseDown();
        return;
    }
    QFrame::keyPressEvent(event);
}

// A release with no recorded press, such as Space already held when focus arrived, goes to the
// base class and sends nothing.
void BevelPanel::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && spaceDown_) {
        spaceDown_ = false;
        emit mouseUp();
        emit clicked();
        return;
    }
    QFrame::keyReleaseEvent(event);
}

void BevelPanel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    // The focus frame is drawn over the bevel, 2 pixels inside the contents rectangle, and only
    // while the panel has focus.
    if (!hasFocus()) return;
    QStylePainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = contentsRect().adjusted(2, 2, -2, -2);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}

void BevelPanel::focusInEvent(QFocusEvent* event) {
    QFrame::focusInEvent(event);
    update();
}

void BevelPanel::focusOutEvent(QFocusEvent* event) {
    // Space still held as focus leaves gets a mouseUp but no clicked, so a pressed look is not
    // left behind.
    if (spaceDown_) {
        spaceDown_ = false;
        emit mouseUp();
    }
    QFrame::focusOutEvent(event);
    update();
}

// Only the children present at this call are watched; widgets added later send their mouse events
// straight to themselves.
void BevelPanel::watchElements() {
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

void BevelPanel::setPressedLook(bool pressed) { setFrameShadow(pressed ? QFrame::Sunken : QFrame::Raised); }

bool BevelPanel::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType()) return false;
    auto* element = static_cast<QWidget*>(watched);
    // Objects outside the panel pass untouched, with false, in case the filter ends up on them.
    if (element != this && !isAncestorOf(element)) return false;
    return handleMouse(element, event);
}

bool BevelPanel::handleMouse(QWidget* element, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            // A disabled panel lets the press through and sends no mouseDown; releases are not
            // checked for this.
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
            // The position is in the element's own coordinates, so a release dragged off the
            // pressed element's rectangle is no click.
            const bool click = leftPressArmed_ && me->button() == Qt::LeftButton && pressed == element &&
                               element->rect().contains(me->position().toPoint());
            // State is cleared only once every button is up; releasing one of two held buttons
            // keeps the pressed element.
            if (me->buttons() == Qt::NoButton) {
                pressedElement_ = nullptr;
                leftPressArmed_ = false;
            }
            // Every release sends mouseUp, click or not, pairing the mouseDown of the press.
            emit mouseUp();
            if (click) emit clicked();
            return true;
        }
        default:
            return false;
    }
}
