// SPDX-License-Identifier: GPL-3.0-or-later
#include "riddleexchange.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <array>
#include <stdexcept>

#include "halvixerror.h"
#include "inputfile.h"

namespace {

// The formats in the order the dialogs offer them: CSV first, the export's default.
constexpr std::array kFormats{
    ExchangeFormat{"csv", "csv", QT_TRANSLATE_NOOP("Halvix", "CSV (*.csv)"), ReadCsvRiddles, WriteCsvRiddles,
                   false},
    ExchangeFormat{"json", "json", QT_TRANSLATE_NOOP("Halvix", "JSON (*.json)"), ReadJsonRiddles,
                   WriteJsonRiddles, true},
};

// The message for an input with no reader, whether its suffix names no format or names one without
// a reader; the source passes through PrintableName before it fills %1.
QString NoReaderFor(const QString& source) {
    return QCoreApplication::translate("Halvix", "%1: riddles are read from a .csv or a .json file")
        .arg(PrintableName(source));
}

}  // namespace

QString ExchangeFormat::dialogFilterText() const {
    return QCoreApplication::translate("Halvix", dialogFilter);
}

std::span<const ExchangeFormat> ExchangeFormats() { return kFormats; }

// Compares the text after the last dot with each format's suffix in table order, ignoring letter
// case, so "Riddles.JSON" finds the JSON entry. A path with no dot compares an empty suffix,
// matches nothing and gives nullptr.
const ExchangeFormat* ExchangeFormatOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix();
    for (const ExchangeFormat& format : kFormats) {
        if (suffix.compare(QLatin1String(format.suffix), Qt::CaseInsensitive) == 0) return &format;
    }
    return nullptr;
}

// Unlike the suffix match, the name must match exactly, letter case included, so "CSV" finds
// nothing.
const ExchangeFormat* ExchangeFormatNamed(QStringView name) {
    for (const ExchangeFormat& format : kFormats) {
        if (name == QLatin1String(format.name)) return &format;
    }
    return nullptr;
}

// Only formats with a reader add a pattern. With both table entries readable, the untranslated
// result is "Riddles (*.csv *.json)".
QString ImportDialogFilter() {
    QStringList patterns;
    for (const ExchangeFormat& format : kFormats) {
        if (format.read) patterns.append(QStringLiteral("*.") + QLatin1String(format.suffix));
    }
    return QCoreApplication::translate("Halvix", "Riddles (%1)").arg(patterns.join(u' '));
}

// Each filter is the translated text, and ExportFormatOfFilter compares against that same
// translated text, so both must keep going through dialogFilterText.
QString ExportDialogFilters() {
    QStringList filters;
    for (const ExchangeFormat& format : kFormats) {
        if (format.write) filters.append(format.dialogFilterText());
    }
    return filters.join(QStringLiteral(";;"));
}

// A filter that matches no written format, such as an empty string, falls back to the first
// written format in table order. The final dereference needs the table to hold at least one format
// with a writer.
const ExchangeFormat& ExportFormatOfFilter(const QString& filter) {
    const ExchangeFormat* first = nullptr;
    for (const ExchangeFormat& format : kFormats) {
        if (!format.write) continue;
        if (format.dialogFilterText() == filter) return format;
        if (!first) first = &format;
    }
    return *first;
}

// A whole-input refusal has an empty place, so the reason follows the position prefix directly,
// with no ": " between them.
QString ImportRefusal::message(const QString& source) const {
    return Where(source, at) + (place.isEmpty() ? QString() : place + QStringLiteral(": ")) + reason;
}

// A maxRows below kMaxRiddles means only part of a document's room is left, so the message says
// how many more fit. `where` is put in front with no separator and must carry its own.
void RefuseTooManyRows(const QString& where, std::size_t maxRows) {
    throw HalvixError(
        HalvixError::Kind::BadInput,
        where + (maxRows < kMaxRiddles
                     ? QCoreApplication::translate(
                           "Halvix", "the document can take only %1 more riddles (at most %2 in all)")
                           .arg(maxRows)
                           .arg(kMaxRiddles)
                     : QCoreApplication::translate("Halvix", "a document holds at most %1 riddles")
                           .arg(kMaxRiddles)));
}

// A format taken straight from the table may be write-only. Without this check its null reader
// would be called; with it, the caller gets BadInput instead.
ImportedRiddles ReadRiddles(const QByteArray& bytes, const ExchangeFormat& format, const QString& source,
                            std::size_t maxRows) {
    if (!format.read) throw HalvixError(HalvixError::Kind::BadInput, NoReaderFor(source));
    return format.read(bytes, source, maxRows);
}

// An unknown suffix and a write-only format give the same BadInput. The file is read only once a
// reader is known, so an unknown suffix never costs a read.
ImportedRiddles ReadRiddlesFile(const QString& path, std::size_t maxRows) {
    const ExchangeFormat* format = ExchangeFormatOf(path);
    if (!format || !format->read) throw HalvixError(HalvixError::Kind::BadInput, NoReaderFor(path));
    return format->read(ReadInputFile(path, QCoreApplication::translate("Halvix", "the input")), path,
                        maxRows);
}

// A missing writer is the caller's error, not bad input, so this throws std::invalid_argument
// rather than HalvixError.
void WriteRiddles(const ExchangeFormat& format, const ExportHeader& header, const RiddleList& riddles,
                  const RiddleSink& sink) {
    if (!format.write) throw std::invalid_argument("riddles written in a format that is only read");
    format.write(header, riddles, sink);
}

// Appends every piece the sink receives, in order, into one array.
QByteArray WriteRiddles(const ExchangeFormat& format, const ExportHeader& header, const RiddleList& riddles) {
    QByteArray out;
    WriteRiddles(format, header, riddles, [&](const QByteArray& piece) { out += piece; });
    return out;
}
