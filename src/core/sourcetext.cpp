// SPDX-License-Identifier: GPL-3.0-or-later
#include "sourcetext.h"

#include <QCoreApplication>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "ansitext.h"
#include "halvixerror.h"

namespace {

// Advances `pos` over the character `c`, which `next` follows (0 at the end).
void Advance(TextPos& pos, char32_t c, char32_t next) {
    const bool crBeforeLf = c == '\r' && next == '\n';
    if ((c == '\n' || c == '\r') && !crBeforeLf) {
        ++pos.line;
        pos.column = 1;
    } else {
        ++pos.column;
    }
}

}  // namespace

QString Where(const QString& name, TextPos pos) {
    return QStringLiteral("%1:%2:%3: ").arg(PrintableName(name)).arg(pos.line).arg(pos.column);
}

namespace {

// Decodes `bytes` strictly, handing each code point to `take`; returns the byte offset of the first
// malformed sequence, or -1.
template <typename Take>
qsizetype DecodeStrict(const QByteArray& bytes, Take&& take) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const std::size_t size = static_cast<std::size_t>(bytes.size());
    std::size_t i = 0;
    if (size >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) i = 3;
    while (i < size) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            take(char32_t(b));
            ++i;
            continue;
        }

        char32_t c;
        std::size_t length;
        if (b >= 0xC2 && b <= 0xDF) {
            c = b & 0x1F;
            length = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            c = b & 0x0F;
            length = 3;
        } else if (b >= 0xF0 && b <= 0xF4) {
            c = b & 0x07;
            length = 4;
        } else {
            return static_cast<qsizetype>(i);
        }
        if (i + length > size) return static_cast<qsizetype>(i);
        for (std::size_t k = 1; k < length; ++k) {
            const unsigned char next = p[i + k];
            if ((next & 0xC0) != 0x80) return static_cast<qsizetype>(i);
            c = (c << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are malformed too.
        if ((length == 3 && c < 0x800) || (length == 4 && (c < 0x10000 || c > 0x10FFFF)) ||
            (c >= 0xD800 && c <= 0xDFFF))
            return static_cast<qsizetype>(i);
        take(c);
        i += length;
    }
    return -1;
}

[[noreturn]] void RefuseUtf8(const QByteArray& bytes, qsizetype offset, const QString& name) {
    throw HalvixError(HalvixError::Kind::BadInput,
                      Where(name, PositionOfByte(bytes, offset)) +
                          QCoreApplication::translate("Halvix", "the input is not valid UTF-8"));
}

}  // namespace

SourceText SourceText::fromUtf8(const QByteArray& bytes, const QString& name) {
    QString text;
    text.reserve(bytes.size());
    const qsizetype bad = DecodeStrict(bytes, [&](char32_t c) {
        if (c >= 0x10000) {
            text.append(QChar(QChar::highSurrogate(c)));
            text.append(QChar(QChar::lowSurrogate(c)));
        } else {
            text.append(QChar(static_cast<char16_t>(c)));
        }
    });
    if (bad >= 0) RefuseUtf8(bytes, bad, name);
    text.squeeze();
    return SourceText(name, std::move(text));
}

qsizetype AsciiPrefixLength(const char* p, qsizetype size) {
    // Eight bytes at a time while none has its high bit set.
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, p + i, sizeof word);
        if (word & 0x8080808080808080ull) break;
    }
    while (i < size && static_cast<unsigned char>(p[i]) < 0x80) ++i;
    return i;
}

void CheckUtf8(const QByteArray& bytes, const QString& name) {
    // Most input is ASCII: it is passed over, and only the rest decoded.
    const char* p = bytes.constData();
    const qsizetype size = bytes.size();
    qsizetype i = AsciiPrefixLength(p, size);
    if (i == size) return;
    // From the start of the character that holds the first byte above ASCII, so that positions and the
    // byte-order mark come out as a whole decoding gives them.
    while (i > 0 && (static_cast<unsigned char>(p[i]) & 0xC0) == 0x80) --i;
    if (i < 3) i = 0;
    const qsizetype bad =
        DecodeStrict(i == 0 ? bytes : QByteArray::fromRawData(p + i, size - i), [](char32_t) {});
    if (bad >= 0) RefuseUtf8(bytes, bad + i, name);
}

