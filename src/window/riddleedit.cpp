// SPDX-License-Identifier: GPL-3.0-or-later
#include "riddleedit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

#include "riddledocument.h"

// Filters what the user types before it reaches the masked field: a key event or input-method
// commit passes only with the characters Accepts allows, where code 8 is Backspace. Keys that type
// no text, and Tab, go through unchanged.
bool RiddleEdit::Accepts(QChar typed) { return typed.unicode() == 8 || IsRiddleCharacter(typed); }

void RiddleEdit::keyPressEvent(QKeyEvent* event) {
    // Keys that type nothing (arrows, Home, Tab) keep their roles.
    const QString text = event->text();
    if (text.isEmpty() || event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
        return PasswordEdit::keyPressEvent(event);
    const Qt::KeyboardModifiers mods = event->modifiers();
    if (mods & (Qt::AltModifier | Qt::MetaModifier)) return event->accept();
    for (QChar c : text) {
        // With Ctrl a character becomes its control code: 'v' (0x76) & 0x1F is 22 and is dropped,
        // while 'h' gives 8 and acts as Backspace.
        if (mods & Qt::ControlModifier) c = QChar(c.unicode() & 0x1F);
        // One refused character drops the key's whole text.
        if (!Accepts(c)) return event->accept();
    }
    PasswordEdit::keyPressEvent(event);
}

void RiddleEdit::inputMethodEvent(QInputMethodEvent* event) {
    QString kept;
    for (QChar c : event->commitString()) {
        if (Accepts(c)) kept += c;
    }
    // When nothing was dropped, the original event passes on as it is.
    if (kept.size() == event->commitString().size()) return PasswordEdit::inputMethodEvent(event);
    // Keeps the preedit and its attributes, replacing only the commit string over the same
    // replacement range.
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(kept, event->replacementStart(), event->replacementLength());
    PasswordEdit::inputMethodEvent(&filtered);
}
