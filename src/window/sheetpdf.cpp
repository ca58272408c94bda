// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheetpdf.h"

#include <QByteArray>
#include <QRectF>
#include <charconv>
#include <cmath>

#include "halvixbuild.h"
#include "truetypesubset.h"

namespace {

// Fixed object numbers; the pages' and the fonts' follow.
constexpr int kCatalog = 1;
constexpr int kPageTree = 2;
constexpr int kResources = 3;
constexpr int kInfo = 4;

// Codes a line's string never uses, so that it needs no escapes: the string's own delimiters, the
// escape character, and the line ends a reader may rewrite.
constexpr bool IsFreeCode(int code) {
    return code != '\n' && code != '\r' && code != '(' && code != ')' && code != '\\';
}

void AppendInteger(std::string& out, long long value) {
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end);
}

// A length in hundredths of a point, as the shortest decimal: "12", "-3.5", "0.25".
void AppendHundredths(std::string& out, long long value) {
    if (value < 0) {
        out += '-';
        value = -value;
    }
    AppendInteger(out, value / 100);
    const int fraction = static_cast<int>(value % 100);
    if (fraction == 0) return;
    out += '.';
    out += static_cast<char>('0' + fraction / 10);
    if (fraction % 10) out += static_cast<char>('0' + fraction % 10);
}

long long Hundredths(qreal points) {
    const qreal scaled = points * 100.0;
    return static_cast<long long>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
}

void AppendNumber(std::string& out, qreal value) { AppendHundredths(out, Hundredths(value)); }

void AppendHex4(std::string& out, std::uint32_t unit) {
    static const char digits[] = "0123456789ABCDEF";
    for (int shift = 12; shift >= 0; shift -= 4) out += digits[(unit >> shift) & 0xF];
}

// A text string of the document's information: UTF-16 with its byte order mark, in hexadecimal.
std::string TextString(const QString& text) {
    std::string out = "<FEFF";
    for (const QChar unit : text) AppendHex4(out, unit.unicode());
    return out + '>';
}

// A font of the PDF: one face, up to 250 of its glyphs, each under a code of its own.
struct PdfFont {
    std::uint8_t face = 0;
    std::vector<std::uint16_t> glyphOfCode = std::vector<std::uint16_t>(256, 0);
    std::vector<std::uint16_t> widthOfCode = std::vector<std::uint16_t>(256, 0);
    std::vector<char32_t> characterOfCode = std::vector<char32_t>(256, 0);
    int lastCode = 0;

    int nextFreeCode() const {
        int code = lastCode + 1;
        while (code < 256 && !IsFreeCode(code)) ++code;
        return code;
    }
};

class PdfSheetCanvas final : public SheetCanvas {
public:
    PdfSheetCanvas(SheetFonts& fonts, QSizeF page, std::string& out)
        : fonts_(fonts), page_(page), out_(out), codeOfGlyph_(fonts.faces().size()) {
        out_ += "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
        offsets_.resize(kInfo + 1, 0);
        startObject(kCatalog);
        out_ += "<< /Type /Catalog /Pages 2 0 R >>\nendobj\n";
        mediaBox_ = "[0 0 ";
        AppendNumber(mediaBox_, page.width());
        mediaBox_ += ' ';
        AppendNumber(mediaBox_, page.height());
        mediaBox_ += ']';
    }

    void beginPage() override {
        graphics_.clear();
        text_.clear();
        text_ += "BT\n";
        lineX_ = lineY_ = 0;
        font_ = -1;
        fontSize_ = -1;
        ruleWidth_ = -1;
        ruleGrey_ = -1;
    }

