// SPDX-License-Identifier: GPL-3.0-or-later
// The answer sheet's pages: a heading (the document's file name, the author name, the five rules ticked
// or not, the number of riddles), then a numbered table of every riddle in plain text beside its clue,
// its header row on every page, and "Page N of M" at each foot. One layout for both ways out of the
// program: the PDF writer (sheetpdf.h) and the printer (sheetpainter.h) only draw what it places.
//
// Texts keep their line breaks and are wrapped at blanks, a word wider than its column at any character:
// nothing is ever cut. A riddle whose clue is longer than a page goes on over the next pages.
#pragma once

#include <QLocale>
#include <QPageSize>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringView>
#include <functional>
#include <span>
#include <vector>

#include "authorsettings.h"
#include "riddlelist.h"
#include "sheetfonts.h"

class Document;

// What a sheet shows.
struct SheetContent {
    QString title;  // the document's file name
    QString authorName;
    RuleFlags rules{};
    const RiddleList* riddles = nullptr;
};
// The sheet of what `document` holds now (its riddles are referred to, not copied).
SheetContent SheetContentOf(const Document& document);

// The paper of the locale's territory: Letter where it is the usual size (the United States, Canada,
// Mexico, ...), A4 everywhere else.
QPageSize SheetPageSizeFor(const QLocale& locale);
// The margins on every side, in points (about 15 mm): wider than any printer's unprintable edge, and a
// whole number, as Qt's page layouts keep them.
inline constexpr qreal kSheetMargin = 42;

// What the layout draws on, in points from the top left corner of the area inside the margins.
class SheetCanvas {
public:
    virtual ~SheetCanvas() = default;
    virtual void beginPage() = 0;
    // One line of text from the left end of its baseline, set in `style` `size` points high; its
    // characters show as SheetFonts::shown says.
    virtual void text(QPointF baseline, qreal size, SheetStyle style, QStringView line) = 0;
    // A straight line `width` points wide, in a grey from 0 (black) to 1 (white).
    virtual void rule(QPointF from, QPointF to, qreal width, qreal grey) = 0;
    virtual void endPage() = 0;
};

// Told how far the sheet has come, `done` of `total` steps; false stops it (the author cancelled).
using SheetProgress = std::function<bool(qint64 done, qint64 total)>;

// One line of a wrapped text: the characters [begin, end) of it, without the blanks it broke at.
struct SheetLine {
    qsizetype begin = 0;
    qsizetype end = 0;
};
// Appends the lines `text` takes in a column `width` thousandths of an em wide: a line for each line of
// the text (an empty one too; CR LF, LF and CR each end one), wrapped after a blank where it can and before
// the character that would overrun where it cannot; every line holds at least one character.
void BreakSheetLines(QStringView text, SheetStyle style, std::uint64_t width, SheetFonts& fonts,
                     std::vector<SheetLine>& lines);

class SheetLayout {
public:
    // The layout of `content` (which must outlive it) in an area `area` points large.
    SheetLayout(const SheetContent& content, SheetFonts& fonts, QSizeF area);

    // Lays the sheet out to count its pages, and keeps where every riddle's lines break for the drawing.
    // False when `progress` stopped it.
    bool paginate(const SheetProgress& progress = {});
    // After paginate: the number of pages.
    int pageCount() const { return pages_; }
    // Draws the pages from `first` to `last` (counted from 0) on `canvas`. False when stopped.
    bool draw(SheetCanvas& canvas, int first, int last, const SheetProgress& progress = {});

    // The texts' sizes and the table's columns, in points.
    static constexpr qreal kTextSize = 10;
    static constexpr qreal kTitleSize = 16;
    static constexpr qreal kFooterSize = 8;

private:
    class Flow;

    const SheetContent& content_;
    SheetFonts& fonts_;
    QSizeF area_;
    int pages_ = 0;
    // Each riddle's lines, then its clue's, riddle after riddle; where a riddle's start, and how many of
    // them are its riddle's.
    std::vector<SheetLine> rowLines_;
    std::vector<std::size_t> rowFirstLine_;
    std::vector<std::uint32_t> riddleLineCount_;
};
