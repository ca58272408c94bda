/*
 * Implements located text: strict UTF-8 decoding that records each character's line and column,
 * lookup of those places for messages, and conversion to and from the document's code page.
 * DecodeUtf8 builds a LocatedText by appending each code point with its place. Where and at turn
 * an index back into "source:line:column: ". ToCodePage uses those places to point at the
 * character it refuses, throwing ToolError with kExitUsage.
 */
#include "halvixdoc_text.h"

#include <optional>

#include "ansitext.h"

namespace halvixdoc {

// The UTF-8 copy is made once, so the pointer what() returns stays valid for the life of the
// error.
ToolError::ToolError(int exitStatus, QString message)
    : exitStatus_(exitStatus), message_(std::move(message)), utf8_(message_.toStdString()) {}

void LocatedText::append(char32_t c, TextPos pos) {
    // The start is taken from the first character appended.
    if (text.isEmpty()) start = pos;
    // A code point above U+FFFF takes two UTF-16 units, so its place is pushed twice to keep where
    // parallel to text; U+1F600 adds two entries with the same place.
    if (c >= 0x10000) {
        const char32_t ucs4[1] = {c};
        text.append(QString::fromUcs4(ucs4, 1));
        where.push_back(pos);
        where.push_back(pos);
    } else {
        text.append(QChar(static_cast<char16_t>(c)));
        where.push_back(pos);
    }
}

TextPos LocatedText::at(qsizetype index) const {
    if (index >= 0 && static_cast<std::size_t>(index) < where.size())
        return where[static_cast<std::size_t>(index)];
    // An index past the end, such as text.size(), gives the last character's place, or start for
    // an empty text.
    return where.empty() ? start : where.back();
}

QString Where(const QString& source, TextPos pos) {
    // For example "cards.csv:3:7: ", ready to go in front of the message.
    return QStringLiteral("%1:%2:%3: ").arg(source).arg(pos.line).arg(pos.column);
}

QString Where(const LocatedText& text, qsizetype index) { return Where(text.source, text.at(index)); }

namespace {

[[noreturn]] void refuseBytes(const QString& source, TextPos pos) {
    throw ToolError(kExitUsage, Where(source, pos) + QStringLiteral("the input is not valid UTF-8"));
}

}  // namespace

LocatedText DecodeUtf8(const QByteArray& bytes, const QString& source) {
    LocatedText out;
    out.source = source;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const std::size_t size = static_cast<std::size_t>(bytes.size());
    std::size_t i = 0;
    if (size >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) i = 3;

    TextPos pos;
    while (i < size) {
        const unsigned char b = p[i];
        char32_t c;
        std::size_t length;
        if (b < 0x80) {
            c = b;
            length = 1;
        } else if (b >= 0xC2 && b <= 0xDF) {
            c = b & 0x1F;
            length = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            c = b & 0x0F;
            length = 3;
        } else if (b >= 0xF0 && b <= 0xF4) {
            c = b & 0x07;
            length = 4;
        } else {
            refuseBytes(source, pos);
        }
        // A sequence cut off by the end of the input is refused. Every refusal names the place of
        // the sequence's first byte.
        if (i + length > size) refuseBytes(source, pos);
        for (std::size_t k = 1; k < length; ++k) {
            const unsigned char next = p[i + k];
            if ((next & 0xC0) != 0x80) refuseBytes(source, pos);
            c = (c << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are malformed too.
        if ((length == 3 && c < 0x800) || (length == 4 && (c < 0x10000 || c > 0x10FFFF)) ||
            (c >= 0xD800 && c <= 0xDFFF))
            refuseBytes(source, pos);

        out.append(c, pos);
        i += length;
        // For a CR directly followed by an LF, only the LF ends the line. In "a\r\nb", a is at
        // 1:1, the CR at 1:2, the LF at 1:3 and b at 2:1.
        const bool crBeforeLf = c == '\r' && i < size && p[i] == '\n';
        if ((c == '\n' || c == '\r') && !crBeforeLf) {
            ++pos.line;
            pos.column = 1;
        } else {
            ++pos.column;
        }
    }
    if (out.text.isEmpty()) out.start = pos;
    return out;
}

char32_t CodePointAt(const QString& text, qsizetype index) {
    const QChar c = text.at(index);
    // A high surrogate with no low surrogate after it is returned as the single unit.
    if (c.isHighSurrogate() && index + 1 < text.size() && text.at(index + 1).isLowSurrogate())
        return QChar::surrogateToUcs4(c, text.at(index + 1));
    return c.unicode();
}

QString DescribeChar(char32_t c) {
    const QString code = QStringLiteral("U+%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).toUpper();
    // Controls are named by code only, so they never reach the terminal. The hex code has at least
    // four digits: "\"é\" (U+00E9)".
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return code;
    const char32_t ucs4[1] = {c};
    return QStringLiteral("\"%1\" (%2)").arg(QString::fromUcs4(ucs4, 1), code);
}

std::string ToCodePage(const LocatedText& text, const QString& what, bool secret) {
    const auto refuse = [&](qsizetype index, const QString& reason) -> ToolError {
        const QString character =
            secret ? QStringLiteral("a character") : DescribeChar(CodePointAt(text.text, index));
        return ToolError(kExitUsage,
                         Where(text, index) + what + QStringLiteral(" holds ") + character + reason);
    };
    const qsizetype nul = text.text.indexOf(QChar(0));
    qsizetype bad = -1;
    std::optional<std::string> bytes = ToAnsi(text.text, &bad);
    // A NUL is refused even when ToAnsi converts it. When both problems exist, the one at the
    // smaller index is reported: with a NUL at 5 and an unconvertible character at 2, index 2 is
    // named.
    if (nul >= 0 && (bytes || nul < bad))
        throw refuse(nul, QStringLiteral(", which a document cannot store"));
    if (!bytes) throw refuse(bad, QStringLiteral(", which the document's code page cannot hold"));
    return *std::move(bytes);
}

QString FromCodePage(const std::string& bytes) { return FromAnsi(bytes); }

}  // namespace halvixdoc
