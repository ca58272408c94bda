// SPDX-License-Identifier: GPL-3.0-or-later
#include "jsonlocator.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

QString PathText(const JsonPath& path) {
    QString out;
    for (const JsonStep& step : path) {
        if (const auto* key = std::get_if<QString>(&step)) {
            if (!out.isEmpty()) out += u'.';
            out += *key;
        } else {
            out += QStringLiteral("[%1]").arg(std::get<int>(step));
        }
    }
    return out;
}

qsizetype JsonLocator::offsetOf(const JsonPath& path, qsizetype charIndex, bool ofKey) {
    const qsizetype start = i_;
    blanks();
    for (const JsonStep& step : path) {
        const bool found = std::holds_alternative<QString>(step) ? enterKey(std::get<QString>(step))
                                                                 : enterIndex(std::get<int>(step));
        if (!found) return start;
        blanks();
    }
    if (ofKey) return keyStart_;
    if (charIndex >= 0 && i_ < s_.size() && s_.at(i_) == '"') return characterOffset(charIndex);
    return i_;
}

std::optional<std::pair<qsizetype, QString>> JsonLocator::firstRepeatedKey() {
    blanks();
    return repeatedIn(0);
}

void JsonLocator::blanks() {
    while (i_ < s_.size() && (at(' ') || at('\t') || at('\n') || at('\r'))) ++i_;
}

void JsonLocator::skipString() {
    ++i_;
    while (i_ < s_.size() && !at('"')) i_ += at('\\') ? 2 : 1;
    ++i_;
}

void JsonLocator::skipValue() {
    blanks();
    if (at('"')) {
        skipString();
        return;
    }
    if (at('{') || at('[')) {
        int depth = 0;
        do {
            if (at('"')) {
                skipString();
                continue;
            }
            if (at('{') || at('[')) ++depth;
            if (at('}') || at(']')) --depth;
            ++i_;
        } while (depth > 0 && i_ < s_.size());
        return;
    }
    while (i_ < s_.size() && !at(',') && !at(']') && !at('}') && !at(' ') && !at('\t') && !at('\n') &&
           !at('\r'))
        ++i_;
}

QString JsonLocator::readString() {
    const qsizetype open = i_;
    skipString();
    const QJsonDocument key = QJsonDocument::fromJson("[" + s_.mid(open, i_ - open) + "]");
    return key.array().at(0).toString();
}

std::optional<std::pair<qsizetype, QString>> JsonLocator::repeatedIn(int depth) {
    blanks();
    if (depth > 1100) return std::nullopt;
    const bool object = at('{');
    if (!object && !at('[')) {
        skipValue();
        return std::nullopt;
    }
    ++i_;
    QStringList keys;
    for (;;) {
        blanks();
        if (at('}') || at(']') || i_ >= s_.size()) {
            ++i_;
            return std::nullopt;
        }
        if (object) {
            const qsizetype keyAt = i_;
            const QString key = readString();
            if (keys.contains(key)) return std::make_pair(keyAt, key);
            keys.append(key);
            blanks();
            ++i_;  // the colon
        }
        if (auto found = repeatedIn(depth + 1)) return found;
        blanks();
        if (at(',')) ++i_;
    }
}

bool JsonLocator::enterKey(const QString& wanted) {
    if (!at('{')) return false;
    ++i_;
    for (;;) {
        blanks();
        if (!at('"')) return false;
        keyStart_ = i_;
        const QString key = readString();
        blanks();
        if (!at(':')) return false;
        ++i_;
        blanks();
        if (key == wanted) return true;
        skipValue();
        blanks();
        if (!at(',')) return false;
        ++i_;
    }
}

bool JsonLocator::enterIndex(int wanted) {
    if (!at('[')) return false;
    ++i_;
    for (int index = 0;; ++index) {
        blanks();
        if (at(']')) return false;
        if (index == wanted) return true;
        skipValue();
        blanks();
        if (!at(',')) return false;
        ++i_;
    }
}

qsizetype JsonLocator::characterOffset(qsizetype charIndex) {
    ++i_;  // the opening quote
    for (qsizetype unit = 0; unit < charIndex && i_ < s_.size() && !at('"');) {
        if (at('\\')) {
            i_ += at('\\') && i_ + 1 < s_.size() && s_.at(i_ + 1) == 'u' ? 6 : 2;
            ++unit;
            continue;
        }
        const auto lead = static_cast<unsigned char>(s_.at(i_));
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        i_ += length;
        unit += length == 4 ? 2 : 1;
    }
    return i_;
}

qsizetype FirstLongJsonString(const QByteArray& json, qsizetype maxBytes) {
    const qsizetype size = json.size();
    for (qsizetype i = 0; i < size; ++i) {
        if (json.at(i) != '"') continue;
        const qsizetype open = i++;
        while (i < size && json.at(i) != '"') i += json.at(i) == '\\' ? 2 : 1;
        if (std::min(i, size) - open - 1 > maxBytes) return open;
    }
    return -1;
}
