// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheetlayout.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "ansitext.h"
#include "document.h"
#include "documentformat.h"
#include "riddledocument.h"

namespace {

constexpr qreal kGutter = 8;          // between the table's columns
constexpr qreal kRowPadding = 2.5;    // above and below a row's lines
constexpr qreal kRuleIndent = 12;     // the rules under their heading
constexpr qreal kHeadingGap = 4;      // between the heading's parts
constexpr qreal kTableGap = 12;       // between the heading and the table
constexpr qreal kFooterGap = 6;       // between the table and the foot
constexpr qreal kHeaderRule = 0.75;   // under the table's header row
constexpr qreal kRowRule = 0.25;      // between rows
constexpr qreal kRowRuleGrey = 0.65;  // light enough not to compete with the text
// The riddle's share of the room the number leaves; a riddle is one word, a clue runs on.
constexpr qreal kRiddleShare = 0.3;
// Lines are wrapped a hundredth short of their column: Qt's printer fonts measure a few thousandths
// wider than the faces' own widths (they round each advance), and a printed line must not run into the
// next column or the margin.
constexpr qreal kWrapShare = 0.99;

// The Letter territories of the Unicode consortium's paper size data; all others use A4.
constexpr std::array kLetterTerritories{
    QLocale::UnitedStates, QLocale::Canada,     QLocale::Mexico,    QLocale::Philippines, QLocale::Chile,
    QLocale::Colombia,     QLocale::CostaRica,  QLocale::Guatemala, QLocale::Panama,      QLocale::PuertoRico,
    QLocale::Venezuela,    QLocale::ElSalvador, QLocale::Nicaragua, QLocale::Belize,
};

qreal Points(std::uint64_t thousandths, qreal size) {
    return static_cast<qreal>(thousandths) * size / 1000.0;
}
std::uint64_t Thousandths(qreal points, qreal size) {
    return points <= 0 ? 0 : static_cast<std::uint64_t>(std::floor(points * 1000.0 / size));
}

// Each byte of the code page as its character, as FromAnsi turns it.
const std::array<char16_t, 256>& CodePageCharacters() {
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        for (int b = 0; b < 256; ++b) {
            const QString one = FromAnsi(std::string(1, static_cast<char>(b)));
            t[static_cast<std::size_t>(b)] = one.size() == 1 ? one.front().unicode() : u'?';
        }
        return t;
    }();
    return table;
}

// The clue of an entry, written into `out`, whose room is kept from one row to the next: its stored
// line breaks ("\r, ") become CR, which the lines break at as they do at LF; each byte becomes its
// character of the code page. One pass and no allocation for a few hundred thousand clues.
void ClueTextInto(const RiddleEntry& entry, QString& out) {
    const std::string_view stored = entry.subItems.empty() ? std::string_view() : entry.subItems.front();
    const auto& characters = CodePageCharacters();
    // Every code page keeps ASCII as it is, so a clue of ASCII without a line break is only widened (a
    // loop the compiler turns into vector code, as it does the test for it).
    static const bool asciiKept = [&] {
        for (int b = 0; b < 0x80; ++b)
            if (characters[static_cast<std::size_t>(b)] != char16_t(b)) return false;
        return true;
    }();
    out.resize(static_cast<qsizetype>(stored.size()));
    char16_t* to = reinterpret_cast<char16_t*>(out.data());
    const auto* bytes = reinterpret_cast<const unsigned char*>(stored.data());
    unsigned char all = 0;
    for (std::size_t i = 0; i < stored.size(); ++i) all |= bytes[i];
    if (asciiKept && (all & 0x80) == 0 && std::memchr(bytes, '\r', stored.size()) == nullptr) {
        for (std::size_t i = 0; i < stored.size(); ++i) to[i] = bytes[i];
        return;
    }
    qsizetype n = 0;
    for (std::size_t i = 0; i < stored.size(); ++i) {
        const auto byte = static_cast<unsigned char>(stored[i]);
        to[n++] = characters[byte];
        if (byte == '\r' && stored.substr(i + 1, 2) == ", ") i += 2;
    }
    out.truncate(n);
}

}  // namespace

