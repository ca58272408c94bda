// SPDX-License-Identifier: GPL-3.0-or-later
// halvix-doc: where the document password comes from. Never from the command line, where other users
// of the machine could read it in the process list and the shell would keep it in its history.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <string>

#include "sourcetext.h"

namespace halvixdoc {

// In each of these, `document` is the name of the document the password is for, as messages give it
// (without its folder, control characters shown by their codes): every refusal names it.

// The first line of `path` without its line break ("-": standard input), decoded as UTF-8. Read from
// a terminal, the line is not echoed. A file must be a regular one; every refusal names the file.
SourceText ReadPasswordFile(const QString& path, const QString& document);

// The first line of standard input, with the line break (LF or CR LF) cut off. Not more than `maxBytes`
// are taken; a longer line is refused.
QByteArray ReadFirstLine(std::FILE* stream, std::size_t maxBytes, const QString& document);

// Asks on the controlling terminal with echo switched off (readpassphrase, which also puts the
// terminal back when a signal ends the program mid-prompt). With `confirm`, asks a second time and
// refuses two different answers. Without a terminal, refuses and points to --password-file.
SourceText AskPassword(const QString& prompt, bool confirm, const QString& document);

// The password in the document's code page; its characters are never named in a refusal.
std::string PasswordBytes(const SourceText& password);

}  // namespace halvixdoc