    void text(QPointF baseline, qreal size, SheetStyle style, QStringView line) override {
        const long long x = Hundredths(kSheetMargin + baseline.x());
        const long long y = Hundredths(page_.height() - kSheetMargin - baseline.y());
        // Relative to the last line's start, as the text's line matrix moves.
        AppendHundredths(text_, x - lineX_);
        text_ += ' ';
        AppendHundredths(text_, y - lineY_);
        text_ += " Td\n";
        lineX_ = x;
        lineY_ = y;
        size_ = Hundredths(size);
        open_ = false;
        std::vector<std::uint32_t>& known = style == SheetStyle::Bold ? boldCodes_ : regularCodes_;
        for (qsizetype i = 0; i < line.size();) {
            // The common case in a loop of its own: characters of one glyph, met before, in the font in
            // force, straight into the string.
            if (open_ && fontSize_ == size_) {
                const std::uint32_t inFont = (static_cast<std::uint32_t>(font_) << 8) + 1;
                const std::size_t at = text_.size();
                text_.resize(at + static_cast<std::size_t>(line.size() - i));
                char* out = text_.data() + at;
                const char16_t* units = line.utf16();
                const std::uint32_t* codes = known.data();
                for (; i < line.size(); ++i) {
                    // Unknown characters and surrogates (0), several glyphs and other fonts fall out.
                    const std::uint32_t code = codes[units[i]] - inFont;
                    if (code > 0xFF) break;
                    *out++ = static_cast<char>(code);
                }
                text_.resize(static_cast<std::size_t>(out - text_.data()));
                if (i == line.size()) break;
            }
            const char16_t unit = line[i].unicode();
            if (!QChar::isSurrogate(unit)) {
                if (const std::uint32_t code = known[unit]; code != 0 && code != kSeveralGlyphs) {
                    show(code - 1);
                    ++i;
                    continue;
                }
            }
            // A character met for the first time, or one of several glyphs (a control character's code).
            const SheetFonts::Shown& shown = fonts_.shown(NextCodePoint(line, i), style);
            for (const SheetGlyph& g : fonts_.glyphs(shown)) show(codeFor(g));
            if (!QChar::isSurrogate(unit))
                known[unit] = shown.count == 1 ? codeFor(fonts_.glyphs(shown).front()) + 1 : kSeveralGlyphs;
        }
        if (open_) text_ += ")Tj\n";
    }

    void rule(QPointF from, QPointF to, qreal width, qreal grey) override {
        if (Hundredths(width) != ruleWidth_) {
            ruleWidth_ = Hundredths(width);
            AppendHundredths(graphics_, ruleWidth_);
            graphics_ += " w\n";
        }
        if (Hundredths(grey) != ruleGrey_) {
            ruleGrey_ = Hundredths(grey);
            AppendHundredths(graphics_, ruleGrey_);
            graphics_ += " G\n";
        }
        // Most rules are level and as wide as the table: their ends are written once.
        if (from.x() != ruleFrom_ || to.x() != ruleTo_) {
            ruleFrom_ = from.x();
            ruleTo_ = to.x();
            fromX_.clear();
            AppendNumber(fromX_, kSheetMargin + from.x());
            fromX_ += ' ';
            toX_ = " m ";
            AppendNumber(toX_, kSheetMargin + to.x());
            toX_ += ' ';
        }
        graphics_ += fromX_;
        const std::size_t y = graphics_.size();
        AppendNumber(graphics_, page_.height() - kSheetMargin - from.y());
        const std::size_t yLength = graphics_.size() - y;
        graphics_ += toX_;
        if (to.y() == from.y())
            graphics_.append(graphics_, y, yLength);
        else
            AppendNumber(graphics_, page_.height() - kSheetMargin - to.y());
        graphics_ += " l S\n";
    }

    void endPage() override {
        text_ += "ET\n";
        const int content = newObject();
        startObject(content);
        out_ += "<< /Length ";
        AppendInteger(out_, static_cast<long long>(graphics_.size() + text_.size()));
        out_ += " >>\nstream\n";
        out_ += graphics_;
        out_ += text_;
        out_ += "\nendstream\nendobj\n";
        const int page = newObject();
        startObject(page);
        out_ += "<< /Type /Page /Parent 2 0 R /MediaBox " + mediaBox_ + " /Resources 3 0 R /Contents ";
        AppendInteger(out_, content);
        out_ += " 0 R >>\nendobj\n";
        pages_.push_back(page);
    }