SheetContent SheetContentOf(const Document& document) {
    SheetContent content;
    content.title = document.filePath().isEmpty()
                        ? QCoreApplication::translate("MainWindow", "Untitled document")
                        : FileNameWithoutFolder(document.filePath());
    content.authorName = document.authorName();
    content.rules = document.rules();
    content.riddles = &document.entries();
    return content;
}

QPageSize SheetPageSizeFor(const QLocale& locale) {
    const bool letter = std::find(kLetterTerritories.begin(), kLetterTerritories.end(), locale.territory()) !=
                        kLetterTerritories.end();
    return QPageSize(letter ? QPageSize::Letter : QPageSize::A4);
}

void BreakSheetLines(QStringView text, SheetStyle style, std::uint64_t width, SheetFonts& fonts,
                     std::vector<SheetLine>& lines) {
    const char16_t* units = text.utf16();
    const std::uint32_t* measures = fonts.measures(style);
    const qsizetype size = text.size();
    qsizetype start = 0;       // the line's first character
    qsizetype ink = 0;         // where its text ends, before blanks
    qsizetype breakAt = -1;    // after its last blank so far: where the next line would start
    qsizetype inkAtBreak = 0;  // where the line would end if it broke there
    std::uint64_t used = 0;
    qsizetype i = 0;
    for (;;) {
        if (i == size) {
            lines.push_back({start, ink});
            return;
        }
        const char16_t unit = units[i];
        if (unit == u'\n' || unit == u'\r') {
            lines.push_back({start, ink});
            i += unit == u'\r' && i + 1 < size && units[i + 1] == u'\n' ? 2 : 1;
            start = ink = i;
            breakAt = -1;
            used = 0;
            continue;
        }
        // Nearly every character is one unit of UTF-16, measured before.
        qsizetype next = i + 1;
        std::uint32_t measure = measures[unit];
        if (QChar::isSurrogate(unit)) {
            const SheetFonts::Shown& shown = fonts.shown(NextCodePoint(text, next = i), style);
            measure = (shown.space ? SheetFonts::kBlank : 0) | (shown.width & SheetFonts::kWidth);
        } else if (measure == 0) {
            measure = fonts.measure(unit, style);
        }
        const std::uint32_t advance = measure & SheetFonts::kWidth;
        if (measure & SheetFonts::kBlank) {
            // Blanks never push a line over: they hang past its end, where it breaks.
            used += advance;
            i = next;
            breakAt = i;
            inkAtBreak = ink;
            continue;
        }
        if (used + advance > width && i > start) {
            // After the last blank; inside the word when there is none. The next line is measured afresh.
            lines.push_back({start, breakAt > start ? inkAtBreak : i});
            start = ink = i = breakAt > start ? breakAt : i;
            breakAt = -1;
            used = 0;
            continue;
        }
        used += advance;
        i = next;
        ink = i;
    }
}

