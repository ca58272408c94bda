// SPDX-License-Identifier: GPL-3.0-or-later
// A big start-panel button: a panel with a raised 3-pixel bevel that shows a lowered bevel while a
// mouse button is held down on it or on one of its elements (picture, labels).
//
// The panel and each element are separate targets, as buttons of their own: a press on any of
// them reports mouseDown, the release (wherever the pointer is by then) mouseUp, and clicked
// follows only a left-button press and release over the same element. So pressing on a label and
// releasing over the panel's bare area is no click, and neither is a press with another button.
//
// From the keyboard, a panel that has the focus (Tab reaches it; a click never gives it) is pressed
// with Space, as a button is, and shows a focus frame; screen readers see a button named by its
// accessible name, with a press action.
#pragma once

#include <QFrame>

class BevelPanel : public QFrame {
    Q_OBJECT
public:
    explicit BevelPanel(QWidget* parent = nullptr);

    // Starts treating the present child widgets as elements of the button.
    void watchElements();

    void setPressedLook(bool pressed);
    bool hasPressedLook() const { return frameShadow() == QFrame::Sunken; }

    // A press and release as the mouse gives them: mouseDown, mouseUp, clicked.
    void click();

signals:
    void mouseDown();
    void mouseUp();
    void clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool handleMouse(QWidget* element, QEvent* event);

    QWidget* pressedElement_ = nullptr;
    bool leftPressArmed_ = false;
    bool spaceDown_ = false;
};
