// SPDX-License-Identifier: GPL-3.0-or-later
#include "jsonlocator.h"

#include <algorithm>

// Keys are joined by dots, and indexes follow in brackets with no dot: {"riddles", 2, "clue"}
// gives "riddles[2].clue". Keys go in as they are, neither quoted nor escaped.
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

// The walk moves i_ and leaves it where it ended; the fallback is i_ as it stood when this call
// began, which for a new locator is the document's start after any byte order mark.
qsizetype JsonLocator::offsetOf(const JsonPath& path, qsizetype charIndex, bool ofKey) {
    const qsizetype start = i_;
    blanks();
    for (const JsonStep& step : path) {
        const bool found = std::holds_alternative<QString>(step) ? enterKey(std::get<QString>(step))
                                                                 : enterIndex(std::get<int>(step));
        if (!found) return start;
        blanks();
    }
    // keyStart_ is the opening quote of the last key enterKey read, which is the key naming the
    // value reached when the path ends with a key.
    if (ofKey) return keyStart_;
    if (charIndex >= 0 && i_ < s_.size() && s_.at(i_) == '"') return JsonCharacterOffset(s_, i_, charIndex);
    return i_;
}

void JsonLocator::blanks() {
    while (i_ < s_.size() && (at(' ') || at('\t') || at('\n') || at('\r'))) ++i_;
}

// From the opening quote to one past the closing one; a backslash takes the byte after it too, so
// \" does not end the string.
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
    // A container is skipped by counting brackets, with strings skipped whole so brackets inside
    // them don't count: [1,[2]] goes to depth 1, 2, 1, 0 and stops one past its last ].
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
    // A number, true, false or null runs to the next delimiter or blank.
    while (i_ < s_.size() && !at(',') && !at(']') && !at('}') && !at(' ') && !at('\t') && !at('\n') &&
           !at('\r'))
        ++i_;
}

QString JsonLocator::readString() {
    const qsizetype open = i_;
    skipString();
    return JsonTextToString(JsonStringText(s_, open));
}

// Called with i_ on the object's {; keys are compared resolved, so an escaped spelling still
// matches, and on a match i_ is left on the value. An empty object or an absent key gives false,
// and the first member with the key is the one entered.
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

// An index past the last element meets a ] where a comma should follow, and gives false, as does
// an empty array.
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

qsizetype JsonCharacterOffset(const QByteArray& json, qsizetype quote, qsizetype charIndex) {
    const qsizetype size = json.size();
    qsizetype i = quote + 1;
    for (qsizetype unit = 0; unit < charIndex && i < size && json.at(i) != '"';) {
        if (json.at(i) == '\\') {
            i += i + 1 < size && json.at(i + 1) == 'u' ? 6 : 2;
            ++unit;
            continue;
        }
        const auto lead = static_cast<unsigned char>(json.at(i));
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        i += length;
        unit += length == 4 ? 2 : 1;
    }
    return std::min(i, size);
}

qsizetype JsonStringStart(const QByteArray& json, qsizetype end) {
    // Inside a string every quote is escaped, so the first one going back that is preceded by an even
    // number of backslashes (none, outside a string) is the opening one.
    for (qsizetype i = end - 2; i >= 0; --i) {
        // The closing quote is at end - 1, so the search starts just before it. For "a\"b" at
        // offset 0, the quote at 3 has one backslash before it and is passed over; the one at 0
        // has none and is returned.
        if (json.at(i) != '"') continue;
        qsizetype backslashes = 0;
        while (i - 1 - backslashes >= 0 && json.at(i - 1 - backslashes) == '\\') ++backslashes;
        if (backslashes % 2 == 0) return i;
    }
    return 0;
}

namespace {

// Encodes a code point as one to four bytes with no check for surrogates, so a lone 0xD800 becomes
// ED A0 80.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Up to four hex digits, stopping at the text's end; a character that is not a hex digit still
// shifts in a zero. "00e9" gives 0xE9.
char32_t Hex4(const QByteArray& json, qsizetype at) {
    char32_t value = 0;
    for (qsizetype k = at; k < at + 4 && k < json.size(); ++k) {
        const char c = json.at(k);
        value <<= 4;
        if (c >= '0' && c <= '9')
            value |= char32_t(c - '0');
        else if (c >= 'a' && c <= 'f')
            value |= char32_t(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            value |= char32_t(c - 'A' + 10);
    }
    return value;
}

}  // namespace

std::string JsonStringText(const QByteArray& json, qsizetype quote) {
    std::string out;
    const qsizetype size = json.size();
    for (qsizetype i = quote + 1; i < size;) {
        const char c = json.at(i);
        if (c == '"') break;
        if (c != '\\') {
            out += c;
            ++i;
            continue;
        }
        const char e = i + 1 < size ? json.at(i + 1) : '\0';
        i += 2;
        switch (e) {
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                char32_t code = Hex4(json, i);
                i += 4;
                // A high surrogate followed by an escaped low one is one character.
                if (code >= 0xD800 && code <= 0xDBFF && i + 5 < size && json.at(i) == '\\' &&
                    json.at(i + 1) == 'u') {
                    const char32_t low = Hex4(json, i + 2);
                    if (low >= 0xDC00 && low <= 0xDFFF) {
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                        i += 6;
                    }
                }
                AppendUtf8(out, code);
                break;
            }
            default:
                out += e;
                break;  // \" \\ and \/
        }
    }
    return out;
}

