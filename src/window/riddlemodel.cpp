// SPDX-License-Identifier: GPL-3.0-or-later
#include "riddlemodel.h"

#include <QCoreApplication>
#include <algorithm>
#include <utility>

#include "ansitext.h"

namespace {

// Up to this many separate runs of rows are removed run by run, so that the view keeps its current
// row and scroll position; beyond it one reset is cheaper than the view's per-run bookkeeping.
constexpr std::size_t kMaxRunsRemovedSeparately = 16;

// The clue column draws the stored clue on one line: its CR and LF bytes are left out, so a clue
// of two lines reads "line one, line two".
QString OneLineClue(std::string_view stored) {
    std::string shown;
    shown.reserve(stored.size());
    for (char c : stored) {
        if (c != '\r' && c != '\n') shown.push_back(c);
    }
    return FromAnsi(shown);
}

}  // namespace

RiddleListModel::RiddleListModel(QObject* parent) : QAbstractTableModel(parent) {}

int RiddleListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

int RiddleListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant RiddleListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount()) return {};
    const RiddleEntry& e = entry(index.row());
    if (index.column() == 0) return FromAnsi(e.caption);
    if (index.column() == 1) return e.subItems.empty() ? QString() : OneLineClue(e.subItems.front());
    return {};
}

QVariant RiddleListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        if (section == 0) return QCoreApplication::translate("MainWindow", "Riddle");
        if (section == 1) return QCoreApplication::translate("MainWindow", "Clue");
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

void RiddleListModel::appendEntry(RiddleEntry entry) {
    const int row = rowCount();
    beginInsertRows({}, row, row);
    entries_.push_back(std::move(entry));
    endInsertRows();
}

void RiddleListModel::appendEntries(RiddleList&& more) {
    if (more.empty()) return;
    const int first = rowCount();
    beginInsertRows({}, first, first + static_cast<int>(more.size()) - 1);
    if (entries_.empty())
        entries_.swap(more);  // an empty list takes the new one whole
    else
        entries_.insert(entries_.end(), std::make_move_iterator(more.begin()),
                        std::make_move_iterator(more.end()));
    endInsertRows();
    more.clear();
}

void RiddleListModel::rewriteEntry(int row, std::string caption, std::string firstSubItem) {
    if (row < 0 || row >= rowCount()) return;
    RiddleEntry& e = entries_[static_cast<std::size_t>(row)];
    e.caption = std::move(caption);
    e.subItems.setFront(firstSubItem);
    emit dataChanged(index(row, 0), index(row, 1), {Qt::DisplayRole});
}

void RiddleListModel::removeRowsAt(std::vector<int> rows) {
    const std::size_t size = entries_.size();
    std::vector<char> doomed(size, 0);
    bool any = false;
    for (int r : rows) {
        if (r >= 0 && static_cast<std::size_t>(r) < size) {
            doomed[static_cast<std::size_t>(r)] = 1;
            any = true;
        }
    }
    if (!any) return;

    // Runs of consecutive rows, in ascending order.
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    for (std::size_t i = 0; i < size;) {
        if (!doomed[i]) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j + 1 < size && doomed[j + 1]) ++j;
        runs.emplace_back(i, j);
        i = j + 1;
    }

    if (runs.size() <= kMaxRunsRemovedSeparately) {
        // From the last run to the first, so the earlier runs keep their row numbers.
        for (auto it = runs.rbegin(); it != runs.rend(); ++it) {
            beginRemoveRows({}, static_cast<int>(it->first), static_cast<int>(it->second));
            entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(it->first),
                           entries_.begin() + static_cast<std::ptrdiff_t>(it->second) + 1);
            endRemoveRows();
        }
        return;
    }

    beginResetModel();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < size; ++i) {
        if (doomed[i]) continue;
        if (kept != i) entries_[kept] = std::move(entries_[i]);
        ++kept;
    }
    entries_.resize(kept);
    endResetModel();
}
