// SPDX-License-Identifier: GPL-3.0-or-later
#include "authorsettings.h"

#include <QCoreApplication>
#include <QString>
#include <cctype>

#include "ansitext.h"
#include "documentformat.h"
#include "halvixerror.h"

// The name is copied as it is, then each of the five flags as "-1" or "0", each followed by CR,
// then the count with no break after it. For example, "Ann" with rules {true, false, false, false,
// true} and count 12 gives "Ann\r-1\r0\r0\r0\r-1\r12". A line break in the name is refused in
// AuthorNameToStore, not here.
std::string BuildAuthorSettings(const std::string& authorName, const RuleFlags& rules,
                                std::size_t riddleCount) {
    std::string text = authorName;
    text += '\r';
    for (const bool rule : rules) {
        text += rule ? "-1" : "0";
        text += '\r';
    }
    text += std::to_string(riddleCount);
    return text;
}

std::vector<std::string> SplitSettingsLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.emplace_back(text, start, i - start);
            // A CR directly followed by LF is one break, so "a\r\nb" gives "a" and "b". Two breaks
            // that are not such a pair end a line each, so "a\n\nb" gives "a", "" and "b".
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    // Text after the last break is a line. When the text ends in a break, `start` equals the size
    // and nothing more is added.
    if (start < text.size()) lines.emplace_back(text, start, std::string::npos);
    return lines;
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal number: blanks, optional sign, digits with an optional "." fraction (at least one digit
// in all), an optional exponent, blanks. Tells whether the number is zero; nothing when it is no number.
std::optional<bool> ReadDecimalIsZero(const std::string& s) {
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n && IsBlank(s[i])) ++i;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    // `zero` stays true only while every digit is '0', so "-0.00e5" reads as zero. The exponent
    // cannot change whether the number is zero, so its digits are only skipped.
    bool anyDigit = false;
    bool zero = true;
    while (i < n && IsDigit(s[i])) {
        anyDigit = true;
        if (s[i] != '0') zero = false;
        ++i;
    }
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && IsDigit(s[i])) {
            anyDigit = true;
            if (s[i] != '0') zero = false;
            ++i;
        }
    }
    // A sign or "." alone holds no digit and is no number, but "5." and ".5" both count.
    if (!anyDigit) return std::nullopt;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
        // An exponent mark needs at least one digit after its optional sign, so "1e" and "1e+" are
        // no number.
        if (i >= n || !IsDigit(s[i])) return std::nullopt;
        while (i < n && IsDigit(s[i])) ++i;
    }
    while (i < n && IsBlank(s[i])) ++i;
    // Anything left over after the blanks, such as "1x" or "1,5", makes the whole line no number.
    if (i != n) return std::nullopt;
    return zero;
}

bool EqualsIgnoringAsciiCase(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    // The strings match only when both end at the same place: "Tru" and "Truee" both fail against
    // "True".
    return i == a.size() && b[i] == 0;
}

}  // namespace

std::optional<bool> ReadRuleFlag(const std::string& line) {
    // The number is tried first, so "-1" and " 2.5 " are set and "0" and "0.0" are clear. The
    // words must stand without blanks: "TRUE" is set, but " True" is no flag.
    if (const auto zero = ReadDecimalIsZero(line)) return !*zero;
    if (EqualsIgnoringAsciiCase(line, "True")) return true;
    if (EqualsIgnoringAsciiCase(line, "False")) return false;
    return std::nullopt;
}

AuthorSettings ParseAuthorSettings(const std::string& text) {
    const std::vector<std::string> lines = SplitSettingsLines(text);
    // An empty settings text has no lines at all and is refused here.
    if (lines.size() < 6) {
        throw HalvixError(
            HalvixError::Kind::BadSettings,
            QCoreApplication::translate(
                "Halvix", "The author settings have %1 line(s), but the author name and five rules need 6")
                .arg(lines.size()));
    }
    AuthorSettings settings;
    // The seventh line is optional, and any line after it is ignored.
    settings.authorName = lines[0];
    for (std::size_t k = 0; k < 5; ++k) {
        const auto flag = ReadRuleFlag(lines[k + 1]);
        if (!flag) {
            // The message counts lines from 1, so flag k stands on line k + 2.
            throw HalvixError(HalvixError::Kind::BadSettings,
                              QCoreApplication::translate(
                                  "Halvix", "Line %1 of the author settings, \"%2\", is not a rule flag")
                                  .arg(k + 2)
                                  .arg(FromAnsi(lines[k + 1])));
        }
        settings.rules[k] = *flag;
    }
    // The count line is kept as raw text and not read as a number; when it is absent it stays
    // empty.
    if (lines.size() >= 7) settings.riddleCountLine = lines[6];
    return settings;
}

std::array<QString, 5> RuleTexts() {
    // Each time: in the language of the moment.
    return {QCoreApplication::translate("Halvix", "Allow loader, to peek the riddle"),
            QCoreApplication::translate("Halvix", "Allow loader, to choose depend clue"),
            QCoreApplication::translate("Halvix", "Allow Fifty-fifty helper"),
            QCoreApplication::translate("Halvix", "Allow One Letter helper"),
            QCoreApplication::translate("Halvix", "Allow 1 UP helper")};
}

std::string AuthorNameToStore(const QString& name, const std::function<QString(qsizetype)>& where) {
    auto checked = CheckStorable(name, LineBreaks::Refused);
    // `where` gets the refused character's UTF-16 index, so the message points at that character.
    if (const auto* refusal = std::get_if<StorableTextRefusal>(&checked))
        throw HalvixError(HalvixError::Kind::BadInput,
                          where(refusal->index) +
                              refusal->describe(QCoreApplication::translate("Halvix", "the author name")));
    std::string bytes = std::get<std::string>(std::move(checked));
    // The settings text carries the name with the five rules and the count.
    const std::size_t settings = BuildAuthorSettings(bytes, RuleFlags{}, kMaxRiddles).size();
    if (settings > kMaxTextBytes)
        throw HalvixError(
            HalvixError::Kind::BadInput,
            where(0) + QCoreApplication::translate(
                           "Halvix",
                           "the author settings with this name takes %1 bytes in the document, more "
                           "than the %2 a text can hold")
                           .arg(settings)
                           .arg(kMaxTextBytes));
    return bytes;
}
