// SPDX-License-Identifier: GPL-3.0-or-later
// The riddle input box and the riddle list: adding, editing and deleting riddles.
#include <QCursor>
#include <QItemSelectionModel>
#include <QMenu>
#include <QUndoStack>
#include <algorithm>

#include "desktop.h"
#include "document.h"
#include "documentformat.h"
#include "mainwindow.h"
#include "riddledocument.h"
#include "riddlefilter.h"
#include "riddlemodel.h"
#include "ui_mainwindow.h"

void MainWindow::refuseEntry(const EntryRefusal& refusal, const QString& riddle, const QString& clue) {
    using Reason = EntryRefusal::Reason;
    const bool onRiddle = refusal.field == EntryRefusal::Field::Riddle;
    const QString field = onRiddle ? tr("riddle") : tr("clue");
    const QString& text = onRiddle ? riddle : clue;
    QString message;
    switch (refusal.reason) {
        case Reason::Empty:
            message = tr("Riddle or Clue cannot be empty");
            break;
        case Reason::NotInCodePage:
        case Reason::NulCharacter:
            message = CannotStoreCharacter(field, text, refusal.index);
            break;
        case Reason::NotRiddleCharacter:
            message =
                tr("The riddle holds %1, which a riddle cannot hold: a riddle is made of the letters A to Z, "
                   "a to z and the digits 0 to 9 only.")
                    .arg(DescribeCharacter(CodePointAt(text, refusal.index)));
            break;
        case Reason::TooLong:
            message = tr("The %1 would take %2 bytes in the document, but a text can hold at most %3. Please "
                         "shorten it.")
                          .arg(field)
                          .arg(refusal.bytes)
                          .arg(kMaxTextBytes);
            break;
    }
    desktop().messageBox(this, tr("Add Error"), message, BoxIcon::Error, BoxButtons::Ok);
}

void MainWindow::addRiddle() {
    const QString riddleText = ui->riddleEdit->text();
    const QString clueText = ui->clueEdit->toPlainText();
    // Anything a document cannot store is refused here, before anything changes.
    auto made = MakeRiddleEntry(riddleText, clueText);
    if (const auto* refusal = std::get_if<EntryRefusal>(&made)) {
        refuseEntry(*refusal, riddleText, clueText);
        return;
    }
    RiddleEntry entry = std::get<RiddleEntry>(std::move(made));
    const std::vector<int> selected = editing_ ? selectedRows() : std::vector<int>{};
    const bool writeBack = editing_ && !selected.empty();
    // (Editing mode always has its entry selected: Delete waits until the edit ends. Should the entry be
    // gone all the same, the typed riddle is kept as a new one rather than lost.)
    if (!writeBack && static_cast<std::size_t>(document_->riddleCount()) >= kMaxRiddles) {
        desktop().messageBox(
            this, tr("Add Error"),
            tr("The list already holds %1 riddles, as many as a document can hold.").arg(kMaxRiddles),
            BoxIcon::Error, BoxButtons::Ok);
        return;
    }
    if (!mayAddDuplicate(entry.caption, writeBack ? selected.front() : -1)) return;
    if (writeBack)
        document_->rewriteRiddle(selected.front(), std::move(entry));
    else
        document_->addRiddle(std::move(entry));
    clearInput();
    setEditing(false);
    focusRiddleField();
}

bool MainWindow::mayAddDuplicate(const std::string& caption, int except) {
    if (!riddleModel()->mayHoldRiddle(caption)) return true;
    const RiddleList& entries = document_->entries();
    for (std::size_t row = 0; row < entries.size(); ++row) {
        if (static_cast<int>(row) == except || !SameRiddle(entries[row].caption, caption)) continue;
        // The riddle itself is not shown: its field is masked for a reason.
        return desktop().messageBox(
                   this, tr("Add Riddle"),
                   tr("This riddle is already in the list (row %1). Add it again?").arg(row + 1),
                   BoxIcon::Question, BoxButtons::YesNo) == BoxAnswer::Yes;
    }
    return true;
}

void MainWindow::clearInput() {
    ui->riddleEdit->clear();
    ui->clueEdit->clear();
    focusRiddleField();
}

