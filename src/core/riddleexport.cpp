// SPDX-License-Identifier: GPL-3.0-or-later
#include "riddleexport.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <limits>

#include "ansitext.h"
#include "csv.h"
#include "riddledocument.h"

namespace {

// Qt writes the C1 control characters (U+0080 to U+009F) and DEL as they are; some terminals take
// U+009B for the start of an escape sequence, so they are escaped like the other control characters.
QByteArray EscapeRawControls(const QByteArray& json) {
    QByteArray out;
    out.reserve(json.size());
    for (qsizetype i = 0; i < json.size(); ++i) {
        const auto b = static_cast<unsigned char>(json.at(i));
        if (b == 0x7F) {
            out += "\\u007f";
        } else if (b == 0xC2 && i + 1 < json.size() && static_cast<unsigned char>(json.at(i + 1)) < 0xA0) {
            out += QStringLiteral("\\u%1")
                       .arg(static_cast<unsigned char>(json.at(i + 1)), 4, 16, QLatin1Char('0'))
                       .toLatin1();
            ++i;
        } else {
            out += static_cast<char>(b);
        }
    }
    return out;
}

QJsonObject RiddleObject(const RiddleEntry& entry) {
    QJsonObject riddle;
    riddle.insert(QStringLiteral("riddle"), RiddleOf(entry));
    riddle.insert(QStringLiteral("clue"),
                  entry.subItems.empty() ? QJsonValue(QJsonValue::Null) : QJsonValue(ClueOf(entry)));
    riddle.insert(QStringLiteral("imageIndex"), entry.imageIndex);
    QJsonArray extras;
    for (std::size_t k = 1; k < entry.subItems.size(); ++k)
        extras.append(FromAnsi(std::string(entry.subItems[k])));
    riddle.insert(QStringLiteral("extraSubItems"), extras);
    return riddle;
}

}  // namespace

// Qt's writer puts out one whole document; a document of 65,534 riddles, or of riddles with thousands
// of sub-items, would then be built twice over in memory. So the frame is Qt's with an empty riddle
// list, and each riddle is Qt's own text of it, indented into the list: the same bytes, a riddle at a
// time.
void WriteJsonRiddles(const ExportHeader& header, const RiddleList& riddles, const RiddleSink& sink) {
    QJsonObject root;
    root.insert(QStringLiteral("author"), header.author);
    QJsonArray rules;
    for (const bool rule : header.rules) rules.append(rule);
    root.insert(QStringLiteral("rules"), rules);
    if (!header.riddleCount)
        root.insert(QStringLiteral("riddleCount"), QJsonValue::Null);
    else if (*header.riddleCount <= static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
        root.insert(QStringLiteral("riddleCount"), static_cast<qint64>(*header.riddleCount));
    else
        root.insert(QStringLiteral("riddleCount"), static_cast<double>(*header.riddleCount));
    root.insert(QStringLiteral("riddles"), QJsonArray());
    const QByteArray frame = QJsonDocument(root).toJson(QJsonDocument::Indented);

    // Qt writes the empty list as its opening line and, on the next, its closing bracket.
    static const QByteArray kOpen("\"riddles\": [\n");
    const qsizetype open = frame.indexOf(kOpen) + kOpen.size();
    if (riddles.empty()) {
        sink(EscapeRawControls(frame));
        return;
    }
    sink(EscapeRawControls(frame.left(open)));
    for (std::size_t i = 0; i < riddles.size(); ++i) {
        const QByteArray own = QJsonDocument(RiddleObject(riddles[i])).toJson(QJsonDocument::Indented);
        QByteArray indented;
        indented.reserve(own.size() + own.count('\n') * 8 + 2);
        for (qsizetype at = 0; at < own.size();) {
            qsizetype end = own.indexOf('\n', at);
            if (end < 0) end = own.size();
            if (end > at) {
                indented += "        ";
                indented.append(own.constData() + at, end - at);
                indented += '\n';
            }
            at = end + 1;
        }
        indented.chop(1);
        indented += i + 1 < riddles.size() ? ",\n" : "\n";
        sink(EscapeRawControls(indented));
    }
    sink(EscapeRawControls(frame.mid(open)));
}

void WriteCsvRiddles(const ExportHeader&, const RiddleList& riddles, const RiddleSink& sink) {
    sink(CsvRecordLine({QStringLiteral("riddle"), QStringLiteral("clue")}).toUtf8());
    for (const RiddleEntry& entry : riddles) sink(CsvRecordLine({RiddleOf(entry), ClueOf(entry)}).toUtf8());
}

namespace {

std::optional<std::uint64_t> ReadCount(const std::optional<std::string>& line) {
    if (!line || line->empty() || line->size() > 19) return std::nullopt;
    for (const char c : *line)
        if (c < '0' || c > '9') return std::nullopt;
    return std::stoull(*line);
}

}  // namespace

ExportHeader ExportHeaderOf(const AuthorSettings& settings) {
    return ExportHeader{FromAnsi(settings.authorName), settings.rules, ReadCount(settings.riddleCountLine)};
}
