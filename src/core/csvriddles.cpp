// SPDX-License-Identifier: GPL-3.0-or-later
// The CSV reader of the format table: the header riddle,clue, then one row of two fields per riddle.
#include <QCoreApplication>
#include <string_view>
#include <variant>
#include <vector>

#include "csv.h"
#include "halvixerror.h"
#include "riddledocument.h"
#include "riddleexchange.h"

namespace {

// A stored text holds at most 65,535 characters of the code page, and one takes at most three bytes of
// UTF-8 in the input: a field beyond that can never be stored and is refused before it is taken in whole.
constexpr qsizetype kMaxCsvFieldBytes = 3 * qsizetype(kMaxTextBytes) + 2;

}  // namespace

ImportedRiddles ReadCsvRiddles(QByteArray bytes, const QString& source, std::size_t maxRows) {
    CheckUtf8(bytes, source);
    // Two fields are a row; a third only shows there are too many, and the rest are merely counted.
    CsvReader reader(bytes, source, /*firstIsHeader=*/true, kMaxCsvFieldBytes, /*keptFields=*/3);
    CsvRecord record;
    if (!reader.next(record))
        throw HalvixError(
            HalvixError::Kind::BadInput,
            reader.where(bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0) +
                QCoreApplication::translate(
                    "Halvix", "the CSV is empty; its first line must be the header riddle,clue"));
    const bool headerFits =
        record.fieldCount == 2 &&
        record.fields[0].text.compare(QStringLiteral("riddle"), Qt::CaseInsensitive) == 0 &&
        record.fields[1].text.compare(QStringLiteral("clue"), Qt::CaseInsensitive) == 0;
    if (!headerFits)
        throw HalvixError(
            HalvixError::Kind::BadInput,
            reader.where(record.begin) +
                QCoreApplication::translate("Halvix", "the first line must be the header riddle,clue"));

    // The rows' ASCII fields are made into entries straight from their bytes.
    reader.keepAsciiAsBytes();
    ImportedRiddles out;
    // Where each kept refusal stood, as byte offsets: placed all at once at the end.
    std::vector<qsizetype> offsets;
    const auto refuse = [&](int row, qsizetype at, QString reason) {
        if (out.refusals.size() < kKeptRefusals) {
            out.refusals.push_back(ImportRefusal{
                row, {}, QCoreApplication::translate("Halvix", "row %1").arg(row), std::move(reason)});
            offsets.push_back(at);
        }
        ++out.refusedRows;
    };
    for (int row = 1; reader.next(record); ++row) {
        if (static_cast<std::size_t>(row) > maxRows)
            RefuseTooManyRows(
                reader.where(record.begin) + QCoreApplication::translate("Halvix", "row %1: ").arg(row),
                maxRows);
        if (record.fieldCount != 2) {
            refuse(row, record.begin,
                   QCoreApplication::translate("Halvix", "expected 2 fields (riddle,clue), found %1")
                       .arg(record.fieldCount));
            continue;
        }
        const CsvField& riddle = record.fields[0];
        const CsvField& clue = record.fields[1];
        auto made = riddle.ascii && clue.ascii
                        ? MakeRiddleEntryFromAscii(std::string_view(riddle.bytes.data(), riddle.bytes.size()),
                                                   std::string_view(clue.bytes.data(), clue.bytes.size()))
                        : MakeRiddleEntry(riddle.decoded(), clue.decoded());
        if (const auto* refusal = std::get_if<EntryRefusal>(&made)) {
            const CsvField& field = refusal->field == EntryRefusal::Field::Riddle ? riddle : clue;
            const qsizetype at = refusal->reason == EntryRefusal::Reason::Empty ? record.begin
                                 : refusal->index < 0                           ? field.begin
                                                      : reader.sourceOffset(field, refusal->index);
            refuse(row, at, refusal->describe(field.decoded()));
            continue;
        }
        out.entries.push_back(std::get<RiddleEntry>(std::move(made)));
    }
    const std::vector<TextPos> places = PositionsOfBytes(bytes, offsets);
    for (std::size_t k = 0; k < places.size(); ++k) out.refusals[k].at = places[k];
    return out;
}
