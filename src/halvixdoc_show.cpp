/*
 * Opens a document as the window does and renders its riddles as text, JSON or CSV.
 * OpenDocumentForShow loads the list, takes the last entry as the trailer to prove the password,
 * and parses the author settings from the trailer's first sub-item. Each remaining entry then
 * becomes a ShownRiddle with the riddle unscrambled and the clue's stored form undone. The
 * formatters read only that ShownDocument. Text output passes strings through printable, so
 * control characters appear as codes, while JSON and CSV rely on their own quoting.
 */
#include "halvixdoc_show.h"

#include <QFileInfo>

#include "halvixdoc_csv.h"
#include "halvixdoc_json.h"
#include "halvixdoc_text.h"
#include "halvixerror.h"

namespace halvixdoc {

namespace {

// Any line break of a stored text as LF, the way the tool hands multi-line texts out.
std::string withLfBreaks(const std::string& text) {
    // A CR LF pair or a lone CR becomes one LF, and an LF stays as it is: "a\r\nb\rc" gives
    // "a\nb\nc".
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::optional<std::uint64_t> readCount(const std::optional<std::string>& line) {
    // Only 1 to 19 ASCII digits are accepted, which always fits in 64 bits, so std::stoull cannot
    // throw. A missing line, a sign, a space or 20 digits give nullopt, which is shown as "none"
    // or null.
    if (!line || line->empty() || line->size() > 19) return std::nullopt;
    for (const char c : *line)
        if (c < '0' || c > '9') return std::nullopt;
    return std::stoull(*line);
}

// A document can hold any byte; escape sequences must not reach the author's terminal from it.
QString printable(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // C0 controls other than LF and tab, DEL and C1 controls are written as codes: ESC (0x1B)
        // becomes "<U+001B>", and a CR becomes "<U+000D>".
        if ((u < 0x20 && u != u'\n' && u != u'\t') || (u >= 0x7F && u < 0xA0))
            out.append(QStringLiteral("<U+%1>").arg(static_cast<uint>(u), 4, 16, QLatin1Char('0')).toUpper());
        else
            out.append(c);
    }
    return out;
}

QString indentedLines(const QString& text, const QString& indent) {
    QString out;
    // Each LF-separated piece gets its own line, so a trailing LF adds an empty indented line:
    // "a\n" gives "   a\n   \n".
    for (const QString& line : printable(text).split(u'\n')) out += indent + line + u'\n';
    return out;
}

}  // namespace

const QStringList& RuleTexts() {
    static const QStringList texts = {
        QStringLiteral("Allow loader, to peek the riddle"),
        QStringLiteral("Allow loader, to choose depend clue"), QStringLiteral("Allow Fifty-fifty helper"),
        QStringLiteral("Allow One Letter helper"), QStringLiteral("Allow 1 UP helper")};
    return texts;
}

ShownDocument OpenDocumentForShow(const QString& path, const std::string& password) {
    RiddleList list;
    try {
        LoadRiddleList(list, path, password);
    } catch (const HalvixError& e) {
        // A wrong password from the loader keeps its own exit status; every other load failure
        // counts as an unreadable document.
        throw ToolError(e.kind() == HalvixError::Kind::WrongPassword ? kExitWrongPassword : kExitDocument,
                        e.message());
    }
    if (list.empty())
        throw ToolError(
            kExitDocument,
            QStringLiteral("File %1 holds no records, not even the trailer with the author settings")
                .arg(QFileInfo(path).fileName()));
    // As in the window, a trailer that fails the check is reported as a wrong password, not as
    // damage.
    if (!HasValidTrailer(list)) throw ToolError(kExitWrongPassword, QStringLiteral("Password is incorrect"));

    // The trailer is taken off the list so it never appears among the riddles.
    const RiddleEntry trailer = std::move(list.back());
    list.pop_back();
    AuthorSettings settings;
    try {
        // A trailer without sub-items is parsed as an empty settings text rather than skipped.
        settings = ParseAuthorSettings(trailer.subItems.empty() ? std::string() : trailer.subItems.front());
    } catch (const HalvixError& e) {
        throw ToolError(kExitDocument, e.message());
    }

    ShownDocument doc;
    doc.author = FromCodePage(settings.authorName);
    doc.rules = settings.rules;
    doc.riddleCount = readCount(settings.riddleCountLine);
    doc.riddles.reserve(list.size());
    for (const RiddleEntry& entry : list) {
        ShownRiddle riddle;
        riddle.riddle = FromCodePage(UnscrambleRiddle(entry.caption));
        riddle.imageIndex = entry.imageIndex;
        if (!entry.subItems.empty()) {
            // Only the first sub-item is the clue. It is unstored, its line breaks become LF, and
            // only then is it converted from the code page.
            riddle.clue = FromCodePage(withLfBreaks(FromStoredClue(entry.subItems.front())));
            // Sub-items from index 1 on are only converted from the code page, with no other
            // change.
            for (std::size_t k = 1; k < entry.subItems.size(); ++k)
                riddle.extraSubItems.append(FromCodePage(entry.subItems[k]));
        }
        doc.riddles.push_back(std::move(riddle));
    }
    return doc;
}

QByteArray FormatText(const ShownDocument& doc) {
    QString out;
    out += QStringLiteral("Author: %1\n").arg(printable(doc.author));
    out += QStringLiteral("Rules:\n");
    // Each flag is paired with the rule text at the same index; "[x]" marks a set flag.
    for (std::size_t k = 0; k < doc.rules.size(); ++k)
        out += QStringLiteral("  [%1] %2\n")
                   .arg(QChar(doc.rules[k] ? u'x' : u' '))
                   .arg(RuleTexts().at(static_cast<qsizetype>(k)));
    out += QStringLiteral("Riddle count in the settings: %1\n")
               .arg(doc.riddleCount ? QString::number(*doc.riddleCount) : QStringLiteral("none"));
    out += QStringLiteral("Riddles: %1\n").arg(doc.riddles.size());
    int number = 0;
    for (const ShownRiddle& riddle : doc.riddles) {
        out += QStringLiteral("\n%1. %2\n").arg(++number).arg(printable(riddle.riddle));
        out += riddle.clue ? indentedLines(*riddle.clue, QStringLiteral("   "))
                           : QStringLiteral("   (no clue)\n");
        // An image index of zero is left out of the text output.
        if (riddle.imageIndex != 0) out += QStringLiteral("   image index: %1\n").arg(riddle.imageIndex);
        // Numbering starts at 2 because the clue is sub-item 1, so k = 0 prints "sub-item 2".
        for (qsizetype k = 0; k < riddle.extraSubItems.size(); ++k)
            out += QStringLiteral("   sub-item %1:\n").arg(k + 2) +
                   indentedLines(riddle.extraSubItems.at(k), QStringLiteral("     "));
    }
    return out.toUtf8();
}

QByteArray FormatJson(const ShownDocument& doc) {
    QString out =
        QStringLiteral("{\n  \"author\": ") + JsonQuoted(doc.author) + QStringLiteral(",\n  \"rules\": [");
    for (std::size_t k = 0; k < doc.rules.size(); ++k)
        out += (k ? QStringLiteral(", ") : QString()) +
               (doc.rules[k] ? QStringLiteral("true") : QStringLiteral("false"));
    out += QStringLiteral("],\n  \"riddleCount\": ") +
           (doc.riddleCount ? QString::number(*doc.riddleCount) : QStringLiteral("null"));
    out += QStringLiteral(",\n  \"riddles\": [");
    for (std::size_t i = 0; i < doc.riddles.size(); ++i) {
        const ShownRiddle& riddle = doc.riddles[i];
        out += (i ? QStringLiteral(",\n    {\n") : QStringLiteral("\n    {\n"));
        out += QStringLiteral("      \"riddle\": ") + JsonQuoted(riddle.riddle) + QStringLiteral(",\n");
        out += QStringLiteral("      \"clue\": ") +
               (riddle.clue ? JsonQuoted(*riddle.clue) : QStringLiteral("null")) + QStringLiteral(",\n");
        out += QStringLiteral("      \"imageIndex\": %1,\n").arg(riddle.imageIndex);
        out += QStringLiteral("      \"extraSubItems\": [");
        for (qsizetype k = 0; k < riddle.extraSubItems.size(); ++k)
            out += (k ? QStringLiteral(", ") : QString()) + JsonQuoted(riddle.extraSubItems.at(k));
        out += QStringLiteral("]\n    }");
    }
    // With no riddles the array closes on the same line, giving "\"riddles\": []"; otherwise it
    // closes on a new line after the last object.
    out += doc.riddles.empty() ? QStringLiteral("]\n}\n") : QStringLiteral("\n  ]\n}\n");
    return out.toUtf8();
}

QByteArray FormatCsv(const ShownDocument& doc) {
    // Only the riddle and clue columns are written; a riddle without a clue gets an empty field,
    // and image indexes and extra sub-items are left out.
    QString out = CsvRecordLine({QStringLiteral("riddle"), QStringLiteral("clue")});
    for (const ShownRiddle& riddle : doc.riddles)
        out += CsvRecordLine({riddle.riddle, riddle.clue.value_or(QString())});
    return out.toUtf8();
}

}  // namespace halvixdoc
