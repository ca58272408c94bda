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

// The first line of `path` without its line break ("-": standard input), decoded as UTF-8. Read from
// a terminal, the line is not echoed. A file must be a regular one; every refusal names the file.
SourceText ReadPasswordFile(const QString& path);

// The first line of standard input, with the line break (LF or CR LF) cut off. Not more than `maxBytes`
// are taken; a longer line is refused.
QByteArray ReadFirstLine(std::FILE* stream, std::size_t maxBytes);

// Asks on the controlling terminal with echo switched off (readpassphrase, which also puts the
// terminal back when a signal ends the program mid-prompt). With `confirm`, asks a second time and
// refuses two different answers. Without a terminal, refuses and points to --password-file.
SourceText AskPassword(const QString& prompt, bool confirm);

// The password in the document's code page; its characters are never named in a refusal.
std::string PasswordBytes(const SourceText& password);

}  // namespace halvixdoc
