// halvix-doc: comma-separated values after RFC 4180.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "halvixdoc_text.h"

namespace halvixdoc {

struct CsvRecord {
    TextPos at;  // where the record begins
    std::vector<LocatedText> fields;
};

// Reads records separated by CR LF, LF or a lone CR. A field in double quotes may hold commas, line
// breaks and doubled quotes; a quote inside an unquoted field, text after a closing quote and a quoted
// field that never ends are refused with their line and column and the row they belong to (rows count
// from 1 after the header, when `firstIsHeader`). Empty lines are skipped.
std::vector<CsvRecord> ReadCsv(const LocatedText& input, bool firstIsHeader);

// One record, each field quoted when it holds a comma, a double quote, a CR or an LF, ended by CR LF.
QString CsvRecordLine(const QStringList& fields);

}  // namespace halvixdoc
