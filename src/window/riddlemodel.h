// SPDX-License-Identifier: GPL-3.0-or-later
// The table model behind the riddle list (riddleTable): two columns, "Riddle" (the scrambled caption) and
// "Clue" (the first sub-item, its CR and LF not drawn). It owns the core's riddle list, so that the
// document operations work on the same entries the list shows, and it stays fast at 65,534 rows.
#pragma once

#include <QAbstractTableModel>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "riddlelist.h"

class RiddleListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RiddleListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const RiddleList& entries() const { return entries_; }
    const RiddleEntry& entry(int row) const { return entries_[static_cast<std::size_t>(row)]; }

    void appendEntry(RiddleEntry entry);
    // Appends all of `more` after the present rows, in order, in one batch.
    void appendEntries(RiddleList&& more);
    // Replaces the caption and the first sub-item of `row` (adding a first sub-item when it has none).
    void rewriteEntry(int row, std::string caption, std::string firstSubItem);
    // Puts `entry` at `row` and hands back the entry that was there.
    RiddleEntry replaceEntry(int row, RiddleEntry entry);
    // Removes the given rows (any order, duplicates allowed) in one batch, in time linear in the list.
    void removeRowsAt(std::vector<int> rows);

    // The rows taken out, in ascending order, and their entries in the same order: what takeRowsAt removed
    // and insertRowsAt puts back.
    struct TakenRows {
        std::vector<int> rows;
        RiddleList entries;
    };
    // Removes the given rows (any order, duplicates and rows out of range ignored) and hands them over,
    // moved rather than copied, in time linear in the list.
    TakenRows takeRowsAt(std::vector<int> rows);
    // Puts taken rows back where they were: afterwards entry k of `taken` stands at row `taken.rows[k]`.
    void insertRowsAt(TakenRows&& taken);

    // Whether the list may hold the riddle of `caption` (SameRiddle): false is certain, true asks for a
    // look through the list. It asks a count of the riddles' hashes, made on the first question and then
    // kept by changes of a few rows, so that Add costs the same in a list of any length; a change of many
    // rows drops the count until the next question.
    bool mayHoldRiddle(std::string_view caption) const;

private:
    // Counts the captions of `list[first, last)` into the riddles' hashes (`delta` +1 or -1), or drops the
    // count when they are many.
    void countRiddles(const RiddleList& list, std::size_t first, std::size_t last, int delta);

    RiddleList entries_;
    mutable std::unordered_map<std::uint64_t, int> riddleCounts_;
    mutable bool riddlesCounted_ = false;
};

// A riddle as the duplicate checks compare it: unscrambled, letter case ignored (riddles are made of
// ASCII letters and digits).
std::string DuplicateKey(const std::string& caption);
// Whether two captions hold the same riddle, letter case ignored; and a hash of a caption's riddle that
// agrees with it. Neither makes a text.
bool SameRiddle(std::string_view a, std::string_view b);
std::uint64_t RiddleHash(std::string_view caption);
