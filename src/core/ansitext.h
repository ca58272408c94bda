// SPDX-License-Identifier: GPL-3.0-or-later
// The one conversion between the widgets' Unicode text and the program's 8-bit text
// (Windows-1252; the ANSI code page on Windows), the one check of whether a text can be stored in a
// document, and how messages name a character.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <variant>

// The 8-bit form of `text`, or nothing when a character cannot be held by the code page. Nothing
// is ever replaced silently.
std::optional<std::string> ToAnsi(const QString& text);

// Like ToAnsi, but on failure tells the position (0-based, in UTF-16 units) of the first character
// that cannot be held.
std::optional<std::string> ToAnsi(const QString& text, qsizetype* badPosition);

QString FromAnsi(const std::string& text);

// --- What a document can store -----------------------------------------------------------------

// Whether a text may span lines: a clue may, a name may not.
enum class LineBreaks { Allowed, Refused };

// Why a text cannot be stored in a document, and the character that stops it.
struct StorableTextRefusal {
    enum class Reason {
        NotInCodePage,  // a character the code page cannot hold
        NulCharacter,   // U+0000: a document never stores byte 0 (the loader would end the text there)
        LineBreak,      // CR or LF in a text of one line
    };
    Reason reason = Reason::NotInCodePage;
    qsizetype index = -1;    // where the character stands in the text (UTF-16; a pair by its first half)
    char32_t character = 0;  // the character itself

    // "`what` holds "☃" (U+2603), which the document's code page cannot hold", as halvix-doc and the
    // import word it; `what` names the text ("the clue"). With `secret` the character is left out of
    // the message, for a password.
    QString describe(const QString& what, bool secret = false) const;
};

// The 8-bit form a document stores `text` in, or the refusal of the character that cannot be stored:
// one the code page cannot hold, U+0000, or, where `lineBreaks` refuses them, CR or LF. A line break is
// told first, wherever it stands: a second line is a fault of the whole text, not of one character.
// Otherwise the first character that cannot be stored is named.
std::variant<std::string, StorableTextRefusal> CheckStorable(const QString& text, LineBreaks lineBreaks);

// --- Characters in messages --------------------------------------------------------------------

// The code point starting at `index` of `text` (a surrogate pair counts as one).
char32_t CodePointAt(const QString& text, qsizetype index);
// "U+00E9": a character's code, as every message gives it.
QString CharacterCode(char32_t c);
// A character as messages name it: "é" (U+00E9); control characters by their code only.
QString DescribeCharacter(char32_t c);
