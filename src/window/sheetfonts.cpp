// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheetfonts.h"

#include <QCoreApplication>
#include <QFont>
#include <QStringList>
#include <cmath>

#include "ansitext.h"
#include "halvixerror.h"

namespace {

// What a PDF needs of a face to embed it: TrueType outlines and their metrics. (A face with PostScript
// outlines, an .otf file, has none of these; the sheet does without it.)
bool Embeddable(const QRawFont& font) {
    if (!font.isValid()) return false;
    for (const char* tag : {"head", "hhea", "maxp", "hmtx", "loca", "glyf"}) {
        if (font.fontTable(tag).isEmpty()) return false;
    }
    return true;
}

// The face the system gives for the first of `families` it has.
QRawFont Resolve(const QStringList& families, bool bold) {
    QFont font;
    font.setFamilies(families);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    font.setPixelSize(1000);
    QRawFont raw = QRawFont::fromFont(font);
    raw.setPixelSize(1000);
    return raw;
}

int Thousandths(qreal pixels) { return static_cast<int>(std::lround(pixels)); }

// How a control character shows: "<U+001B>", as Printable (halvixerror.h) shows one in a message.
bool IsShownAsCode(char32_t c) { return (c < 0x20 && c != U'\t') || (c >= 0x7F && c < 0xA0); }

}  // namespace

SheetFonts::SheetFonts() : regular_(0x10000), bold_(0x10000) {
    // Segoe UI is Windows' own; Debian has DejaVu Sans, which also stands in for Segoe UI in the
    // window. The symbol faces fill in what the text face lacks (the rules' tick boxes on Windows).
    const QString main = QStringLiteral("Segoe UI");
    const QString dejaVu = QStringLiteral("DejaVu Sans");
    const QString symbols = QStringLiteral("Segoe UI Symbol");
    for (const QStringList& families :
         {QStringList{main, dejaVu}, QStringList{symbols, dejaVu}, QStringList{dejaVu}}) {
        const std::uint8_t face = addFace(Resolve(families, false));
        if (face != 0xFF) regularChain_.push_back(face);
    }
    if (const std::uint8_t face = addFace(Resolve({main, dejaVu}, true)); face != 0xFF)
        boldChain_.push_back(face);
    boldChain_.insert(boldChain_.end(), regularChain_.begin(), regularChain_.end());
    if (regularChain_.empty())
        throw HalvixError(
            HalvixError::Kind::Other,
            QCoreApplication::translate("MainWindow",
                                        "No font to set the answer sheet in was found (%1 or %2 is needed).")
                .arg(main, dejaVu));
}

std::uint8_t SheetFonts::addFace(const QRawFont& font) {
    if (!Embeddable(font)) return 0xFF;
    for (std::size_t i = 0; i < faces_.size(); ++i) {
        if (faces_[i].family == font.familyName() && faces_[i].style == font.styleName())
            return static_cast<std::uint8_t>(i);
    }
    SheetFace face;
    face.font = font;
    face.family = font.familyName();
    face.style = font.styleName();
    face.ascent = Thousandths(font.ascent());
    face.descent = Thousandths(font.descent());
    face.leading = Thousandths(font.leading());
    faces_.push_back(std::move(face));
    return static_cast<std::uint8_t>(faces_.size() - 1);
}

void SheetFonts::appendGlyph(char32_t c, SheetStyle style) {
    const std::vector<std::uint8_t>& faces = chain(style);
    QChar units[2];
    int length = 1;
    if (QChar::requiresSurrogates(c)) {
        units[0] = QChar(QChar::highSurrogate(c));
        units[1] = QChar(QChar::lowSurrogate(c));
        length = 2;
    } else {
        units[0] = QChar(static_cast<char16_t>(c));
    }
    std::uint8_t chosen = faces.front();
    quint32 glyph = 0;
    for (const std::uint8_t face : faces) {
        quint32 found = 0;
        int count = 1;
        if (faces_[face].font.glyphIndexesForChars(units, length, &found, &count) && count == 1 &&
            found != 0) {
            chosen = face;
            glyph = found;
            break;
        }
    }
    const QList<QPointF> advances =
        faces_[chosen].font.advancesForGlyphIndexes(QList<quint32>{glyph}, QRawFont::UseDesignMetrics);
    SheetGlyph g;
    g.character = c;
    g.glyph = static_cast<std::uint16_t>(glyph);
    g.advance = static_cast<std::uint16_t>(std::max(0, Thousandths(advances.value(0).x())));
    g.face = chosen;
    pool_.push_back(g);
}

SheetFonts::Shown SheetFonts::shape(char32_t c, SheetStyle style) {
    Shown s;
    s.first = static_cast<std::uint32_t>(pool_.size());
    if (c == U'\t') {
        for (int i = 0; i < 4; ++i) appendGlyph(U' ', style);
    } else if (IsShownAsCode(c)) {
        const QString code = u'<' + CharacterCode(c) + u'>';
        for (const QChar unit : code) appendGlyph(unit.unicode(), style);
    } else {
        appendGlyph(c, style);
    }
    s.count = static_cast<std::uint16_t>(pool_.size() - s.first);
    for (const SheetGlyph& g : glyphs(s)) s.width += g.advance;
    s.space = c == U' ' || c == U'\t';
    return s;
}

const SheetFonts::Shown& SheetFonts::shownBeyondBmp(char32_t c, SheetStyle style) {
    const std::uint64_t key = (std::uint64_t(style == SheetStyle::Bold) << 32) | c;
    auto at = beyondBmp_.find(key);
    if (at == beyondBmp_.end()) at = beyondBmp_.emplace(key, shape(c, style)).first;
    return at->second;
}

std::uint64_t SheetFonts::widthOf(QStringView text, SheetStyle style) {
    std::uint64_t width = 0;
    for (qsizetype i = 0; i < text.size();) width += shown(NextCodePoint(text, i), style).width;
    return width;
}
