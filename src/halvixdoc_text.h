// halvix-doc: texts read from files and the command line, where each character stood, and the
// conversion into the document's 8-bit code page.
//
// Every text the tool takes in is UTF-8. It is decoded strictly, and each character keeps the line and
// column it came from, so that a character the code page cannot hold (or a riddle with a blank in it)
// can be pointed at in the author's own file rather than described vaguely.
#pragma once

#include <QByteArray>
#include <QString>
#include <exception>
#include <string>
#include <vector>

namespace halvixdoc {

// Exit statuses.
inline constexpr int kExitOk = 0;
inline constexpr int kExitWrongPassword = 1;
inline constexpr int kExitDocument = 2;  // the document cannot be read or written
inline constexpr int kExitUsage = 64;    // wrong usage, including input the tool refuses

// A failure that ends the tool: the text for standard error and the exit status.
class ToolError : public std::exception {
public:
    ToolError(int exitStatus, QString message);
    int exitStatus() const noexcept { return exitStatus_; }
    const QString& message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    int exitStatus_;
    QString message_;
    std::string utf8_;
};

// 1-based; a line ends at LF, at CR LF or at a lone CR, and a column is one character (a code point).
struct TextPos {
    int line = 1;
    int column = 1;
    bool operator==(const TextPos&) const = default;
};

// A text together with the place in its source of each of its UTF-16 units (both halves of a
// surrogate pair share one place).
struct LocatedText {
    QString source;  // how messages name the input: a file name, "--author", ...
    QString text;
    std::vector<TextPos> where;
    TextPos start;  // where the text begins; used when the text is empty

    void append(char32_t c, TextPos pos);
    TextPos at(qsizetype index) const;
};

// "source:line:column: "
QString Where(const QString& source, TextPos pos);
QString Where(const LocatedText& text, qsizetype index);

// Decodes UTF-8 strictly (no overlong forms, no surrogates, nothing above U+10FFFF); a byte-order mark
// at the very start is dropped. Malformed input is refused with its line and column.
LocatedText DecodeUtf8(const QByteArray& bytes, const QString& source);

// A character as messages name it: "é" (U+00E9). Control characters are shown by code only.
QString DescribeChar(char32_t c);
// The code point starting at `index` of `text` (a surrogate pair counts as one).
char32_t CodePointAt(const QString& text, qsizetype index);

// The text in the document's code page. A character the code page cannot hold, and U+0000 (a document
// never stores byte 0), is refused with its line and column; `what` names the text in the message
// ("row 3: the clue"). For a secret the character itself is left out of the message.
std::string ToCodePage(const LocatedText& text, const QString& what, bool secret = false);
QString FromCodePage(const std::string& bytes);

}  // namespace halvixdoc
