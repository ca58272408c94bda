// SPDX-License-Identifier: GPL-3.0-or-later
#include "truetypesubset.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace {

// Big-endian reads that give 0 past the end: the tables come from the system's font files, and a short
// one must not be read beyond.
std::uint32_t U8(const QByteArray& t, qsizetype at) {
    // Any position before 0 or past the end reads as 0. U16, S16 and U32 are built on this, so a
    // short table's missing bytes come back as zeros instead of being read beyond. For example,
    // U16 at the last byte of a 5-byte table gives that byte as the high half and 0 as the low.
    return at >= 0 && at < t.size() ? static_cast<std::uint8_t>(t[at]) : 0u;
}
std::uint32_t U16(const QByteArray& t, qsizetype at) { return (U8(t, at) << 8) | U8(t, at + 1); }
// The 16 bits are taken as two's complement, so 0xFFFF gives -1 and 0x8000 gives -32768.
std::int32_t S16(const QByteArray& t, qsizetype at) { return static_cast<std::int16_t>(U16(t, at)); }
std::uint32_t U32(const QByteArray& t, qsizetype at) { return (U16(t, at) << 16) | U16(t, at + 2); }

// Appends high byte first, the order in which every TrueType field is stored.
void Put16(QByteArray& t, std::uint32_t v) {
    t.append(static_cast<char>((v >> 8) & 0xFF));
    t.append(static_cast<char>(v & 0xFF));
}
void Put32(QByteArray& t, std::uint32_t v) {
    Put16(t, v >> 16);
    Put16(t, v & 0xFFFF);
}

// The fields TrueType keeps beside a sorted table of `count` entries of `size` bytes for a binary
// search: the largest power of two not above the count, times the size, and its logarithm.
std::pair<std::uint32_t, std::uint32_t> BinarySearchFields(std::uint32_t count, std::uint32_t size) {
    // Starts from one entry's size and doubles while the doubled value still fits in count times
    // size. For 5 segments of 2 bytes, range goes 2, 4, 8 and stops before 16 > 10, so selector is
    // 2. The caller's rangeShift is then 10 - 8 = 2.
    std::uint32_t range = size;
    std::uint32_t selector = 0;
    while (range * 2 <= count * size) {
        range *= 2;
        ++selector;
    }
    return {range, selector};
}
void Set16(QByteArray& t, qsizetype at, std::uint32_t v) {
    // Overwrites an existing field in place. When the field would run past the end it does
    // nothing, so a table is never grown here.
    if (at + 2 > t.size()) return;
    t[at] = static_cast<char>((v >> 8) & 0xFF);
    t[at + 1] = static_cast<char>(v & 0xFF);
}
void Set32(QByteArray& t, qsizetype at, std::uint32_t v) {
    Set16(t, at, v >> 16);
    Set16(t, at + 2, v & 0xFFFF);
}

std::uint32_t Checksum(const QByteArray& t) {
    // Adds the table up as big-endian 32-bit words, wrapping on overflow. A last partial word
    // reads its missing bytes as zeros, which matches the zero padding the table gets in the file.
    std::uint32_t sum = 0;
    for (qsizetype at = 0; at < t.size(); at += 4) sum += U32(t, at);
    return sum;
}

int Scaled(int units, int unitsPerEm) {
    // Converts font units to thousandths of an em: 1434 units at 2048 per em gives 700. A face
    // with no units per em keeps its values unscaled.
    return unitsPerEm > 0 ? static_cast<int>(std::lround(units * 1000.0 / unitsPerEm)) : units;
}

// Composite glyph flags of the 'glyf' table.
constexpr std::uint32_t kArgsAreWords = 0x0001;
constexpr std::uint32_t kHaveScale = 0x0008;
constexpr std::uint32_t kMoreComponents = 0x0020;
constexpr std::uint32_t kHaveXYScale = 0x0040;
constexpr std::uint32_t kHaveTwoByTwo = 0x0080;

