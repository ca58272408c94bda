// SPDX-License-Identifier: GPL-3.0-or-later
// A TrueType face cut down to the glyphs a PDF shows, for embedding. The glyphs keep their numbers
// (the rest are left empty), so that the outlines built of other glyphs (an accented letter of its
// letter and accent) need no renumbering; the character map is the PDF's own: one byte code per glyph.
#pragma once

#include <QByteArray>
#include <QRawFont>
#include <cstdint>
#include <span>

// What a PDF's font descriptor tells of a face, in thousandths of an em.
struct TrueTypeFacts {
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // the bounding box of every glyph
    int ascent = 0;
    int descent = 0;  // negative, as the font says it
    int capHeight = 0;
    int italicAngle = 0;
    QByteArray postScriptName;  // only characters a PDF name may hold
};
TrueTypeFacts ReadTrueTypeFacts(const QRawFont& font);

// The font file of `font` holding the glyphs `glyphOfCode` names (and those they are built of, and the
// missing-glyph box), whose character map gives glyph glyphOfCode[c] for the byte c: through a (3,0)
// table at 0xF000 + c and a (1,0) table at c, where a PDF looks for a symbolic face's glyphs. Empty
// when the face's own tables cannot be read.
QByteArray SubsetTrueType(const QRawFont& font, std::span<const std::uint16_t> glyphOfCode);
