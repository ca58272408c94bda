#include "csv.h"

#include "halvixerror.h"

void CsvReader::skipLineBreak() {
    if (ch() == u'\r' && i_ + 1 < size() && in_.text().at(i_ + 1) == u'\n') ++i_;
    ++i_;
}

void CsvReader::refuse(qsizetype index, const QString& reason) const {
    const int row = firstIsHeader_ ? recordIndex_ : recordIndex_ + 1;
    const QString label = row == 0 ? QStringLiteral("the header: ") : QStringLiteral("row %1: ").arg(row);
    throw HalvixError(HalvixError::Kind::BadInput, in_.where(index) + label + reason);
}

bool CsvReader::next(CsvRecord& record) {
    while (i_ < size() && atLineBreak()) skipLineBreak();  // an empty line holds no record
    if (i_ >= size()) return false;
    record.begin = i_;
    record.fields.clear();
    for (;;) {
        record.fields.push_back(readField());
        if (i_ < size() && ch() == u',') {
            ++i_;
            continue;
        }
        break;
    }
    if (i_ < size()) skipLineBreak();
    ++recordIndex_;
    return true;
}

CsvField CsvReader::readField() {
    const QString& text = in_.text();
    CsvField field;
    field.begin = i_;
    if (i_ < size() && ch() == u'"') {
        field.quoted = true;
        const qsizetype opening = i_++;
        for (;;) {
            if (i_ >= size()) refuse(opening, QStringLiteral("the quoted field that starts here never ends"));
            // Runs without a quote are taken whole.
            qsizetype quote = text.indexOf(u'"', i_);
            if (quote < 0) quote = size();
            field.text.append(QStringView(text).mid(i_, quote - i_));
            i_ = quote;
            if (i_ >= size()) continue;
            if (i_ + 1 < size() && text.at(i_ + 1) == u'"') {
                field.text.append(u'"');  // the first of the pair stands for the quote
                i_ += 2;
                continue;
            }
            ++i_;
            break;
        }
        if (i_ < size() && ch() != u',' && !atLineBreak())
            refuse(i_, QStringLiteral("a closing quote must be followed by a comma or a line break"));
        return field;
    }
    const qsizetype start = i_;
    while (i_ < size() && ch() != u',' && !atLineBreak()) {
        if (ch() == u'"')
            refuse(i_,
                   QStringLiteral("a double quote inside a field needs the whole field in double quotes"));
        ++i_;
    }
    field.text = text.mid(start, i_ - start);
    return field;
}

qsizetype CsvReader::sourceIndex(const CsvField& field, qsizetype index) const {
    if (!field.quoted) return field.begin + index;
    // Inside quotes a doubled quote is one character of the field, standing where its first half does.
    const QString& text = in_.text();
    qsizetype at = field.begin + 1;
    for (qsizetype k = 0; k < index && at < text.size(); ++k) at += text.at(at) == u'"' ? 2 : 1;
    return at;
}

namespace {

QString Quoted(const QString& field) {
    const bool needsQuotes =
        field.contains(u',') || field.contains(u'"') || field.contains(u'\r') || field.contains(u'\n');
    if (!needsQuotes) return field;
    QString out = field;
    out.replace(u'"', QStringLiteral("\"\""));
    return u'"' + out + u'"';
}

}  // namespace

QString CsvRecordLine(const QStringList& fields) {
    QString line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0) line.append(u',');
        line.append(Quoted(fields.at(i)));
    }
    line.append(QStringLiteral("\r\n"));
    return line;
}
