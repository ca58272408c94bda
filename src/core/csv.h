// SPDX-License-Identifier: GPL-3.0-or-later
// Comma-separated values after RFC 4180, read record by record straight from the UTF-8 bytes, so that a
// large file is never held a second time as text, and a field too long for any use is refused as soon
// as it is seen.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "sourcetext.h"

struct CsvField {
    QString text;         // doubled quotes resolved; empty when `ascii` (see CsvReader::keepAsciiAsBytes)
    qsizetype begin = 0;  // byte offset in the input where the field begins (its opening quote, if quoted)
    bool quoted = false;
    // The field's text is ASCII and left as these bytes of the input, not decoded.
    bool ascii = false;
    QByteArrayView bytes;

    // The text, decoded from the bytes if it was left as them.
    QString decoded() const { return ascii ? QString::fromLatin1(bytes) : text; }
};

struct CsvRecord {
    qsizetype begin = 0;           // byte offset in the input where the record begins
    std::vector<CsvField> fields;  // the first of its fields, as many as the reader keeps
    std::size_t fieldCount = 0;    // all of its fields
};

class CsvReader {
public:
    // `input` is valid UTF-8 (see CheckUtf8); `name` names it in messages. Records are separated by
    // CR LF, LF or a lone CR; empty lines hold no record. With `firstIsHeader`, rows count from 1 after
    // the first record, in messages. A field of more than `maxFieldBytes` bytes is refused. Of a record,
    // only the first `keptFields` fields are kept; the rest are read and counted, so that a row of
    // millions of fields costs no more memory than one of three.
    CsvReader(const QByteArray& input, const QString& name, bool firstIsHeader, qsizetype maxFieldBytes,
              std::size_t keptFields = SIZE_MAX);

    // The next record into `record`; false at the end. A field in double quotes may hold commas, line
    // breaks and doubled quotes; a quote inside an unquoted field, text after a closing quote, a quoted
    // field that never ends and a field too long are refused (HalvixError BadInput) with their line and
    // column and the row they belong to.
    bool next(CsvRecord& record);

    // From the next record on, a field whose text is ASCII and stands in the input as it is (unquoted,
    // or quoted without a doubled quote) is handed out as its bytes (CsvField::ascii), not decoded.
    void keepAsciiAsBytes() { asciiAsBytes_ = true; }

    // The byte offset in the input of character `index` (UTF-16 units) of `field`.
    qsizetype sourceOffset(const CsvField& field, qsizetype index) const;
    // "name:line:column: " of a byte offset.
    QString where(qsizetype offset) const { return Where(name_, PositionOfByte(in_, offset)); }

private:
    qsizetype size() const { return in_.size(); }
    char ch() const { return in_.at(i_); }
    bool atLineBreak() const { return ch() == '\n' || ch() == '\r'; }
    void skipLineBreak();
    // The field here; with `keep` false it is only read past, its text not taken.
    CsvField readField(bool keep);
    // The field's text from the input's bytes [from, from + length), which hold no doubled quote.
    void takeText(CsvField& field, qsizetype from, qsizetype length) const;
    void checkLength(qsizetype fieldBegin, qsizetype length) const;
    [[noreturn]] void refuse(qsizetype offset, const QString& reason) const;

    const QByteArray& in_;
    const QString name_;
    const bool firstIsHeader_;
    const qsizetype maxFieldBytes_;
    const std::size_t keptFields_;
    qsizetype i_ = 0;
    int recordIndex_ = 0;
    bool asciiAsBytes_ = false;
};

// One record, each field quoted when it holds a comma, a double quote, a CR or an LF, ended by CR LF.
QString CsvRecordLine(const QStringList& fields);