    // The fonts, the shared resources, the page tree, the document's information and the cross-reference
    // table: what can only be written once every page is.
    void finish(const QString& title) {
        std::string resources = "<< /Font <<";
        for (std::size_t i = 0; i < pdfFonts_.size(); ++i) {
            resources += " /F";
            AppendInteger(resources, static_cast<long long>(i));
            resources += ' ';
            AppendInteger(resources, writeFont(static_cast<int>(i)));
            resources += " 0 R";
        }
        resources += " >> /ProcSet [/PDF /Text] >>";
        startObject(kResources);
        out_ += resources + "\nendobj\n";

        startObject(kPageTree);
        out_ += "<< /Type /Pages /Kids [";
        for (const int page : pages_) {
            AppendInteger(out_, page);
            out_ += " 0 R ";
        }
        out_ += "] /Count ";
        AppendInteger(out_, static_cast<long long>(pages_.size()));
        out_ += " >>\nendobj\n";

        startObject(kInfo);
        out_ += "<< /Title " + TextString(title) + " /Creator (Halvix) /Producer (Halvix " +
                HALVIX_SHORT_VERSION + ") >>\nendobj\n";

        const std::size_t xref = out_.size();
        out_ += "xref\n0 ";
        AppendInteger(out_, static_cast<long long>(offsets_.size()));
        out_ += "\n0000000000 65535 f \n";
        for (std::size_t i = 1; i < offsets_.size(); ++i) {
            char entry[24];
            std::snprintf(entry, sizeof entry, "%010llu 00000 n \n",
                          static_cast<unsigned long long>(offsets_[i]));
            out_ += entry;
        }
        out_ += "trailer\n<< /Size ";
        AppendInteger(out_, static_cast<long long>(offsets_.size()));
        out_ += " /Root 1 0 R /Info 4 0 R >>\nstartxref\n";
        AppendInteger(out_, static_cast<long long>(xref));
        out_ += "\n%%EOF\n";
    }

private:
    // Adds a glyph's code to the line's string, in its font (a new string when the font changes).
    void show(std::uint32_t code) {
        const int font = static_cast<int>(code >> 8);
        if (font != font_ || size_ != fontSize_) {
            if (open_) text_ += ")Tj\n";
            open_ = false;
            text_ += "/F";
            AppendInteger(text_, font);
            text_ += ' ';
            AppendHundredths(text_, size_);
            text_ += " Tf\n";
            font_ = font;
            fontSize_ = size_;
        }
        if (!open_) text_ += '(';
        open_ = true;
        text_ += static_cast<char>(code & 0xFF);
    }

    int newObject() {
        offsets_.push_back(0);
        return static_cast<int>(offsets_.size() - 1);
    }
    void startObject(int number) {
        offsets_[static_cast<std::size_t>(number)] = out_.size();
        AppendInteger(out_, number);
        out_ += " 0 obj\n";
    }

