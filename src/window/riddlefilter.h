// SPDX-License-Identifier: GPL-3.0-or-later
// What the riddle table shows of the riddle list: every riddle, or while the author looks for a clue
// (Find), the riddles whose clue holds the text looked for, letter case ignored, as the clue column shows
// it (its line breaks left out). The document still holds every riddle; rows are told apart as the
// table's rows and the list's (source) rows.
//
// Looking is done on the clues' own 8-bit text, without turning each into a QString, so that one key
// typed over 65,534 riddles costs well under a frame.
#pragma once

#include <QAbstractTableModel>
#include <array>
#include <string>
#include <vector>

class RiddleListModel;

class RiddleFilterModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RiddleFilterModel(RiddleListModel* source, QObject* parent = nullptr);

    // Shows the riddles whose clue holds `text`; the empty text shows every riddle.
    void setClueFilter(const QString& text);
    const QString& clueFilter() const { return text_; }
    bool isFiltering() const { return !text_.isEmpty(); }

    // The list's row of a table row, and the table row of a list's row (-1 when it is not shown).
    int sourceRow(int row) const;
    int rowOf(int sourceRow) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void refilter();
    bool matches(std::string_view storedClue) const;

    RiddleListModel* source_;
    QString text_;
    std::string needle_;  // the text in the code page, letter case folded
    bool unmatchable_ = false;
    std::vector<int> shown_;  // the list's rows shown, while filtering
};
