// SPDX-License-Identifier: GPL-3.0-or-later
#include "riddlefilter.h"

#include <algorithm>
#include <cstring>

#include "ansitext.h"
#include "riddlemodel.h"

namespace {

// Letter case in Windows-1252: ASCII, the Latin-1 letters, and the four pairs among 0x80..0x9F.
const std::array<unsigned char, 256> kFolded = [] {
    std::array<unsigned char, 256> fold{};
    for (int c = 0; c < 256; ++c) fold[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c);
    for (int c = 'A'; c <= 'Z'; ++c) fold[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c + 32);
    for (int c = 0xC0; c <= 0xDE; ++c) {
        if (c != 0xD7) fold[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c + 32);
    }
    fold[0x8A] = 0x9A;  // Š
    fold[0x8C] = 0x9C;  // Œ
    fold[0x8E] = 0x9E;  // Ž
    fold[0x9F] = 0xFF;  // Ÿ
    return fold;
}();

// The other letter case of a folded byte (the byte itself when it has none).
const std::array<unsigned char, 256> kUnfolded = [] {
    std::array<unsigned char, 256> other{};
    for (int c = 0; c < 256; ++c) other[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c);
    for (int c = 0; c < 256; ++c) {
        const unsigned char folded = kFolded[static_cast<std::size_t>(c)];
        if (folded != c) other[folded] = static_cast<unsigned char>(c);
    }
    return other;
}();

}  // namespace

RiddleFilterModel::RiddleFilterModel(RiddleListModel* source, QObject* parent)
    : QAbstractTableModel(parent), source_(source) {
    // Every riddle shown: the list's changes pass through as they are, so the table keeps its
    // selection and place. While looking, any change looks again.
    connect(source_, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this](const QModelIndex&, int first, int last) {
                if (isFiltering())
                    beginResetModel();
                else
                    beginInsertRows({}, first, last);
            });
    connect(source_, &QAbstractItemModel::rowsInserted, this, [this] {
        if (isFiltering()) {
            refilter();
            endResetModel();
        } else {
            endInsertRows();
        }
    });
    connect(source_, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex&, int first, int last) {
                if (isFiltering())
                    beginResetModel();
                else
                    beginRemoveRows({}, first, last);
            });
    connect(source_, &QAbstractItemModel::rowsRemoved, this, [this] {
        if (isFiltering()) {
            refilter();
            endResetModel();
        } else {
            endRemoveRows();
        }
    });
    connect(source_, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(source_, &QAbstractItemModel::modelReset, this, [this] {
        refilter();
        endResetModel();
    });
    // A riddle changed in place stays where it is shown, also when its clue no longer holds the text.
    connect(source_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to, const QList<int>& roles) {
                for (int row = from.row(); row <= to.row(); ++row) {
                    const int shown = rowOf(row);
                    if (shown >= 0)
                        emit dataChanged(index(shown, from.column()), index(shown, to.column()), roles);
                }
            });
}

void RiddleFilterModel::setClueFilter(const QString& text) {
    if (text == text_) return;
    beginResetModel();
    text_ = text;
    needle_.clear();
    unmatchable_ = false;
    // The clue column shows no line breaks, so none can be looked for.
    const QString shown = QString(text).remove(u'\r').remove(u'\n');
    if (const auto ansi = ToAnsi(shown)) {
        needle_.reserve(ansi->size());
        for (char c : *ansi) needle_.push_back(static_cast<char>(kFolded[static_cast<unsigned char>(c)]));
    } else {
        unmatchable_ = true;  // a character no clue can hold
    }
    refilter();
    endResetModel();
}

bool RiddleFilterModel::matches(std::string_view stored) const {
    if (needle_.empty()) return true;
    const auto* first = reinterpret_cast<const unsigned char*>(needle_.data());
    const std::size_t length = needle_.size();
    const auto* bytes = reinterpret_cast<const unsigned char*>(stored.data());
    const std::size_t size = stored.size();
    // The needle's first byte in either letter case: the starts worth trying are found with memchr.
    const unsigned char lower = first[0];
    const unsigned char upper = kUnfolded[lower];
    for (std::size_t start = 0; start < size;) {
        const void* atLower = std::memchr(bytes + start, lower, size - start);
        const void* atUpper = upper == lower ? nullptr : std::memchr(bytes + start, upper, size - start);
        const auto* at = static_cast<const unsigned char*>(!atLower   ? atUpper
                                                           : !atUpper ? atLower
                                                                      : std::min(atLower, atUpper));
        if (!at) return false;
        start = static_cast<std::size_t>(at - bytes);
        // The rest as the clue column shows it: its CR and LF left out.
        std::size_t matched = 1;
        for (std::size_t i = start + 1; matched < length && i < size; ++i) {
            if (bytes[i] == '\r' || bytes[i] == '\n') continue;
            if (kFolded[bytes[i]] != first[matched]) break;
            ++matched;
        }
        if (matched == length) return true;
        ++start;
    }
    return false;
}

void RiddleFilterModel::refilter() {
    shown_.clear();
    if (!isFiltering() || unmatchable_) return;
    const RiddleList& entries = source_->entries();
    for (std::size_t row = 0; row < entries.size(); ++row) {
        const TextList& subItems = entries[row].subItems;
        if (!subItems.empty() && matches(subItems.front())) shown_.push_back(static_cast<int>(row));
    }
}

int RiddleFilterModel::sourceRow(int row) const {
    if (!isFiltering()) return row;
    return row >= 0 && static_cast<std::size_t>(row) < shown_.size() ? shown_[static_cast<std::size_t>(row)]
                                                                     : -1;
}

int RiddleFilterModel::rowOf(int sourceRow) const {
    if (!isFiltering()) return sourceRow;
    const auto at = std::lower_bound(shown_.begin(), shown_.end(), sourceRow);
    return at != shown_.end() && *at == sourceRow ? static_cast<int>(at - shown_.begin()) : -1;
}

int RiddleFilterModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return isFiltering() ? static_cast<int>(shown_.size()) : source_->rowCount();
}

int RiddleFilterModel::columnCount(const QModelIndex& parent) const { return source_->columnCount(parent); }

QVariant RiddleFilterModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int row = sourceRow(index.row());
    if (row < 0) return {};
    return source_->data(source_->index(row, index.column()), role);
}

QVariant RiddleFilterModel::headerData(int section, Qt::Orientation orientation, int role) const {
    return source_->headerData(section, orientation, role);
}
