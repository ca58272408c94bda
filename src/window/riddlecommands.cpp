// SPDX-License-Identifier: GPL-3.0-or-later
#include "riddlecommands.h"

#include <QCoreApplication>
#include <numeric>

AddRiddleCommand::AddRiddleCommand(RiddleListModel* riddles, RiddleEntry entry)
    : QUndoCommand(QCoreApplication::translate("MainWindow", "Add riddle")),
      riddles_(riddles),
      entry_(std::move(entry)) {}

// The entry is moved into the list, leaving entry_ empty until undo refills it.
void AddRiddleCommand::redo() { riddles_->appendEntry(std::move(entry_)); }

void AddRiddleCommand::undo() {
    // The added entry is taken to be the last row. This holds because the stack undoes later
    // commands before this one.
    auto taken = riddles_->takeRowsAt({riddles_->rowCount() - 1});
    entry_ = std::move(taken.entries.front());
}

RewriteRiddleCommand::RewriteRiddleCommand(RiddleListModel* riddles, int row, RiddleEntry entry)
    : QUndoCommand(QCoreApplication::translate("MainWindow", "Edit riddle")), riddles_(riddles), row_(row) {
    // The entry as it will stand: the new riddle and clue, the rest of the entry as it is.
    other_ = riddles_->entry(row);
    // Only the caption and the first sub-item are replaced. The other sub-items and the image
    // index come from the current entry.
    other_.caption = std::move(entry.caption);
    other_.subItems.setFront(entry.subItems.front());
}

// replaceEntry hands back the entry it displaced, so each call exchanges the row with other_. One
// call serves redo and undo alike.
void RewriteRiddleCommand::swap() { other_ = riddles_->replaceEntry(row_, std::move(other_)); }

void RewriteRiddleCommand::redo() { swap(); }

void RewriteRiddleCommand::undo() { swap(); }

DeleteRiddlesCommand::DeleteRiddlesCommand(RiddleListModel* riddles, std::vector<int> rows)
    : QUndoCommand(QCoreApplication::translate("MainWindow", "Delete riddles")),
      riddles_(riddles),
      rows_(std::move(rows)) {}

void DeleteRiddlesCommand::redo() {
    taken_ = riddles_->takeRowsAt(rows_);
    // What was taken is what comes back; the rows asked for may have held duplicates.
    rows_ = taken_.rows;
}

// The entries move back into the list, so taken_ is empty until the next redo.
void DeleteRiddlesCommand::undo() { riddles_->insertRowsAt(std::move(taken_)); }

AppendRiddlesCommand::AppendRiddlesCommand(RiddleListModel* riddles, RiddleList entries, const QString& text)
    : QUndoCommand(text), riddles_(riddles), entries_(std::move(entries)) {}

void AppendRiddlesCommand::redo() {
    // first_ records where the import begins. With 10 rows and 5 imported, undo takes rows 10 to
    // 14.
    first_ = riddles_->rowCount();
    riddles_->appendEntries(std::move(entries_));
}

void AppendRiddlesCommand::undo() {
    std::vector<int> rows(static_cast<std::size_t>(riddles_->rowCount() - first_));
    std::iota(rows.begin(), rows.end(), first_);
    entries_ = riddles_->takeRowsAt(std::move(rows)).entries;
}
