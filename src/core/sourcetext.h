// SPDX-License-Identifier: GPL-3.0-or-later
// Texts taken in from files and the command line (riddles to import, a password file, an author name),
// and where each of their characters stood.
//
// Every text taken in is UTF-8. It is decoded strictly, and any character can be traced back to its line
// and column, so that a character the code page cannot hold (or a riddle with a blank in it) is pointed
// at in the author's own file rather than described vaguely. The position is worked out only when a
// message needs it, so a large input costs no more than its text.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <string>
#include <vector>

// 1-based; a line ends at LF, at CR LF or at a lone CR, and a column is one character (a code point).
struct TextPos {
    int line = 1;
    int column = 1;
    bool operator==(const TextPos&) const = default;
};

// "name:line:column: "
QString Where(const QString& name, TextPos pos);

class SourceText {
public:
    SourceText() = default;
    SourceText(QString name, QString text) : name_(std::move(name)), text_(std::move(text)) {}

    // Decodes `bytes` strictly: no overlong forms, no surrogates, nothing above U+10FFFF; a
    // byte-order mark at the very start is dropped. Malformed input is refused (HalvixError BadInput)
    // with its line and column: "name:line:column: the input is not valid UTF-8".
    static SourceText fromUtf8(const QByteArray& bytes, const QString& name);

    const QString& name() const { return name_; }
    const QString& text() const { return text_; }

    // Where text()[index] stands; both halves of a surrogate pair stand at one place, and the index
    // just past the end stands after the last character.
    TextPos position(qsizetype index) const;
    // "name:line:column: " of text()[index].
    QString where(qsizetype index) const { return Where(name_, position(index)); }

private:
    QString name_;
    QString text_;
};

// Refuses `bytes` that are not valid UTF-8 as SourceText::fromUtf8 does, without making a text of them.
void CheckUtf8(const QByteArray& bytes, const QString& name);

// How many of the `size` bytes at `p` are ASCII before the first that is not (all of them: `size`).
qsizetype AsciiPrefixLength(const char* p, qsizetype size);

// The position of byte `offset` of the UTF-8 text `utf8` (a byte-order mark at its start counts as no
// column), in the same terms as SourceText::position.
TextPos PositionOfByte(const QByteArray& utf8, qsizetype offset);
// The positions of many byte offsets (in any order) in one pass over the text: a reader that refuses
// many rows places them all for the cost of one walk, not one walk each.
std::vector<TextPos> PositionsOfBytes(const QByteArray& utf8, const std::vector<qsizetype>& offsets);

// The text in the document's code page. A character the code page cannot hold, and U+0000 (a document
// never stores byte 0), is refused (HalvixError BadInput) with its line and column; `what` names the
// text in the message ("the author name"). For a secret the character itself is left out of the message.
std::string ToCodePage(const SourceText& text, const QString& what, bool secret = false);