TextPos SourceText::position(qsizetype index) const {
    TextPos pos;
    const qsizetype end = std::min(index, text_.size());
    for (qsizetype j = 0; j < end; ++j) {
        const QChar c = text_.at(j);
        if (c.isHighSurrogate() && j + 1 < text_.size() && text_.at(j + 1).isLowSurrogate()) {
            if (j + 1 == index) return pos;  // the second half stands where the first does
            ++j;
        }
        const char32_t next = j + 1 < text_.size() ? text_.at(j + 1).unicode() : 0;
        Advance(pos, c.unicode(), next);
    }
    return pos;
}

namespace {

// How many characters the UTF-8 bytes [p, end) begin: every byte but a continuation byte (10xxxxxx),
// eight at a time.
qsizetype CharacterCount(const unsigned char* p, const unsigned char* end) {
    qsizetype count = 0;
    for (; end - p >= 8; p += 8) {
        std::uint64_t word;
        std::memcpy(&word, p, sizeof word);
        const std::uint64_t continuation = word & ~(word << 1) & 0x8080808080808080ull;
        count += 8 - std::popcount(continuation);
    }
    for (; p < end; ++p) count += (*p & 0xC0) != 0x80;
    return count;
}

// Walks a UTF-8 text forwards, keeping the position of the byte it stands at. Lines are found with
// memchr and only the last line's characters are counted, so that a walk costs little beside reading
// the text.
class ByteWalk {
public:
    explicit ByteWalk(const QByteArray& utf8)
        : p_(reinterpret_cast<const unsigned char*>(utf8.constData())), size_(utf8.size()) {
        if (utf8.startsWith("\xEF\xBB\xBF")) i_ = 3;
    }

    // The position of byte `offset`, which is not before the last one asked for.
    TextPos to(qsizetype offset) {
        const qsizetype end = std::min(offset, size_);
        if (end <= i_) return pos_;
        const unsigned char* const from = p_ + i_;
        const unsigned char* const to = p_ + end;
        // The lines that end in [from, to): at an LF, or at a CR that no LF follows.
        const unsigned char* lineStart = nullptr;
        int breaks = 0;
        for (const unsigned char* q = from;
             (q = static_cast<const unsigned char*>(std::memchr(q, '\n', to - q)));) {
            ++breaks;
            lineStart = ++q;
        }
        for (const unsigned char* q = from;
             (q = static_cast<const unsigned char*>(std::memchr(q, '\r', to - q)));) {
            ++q;
            if (q < p_ + size_ && *q == '\n') continue;  // one break with the LF, counted there
            ++breaks;
            if (!lineStart || q > lineStart) lineStart = q;
        }
        if (lineStart) {
            pos_.line += breaks;
            pos_.column = 1 + static_cast<int>(CharacterCount(lineStart, to));
        } else {
            pos_.column += static_cast<int>(CharacterCount(from, to));
        }
        i_ = end;
        return pos_;
    }

private:
    const unsigned char* p_;
    qsizetype size_;
    qsizetype i_ = 0;
    TextPos pos_;
};

}  // namespace

TextPos PositionOfByte(const QByteArray& utf8, qsizetype offset) { return ByteWalk(utf8).to(offset); }

std::vector<TextPos> PositionsOfBytes(const QByteArray& utf8, const std::vector<qsizetype>& offsets) {
    std::vector<std::size_t> order(offsets.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return offsets[a] < offsets[b]; });
    std::vector<TextPos> out(offsets.size());
    ByteWalk walk(utf8);
    for (const std::size_t k : order) out[k] = walk.to(offsets[k]);
    return out;
}

std::string ToCodePage(const SourceText& text, const QString& what, bool secret) {
    auto checked = CheckStorable(text.text(), LineBreaks::Allowed);
    if (const auto* refusal = std::get_if<StorableTextRefusal>(&checked))
        throw HalvixError(HalvixError::Kind::BadInput,
                          text.where(refusal->index) + refusal->describe(what, secret));
    return std::get<std::string>(std::move(checked));
}
