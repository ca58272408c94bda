// SPDX-License-Identifier: GPL-3.0-or-later
// The faces the answer sheet is set in, and what each character of its texts becomes on the page.
//
// The sheet is measured and drawn glyph by glyph from the font files themselves, not through Qt's text
// layout: a sheet of 65,534 riddles has millions of characters, and the same numbers serve the PDF
// writer (which embeds the faces) and the painter (which prints through Qt). Advances are whole
// thousandths of an em, as a PDF font's widths are, so that both place every glyph alike.
#pragma once

#include <QRawFont>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

enum class SheetStyle { Regular, Bold };

// The code point at `i` of `text`, which moves past it: a pair of surrogates is one, a lone surrogate
// stands for itself.
inline char32_t NextCodePoint(QStringView text, qsizetype& i) {
    const char16_t unit = text[i].unicode();
    ++i;
    if (QChar::isHighSurrogate(unit) && i < text.size() && text[i].isLowSurrogate())
        return QChar::surrogateToUcs4(unit, text[i++].unicode());
    return unit;
}

// One face of a font file, as the sheet uses it.
struct SheetFace {
    QRawFont font;  // at 1000 pixels to the em
    QString family;
    QString style;
    // In thousandths of an em.
    int ascent = 0;
    int descent = 0;  // below the baseline, as a positive number
    int leading = 0;
};

// One glyph of a line: what it is, of which face, how far it moves on, and the character it shows (a
// printed sheet's text must read back as the document's).
struct SheetGlyph {
    char32_t character = 0;
    std::uint16_t glyph = 0;
    std::uint16_t advance = 0;  // thousandths of an em
    std::uint8_t face = 0;      // index into SheetFonts::faces()
};

class SheetFonts {
public:
    // Finds the faces: Segoe UI where the system has it (Windows), DejaVu Sans otherwise (Debian), each
    // followed by faces for what it lacks. Only faces whose file can be embedded in a PDF (TrueType
    // outlines) are taken. Throws HalvixError when there is none.
    SheetFonts();

    const std::vector<SheetFace>& faces() const { return faces_; }
    // The first face of `style`, whose metrics set the lines' height.
    const SheetFace& mainFace(SheetStyle style) const { return faces_[chain(style).front()]; }

    // A character as the sheet shows it, and its width. A control character shows as its code
    // ("<U+001B>"), as every message of the program shows one, and a tab as four spaces; a character no
    // face has shows as the main face's missing-glyph box. Line breaks are the layout's.
    struct Shown {
        std::uint32_t first = 0;  // into the glyph pool
        std::uint16_t count = 0;
        std::uint32_t width = 0;  // thousandths of an em
        bool space = false;       // a line may break after it, and it hangs at a line's end
    };
    const Shown& shown(char32_t c, SheetStyle style) {
        if (c < 0x10000) {
            Shown& s = table(style)[c];
            if (s.count == 0) s = shape(c, style);
            return s;
        }
        return shownBeyondBmp(c, style);
    }
    std::span<const SheetGlyph> glyphs(const Shown& s) const { return {pool_.data() + s.first, s.count}; }

    // The same width and blank packed in four bytes for the line breaking's loop, for a character of
    // one unit of UTF-16: kMeasured, kBlank for a blank, and the width in the bits below. A table for
    // each style holds them once met (0 before); measure() fills an entry in.
    static constexpr std::uint32_t kMeasured = 0x80000000;
    static constexpr std::uint32_t kBlank = 0x40000000;
    static constexpr std::uint32_t kWidth = 0x3FFFFFFF;
    const std::uint32_t* measures(SheetStyle style) const {
        return (style == SheetStyle::Bold ? boldMeasures_ : regularMeasures_).data();
    }
    std::uint32_t measure(char16_t unit, SheetStyle style) {
        const Shown& s = shown(unit, style);
        const std::uint32_t packed = kMeasured | (s.space ? kBlank : 0) | (s.width & kWidth);
        (style == SheetStyle::Bold ? boldMeasures_ : regularMeasures_)[unit] = packed;
        return packed;
    }

    // The width of `text` set on one line, in thousandths of an em.
    std::uint64_t widthOf(QStringView text, SheetStyle style);

private:
    const std::vector<std::uint8_t>& chain(SheetStyle style) const {
        return style == SheetStyle::Bold ? boldChain_ : regularChain_;
    }
    std::vector<Shown>& table(SheetStyle style) { return style == SheetStyle::Bold ? bold_ : regular_; }
    const Shown& shownBeyondBmp(char32_t c, SheetStyle style);
    Shown shape(char32_t c, SheetStyle style);
    // Appends the glyph of `c` from the first face of `style` that has it.
    void appendGlyph(char32_t c, SheetStyle style);
    std::uint8_t addFace(const QRawFont& font);

    std::vector<SheetFace> faces_;
    std::vector<std::uint8_t> regularChain_;
    std::vector<std::uint8_t> boldChain_;
    std::vector<SheetGlyph> pool_;
    std::vector<Shown> regular_;  // for each character of the Basic Multilingual Plane, once met
    std::vector<Shown> bold_;
    std::vector<std::uint32_t> regularMeasures_ = std::vector<std::uint32_t>(0x10000, 0);
    std::vector<std::uint32_t> boldMeasures_ = std::vector<std::uint32_t>(0x10000, 0);
    std::unordered_map<std::uint64_t, Shown> beyondBmp_;
};
