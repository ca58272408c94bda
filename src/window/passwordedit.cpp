// SPDX-License-Identifier: GPL-3.0-or-later
#include "passwordedit.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>

#include "maskedfield.h"

// ApplyMaskedLook sets the password echo mode and the square mask style. The maximum is raised
// from QLineEdit's default of 32767 to the largest int, so nothing pasted is cut.
PasswordEdit::PasswordEdit(QWidget* parent) : QLineEdit(parent) {
    ApplyMaskedLook(this);
    setMaxLength(kFieldLength);
}

void PasswordEdit::setPeekButton(QAbstractButton* button) {
    // peekButton_ is a QPointer, so a button that has been destroyed reads as null and is skipped
    // here. The old button stops feeding this filter before the new one starts.
    if (peekButton_) peekButton_->removeEventFilter(this);
    peekButton_ = button;
    if (button) button->installEventFilter(this);
}

// The echo mode is the only peeking state; isPeeking reads it back.
void PasswordEdit::setPeeking(bool peeking) {
    setEchoMode(peeking ? QLineEdit::Normal : QLineEdit::Password);
}

bool PasswordEdit::eventFilter(QObject* watched, QEvent* event) {
    // Only events of the current peek button are handled here. Anything else this object may watch
    // goes to QLineEdit's own filter.
    if (watched != peekButton_) return QLineEdit::eventFilter(watched, event);
    switch (event->type()) {
        // Any mouse button peeks, as long as it is held; the button itself still shows its press.
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // A disabled button never reveals the text. A release always masks it again, even if
            // the press was not seen.
            if (peekButton_->isEnabled()) setPeeking(true);
            break;
        case QEvent::MouseButtonRelease:
            setPeeking(false);
            break;
        // From the keyboard: Space held on the focused button, as it presses any button.
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            // Auto-repeats are ignored, so a held Space does not restart the peek. spaceHeld_
            // records that this press began it, so only a matching release ends it.
            if (key->key() == Qt::Key_Space && !key->isAutoRepeat() && peekButton_->isEnabled()) {
                spaceHeld_ = true;
                setPeeking(true);
            }
            break;
        }
        case QEvent::KeyRelease: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Space && !key->isAutoRepeat() && spaceHeld_) {
                spaceHeld_ = false;
                setPeeking(false);
            }
            break;
        }
        case QEvent::FocusOut:
        case QEvent::Hide:
        case QEvent::EnabledChange:
            spaceHeld_ = false;
            // A mouse button still holding the peek button down keeps the text shown. Otherwise
            // the text is masked.
            if (!peekButton_->isDown()) setPeeking(false);
            break;
        default:
            break;
    }
    // Returning false lets the button receive every event as usual.
    return false;
}
