// Comma-separated values after RFC 4180, read record by record so that a large file is never held
// twice over.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "sourcetext.h"

struct CsvField {
    QString text;         // doubled quotes resolved
    qsizetype begin = 0;  // index in the input where the field begins (its opening quote, if quoted)
    bool quoted = false;
};

struct CsvRecord {
    qsizetype begin = 0;  // index in the input where the record begins
    std::vector<CsvField> fields;
};

class CsvReader {
public:
    // Records are separated by CR LF, LF or a lone CR; empty lines hold no record. With
    // `firstIsHeader`, rows count from 1 after the first record, in messages.
    CsvReader(const SourceText& input, bool firstIsHeader) : in_(input), firstIsHeader_(firstIsHeader) {}

    // The next record into `record`; false at the end. A field in double quotes may hold commas, line
    // breaks and doubled quotes; a quote inside an unquoted field, text after a closing quote and a
    // quoted field that never ends are refused (HalvixError BadInput) with their line and column and
    // the row they belong to.
    bool next(CsvRecord& record);

    // Where character `index` of `field` stood in the input.
    qsizetype sourceIndex(const CsvField& field, qsizetype index) const;

private:
    qsizetype size() const { return in_.text().size(); }
    QChar ch() const { return in_.text().at(i_); }
    bool atLineBreak() const { return ch() == u'\n' || ch() == u'\r'; }
    void skipLineBreak();
    CsvField readField();
    [[noreturn]] void refuse(qsizetype index, const QString& reason) const;

    const SourceText& in_;
    const bool firstIsHeader_;
    qsizetype i_ = 0;
    int recordIndex_ = 0;
};

// One record, each field quoted when it holds a comma, a double quote, a CR or an LF, ended by CR LF.
QString CsvRecordLine(const QStringList& fields);
