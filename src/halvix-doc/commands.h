// SPDX-License-Identifier: GPL-3.0-or-later
// halvix-doc: reads, checks and creates riddle documents from the command line, for authors who keep
// their riddles in spreadsheets and for whoever needs to see what a document holds.
//
// Each command is one record (its name, synopsis, options and what it runs), parsed by
// QCommandLineParser, so that the help is generated from the same definitions that are parsed.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "authorsettings.h"
#include "halvixerror.h"

namespace halvixdoc {

// Exit statuses.
inline constexpr int kExitOk = 0;
inline constexpr int kExitWrongPassword = 1;
inline constexpr int kExitDocument = 2;  // the document cannot be read or written
inline constexpr int kExitUsage = 64;    // wrong usage, including input the tool refuses

// The one mapping from a failure to the tool's exit status.
int ExitStatusOf(HalvixError::Kind kind);

// Runs halvix-doc: `arguments` as the program got them, its own name first, and `raw` the same as the
// system handed them over, as bytes (where those are what names a file: Linux). Output goes to
// standard output, messages to standard error; returns the exit status.
int Run(const QStringList& arguments, const QList<QByteArray>& raw = {});

// "10100" as five rule flags, or nothing when the text is not five digits 0 or 1.
std::optional<RuleFlags> ParseRuleDigits(const QString& digits);

}  // namespace halvixdoc
