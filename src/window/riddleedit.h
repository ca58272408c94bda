// SPDX-License-Identifier: GPL-3.0-or-later
// The riddle field: a masked field that takes only the characters a riddle is made of (the letters A to
// Z and a to z, the digits 0 to 9) and Backspace. Every other typed character is dropped before it
// reaches the field, whether it comes from a key or from an input method. With Ctrl a letter key types a
// control character, as on Windows (Ctrl+V is 22), which is dropped too; with Alt or Meta it types
// nothing. Text set by the program (Edit) goes in as it is.
#pragma once

#include "passwordedit.h"

class RiddleEdit : public PasswordEdit {
    Q_OBJECT
public:
    using PasswordEdit::PasswordEdit;

    // Whether a typed character reaches the field.
    static bool Accepts(QChar typed);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
};