QString JsonTextToString(std::string_view utf8) {
    QString out;
    out.reserve(static_cast<qsizetype>(utf8.size()));
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t size = utf8.size();
    for (std::size_t i = 0; i < size;) {
        const unsigned char b = p[i];
        char32_t c = b;
        std::size_t length = 1;
        // The lead byte decides the length, and continuation bytes are taken without a check; a
        // sequence cut off by the end is taken as its lead byte alone. F0 9F 98 80 is 0x1F600,
        // appended as D83D DE00; the three bytes of a lone surrogate come out as that surrogate.
        if (b >= 0xF0 && i + 3 < size) {
            c = (char32_t(b & 0x07) << 18) | (char32_t(p[i + 1] & 0x3F) << 12) |
                (char32_t(p[i + 2] & 0x3F) << 6) | (p[i + 3] & 0x3F);
            length = 4;
        } else if (b >= 0xE0 && i + 2 < size) {
            c = (char32_t(b & 0x0F) << 12) | (char32_t(p[i + 1] & 0x3F) << 6) | (p[i + 2] & 0x3F);
            length = 3;
        } else if (b >= 0xC0 && i + 1 < size) {
            c = (char32_t(b & 0x1F) << 6) | (p[i + 1] & 0x3F);
            length = 2;
        }
        if (c >= 0x10000) {
            out.append(QChar(QChar::highSurrogate(c)));
            out.append(QChar(QChar::lowSurrogate(c)));
        } else {
            out.append(QChar(static_cast<char16_t>(c)));
        }
        i += length;
    }
    return out;
}

// --- Keys --------------------------------------------------------------------------------------

namespace {

std::uint64_t HashOf(std::string_view text) {
    std::uint64_t h = 14695981039346656037ull;  // FNV-1a
    for (const char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

// The key at `quote` as its text: the bytes between the quotes when it holds no escape, which is
// nearly always, else resolved.
std::string_view KeyText(const QByteArray& json, qsizetype quote, std::string& scratch) {
    // The view returned points into json, or into scratch, which the next call may overwrite.
    const char* begin = json.constData() + quote + 1;
    const char* end = json.constData() + json.size();
    for (const char* p = begin; p < end; ++p) {
        if (*p == '"') return std::string_view(begin, static_cast<std::size_t>(p - begin));
        if (*p == '\\') break;
    }
    scratch = JsonStringText(json, quote);
    return scratch;
}

}  // namespace

bool JsonKeySet::sameKey(const QByteArray& json, std::uint32_t quote, std::string_view text) const {
    std::string scratch;
    return KeyText(json, quote, scratch) == text;
}

void JsonKeySet::grow(const QByteArray& json) {
    // The table doubles from 8 slots and stays a power of two, so & mask gives the remainder;
    // stored offsets are rehashed from their key text in json, so every call must pass the same
    // text.
    std::vector<std::uint32_t> old(slots_.empty() ? 8 : slots_.size() * 2, 0);
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    std::string scratch;
    for (const std::uint32_t slot : old) {
        if (slot == 0) continue;
        std::size_t at = HashOf(KeyText(json, slot - 1, scratch)) & mask;
        while (slots_[at] != 0) at = (at + 1) & mask;
        slots_[at] = slot;
    }
}

bool JsonKeySet::add(const QByteArray& json, std::string_view text, qsizetype quote) {
    // At most three quarters full, so that a search ends after a few slots.
    if ((count_ + 1) * 4 > slots_.size() * 3) grow(json);
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = HashOf(text) & mask;
    // Linear probing: a stored key of the same text ends the search with false, and nothing is
    // stored.
    for (; slots_[at] != 0; at = (at + 1) & mask) {
        if (sameKey(json, slots_[at] - 1, text)) return false;
    }
    // The offset + 1 is stored, so that a quote at offset 0 is told apart from a free slot; it is
    // kept in 32 bits.
    slots_[at] = static_cast<std::uint32_t>(quote + 1);
    ++count_;
    return true;
}

qsizetype FirstLongJsonString(const QByteArray& json, qsizetype maxBytes) {
    const qsizetype size = json.size();
    // Each string is skipped whole, so every quote this loop stops at opens one. Length counts the
    // bytes as written, escapes included: with maxBytes 3, "abcd" is 4 and is returned; an
    // unclosed string runs to the end of the text.
    for (qsizetype i = 0; i < size; ++i) {
        if (json.at(i) != '"') continue;
        const qsizetype open = i++;
        while (i < size && json.at(i) != '"') i += json.at(i) == '\\' ? 2 : 1;
        if (std::min(i, size) - open - 1 > maxBytes) return open;
    }
    return -1;
}
