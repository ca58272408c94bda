/*
 * Splits comma-separated text into records whose fields keep the source position of each
 * character, and writes one record back as a line. CsvReader makes one pass over the input with a
 * single index: read() skips empty lines and gathers comma-separated fields up to a line break,
 * and readField reads one field, quoted or bare. A malformed field throws ToolError naming its
 * line, column and row. quoted and CsvRecordLine go the other way and quote only the fields that
 * need it.
 */
#include "halvixdoc_csv.h"

namespace halvixdoc {

namespace {

class CsvReader {
public:
    CsvReader(const LocatedText& input, bool firstIsHeader) : in_(input), firstIsHeader_(firstIsHeader) {}

    std::vector<CsvRecord> read() {
        std::vector<CsvRecord> records;
        while (i_ < size()) {
            if (atLineBreak()) {  // an empty line holds no record
                skipLineBreak();
                continue;
            }
            CsvRecord record;
            record.at = in_.at(i_);
            // A record always has at least one field, so "a," at the end of the input gives the
            // fields "a" and "".
            for (;;) {
                record.fields.push_back(readField());
                if (i_ < size() && ch() == u',') {
                    ++i_;
                    continue;
                }
                break;
            }
            // At the end of the input there is no break to skip, and ch() would read past the
            // text.
            if (i_ < size()) skipLineBreak();
            records.push_back(std::move(record));
            // Counts records, not lines. Skipped empty lines do not advance it, and refuse uses it
            // only to label rows.
            ++recordIndex_;
        }
        return records;
    }

private:
    qsizetype size() const { return in_.text.size(); }
    QChar ch() const { return in_.text.at(i_); }
    bool atLineBreak() const { return ch() == u'\n' || ch() == u'\r'; }
    void skipLineBreak() {
        // CR LF is consumed as one break; a lone CR or a lone LF is consumed as one character.
        if (ch() == u'\r' && i_ + 1 < size() && in_.text.at(i_ + 1) == u'\n') ++i_;
        ++i_;
    }
    // Appends the character together with its position, so field.where stays index-for-index
    // parallel to field.text.
    void take(LocatedText& field) {
        field.text.append(ch());
        field.where.push_back(in_.at(i_));
        ++i_;
    }
    [[noreturn]] void refuse(qsizetype index, const QString& reason) const {
        // With a header, record 0 is the header and record k is row k; without one, record 0 is
        // row 1.
        const int row = firstIsHeader_ ? recordIndex_ : recordIndex_ + 1;
        const QString label = row == 0 ? QStringLiteral("the header: ") : QStringLiteral("row %1: ").arg(row);
        throw ToolError(kExitUsage, Where(in_, index) + label + reason);
    }

    LocatedText readField() {
        LocatedText field;
        field.source = in_.source;
        field.start = in_.at(i_);
        if (i_ < size() && ch() == u'"') {
            // The opening index is kept so that an unterminated field is reported where it starts.
            const qsizetype opening = i_++;
            for (;;) {
                if (i_ >= size())
                    refuse(opening, QStringLiteral("the quoted field that starts here never ends"));
                if (ch() == u'"') {
                    // A doubled quote inside quotes stands for one quote: "a""b" yields a"b.
                    if (i_ + 1 < size() && in_.text.at(i_ + 1) == u'"') {
                        take(field);  // the first of the pair stands for the quote
                        ++i_;
                        continue;
                    }
                    ++i_;
                    break;
                }
                take(field);
            }
            // After the closing quote only a comma, a line break or the end may follow, so "a"b is
            // refused at b.
            if (i_ < size() && ch() != u',' && !atLineBreak())
                refuse(i_, QStringLiteral("a closing quote must be followed by a comma or a line break"));
            return field;
        }
        // A bare field keeps its spaces, ending only at a comma, a line break or the end.
        while (i_ < size() && ch() != u',' && !atLineBreak()) {
            if (ch() == u'"')
                refuse(i_, QStringLiteral(
                               "a double quote inside a field needs the whole field in double quotes"));
            take(field);
        }
        return field;
    }

    const LocatedText& in_;
    const bool firstIsHeader_;
    qsizetype i_ = 0;
    int recordIndex_ = 0;
};

// For example, a"b is written as "a""b", while plain text passes unchanged.
QString quoted(const QString& field) {
    const bool needsQuotes =
        field.contains(u',') || field.contains(u'"') || field.contains(u'\r') || field.contains(u'\n');
    if (!needsQuotes) return field;
    QString out = field;
    out.replace(u'"', QStringLiteral("\"\""));
    return u'"' + out + u'"';
}

}  // namespace

std::vector<CsvRecord> ReadCsv(const LocatedText& input, bool firstIsHeader) {
    return CsvReader(input, firstIsHeader).read();
}

QString CsvRecordLine(const QStringList& fields) {
    QString line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0) line.append(u',');
        line.append(quoted(fields.at(i)));
    }
    // Every line ends in CR LF, the last one included.
    line.append(QStringLiteral("\r\n"));
    return line;
}

}  // namespace halvixdoc
