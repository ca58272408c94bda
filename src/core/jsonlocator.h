// SPDX-License-Identifier: GPL-3.0-or-later
// Places in a JSON text. Qt's reader (QJsonDocument) says where a syntax fault stands but not where a
// value stood; the few messages that need a line and column walk the text again with this, and so do
// two checks Qt's reader does not make (a key given twice in one object, and a string far longer than
// any text a document can store, found before the whole text is taken in).
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

// A step of a path into a JSON document: a key or an index.
using JsonStep = std::variant<QString, int>;
using JsonPath = std::vector<JsonStep>;

// "riddles[2].clue"
QString PathText(const JsonPath& path);

// Walks a JSON text that Qt's reader has accepted: it only skips and counts.
class JsonLocator {
public:
    explicit JsonLocator(const QByteArray& json) : s_(json) {
        if (s_.startsWith("\xEF\xBB\xBF")) i_ = 3;
    }

    // The byte offset of the value at `path`, or of character `charIndex` (UTF-16 units) of that
    // string value, or (`ofKey`) of the key that names the value; the start of the document when the
    // path cannot be followed.
    qsizetype offsetOf(const JsonPath& path, qsizetype charIndex, bool ofKey = false);

    // The byte offset and text of the first key that an object of the document repeats. Qt's reader
    // keeps the last of them silently; a key given twice is most likely a mistake in the file.
    std::optional<std::pair<qsizetype, QString>> firstRepeatedKey();

private:
    bool at(char c) const { return i_ < s_.size() && s_.at(i_) == c; }
    void blanks();
    void skipString();
    void skipValue();
    // The string starting here, its escapes resolved (only keys are read this way).
    QString readString();
    // Walks the value here; Qt's reader has already refused anything nested deeper than it takes.
    std::optional<std::pair<qsizetype, QString>> repeatedIn(int depth);

    bool enterKey(const QString& wanted);
    bool enterIndex(int wanted);
    qsizetype characterOffset(qsizetype charIndex);

    const QByteArray& s_;
    qsizetype i_ = 0;
    qsizetype keyStart_ = 0;
};

// The first string of a JSON text longer than `maxBytes` as written; -1 when there is none. A plain scan
// that needs no valid JSON and stops at the end, run before Qt's reader takes the whole text in.
qsizetype FirstLongJsonString(const QByteArray& json, qsizetype maxBytes);