    // The PDF font and code of a glyph: (font << 8) | code. A glyph met for the first time takes the next
    // free code of its face's newest font, or of a new font when that one is full.
    std::uint32_t codeFor(const SheetGlyph& g) {
        std::vector<std::uint32_t>& codes = codeOfGlyph_[g.face];
        if (codes.empty()) codes.resize(0x10000, 0);
        if (const std::uint32_t known = codes[g.glyph]) return known - 1;
        int font = -1;
        for (int i = static_cast<int>(pdfFonts_.size()) - 1; i >= 0; --i) {
            if (pdfFonts_[static_cast<std::size_t>(i)].face == g.face) {
                font = i;
                break;
            }
        }
        if (font < 0 || pdfFonts_[static_cast<std::size_t>(font)].nextFreeCode() > 255) {
            pdfFonts_.push_back(PdfFont{});
            pdfFonts_.back().face = g.face;
            font = static_cast<int>(pdfFonts_.size() - 1);
        }
        PdfFont& pdf = pdfFonts_[static_cast<std::size_t>(font)];
        const int code = pdf.nextFreeCode();
        pdf.lastCode = code;
        pdf.glyphOfCode[static_cast<std::size_t>(code)] = g.glyph;
        pdf.widthOfCode[static_cast<std::size_t>(code)] = g.advance;
        pdf.characterOfCode[static_cast<std::size_t>(code)] = g.character;
        const std::uint32_t both = (static_cast<std::uint32_t>(font) << 8) | static_cast<std::uint32_t>(code);
        codes[g.glyph] = both + 1;
        return both;
    }

    // Writes font `index` (its dictionary, descriptor, file and character map); its object's number.
    int writeFont(int index) {
        const PdfFont& pdf = pdfFonts_[static_cast<std::size_t>(index)];
        const SheetFace& face = fonts_.faces()[pdf.face];
        const TrueTypeFacts facts = ReadTrueTypeFacts(face.font);
        // A subset's name starts with six capitals of its own.
        std::string name(6, 'A');
        for (int i = 5, n = index; i >= 0 && n > 0; --i, n /= 26)
            name[static_cast<std::size_t>(i)] = char('A' + n % 26);
        name += '+';
        name += facts.postScriptName.toStdString();

        const QByteArray program = SubsetTrueType(face.font, pdf.glyphOfCode);
        const QByteArray packed = qCompress(program, 6).mid(4);  // without Qt's length in front
        const int file = newObject();
        startObject(file);
        out_ += "<< /Length ";
        AppendInteger(out_, packed.size());
        out_ += " /Length1 ";
        AppendInteger(out_, program.size());
        out_ += " /Filter /FlateDecode >>\nstream\n";
        out_.append(packed.constData(), static_cast<std::size_t>(packed.size()));
        out_ += "\nendstream\nendobj\n";

        const int descriptor = newObject();
        startObject(descriptor);
        out_ += "<< /Type /FontDescriptor /FontName /" + name + " /Flags 4 /FontBBox [";
        for (const int v : {facts.xMin, facts.yMin, facts.xMax, facts.yMax}) {
            AppendInteger(out_, v);
            out_ += ' ';
        }
        out_ += "] /ItalicAngle ";
        AppendInteger(out_, facts.italicAngle);
        out_ += " /Ascent ";
        AppendInteger(out_, facts.ascent);
        out_ += " /Descent ";
        AppendInteger(out_, facts.descent);
        out_ += " /CapHeight ";
        AppendInteger(out_, facts.capHeight);
        out_ += " /StemV 80 /FontFile2 ";
        AppendInteger(out_, file);
        out_ += " 0 R >>\nendobj\n";

        // Each code back to its character, for searching and copying the text.
        std::string map =
            "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
            "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
            "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
            "1 begincodespacerange\n<00> <FF>\nendcodespacerange\n";
        std::vector<int> codes;
        for (int code = 1; code <= pdf.lastCode; ++code) {
            if (pdf.characterOfCode[static_cast<std::size_t>(code)] != 0) codes.push_back(code);
        }
        for (std::size_t from = 0; from < codes.size(); from += 100) {
            const std::size_t to = std::min(codes.size(), from + 100);
            AppendInteger(map, static_cast<long long>(to - from));
            map += " beginbfchar\n";
            for (std::size_t k = from; k < to; ++k) {
                static const char digits[] = "0123456789ABCDEF";
                const int code = codes[k];
                map += '<';
                map += digits[code >> 4];
                map += digits[code & 0xF];
                map += "> <";
                const char32_t c = pdf.characterOfCode[static_cast<std::size_t>(code)];
                if (QChar::requiresSurrogates(c)) {
                    AppendHex4(map, QChar::highSurrogate(c));
                    AppendHex4(map, QChar::lowSurrogate(c));
                } else {
                    AppendHex4(map, c);
                }
                map += ">\n";
            }
            map += "endbfchar\n";
        }
        map += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
        const int toUnicode = newObject();
        startObject(toUnicode);
        out_ += "<< /Length ";
        AppendInteger(out_, static_cast<long long>(map.size()));
        out_ += " >>\nstream\n" + map + "\nendstream\nendobj\n";

        const int font = newObject();
        startObject(font);
        out_ += "<< /Type /Font /Subtype /TrueType /BaseFont /" + name + " /FirstChar 1 /LastChar ";
        AppendInteger(out_, pdf.lastCode);
        out_ += " /Widths [";
        for (int code = 1; code <= pdf.lastCode; ++code) {
            AppendInteger(out_, pdf.widthOfCode[static_cast<std::size_t>(code)]);
            out_ += ' ';
        }
        out_ += "] /FontDescriptor ";
        AppendInteger(out_, descriptor);
        out_ += " 0 R /ToUnicode ";
        AppendInteger(out_, toUnicode);
        out_ += " 0 R >>\nendobj\n";
        return font;
    }

