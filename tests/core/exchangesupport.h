// SPDX-License-Identifier: GPL-3.0-or-later
// What the tests of text input and of riddles in bulk share: the formats by name, and the refusals and
// entries they compare.
#pragma once

#include <QString>
#include <QTest>
#include <variant>

#include "halvixerror.h"
#include "riddledocument.h"
#include "riddleexchange.h"
#include "sourcetext.h"

// The format of the table that halvix-doc calls `name`; a test that names no such format stops.
inline const ExchangeFormat& Format(const QString& name) {
    const ExchangeFormat* format = ExchangeFormatNamed(name);
    if (!format) qFatal("no format %s", qPrintable(name));
    return *format;
}
inline const ExchangeFormat& Csv() { return Format(QStringLiteral("csv")); }
inline const ExchangeFormat& Json() { return Format(QStringLiteral("json")); }

inline SourceText Decoded(const QByteArray& utf8) { return SourceText::fromUtf8(utf8, QStringLiteral("in")); }

// The message of the BadInput failure that `f` throws, or a text that fails every comparison.
template <typename F>
QString RefusalOf(F&& f) {
    try {
        f();
    } catch (const HalvixError& e) {
        if (e.kind() != HalvixError::Kind::BadInput)
            return QStringLiteral("<another kind: %1>").arg(e.message());
        return e.message();
    }
    return QStringLiteral("<no refusal>");
}

inline ImportedRiddles Read(const QByteArray& input, const ExchangeFormat& format) {
    return ReadRiddles(input, format, QStringLiteral("in"));
}

// The first refusal of an import, as halvix-doc reports it.
inline QString FirstRefusal(const QByteArray& input, const ExchangeFormat& format) {
    QString message;
    const QString thrown = RefusalOf([&] {
        const ImportedRiddles read = Read(input, format);
        if (!read.refusals.empty()) message = read.refusals.front().message(QStringLiteral("in"));
    });
    return message.isEmpty() ? thrown : message;
}

// What the window's Add makes of a riddle and a clue.
inline RiddleEntry Typed(const QString& riddle, const QString& clue) {
    return std::get<RiddleEntry>(MakeRiddleEntry(riddle, clue));
}
