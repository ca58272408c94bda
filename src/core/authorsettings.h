// SPDX-License-Identifier: GPL-3.0-or-later
// The author settings text that a document's trailer carries: the author name, the five rules that tell
// the loader what it may offer, and the number of riddles.
//
// Seven lines joined by CR: the author name, five rule flags ("-1" set, "0" clear), the number of
// riddles. No line break after the last line.
#pragma once

#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using RuleFlags = std::array<bool, 5>;
// What each rule allows the loader, in the order of the flags (the window's rule list, top to bottom).
std::array<QString, 5> RuleTexts();
std::string BuildAuthorSettings(const std::string& authorName, const RuleFlags& rules,
                                std::size_t riddleCount);

// Splits at CR, LF or CR LF. An empty text has no lines; a break at the very end starts no new line.
std::vector<std::string> SplitSettingsLines(const std::string& text);

// A rule flag: a decimal number ("." as separator, blanks, sign, fraction, exponent) is set when
// not zero; else "True"/"False" in any case; anything else is no flag.
std::optional<bool> ReadRuleFlag(const std::string& line);

struct AuthorSettings {
    std::string authorName;
    RuleFlags rules{};
    std::optional<std::string> riddleCountLine;  // line 7 as stored, when present
};
// The whole text at once: at least six lines with five readable flags, or HalvixError(BadSettings)
// naming the line that fails.
AuthorSettings ParseAuthorSettings(const std::string& text);

// An author name to be stored: one line, each character one the code page holds, at most what the
// settings text can carry. A refusal (HalvixError BadInput) starts with `where(i)`, the place of the
// character it names (or of the name, for i = 0).
std::string AuthorNameToStore(const QString& name, const std::function<QString(qsizetype)>& where);