// One run through the sheet, from its first page to the last that is wanted: counting pages, or
// drawing those wanted.
class SheetLayout::Flow {
public:
    Flow(SheetLayout& layout, SheetCanvas* canvas, int first, int last, const SheetProgress& progress)
        : layout_(layout),
          fonts_(layout.fonts_),
          content_(layout.content_),
          canvas_(canvas),
          first_(first),
          last_(last),
          progress_(progress) {
        const SheetFace& regular = fonts_.mainFace(SheetStyle::Regular);
        ascent_ = Points(regular.ascent, kTextSize);
        lineHeight_ = Points(regular.ascent + regular.descent + regular.leading, kTextSize);
        footerHeight_ = Points(regular.ascent + regular.descent, kFooterSize);
        footerBaseline_ = layout.area_.height() - Points(regular.descent, kFooterSize);
        bottom_ = layout.area_.height() - footerHeight_ - kFooterGap;
        width_ = layout.area_.width();

        const std::size_t riddles = content_.riddles ? content_.riddles->size() : 0;
        numberWidth_ = std::max(
            Points(fonts_.widthOf(QString::number(std::max<std::size_t>(riddles, 1)), SheetStyle::Regular),
                   kTextSize),
            Points(fonts_.widthOf(QCoreApplication::translate("MainWindow", "No."), SheetStyle::Bold),
                   kTextSize));
        const qreal rest = std::max<qreal>(width_ - numberWidth_ - 2 * kGutter, 0);
        riddleX_ = numberWidth_ + kGutter;
        const qreal riddleWidth = rest * kRiddleShare;
        clueX_ = riddleX_ + riddleWidth + kGutter;
        riddleColumn_ = Thousandths(riddleWidth * kWrapShare, kTextSize);
        clueColumn_ = Thousandths((rest - riddleWidth) * kWrapShare, kTextSize);
        headerHeight_ = 2 * kRowPadding + lineHeight_;
        total_ = 2 * static_cast<qint64>(riddles);
    }

    bool run() {
        startPage();
        heading();
        if (!stopped() && !table()) return false;
        if (!stopped()) finishPage();
        if (!canvas_) layout_.pages_ = page_ + 1;
        return true;
    }

private:
    bool drawing() const { return canvas_ && page_ >= first_ && page_ <= last_; }
    // Past the last page wanted: nothing more to do.
    bool stopped() const { return canvas_ && page_ > last_; }

    void startPage() {
        y_ = 0;
        if (drawing()) canvas_->beginPage();
        if (tableStarted_) tableHeader();
    }
    void finishPage() {
        if (!drawing()) return;
        const QString foot =
            QCoreApplication::translate("MainWindow", "Page %1 of %2").arg(page_ + 1).arg(layout_.pages_);
        const qreal footWidth = Points(fonts_.widthOf(foot, SheetStyle::Regular), kFooterSize);
        drawText(foot, {0, foot.size()}, SheetStyle::Regular, kFooterSize,
                 {(width_ - footWidth) / 2, footerBaseline_});
        canvas_->endPage();
    }
    void nextPage() {
        finishPage();
        ++page_;
        startPage();
    }

    void drawText(QStringView text, SheetLine line, SheetStyle style, qreal size, QPointF baseline) {
        if (line.end > line.begin)
            canvas_->text(baseline, size, style, text.mid(line.begin, line.end - line.begin));
    }

    // A text of the heading, wrapped to the page's width less `indent`.
    void headingText(const QString& text, SheetStyle style, qreal size, qreal indent) {
        const SheetFace& face = fonts_.mainFace(style);
        const qreal ascent = Points(face.ascent, size);
        const qreal height = Points(face.ascent + face.descent + face.leading, size);
        lines_.clear();
        BreakSheetLines(text, style, Thousandths((width_ - indent) * kWrapShare, size), fonts_, lines_);
        for (const SheetLine& line : lines_) {
            if (y_ + height > bottom_ && y_ > 0) nextPage();
            if (drawing()) drawText(text, line, style, size, {indent, y_ + ascent});
            y_ += height;
        }
    }

    void heading() {
        headingText(content_.title, SheetStyle::Bold, kTitleSize, 0);
        y_ += kHeadingGap;
        headingText(
            QCoreApplication::translate("MainWindow", "Author: %1")
                .arg(content_.authorName.isEmpty() ? QCoreApplication::translate("MainWindow", "(none)")
                                                   : content_.authorName),
            SheetStyle::Regular, kTextSize, 0);
        y_ += kHeadingGap;
        headingText(QCoreApplication::translate("MainWindow", "Rules:"), SheetStyle::Regular, kTextSize, 0);
        const std::array<QString, 5> rules = RuleTexts();
        for (std::size_t k = 0; k < rules.size(); ++k) {
            // A ballot box, ticked or empty: it reads as it looks when the sheet's text is copied.
            const QChar box = content_.rules[k] ? QChar(0x2611) : QChar(0x2610);
            headingText(box + QStringLiteral(" ") + rules[k], SheetStyle::Regular, kTextSize, kRuleIndent);
        }
        y_ += kHeadingGap;
        const std::size_t riddles = content_.riddles ? content_.riddles->size() : 0;
        headingText(riddles == 1 ? QCoreApplication::translate("MainWindow", "1 riddle")
                                 : QCoreApplication::translate("MainWindow", "%1 riddles").arg(riddles),
                    SheetStyle::Regular, kTextSize, 0);
        y_ += kTableGap;
    }

