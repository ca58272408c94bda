// SPDX-License-Identifier: GPL-3.0-or-later
#include "riddlemodel.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <utility>

#include "ansitext.h"
#include "shiftcipher.h"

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
    countRiddles(entries_, entries_.size() - 1, entries_.size(), +1);
    endInsertRows();
}

void RiddleListModel::appendEntries(RiddleList&& more) {
    if (more.empty()) return;
    countRiddles(more, 0, more.size(), +1);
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
    const auto at = static_cast<std::size_t>(row);
    RiddleEntry& e = entries_[at];
    countRiddles(entries_, at, at + 1, -1);
    e.caption = std::move(caption);
    countRiddles(entries_, at, at + 1, +1);
    e.subItems.setFront(firstSubItem);
    emit dataChanged(index(row, 0), index(row, 1), {Qt::DisplayRole});
}

RiddleEntry RiddleListModel::replaceEntry(int row, RiddleEntry entry) {
    if (row < 0 || row >= rowCount()) return entry;
    const auto at = static_cast<std::size_t>(row);
    countRiddles(entries_, at, at + 1, -1);
    std::swap(entries_[at], entry);
    countRiddles(entries_, at, at + 1, +1);
    emit dataChanged(index(row, 0), index(row, 1), {Qt::DisplayRole});
    return entry;
}

void RiddleListModel::removeRowsAt(std::vector<int> rows) { takeRowsAt(std::move(rows)); }

namespace {

// Runs of consecutive rows among ascending `rows`, as first and last row.
std::vector<std::pair<int, int>> RunsOf(const std::vector<int>& rows) {
    std::vector<std::pair<int, int>> runs;
    for (std::size_t i = 0; i < rows.size();) {
        std::size_t j = i;
        while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1) ++j;
        runs.emplace_back(rows[i], rows[j]);
        i = j + 1;
    }
    return runs;
}

}  // namespace

RiddleListModel::TakenRows RiddleListModel::takeRowsAt(std::vector<int> rows) {
    const std::size_t size = entries_.size();
    std::vector<char> doomed(size, 0);
    for (int r : rows) {
        if (r >= 0 && static_cast<std::size_t>(r) < size) doomed[static_cast<std::size_t>(r)] = 1;
    }
    TakenRows taken;
    for (std::size_t i = 0; i < size; ++i) {
        if (doomed[i]) taken.rows.push_back(static_cast<int>(i));
    }
    if (taken.rows.empty()) return taken;
    taken.entries.reserve(taken.rows.size());
    for (int r : taken.rows) taken.entries.push_back(std::move(entries_[static_cast<std::size_t>(r)]));
    countRiddles(taken.entries, 0, taken.entries.size(), -1);

    const auto runs = RunsOf(taken.rows);
    if (runs.size() <= kMaxRunsRemovedSeparately) {
        // From the last run to the first, so the earlier runs keep their row numbers.
        for (auto it = runs.rbegin(); it != runs.rend(); ++it) {
            beginRemoveRows({}, it->first, it->second);
            entries_.erase(entries_.begin() + it->first, entries_.begin() + it->second + 1);
            endRemoveRows();
        }
        return taken;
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
    return taken;
}

void RiddleListModel::insertRowsAt(TakenRows&& taken) {
    if (taken.rows.empty()) return;
    countRiddles(taken.entries, 0, taken.entries.size(), +1);
    const auto runs = RunsOf(taken.rows);
    if (runs.size() <= kMaxRunsRemovedSeparately) {
        // In ascending order: each run lands at its own rows once the runs before it stand at theirs.
        std::size_t next = 0;
        for (const auto& [first, last] : runs) {
            beginInsertRows({}, first, last);
            const auto from = taken.entries.begin() + static_cast<std::ptrdiff_t>(next);
            const auto count = static_cast<std::ptrdiff_t>(last - first + 1);
            entries_.insert(entries_.begin() + first, std::make_move_iterator(from),
                            std::make_move_iterator(from + count));
            next += static_cast<std::size_t>(count);
            endInsertRows();
        }
        taken = {};
        return;
    }

    beginResetModel();
    RiddleList merged;
    merged.reserve(entries_.size() + taken.entries.size());
    std::size_t fromList = 0;
    std::size_t fromTaken = 0;
    while (fromList < entries_.size() || fromTaken < taken.entries.size()) {
        if (fromTaken < taken.rows.size() && static_cast<std::size_t>(taken.rows[fromTaken]) == merged.size())
            merged.push_back(std::move(taken.entries[fromTaken++]));
        else if (fromList < entries_.size())
            merged.push_back(std::move(entries_[fromList++]));
        else
            merged.push_back(std::move(taken.entries[fromTaken++]));
    }
    entries_.swap(merged);
    taken = {};
    endResetModel();
}

namespace {

// The display scrambling maps each byte alone, so one table takes a caption's byte to its riddle's,
// letter case folded: no text is unscrambled whole, as a list of 65,534 riddles is looked through.
const std::array<char, 256>& KeyOf() {
    static const std::array<char, 256> kKeyOf = [] {
        std::array<char, 256> table{};
        const ShiftCipher display(kDisplayKey, kDisplayShift);
        for (int b = 0; b < 256; ++b) {
            char plain = 0;
            const char scrambled = static_cast<char>(b);
            display.decrypt(&scrambled, &plain, 1);
            table[static_cast<std::size_t>(b)] =
                plain >= 'A' && plain <= 'Z' ? static_cast<char>(plain - 'A' + 'a') : plain;
        }
        return table;
    }();
    return kKeyOf;
}

}  // namespace

std::string DuplicateKey(const std::string& caption) {
    const auto& keyOf = KeyOf();
    std::string key(caption.size(), '\0');
    for (std::size_t i = 0; i < caption.size(); ++i) key[i] = keyOf[static_cast<unsigned char>(caption[i])];
    return key;
}

bool SameRiddle(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    const auto& keyOf = KeyOf();
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (keyOf[static_cast<unsigned char>(a[i])] != keyOf[static_cast<unsigned char>(b[i])]) return false;
    }
    return true;
}

std::uint64_t RiddleHash(std::string_view caption) {
    // FNV-1a over the riddle's bytes, letter case folded.
    const auto& keyOf = KeyOf();
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : caption) {
        hash ^= static_cast<unsigned char>(keyOf[static_cast<unsigned char>(c)]);
        hash *= 1099511628211ull;
    }
    return hash;
}

bool RiddleListModel::mayHoldRiddle(std::string_view caption) const {
    if (!riddlesCounted_) {
        riddleCounts_.clear();
        riddleCounts_.reserve(entries_.size());
        for (const RiddleEntry& e : entries_) ++riddleCounts_[RiddleHash(e.caption)];
        riddlesCounted_ = true;
    }
    return riddleCounts_.count(RiddleHash(caption)) != 0;
}

void RiddleListModel::countRiddles(const RiddleList& list, std::size_t first, std::size_t last, int delta) {
    if (!riddlesCounted_) return;
    // Beyond a few rows, counting again at the next question costs no more than keeping the count now.
    constexpr std::size_t kMaxRowsCounted = 64;
    if (last - first > kMaxRowsCounted) {
        riddlesCounted_ = false;
        riddleCounts_.clear();
        return;
    }
    for (std::size_t i = first; i < last; ++i) {
        const std::uint64_t hash = RiddleHash(list[i].caption);
        if (delta > 0) {
            ++riddleCounts_[hash];
        } else if (auto it = riddleCounts_.find(hash); it != riddleCounts_.end() && --it->second <= 0) {
            riddleCounts_.erase(it);
        }
    }
}
