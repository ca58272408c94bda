// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheetpainter.h"

#include <QFont>
#include <QPagedPaintDevice>
#include <QPainter>
#include <map>

namespace {

// Draws the layout's pages with a QPainter, converting the layout's points into device units by
// multiplying by `scale_`.
class PainterSheetCanvas final : public SheetCanvas {
public:
    // `scale_` is device units per point. For example, at a logical 300 dpi it is 300 / 72 ≈ 4.17,
    // so a 10 pt line height becomes about 41.7 device units.
    PainterSheetCanvas(QPagedPaintDevice& device, QPainter& painter, SheetFonts& fonts)
        : device_(device), painter_(painter), fonts_(fonts), scale_(device.logicalDpiX() / 72.0) {}

    void beginPage() override {
        // The device already has its first page when painting starts, so only the second and later
        // pages call newPage.
        if (pages_++ > 0) device_.newPage();
    }

    void text(QPointF baseline, qreal size, SheetStyle style, QStringView line) override {
        // `glyphs_` is cleared rather than recreated, so its room is kept from one line to the
        // next.
        glyphs_.clear();
        // NextCodePoint moves `i` past one code point, including both halves of a surrogate pair;
        // the loop has no other step.
        for (qsizetype i = 0; i < line.size();) {
            const std::span<const SheetGlyph> more =
                fonts_.glyphs(fonts_.shown(NextCodePoint(line, i), style));
            glyphs_.insert(glyphs_.end(), more.begin(), more.end());
        }
        qreal x = baseline.x();
        std::size_t i = 0;
        while (i < glyphs_.size()) {
            // A run of one face, drawn by Qt from its characters so that a printed file's text reads
            // back; at the place the layout measured for it.
            const std::uint8_t face = glyphs_[i].face;
            QString run;
            qreal advance = 0;
            // Consecutive glyphs in the same face are gathered into one run, which is drawn with a
            // single drawText call.
            for (; i < glyphs_.size() && glyphs_[i].face == face; ++i) {
                const char32_t c = glyphs_[i].character;
                if (QChar::requiresSurrogates(c)) {
                    run.append(QChar(QChar::highSurrogate(c)));
                    run.append(QChar(QChar::lowSurrogate(c)));
                } else {
                    run.append(QChar(static_cast<char16_t>(c)));
                }
                // Advances are in thousandths of an em. For example, 500 at size 10 adds 5 points.
                // `x` follows these measured widths rather than Qt's, so each run starts where the
                // layout placed it.
                advance += glyphs_[i].advance * size / 1000.0;
            }
            painter_.setFont(fontOf(face, size));
            painter_.setPen(Qt::black);
            painter_.drawText(QPointF(x, baseline.y()) * scale_, run);
            x += advance;
        }
    }

    void rule(QPointF from, QPointF to, qreal width, qreal grey) override {
        QPen pen(QColor::fromRgbF(float(grey), float(grey), float(grey)), width * scale_);
        // A flat cap ends the line exactly at `from` and `to`, instead of running half its width
        // further.
        pen.setCapStyle(Qt::FlatCap);
        painter_.setPen(pen);
        painter_.drawLine(from * scale_, to * scale_);
    }

    void endPage() override {}

private:
    // The face as a font of Qt's, measured as the layout measures it: no hinting, kerning or shaping,
    // and no other face standing in.
    const QFont& fontOf(std::uint8_t face, qreal size) {
        // The size is keyed in hundredths of a point, so 10 pt becomes 1000.
        const auto key = std::pair{face, qRound(size * 100)};
        auto at = qtFonts_.find(key);
        if (at == qtFonts_.end()) {
            const SheetFace& f = fonts_.faces()[face];
            QFont font(f.family);
            font.setStyleName(f.style);
            font.setPointSizeF(size);
            font.setKerning(false);
            font.setHintingPreference(QFont::PreferNoHinting);
            font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferNoShaping | QFont::NoFontMerging));
            at = qtFonts_.emplace(key, font).first;
        }
        return at->second;
    }

    QPagedPaintDevice& device_;
    QPainter& painter_;
    SheetFonts& fonts_;
    qreal scale_;
    std::vector<SheetGlyph> glyphs_;
    int pages_ = 0;
    std::map<std::pair<std::uint8_t, int>, QFont> qtFonts_;
};

}  // namespace

bool PaintSheet(QPagedPaintDevice& device, QPainter& painter, const SheetContent& content, SheetFonts& fonts,
                int first, int last, const SheetProgress& progress) {
    SheetLayout layout(content, fonts, device.pageLayout().paintRect(QPageLayout::Point).size());
    if (!layout.paginate(progress)) return false;
    // A negative or too-large `last` becomes the final page. For example, with 3 pages and `last`
    // -1, `last` becomes 2.
    if (last < 0 || last >= layout.pageCount()) last = layout.pageCount() - 1;
    first = std::max(first, 0);
    if (first > last) return true;
    PainterSheetCanvas canvas(device, painter, fonts);
    // The same `progress` callback serves both calls: the layout reports counting as the first
    // half of the steps and drawing as the second.
    return layout.draw(canvas, first, last, progress);
}
