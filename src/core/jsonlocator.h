// SPDX-License-Identifier: GPL-3.0-or-later
// Places and keys in a JSON text. The reader (jsonriddles.cpp) streams through the text and keeps only
// byte offsets; these turn an offset into the place a message names (a value's start, a character of a
// string), and tell a key given twice in one object, which a reader of JSON otherwise lets pass.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A step of a path into a JSON document: a key or an index.
using JsonStep = std::variant<QString, int>;
using JsonPath = std::vector<JsonStep>;

// "riddles[2].clue"
QString PathText(const JsonPath& path);

// Walks a JSON text that a reader has accepted: it only skips and counts.
class JsonLocator {
public:
    explicit JsonLocator(const QByteArray& json) : s_(json) {
        if (s_.startsWith("\xEF\xBB\xBF")) i_ = 3;
    }

    // The byte offset of the value at `path`, or of character `charIndex` (UTF-16 units) of that
    // string value, or (`ofKey`) of the key that names the value; the start of the document when the
    // path cannot be followed.
    qsizetype offsetOf(const JsonPath& path, qsizetype charIndex, bool ofKey = false);

private:
    bool at(char c) const { return i_ < s_.size() && s_.at(i_) == c; }
    void blanks();
    void skipString();
    void skipValue();
    // The string starting here, its escapes resolved (only keys are read this way).
    QString readString();

    bool enterKey(const QString& wanted);
    bool enterIndex(int wanted);

    const QByteArray& s_;
    qsizetype i_ = 0;
    qsizetype keyStart_ = 0;
};

// The byte offset of character `charIndex` (UTF-16 units; an escape is one) of the string whose opening
// quote stands at `quote`; the string's end when it is shorter.
qsizetype JsonCharacterOffset(const QByteArray& json, qsizetype quote, qsizetype charIndex);

// The opening quote of the string whose closing quote stands just before `end`. A reader hands a string
// over once it has read past it; only a message needs to know where it began.
qsizetype JsonStringStart(const QByteArray& json, qsizetype end);

// The text of the well-formed string whose opening quote stands at `quote`, its escapes resolved, in
// UTF-8 (an escaped lone surrogate as its three bytes, as a streaming reader hands it over).
std::string JsonStringText(const QByteArray& json, qsizetype quote);

// A string's text as a streaming reader hands it over (UTF-8, an escaped lone surrogate as its three
// bytes), as a QString: each lone surrogate as itself, as a JSON text means it.
QString JsonTextToString(std::string_view utf8);

// The keys of one object, kept as the byte offsets of their opening quotes and compared by their text,
// so that an object of millions of keys costs a few bytes for each and finds a repeated one at once.
class JsonKeySet {
public:
    // Adds the key `text` (resolved, UTF-8) whose opening quote stands at `quote` of `json`; false when
    // the object already has a key of that text.
    bool add(const QByteArray& json, std::string_view text, qsizetype quote);

private:
    bool sameKey(const QByteArray& json, std::uint32_t quote, std::string_view text) const;
    void grow(const QByteArray& json);

    std::vector<std::uint32_t> slots_;  // an opening quote's offset + 1; 0 for a free slot
    std::size_t count_ = 0;
};

// The first string of a JSON text longer than `maxBytes` as written; -1 when there is none. A plain scan
// that needs no valid JSON and stops at the end, run before the text is read as JSON.
qsizetype FirstLongJsonString(const QByteArray& json, qsizetype maxBytes);
