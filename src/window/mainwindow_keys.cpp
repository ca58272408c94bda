// SPDX-License-Identifier: GPL-3.0-or-later
// What keys do in the window, beyond what each control does with them itself: the commands' keys reach
// their actions from every control, Enter presses Add (or the focused button) and Escape presses Clear;
// and the start panel's choices are all Tab reaches while the panel shows. Also tooltips (hints go to the
// status bar only), files dropped anywhere on the window, and a double click in the riddle list.
#include <QAction>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextDocument>

#include "mainwindow.h"
#include "startchoicebutton.h"
#include "ui_mainwindow.h"

namespace {

// The action among `actions` whose key `key` is, if any.
QAction* ActionForKey(const QList<QAction*>& actions, const QKeyEvent* key) {
    const QKeySequence pressed(key->keyCombination());
    for (QAction* action : actions) {
        for (const QKeySequence& shortcut : action->shortcuts()) {
            if (shortcut.matches(pressed) == QKeySequence::ExactMatch) return action;
        }
    }
    return nullptr;
}

// Whether the text field `widget` has typing of its own to undo (or redo).
bool HasOwnUndo(const QWidget* widget, bool undo) {
    if (const auto* line = qobject_cast<const QLineEdit*>(widget))
        return line->echoMode() == QLineEdit::Normal &&
               (undo ? line->isUndoAvailable() : line->isRedoAvailable());
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(widget))
        return undo ? text->document()->isUndoAvailable() : text->document()->isRedoAvailable();
    return false;
}

}  // namespace

bool MainWindow::ownsWidget(const QObject* object) const {
    return object->isWidgetType() && static_cast<const QWidget*>(object)->window() == this;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* e) {
    switch (e->type()) {
        case QEvent::ToolTip:
            // Hints go to the status bar only.
            return ownsWidget(watched);
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop: {
            // Files are the window's, wherever they are dropped; text dropped into a field stays the field's.
            if (!ownsWidget(watched)) return false;
            auto* drop = static_cast<QDropEvent*>(e);
            if (!drop->mimeData()->hasUrls()) return false;
            drop->acceptProposedAction();
            if (e->type() == QEvent::Drop) dropFiles(drop->mimeData()->urls());
            return true;
        }
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
            if (!ownsWidget(watched)) return false;
            if (e->type() == QEvent::KeyPress && filterStartPanelKeys(static_cast<QKeyEvent*>(e)))
                return true;
            return filterKeyRoles(watched, static_cast<QKeyEvent*>(e));
        case QEvent::MouseButtonDblClick:
            if (watched == ui->riddleTable->viewport() && ui->riddleTable->isEnabled() &&
                static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
                runGuarded(&MainWindow::editRiddle);
            return false;
        default:
            return false;
    }
}

bool MainWindow::filterStartPanelKeys(QKeyEvent* key) {
    // While the start panel covers the window, its two choices are all there is to reach: Tab and
    // Shift+Tab go between them.
    if (!ui->startPanel->isVisible()) return false;
    const bool tab = key->key() == Qt::Key_Tab && !(key->modifiers() & ~Qt::KeypadModifier);
    const bool backtab =
        key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && key->modifiers() == Qt::ShiftModifier);
    if (!tab && !backtab) return false;
    QWidget* focused = focusWidget();
    StartChoiceButton* next = (tab ? focused == ui->newRiddleChoice : focused != ui->loadRiddleChoice)
                                  ? ui->loadRiddleChoice
                                  : ui->newRiddleChoice;
    next->setFocus(tab ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

bool MainWindow::filterKeyRoles(QObject* watched, QKeyEvent* key) {
    // A command's key is the window's, whichever control has the focus: a control that would take it
    // for itself (a line edit deletes a character on Del, moves to the line's end on Ctrl+E) is not
    // asked, so the action's shortcut runs. Should the command be unavailable, the key does nothing.
    if (QAction* command = ActionForKey(actions(), key)) {
        // Undo and redo are a text field's own while it has typing to take back.
        if ((command == ui->undoAction || command == ui->redoAction) &&
            HasOwnUndo(focusWidget(), command == ui->undoAction))
            return false;
        // Left unaccepted, the override lets the shortcut run; the key press itself, which comes only
        // when the command is unavailable, is dropped.
        if (key->type() == QEvent::ShortcutOverride)
            key->ignore();
        else
            key->accept();
        return true;
    }
    if (key->type() == QEvent::ShortcutOverride) return false;

    // A key the focused control ignores travels on to its parents; only its first stop counts.
    QWidget* target = focusWidget() ? focusWidget() : this;
    if (watched != target) return false;
    if (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const int code = key->key();
    const bool enter = code == Qt::Key_Return || code == Qt::Key_Enter;
    // The clue box takes Enter as a line break and keeps Esc to itself.
    if (target == ui->clueEdit) return false;
    // Find: Esc ends it; Enter goes to the riddles found.
    if (target == ui->findEdit) {
        if (code == Qt::Key_Escape) endFind();
        if (enter) ui->riddleTable->setFocus(Qt::OtherFocusReason);
        return code == Qt::Key_Escape || enter;
    }
    if (enter) {
        // The focused button is pressed (a start panel's choice among them); otherwise Add, but never
        // while the start panel covers the input box.
        if (auto* focused = qobject_cast<QAbstractButton*>(target)) {
            if (focused->isVisibleTo(this) && focused->isEnabled()) focused->click();
            return true;
        }
        if (ui->startPanel->isVisible()) return true;
        return pressFirstUsable({ui->addButton, ui->saveSettingsButton});
    }
    if (code == Qt::Key_Escape) {
        if (ui->startPanel->isVisible()) return false;
        return pressFirstUsable({ui->clearButton, ui->cancelEditButton});
    }
    return false;
}

bool MainWindow::pressFirstUsable(std::initializer_list<QPushButton*> buttons) {
    for (QPushButton* button : buttons) {
        if (button->isVisibleTo(this) && button->isEnabled()) {
            button->click();
            return true;
        }
    }
    return false;
}