void MainWindow::cancelEdit() {
    clearInput();
    setEditing(false);
    focusRiddleField();
}

std::vector<int> MainWindow::selectedRows() const {
    // Straight from the selection's ranges: asking the selection model row by row costs the number
    // of ranges for every row, which a scattered selection of thousands of rows cannot afford.
    const int count = document_->riddleCount();
    const int shown = shown_->rowCount();
    std::vector<char> marked(static_cast<std::size_t>(count), 0);
    for (const QItemSelectionRange& range : ui->riddleTable->selectionModel()->selection()) {
        if (range.parent().isValid()) continue;
        const int last = std::min(range.bottom(), shown - 1);
        for (int row = std::max(range.top(), 0); row <= last; ++row) {
            const int listed = shown_->sourceRow(row);
            if (listed >= 0 && listed < count) marked[static_cast<std::size_t>(listed)] = 1;
        }
    }
    std::vector<int> rows;
    for (int row = 0; row < count; ++row) {
        if (marked[static_cast<std::size_t>(row)]) rows.push_back(row);
    }
    return rows;
}

void MainWindow::editRiddle() {
    const std::vector<int> selected = selectedRows();
    if (selected.size() != 1) return;
    const RiddleEntry& entry = riddleModel()->entry(selected.front());
    ui->riddleEdit->setText(RiddleOf(entry));
    // An entry without a sub-item (only a foreign file can hold one) loads with an empty clue; Add
    // then gives it its first sub-item.
    ui->clueEdit->setPlainText(ClueOf(entry));
    setEditing(true);
    // Into the riddle, the cursor at its end and nothing selected, so that the first key adds to the
    // riddle rather than replacing it (the list giving up the focus would move it on selecting all).
    ui->riddleEdit->setFocus(Qt::OtherFocusReason);
    ui->riddleEdit->deselect();
    ui->riddleEdit->end(false);
}

void MainWindow::showRiddleMenu() {
    // Edit and Delete act on the selection; Import and Export are always offered (greyed while editing,
    // Export too with nothing to export).
    const std::vector<int> selected = selectedRows();
    ui->editAction->setVisible(selected.size() == 1);
    ui->deleteAction->setVisible(!selected.empty());
    updateCommands();
    // At the pointer, also when the request came from the keyboard.
    ui->riddleMenu->popup(QCursor::pos());
}

void MainWindow::deleteRiddles() {
    // While a riddle is being edited its entry must stay for Add to write back into.
    if (editing_) return;
    std::vector<int> selected = selectedRows();
    if (selected.empty()) return;
    const QString question = tr("Do you really want to delete %1 selected riddle(s) ?")
                                 .arg(static_cast<qulonglong>(selected.size()));
    if (desktop().messageBox(this, tr("Delete Riddle"), question, BoxIcon::Question, BoxButtons::YesNo) !=
        BoxAnswer::Yes) {
        return;
    }
    document_->deleteRiddles(std::move(selected));
}

void MainWindow::undo() {
    if (editing_) return;
    document_->undoStack()->undo();
}

void MainWindow::redo() {
    if (editing_) return;
    document_->undoStack()->redo();
}

void MainWindow::showFind() {
    if (editing_) return;
    if (!ui->findEdit->isVisible()) {
        // The field takes the table's last line.
        ui->riddleTable->resize(ui->riddleTable->width(), ui->findEdit->y() - ui->riddleTable->y());
        // Its clear button's icon may come from the desktop's icon theme, looked up file by file: made
        // when the field is first wanted, not at the start.
        ui->findEdit->setClearButtonEnabled(true);
        ui->findEdit->show();
    }
    ui->findEdit->setFocus(Qt::ShortcutFocusReason);
    ui->findEdit->selectAll();
}

void MainWindow::endFind() {
    ui->findEdit->clear();
    ui->findEdit->hide();
    ui->riddleTable->resize(ui->riddleTable->width(),
                            ui->findEdit->geometry().bottom() + 1 - ui->riddleTable->y());
    ui->riddleTable->setFocus(Qt::OtherFocusReason);
}
