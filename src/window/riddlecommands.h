// SPDX-License-Identifier: GPL-3.0-or-later
// The riddle edits a document's undo stack keeps: adding a riddle, changing one, deleting some and
// importing many. Each holds what it needs to go both ways and no more: the entries it took out of the
// list while it stands undone (or done, for a delete), moved rather than copied, so that the history of
// deleting or importing 65,534 riddles costs no second copy of them.
#pragma once

#include <QUndoCommand>

#include "riddlelist.h"
#include "riddlemodel.h"

class AddRiddleCommand : public QUndoCommand {
public:
    AddRiddleCommand(RiddleListModel* riddles, RiddleEntry entry);
    void redo() override;
    void undo() override;

private:
    RiddleListModel* riddles_;
    RiddleEntry entry_;  // while undone
};

class RewriteRiddleCommand : public QUndoCommand {
public:
    // The riddle and clue of `entry` go into `row`; its other sub-items and image index stay.
    RewriteRiddleCommand(RiddleListModel* riddles, int row, RiddleEntry entry);
    void redo() override;
    void undo() override;

private:
    void swap();

    RiddleListModel* riddles_;
    int row_;
    RiddleEntry other_;  // the entry that is not in the list now
};

class DeleteRiddlesCommand : public QUndoCommand {
public:
    DeleteRiddlesCommand(RiddleListModel* riddles, std::vector<int> rows);
    void redo() override;
    void undo() override;

private:
    RiddleListModel* riddles_;
    std::vector<int> rows_;
    RiddleListModel::TakenRows taken_;  // while done
};

class AppendRiddlesCommand : public QUndoCommand {
public:
    AppendRiddlesCommand(RiddleListModel* riddles, RiddleList entries, const QString& text);
    void redo() override;
    void undo() override;

private:
    RiddleListModel* riddles_;
    int first_ = 0;
    RiddleList entries_;  // while undone
};