    void tableHeader() {
        if (drawing()) {
            const qreal baseline = y_ + kRowPadding + ascent_;
            const QString number = QCoreApplication::translate("MainWindow", "No.");
            const qreal numberWidth = Points(fonts_.widthOf(number, SheetStyle::Bold), kTextSize);
            drawText(number, {0, number.size()}, SheetStyle::Bold, kTextSize,
                     {numberWidth_ - numberWidth, baseline});
            const QString riddle = QCoreApplication::translate("MainWindow", "Riddle");
            drawText(riddle, {0, riddle.size()}, SheetStyle::Bold, kTextSize, {riddleX_, baseline});
            const QString clue = QCoreApplication::translate("MainWindow", "Clue");
            drawText(clue, {0, clue.size()}, SheetStyle::Bold, kTextSize, {clueX_, baseline});
            canvas_->rule({0, y_ + headerHeight_}, {width_, y_ + headerHeight_}, kHeaderRule, 0);
        }
        y_ += headerHeight_;
    }

    // False when the progress stopped it.
    bool table() {
        if (!content_.riddles) return true;
        // The header and a row's first line stay together.
        if (y_ + headerHeight_ + 2 * kRowPadding + lineHeight_ > bottom_ && y_ > 0) nextPage();
        if (stopped()) return true;
        tableStarted_ = true;
        tableHeader();
        const RiddleList& riddles = *content_.riddles;
        // Counting the pages is the first half of the steps, drawing them the second.
        const qint64 before = canvas_ ? static_cast<qint64>(riddles.size()) : 0;
        for (std::size_t row = 0; row < riddles.size(); ++row) {
            if ((row & 0x3FF) == 0 && progress_ && !progress_(before + static_cast<qint64>(row), total_))
                return false;
            tableRow(row, riddles[row]);
            if (stopped()) return true;
        }
        return !progress_ || progress_(before + static_cast<qint64>(riddles.size()), total_);
    }

    void tableRow(std::size_t row, const RiddleEntry& entry) {
        // Counting the pages breaks the lines, drawing takes them as they were broken.
        std::vector<SheetLine>& lines = layout_.rowLines_;
        if (!canvas_) {
            layout_.rowFirstLine_.push_back(lines.size());
            BreakSheetLines(RiddleOf(entry), SheetStyle::Regular, riddleColumn_, fonts_, lines);
            layout_.riddleLineCount_.push_back(
                static_cast<std::uint32_t>(lines.size() - layout_.rowFirstLine_.back()));
            ClueTextInto(entry, clue_);
            BreakSheetLines(clue_, SheetStyle::Regular, clueColumn_, fonts_, lines);
        }
        const std::size_t first = layout_.rowFirstLine_[row];
        const std::size_t end =
            row + 1 < layout_.rowFirstLine_.size() ? layout_.rowFirstLine_[row + 1] : lines.size();
        riddleLines_ = std::span(lines).subspan(first, layout_.riddleLineCount_[row]);
        clueLines_ = std::span(lines).subspan(first + riddleLines_.size(), end - first - riddleLines_.size());
        const std::size_t count = std::max(riddleLines_.size(), clueLines_.size());
        const qreal full = 2 * kRowPadding + static_cast<qreal>(count) * lineHeight_;
        // A row that fits on a fresh page is not split.
        if (y_ + full > bottom_ && full <= bottom_ - headerHeight_) nextPage();
        if (stopped()) return;
        std::size_t line = 0;
        while (line < count) {
            // As many of its lines as this page takes, at least one on a fresh page.
            std::size_t room = static_cast<std::size_t>(
                std::max<qreal>(0, std::floor((bottom_ - y_ - 2 * kRowPadding) / lineHeight_ + 1e-9)));
            if (room == 0) {
                nextPage();
                room = std::max<std::size_t>(1, static_cast<std::size_t>(std::floor(
                                                    (bottom_ - y_ - 2 * kRowPadding) / lineHeight_ + 1e-9)));
            }
            const std::size_t upTo = std::min(count, line + room);
            if (drawing()) drawRowPart(row, entry, line, upTo);
            y_ += 2 * kRowPadding + static_cast<qreal>(upTo - line) * lineHeight_;
            line = upTo;
            if (line < count) nextPage();
            if (stopped()) return;
        }
    }

