// SPDX-License-Identifier: GPL-3.0-or-later
#include "csv.h"

#include <QCoreApplication>

#include "halvixerror.h"

CsvReader::CsvReader(const QByteArray& input, const QString& name, bool firstIsHeader,
                     qsizetype maxFieldBytes, std::size_t keptFields)
    : in_(input),
      name_(name),
      firstIsHeader_(firstIsHeader),
      maxFieldBytes_(maxFieldBytes),
      keptFields_(keptFields) {
    // A UTF-8 byte order mark is skipped, so the header's first field does not start with it.
    // Offsets still count from the start of the whole input.
    if (in_.startsWith("\xEF\xBB\xBF")) i_ = 3;
}

void CsvReader::skipLineBreak() {
    // CR LF is passed as one break, and a lone CR or LF as one byte.
    if (ch() == '\r' && i_ + 1 < size() && in_.at(i_ + 1) == '\n') ++i_;
    ++i_;
}

void CsvReader::refuse(qsizetype offset, const QString& reason) const {
    // `recordIndex_` grows only when a record is finished, so during reading it is the index of
    // the current record. With a header, index 0 is "the header" and data rows count from 1;
    // without a header, the first record is row 1.
    const int row = firstIsHeader_ ? recordIndex_ : recordIndex_ + 1;
    const QString label = row == 0 ? QCoreApplication::translate("Halvix", "the header: ")
                                   : QCoreApplication::translate("Halvix", "row %1: ").arg(row);
    throw HalvixError(HalvixError::Kind::BadInput, where(offset) + label + reason);
}

void CsvReader::checkLength(qsizetype fieldBegin, qsizetype length) const {
    if (length > maxFieldBytes_)
        refuse(fieldBegin, QCoreApplication::translate(
                               "Halvix",
                               "the field that starts here is longer than %1 bytes, far more than a "
                               "document can store in a text")
                               .arg(maxFieldBytes_));
}

bool CsvReader::next(CsvRecord& record) {
    while (i_ < size() && atLineBreak()) skipLineBreak();  // an empty line holds no record
    if (i_ >= size()) return false;
    record.begin = i_;
    record.fields.clear();
    record.fieldCount = 0;
    for (;;) {
        // Fields past `keptFields_` are read without keeping their text. For example, with 3 kept,
        // a row of five fields has three in `fields` and a `fieldCount` of 5.
        const bool keep = record.fieldCount < keptFields_;
        CsvField field = readField(keep);
        if (keep) record.fields.push_back(std::move(field));
        ++record.fieldCount;
        // A comma always starts one more field, so "a," ends in an empty second field.
        if (i_ < size() && ch() == ',') {
            ++i_;
            continue;
        }
        break;
    }
    if (i_ < size()) skipLineBreak();
    ++recordIndex_;
    return true;
}

CsvField CsvReader::readField(bool keep) {
    CsvField field;
    field.begin = i_;
    if (i_ < size() && ch() == '"') {
        field.quoted = true;
        const qsizetype opening = i_++;
        // Without a doubled quote the field's text is the bytes between its quotes, decoded at once.
        const qsizetype closing = in_.indexOf('"', i_);
        // This is the fast path: a closing quote that is not doubled. The length counts from the
        // opening quote. When no quote follows at all, the slow loop below refuses the field.
        if (closing >= 0 && (closing + 1 >= size() || in_.at(closing + 1) != '"')) {
            checkLength(opening, closing - opening);
            if (keep) takeText(field, i_, closing - i_);
            i_ = closing + 1;
            if (i_ < size() && ch() != ',' && !atLineBreak())
                refuse(i_, QCoreApplication::translate(
                               "Halvix", "a closing quote must be followed by a comma or a line break"));
            return field;
        }
        // This is the slow path for a field with doubled quotes; the bytes are gathered and
        // decoded once, at the end.
        QByteArray bytes;
        for (;;) {
            if (i_ >= size())
                refuse(opening,
                       QCoreApplication::translate("Halvix", "the quoted field that starts here never ends"));
            // Runs without a quote are taken whole.
            qsizetype quote = in_.indexOf('"', i_);
            // With no quote left, the rest of the input is taken, and the next turn of the loop
            // refuses the unended field.
            if (quote < 0) quote = size();
            checkLength(opening, quote - opening);
            if (keep) bytes.append(in_.constData() + i_, quote - i_);
            i_ = quote;
            if (i_ >= size()) continue;
            if (i_ + 1 < size() && in_.at(i_ + 1) == '"') {
                if (keep) bytes.append('"');  // the first of the pair stands for the quote
                i_ += 2;
                continue;
            }
            // A single quote closes the field.
            ++i_;
            break;
        }
        if (i_ < size() && ch() != ',' && !atLineBreak())
            refuse(i_, QCoreApplication::translate(
                           "Halvix", "a closing quote must be followed by a comma or a line break"));
        if (keep) field.text = QString::fromUtf8(bytes);
        return field;
    }
    const qsizetype start = i_;
    while (i_ < size() && ch() != ',' && !atLineBreak()) {
        if (ch() == '"')
            refuse(i_, QCoreApplication::translate(
                           "Halvix", "a double quote inside a field needs the whole field in double quotes"));
        ++i_;
        // The length is checked every 65,536 bytes, so a huge unquoted field is refused before its
        // end is reached. The check after the loop covers the rest.
        if (((i_ - start) & 0xFFFF) == 0) checkLength(start, i_ - start);
    }
    checkLength(start, i_ - start);
    if (keep) takeText(field, start, i_ - start);
    return field;
}

void CsvReader::takeText(CsvField& field, qsizetype from, qsizetype length) const {
    const char* const p = in_.constData() + from;
    // The view points into `in_`, which the reader only refers to; the input must outlive both the
    // reader and the fields it hands out.
    if (asciiAsBytes_ && AsciiPrefixLength(p, length) == length) {
        field.ascii = true;
        field.bytes = QByteArrayView(p, length);
        return;
    }
    field.text = QString::fromUtf8(p, length);
}

// The walk counts UTF-16 units by UTF-8 lead bytes, and a four-byte character counts as two units.
// For example, in the unquoted field "aé€😀b", index 5 lands at begin + 1 + 2 + 3 + 4 = begin + 10,
// the "b".
qsizetype CsvReader::sourceOffset(const CsvField& field, qsizetype index) const {
    qsizetype at = field.begin + (field.quoted ? 1 : 0);
    for (qsizetype unit = 0; unit < index && at < size();) {
        const auto lead = static_cast<unsigned char>(in_.at(at));
        if (field.quoted && lead == '"') {  // a doubled quote is one character, standing at its first half
            at += 2;
            ++unit;
            continue;
        }
        // The input is valid UTF-8 and the walk starts on a character, so `lead` is never a
        // continuation byte.
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        at += length;
        unit += length == 4 ? 2 : 1;
    }
    return at;
}

namespace {

QString Quoted(const QString& field) {
    const bool needsQuotes =
        field.contains(u',') || field.contains(u'"') || field.contains(u'\r') || field.contains(u'\n');
    if (!needsQuotes) return field;
    QString out = field;
    // Each quote is doubled: a"b is written as "a""b".
    out.replace(u'"', QStringLiteral("\"\""));
    return u'"' + out + u'"';
}

}  // namespace

// The fields are joined by commas. For example, ["a,b", "c"] gives "a,b" in quotes, then ",c",
// then CR LF.
QString CsvRecordLine(const QStringList& fields) {
    QString line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0) line.append(u',');
        line.append(Quoted(fields.at(i)));
    }
    line.append(QStringLiteral("\r\n"));
    return line;
}