// The glyphs a composite glyph's outline is built of.
void ComponentsOf(const QByteArray& glyph, std::vector<std::uint32_t>& components) {
    // A negative contour count in the first field marks a composite. A simple glyph, an empty one
    // or one shorter than the 10-byte header yields no components.
    if (glyph.size() < 10 || S16(glyph, 0) >= 0) return;
    qsizetype at = 10;
    for (;;) {
        if (at + 4 > glyph.size()) return;
        const std::uint32_t flags = U16(glyph, at);
        components.push_back(U16(glyph, at + 2));
        // Each record holds flags and a glyph index (4 bytes), two arguments of bytes or words,
        // then an optional transform of 2, 4 or 8 bytes.
        at += 4 + ((flags & kArgsAreWords) ? 4 : 2);
        if (flags & kHaveScale)
            at += 2;
        else if (flags & kHaveXYScale)
            at += 4;
        else if (flags & kHaveTwoByTwo)
            at += 8;
        // The walk stops at the record without the more-components flag, or earlier when a record
        // would run past the glyph's end.
        if (!(flags & kMoreComponents)) return;
    }
}

QByteArray CharacterMap(std::span<const std::uint16_t> glyphOfCode) {
    // Codes are single bytes, so at most 256 entries are mapped.
    const std::size_t codes = std::min<std::size_t>(glyphOfCode.size(), 256);
    // (1,0), format 6: every byte's glyph.
    QByteArray mac;
    // The header is format, length (10 bytes plus 2 per code), language, first code and entry
    // count; the glyph of each code follows in order.
    Put16(mac, 6);
    Put16(mac, static_cast<std::uint32_t>(10 + 2 * codes));
    Put16(mac, 0);  // language
    Put16(mac, 0);  // first code
    Put16(mac, static_cast<std::uint32_t>(codes));
    for (std::size_t c = 0; c < codes; ++c) Put16(mac, glyphOfCode[c]);

    // (3,0), format 4: a segment for each code in use at 0xF000 + code, and the closing one.
    std::vector<std::uint32_t> used;
    // Code 0 and codes whose glyph is 0 are left out. Each other code c is placed at 0xF000 + c,
    // so code 65 sits at 0xF041.
    for (std::size_t c = 1; c < codes; ++c) {
        if (glyphOfCode[c] != 0) used.push_back(0xF000 + static_cast<std::uint32_t>(c));
    }
    // One segment per used code, plus the 0xFFFF segment that closes a format 4 table.
    const std::uint32_t segments = static_cast<std::uint32_t>(used.size() + 1);
    const auto [searchRange, entrySelector] = BinarySearchFields(segments, 2);
    QByteArray windows;
    Put16(windows, 4);
    // 16 bytes of header and the reserved word, plus four 2-byte arrays with one entry per
    // segment.
    Put16(windows, 16 + 8 * segments);
    Put16(windows, 0);  // language
    Put16(windows, segments * 2);
    Put16(windows, searchRange);
    Put16(windows, entrySelector);
    Put16(windows, segments * 2 - searchRange);
    for (const std::uint32_t code : used) Put16(windows, code);  // end codes
    Put16(windows, 0xFFFF);
    Put16(windows, 0);                                           // reserved
    for (const std::uint32_t code : used) Put16(windows, code);  // start codes
    Put16(windows, 0xFFFF);
    // The glyph is the code plus the delta, mod 65536. For code 0xF041 with glyph 7 the delta is
    // 0x0FC6, and 0xF041 + 0x0FC6 wraps to 7.
    for (const std::uint32_t code : used) Put16(windows, (glyphOfCode[code - 0xF000] - code) & 0xFFFF);
    // The closing segment's delta of 1 wraps 0xFFFF to glyph 0.
    Put16(windows, 1);
    for (std::uint32_t i = 0; i < segments; ++i) Put16(windows, 0);  // no range offsets

    QByteArray cmap;
    Put16(cmap, 0);  // version
    Put16(cmap, 2);
    Put16(cmap, 1);  // Macintosh, Roman
    Put16(cmap, 0);
    // Two 8-byte encoding records follow the 4-byte header, so the Mac subtable starts at offset
    // 20 and the Windows one directly after it.
    Put32(cmap, 4 + 2 * 8);
    Put16(cmap, 3);  // Windows, symbol
    Put16(cmap, 0);
    Put32(cmap, static_cast<std::uint32_t>(4 + 2 * 8 + mac.size()));
    return cmap + mac + windows;
}