    SheetFonts& fonts_;
    QSizeF page_;
    std::string& out_;
    std::string mediaBox_;
    std::vector<std::size_t> offsets_;
    std::vector<int> pages_;
    std::vector<PdfFont> pdfFonts_;
    std::vector<std::vector<std::uint32_t>> codeOfGlyph_;  // per face, per glyph: 1 + (font << 8 | code)

    // The page being written: its lines and rules, its text apart (a text object holds no rules).
    std::string graphics_;
    std::string text_;
    long long lineX_ = 0;
    long long lineY_ = 0;
    int font_ = -1;  // the font and size in force
    long long fontSize_ = -1;
    long long size_ = 0;  // the line's size
    bool open_ = false;   // a string of the line is open
    // For each character of each style met so far: 1 + its code, or kSeveralGlyphs.
    static constexpr std::uint32_t kSeveralGlyphs = 0xFFFFFFFF;
    std::vector<std::uint32_t> regularCodes_ = std::vector<std::uint32_t>(0x10000, 0);
    std::vector<std::uint32_t> boldCodes_ = std::vector<std::uint32_t>(0x10000, 0);
    long long ruleWidth_ = -1;
    long long ruleGrey_ = -1;
    qreal ruleFrom_ = -1;  // the ends of the last rule, and as written
    qreal ruleTo_ = -1;
    std::string fromX_;
    std::string toX_;
};

// More than the file will take: twice the texts, and room for each row's operators. Only the part
// written is ever touched, so the rest costs no memory; and the file never moves to a larger buffer,
// which would hold it twice for a moment.
std::size_t RoomFor(const SheetContent& content) {
    std::size_t bytes = 1024 * 1024;
    if (!content.riddles) return bytes;
    for (const RiddleEntry& entry : *content.riddles) {
        bytes += 2 * entry.caption.size() + 256;
        if (!entry.subItems.empty()) bytes += 2 * entry.subItems.front().size();
    }
    return bytes;
}

}  // namespace

std::optional<std::string> WriteSheetPdf(const SheetContent& content, SheetFonts& fonts,
                                         const QPageSize& pageSize, const SheetProgress& progress) {
    const QSizeF page = pageSize.size(QPageSize::Point);
    SheetLayout layout(content, fonts,
                       QSizeF(page.width() - 2 * kSheetMargin, page.height() - 2 * kSheetMargin));
    if (!layout.paginate(progress)) return std::nullopt;
    std::string out;
    out.reserve(RoomFor(content));
    PdfSheetCanvas canvas(fonts, page, out);
    if (!layout.draw(canvas, 0, layout.pageCount() - 1, progress)) return std::nullopt;
    canvas.finish(content.title);
    return out;
}
