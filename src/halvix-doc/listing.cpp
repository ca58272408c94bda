// SPDX-License-Identifier: GPL-3.0-or-later
#include "listing.h"

#include <QCoreApplication>
#include <QStringList>

#include "ansitext.h"
#include "riddledocument.h"

namespace halvixdoc {

namespace {

// Every line of the printable text, including an empty one after a final line break, gets the
// indent and its own LF: "a\n" with three spaces becomes "   a\n   \n".
QString IndentedLines(const QString& text, const QString& indent) {
    QString out;
    for (const QString& line : Printable(text).split(u'\n')) out += indent + line + u'\n';
    return out;
}

}  // namespace

// The header reaches the sink as one piece before any riddle, then each riddle as its own piece. A
// rule is marked "x" when its flag is set, and each flag is paired by index with RuleTexts().
void FormatListing(const ExportHeader& header, const RiddleList& riddles, const RiddleSink& sink) {
    QString out;
    out += QCoreApplication::translate("halvix-doc", "Author: %1\n").arg(Printable(header.author));
    out += QCoreApplication::translate("halvix-doc", "Rules:\n");
    for (std::size_t k = 0; k < header.rules.size(); ++k)
        out += QStringLiteral("  [%1] %2\n").arg(QChar(header.rules[k] ? u'x' : u' ')).arg(RuleTexts()[k]);
    out += QCoreApplication::translate("halvix-doc", "Riddle count in the settings: %1\n")
               .arg(header.riddleCount ? QString::number(*header.riddleCount)
                                       : QCoreApplication::translate("halvix-doc", "none"));
    out += QCoreApplication::translate("halvix-doc", "Riddles: %1\n").arg(riddles.size());
    sink(out.toUtf8());
    int number = 0;
    for (const RiddleEntry& entry : riddles) {
        // Assigning rather than appending drops the piece already sent, so each piece holds only
        // this riddle.
        out = QStringLiteral("\n%1. %2\n").arg(++number).arg(Printable(RiddleOf(entry)));
        out += entry.subItems.empty() ? QCoreApplication::translate("halvix-doc", "   (no clue)\n")
                                      : IndentedLines(ClueOf(entry), QStringLiteral("   "));
        if (entry.imageIndex != 0)
            out += QCoreApplication::translate("halvix-doc", "   image index: %1\n").arg(entry.imageIndex);
        // k starts at 1, so the first sub-item is not listed here, and labels count from 2: three
        // sub-items give "sub-item 2" and "sub-item 3".
        for (std::size_t k = 1; k < entry.subItems.size(); ++k)
            out += QCoreApplication::translate("halvix-doc", "   sub-item %1:\n").arg(k + 1) +
                   IndentedLines(FromAnsi(std::string(entry.subItems[k])), QStringLiteral("     "));
        sink(out.toUtf8());
    }
}

// Joins the pieces of the sink overload, so both overloads give the same bytes.
QByteArray FormatListing(const ExportHeader& header, const RiddleList& riddles) {
    QByteArray out;
    FormatListing(header, riddles, [&](const QByteArray& piece) { out += piece; });
    return out;
}

}  // namespace halvixdoc