QByteArray PostScriptNameOf(const QRawFont& font) {
    QByteArray name;
    const QByteArray table = font.fontTable("name");
    // The count is at 2 and the string storage offset at 4. Then come 12-byte records: platform,
    // encoding, language, name ID, length, offset.
    const std::uint32_t count = U16(table, 2);
    const std::uint32_t strings = U16(table, 4);
    // Stops at the first name ID 6 record that yields a non-empty name.
    for (std::uint32_t i = 0; i < count && name.isEmpty(); ++i) {
        const qsizetype record = 6 + 12 * static_cast<qsizetype>(i);
        if (U16(table, record + 6) != 6) continue;  // the PostScript name
        const std::uint32_t platform = U16(table, record);
        const std::uint32_t length = U16(table, record + 8);
        const qsizetype at = static_cast<qsizetype>(strings) + U16(table, record + 10);
        // Platform 1 strings are copied byte for byte. Platforms 0 and 3 are read as UTF-16
        // big-endian, with non-ASCII units turned into '?', which the filter below keeps.
        if (platform == 1) {
            for (std::uint32_t k = 0; k < length; ++k) name.append(static_cast<char>(U8(table, at + k)));
        } else if (platform == 3 || platform == 0) {
            for (std::uint32_t k = 0; k + 1 < length; k += 2) {
                const std::uint32_t unit = U16(table, at + k);
                name.append(unit < 0x80 ? static_cast<char>(unit) : '?');
            }
        }
    }
    // A family "Sans" and style "Bold" give "Sans-Bold" before cleaning.
    if (name.isEmpty()) name = (font.familyName() + u'-' + font.styleName()).toLatin1();
    // A PDF name holds no blanks or delimiters.
    QByteArray clean;
    for (const char c : name) {
        // Keeps printable ASCII apart from the listed delimiters, '%' and '#'. "My Font" becomes
        // "MyFont", and a name with nothing left becomes "Font".
        if (c > ' ' && c < 0x7F && !QByteArray("()<>[]{}/%#").contains(c)) clean.append(c);
    }
    return clean.isEmpty() ? QByteArray("Font") : clean;
}

}  // namespace

TrueTypeFacts ReadTrueTypeFacts(const QRawFont& font) {
    const QByteArray head = font.fontTable("head");
    const QByteArray hhea = font.fontTable("hhea");
    const QByteArray os2 = font.fontTable("OS/2");
    const QByteArray post = font.fontTable("post");
    // Units per em are at 18 in head and the bounding box at 36 to 42; the ascender is at 4 and
    // the descender at 6 in hhea.
    const int unitsPerEm = static_cast<int>(U16(head, 18));
    TrueTypeFacts facts;
    facts.xMin = Scaled(S16(head, 36), unitsPerEm);
    facts.yMin = Scaled(S16(head, 38), unitsPerEm);
    facts.xMax = Scaled(S16(head, 40), unitsPerEm);
    facts.yMax = Scaled(S16(head, 42), unitsPerEm);
    facts.ascent = Scaled(S16(hhea, 4), unitsPerEm);
    facts.descent = Scaled(S16(hhea, 6), unitsPerEm);
    // The capital letters' height is in the OS/2 table from its version 2 on.
    facts.capHeight = U16(os2, 0) >= 2 && os2.size() >= 90 ? Scaled(S16(os2, 88), unitsPerEm) : facts.ascent;
    // The italic angle is a 16.16 fixed-point number: 0xFFF40000 gives -12.
    facts.italicAngle = static_cast<int>(std::lround(static_cast<std::int32_t>(U32(post, 4)) / 65536.0));
    facts.postScriptName = PostScriptNameOf(font);
    return facts;
}

