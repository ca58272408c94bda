// SPDX-License-Identifier: GPL-3.0-or-later
#include "ansitext.h"

#include <QCoreApplication>
#include <QStringView>
#include <array>
#include <cstdint>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#endif

#ifdef _WIN32
// On Windows the system's ANSI code page decides, as for every other program of the author's.
std::optional<std::string> ToAnsi(const QString& text, qsizetype* badPosition) {
    std::string out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size();
        const int units = pair ? 2 : 1;
        char buffer[8];
        BOOL usedDefault = FALSE;
        const int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS,
                                          reinterpret_cast<const wchar_t*>(text.utf16() + i), units, buffer,
                                          sizeof buffer, nullptr, &usedDefault);
        if (n != 1 || usedDefault) {
            if (badPosition) *badPosition = i;
            return std::nullopt;
        }
        out.push_back(buffer[0]);
        i += units - 1;
    }
    return out;
}

QString FromAnsi(const std::string& text) {
    if (text.empty()) return {};
    const int n = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    QString out(n, Qt::Uninitialized);
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                        reinterpret_cast<wchar_t*>(out.data()), n);
    return out;
}
#else
namespace {

// Windows-1252's bytes 0x80..0x9F. The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) map to the C1 control characters of the same value, as Windows itself converts them,
// so every byte value has exactly one Unicode character and back.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

int ByteFor(char16_t u) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
    for (std::size_t i = 0; i < kHigh.size(); ++i) {
        if (kHigh[i] == u) return static_cast<int>(0x80 + i);
    }
    return -1;
}

}  // namespace

std::optional<std::string> ToAnsi(const QString& text, qsizetype* badPosition) {
    const qsizetype size = text.size();
    std::string out(static_cast<std::size_t>(size), '\0');
    const char16_t* src = reinterpret_cast<const char16_t*>(text.utf16());
    char* dst = out.data();
    for (qsizetype i = 0; i < size;) {
        // Most text is ASCII: four characters at a time while it lasts.
        if (i + 4 <= size) {
            std::uint64_t four;
            std::memcpy(&four, src + i, sizeof four);
            if ((four & 0xFF80FF80FF80FF80ull) == 0) {
                for (int k = 0; k < 4; ++k) dst[i + k] = static_cast<char>(src[i + k]);
                i += 4;
                continue;
            }
        }
        const char16_t u = src[i];
        // Latin-1 letters stand in Windows-1252 at the same values.
        const int b = (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) ? u : ByteFor(u);
        if (b < 0) {
            if (badPosition) *badPosition = i;
            return std::nullopt;
        }
        dst[i++] = static_cast<char>(b);
    }
    return out;
}

QString FromAnsi(const std::string& text) {
    QString out;
    out.resize(static_cast<qsizetype>(text.size()));
    QChar* dst = out.data();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        dst[i] = QChar(b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t(b));
    }
    return out;
}
#endif

std::optional<std::string> ToAnsi(const QString& text) { return ToAnsi(text, nullptr); }

std::variant<std::string, StorableTextRefusal> CheckStorable(const QString& text, LineBreaks lineBreaks) {
    using Reason = StorableTextRefusal::Reason;
    const auto refuse = [&](Reason reason, qsizetype index) {
        return StorableTextRefusal{reason, index, CodePointAt(text, index)};
    };
    if (lineBreaks == LineBreaks::Refused) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text.at(i) == u'\r' || text.at(i) == u'\n') return refuse(Reason::LineBreak, i);
        }
    }
    qsizetype bad = -1;
    std::optional<std::string> bytes = ToAnsi(text, &bad);
    // A character of the code page takes one byte, so U+0000 found among the bytes stands at the same
    // index in the text; before a character the code page cannot hold, it is told first.
    const qsizetype nul =
        bytes ? static_cast<qsizetype>(bytes->find('\0')) : QStringView(text).left(bad).indexOf(QChar(0));
    if (nul >= 0) return refuse(Reason::NulCharacter, nul);
    if (!bytes) return refuse(Reason::NotInCodePage, bad);
    return *std::move(bytes);
}

QString StorableTextRefusal::describe(const QString& what, bool secret) const {
    const QString holds = what + QCoreApplication::translate("Halvix", " holds ");
    switch (reason) {
        case Reason::LineBreak:
            return holds + QCoreApplication::translate("Halvix", "a line break; it is a single line");
        case Reason::NulCharacter:
        case Reason::NotInCodePage:
            break;
    }
    const QString named =
        secret ? QCoreApplication::translate("Halvix", "a character") : DescribeCharacter(character);
    return holds + named +
           (reason == Reason::NulCharacter
                ? QCoreApplication::translate("Halvix", ", which a document cannot store")
                : QCoreApplication::translate("Halvix", ", which the document's code page cannot hold"));
}

char32_t CodePointAt(const QString& text, qsizetype index) {
    const QChar c = text.at(index);
    if (c.isHighSurrogate() && index + 1 < text.size() && text.at(index + 1).isLowSurrogate())
        return QChar::surrogateToUcs4(c, text.at(index + 1));
    return c.unicode();
}

QString CharacterCode(char32_t c) {
    return QStringLiteral("U+%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).toUpper();
}

QString DescribeCharacter(char32_t c) {
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return CharacterCode(c);
    const char32_t ucs4[1] = {c};
    return QCoreApplication::translate("Halvix", "\"%1\" (%2)")
        .arg(QString::fromUcs4(ucs4, 1), CharacterCode(c));
}