    void drawRowPart(std::size_t row, const RiddleEntry& entry, std::size_t from, std::size_t to) {
        const QString riddle = RiddleOf(entry);
        ClueTextInto(entry, clue_);
        const QString& clue = clue_;
        const qreal top = y_ + kRowPadding + ascent_;
        if (from == 0) {
            const QString number = QString::number(row + 1);
            const qreal width = Points(fonts_.widthOf(number, SheetStyle::Regular), kTextSize);
            drawText(number, {0, number.size()}, SheetStyle::Regular, kTextSize, {numberWidth_ - width, top});
        }
        for (std::size_t k = from; k < to; ++k) {
            const qreal baseline = top + static_cast<qreal>(k - from) * lineHeight_;
            if (k < riddleLines_.size())
                drawText(riddle, riddleLines_[k], SheetStyle::Regular, kTextSize, {riddleX_, baseline});
            if (k < clueLines_.size())
                drawText(clue, clueLines_[k], SheetStyle::Regular, kTextSize, {clueX_, baseline});
        }
        const qreal under = y_ + 2 * kRowPadding + static_cast<qreal>(to - from) * lineHeight_;
        canvas_->rule({0, under}, {width_, under}, kRowRule, kRowRuleGrey);
    }

    SheetLayout& layout_;
    QString clue_;  // the clue of the row at hand, its room kept for the next
    SheetFonts& fonts_;
    const SheetContent& content_;
    SheetCanvas* canvas_;
    int first_;
    int last_;
    const SheetProgress& progress_;
    qint64 total_ = 0;

    int page_ = 0;
    qreal y_ = 0;
    bool tableStarted_ = false;

    qreal width_ = 0;
    qreal bottom_ = 0;
    qreal ascent_ = 0;
    qreal lineHeight_ = 0;
    qreal footerHeight_ = 0;
    qreal footerBaseline_ = 0;
    qreal headerHeight_ = 0;
    qreal numberWidth_ = 0;
    qreal riddleX_ = 0;
    qreal clueX_ = 0;
    std::uint64_t riddleColumn_ = 0;
    std::uint64_t clueColumn_ = 0;

    std::vector<SheetLine> lines_;
    std::span<const SheetLine> riddleLines_;
    std::span<const SheetLine> clueLines_;
};

SheetLayout::SheetLayout(const SheetContent& content, SheetFonts& fonts, QSizeF area)
    : content_(content), fonts_(fonts), area_(area) {}

bool SheetLayout::paginate(const SheetProgress& progress) {
    pages_ = 0;
    rowLines_.clear();
    rowFirstLine_.clear();
    riddleLineCount_.clear();
    if (content_.riddles) {
        // A riddle and a clue of a line each, most often; longer clues make the list grow.
        rowLines_.reserve(2 * content_.riddles->size());
        rowFirstLine_.reserve(content_.riddles->size());
        riddleLineCount_.reserve(content_.riddles->size());
    }
    return Flow(*this, nullptr, 0, 0, progress).run();
}

bool SheetLayout::draw(SheetCanvas& canvas, int first, int last, const SheetProgress& progress) {
    return Flow(*this, &canvas, first, last, progress).run();
}