QByteArray SubsetTrueType(const QRawFont& font, std::span<const std::uint16_t> glyphOfCode) {
    QByteArray head = font.fontTable("head");
    const QByteArray maxp = font.fontTable("maxp");
    const QByteArray loca = font.fontTable("loca");
    const QByteArray glyf = font.fontTable("glyf");
    // Returns an empty array when a table it needs is missing or too short.
    if (head.size() < 54 || maxp.size() < 6 || loca.isEmpty() || glyf.isEmpty()) return {};
    const std::uint32_t glyphs = U16(maxp, 4);
    // A 1 at offset 50 means 32-bit loca offsets. Otherwise the offsets are 16-bit and stored
    // halved, hence the doubling.
    const bool longOffsets = S16(head, 50) == 1;
    const auto glyphData = [&](std::uint32_t g) {
        std::uint32_t from = longOffsets ? U32(loca, 4 * g) : 2 * U16(loca, 2 * g);
        std::uint32_t to = longOffsets ? U32(loca, 4 * (g + 1)) : 2 * U16(loca, 2 * (g + 1));
        // Clamping both ends to glyf means a bad loca yields a shorter or empty glyph, never a
        // read beyond.
        to = std::min<std::uint32_t>(to, static_cast<std::uint32_t>(glyf.size()));
        from = std::min(from, to);
        return glyf.mid(from, to - from);
    };

    // The glyphs shown, what they are built of, and the missing-glyph box every face starts with.
    std::vector<bool> keep(glyphs, false);
    // Glyph 0 is always kept. A depth-first walk adds each composite's components, and keep makes
    // a shared component walk only once. Indices at or past the face's glyph count are dropped.
    std::vector<std::uint32_t> pending{0};
    for (const std::uint16_t g : glyphOfCode) pending.push_back(g);
    std::vector<std::uint32_t> components;
    while (!pending.empty()) {
        const std::uint32_t g = pending.back();
        pending.pop_back();
        if (g >= glyphs || keep[g]) continue;
        keep[g] = true;
        components.clear();
        ComponentsOf(glyphData(g), components);
        pending.insert(pending.end(), components.begin(), components.end());
    }
    QByteArray newGlyf;
    QByteArray newLoca;
    // Every glyph number keeps its slot, so codes still name the same glyph ids. A dropped glyph
    // gets an empty entry, with an offset equal to the next one's, and each kept glyph is padded
    // to 4 bytes.
    for (std::uint32_t g = 0; g < glyphs; ++g) {
        Put32(newLoca, static_cast<std::uint32_t>(newGlyf.size()));
        if (!keep[g]) continue;
        newGlyf += glyphData(g);
        while (newGlyf.size() % 4) newGlyf.append('\0');
    }
    // loca holds glyphs + 1 entries; the last one marks the end of glyf.
    Put32(newLoca, static_cast<std::uint32_t>(newGlyf.size()));

    Set32(head, 8, 0);   // the whole font's checksum adjustment, set below
    Set16(head, 50, 1);  // long offsets in 'loca'
    // Format 3.0 is just the 32-byte header, with no glyph names after it.
    QByteArray post = font.fontTable("post").left(32);
    post.resize(32, '\0');
    Set32(post, 0, 0x00030000);  // no glyph names

    std::map<QByteArray, QByteArray> tables{
        {"cmap", CharacterMap(glyphOfCode)},
        {"glyf", newGlyf},
        {"head", head},
        {"hhea", font.fontTable("hhea")},
        {"hmtx", font.fontTable("hmtx")},
        {"loca", newLoca},
        {"maxp", maxp},
        {"post", post},
    };
    // The hinting programs and the metrics the system's rasterizers look for, when the face has them.
    for (const char* tag : {"cvt ", "fpgm", "prep", "OS/2"}) {
        const QByteArray table = font.fontTable(tag);
        // emplace leaves a tag already in the map as it is.
        if (!table.isEmpty()) tables.emplace(QByteArray(tag), table);
    }

    const std::uint32_t count = static_cast<std::uint32_t>(tables.size());
    const auto [searchRange, entrySelector] = BinarySearchFields(count, 16);
    QByteArray file;
    Put32(file, 0x00010000);
    Put16(file, count);
    Put16(file, searchRange);
    Put16(file, entrySelector);
    Put16(file, count * 16 - searchRange);
    // Tables start after the 12-byte header and 16 bytes per record. Each is padded to 4 bytes, so
    // every offset stays aligned.
    std::uint32_t offset = 12 + 16 * count;
    qsizetype headAt = 0;
    QByteArray body;
    for (const auto& [tag, table] : tables) {  // the map keeps the tags in the order the file wants
        file += tag;
        // The checksum is taken over the unpadded table; its zero reads past the end equal the
        // padding the body gets.
        Put32(file, Checksum(table));
        Put32(file, offset);
        Put32(file, static_cast<std::uint32_t>(table.size()));
        if (tag == "head") headAt = static_cast<qsizetype>(offset);
        QByteArray padded = table;
        while (padded.size() % 4) padded.append('\0');
        body += padded;
        offset += static_cast<std::uint32_t>(padded.size());
    }
    file += body;
    // head's adjustment was zeroed above, so both head's own checksum and this sum are taken with
    // it at 0. The adjustment is then set so that the whole file sums to the constant the format
    // fixes.
    Set32(file, headAt + 8, 0xB1B0AFBA - Checksum(file));
    return file;
}
