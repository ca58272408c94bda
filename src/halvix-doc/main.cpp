// SPDX-License-Identifier: GPL-3.0-or-later
// halvix-doc's entry point; the commands are in commands.cpp.
#include <QCoreApplication>

#include "commands.h"
#include "translations.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
    // What the tool prints is data (CSV with its own CR LF, JSON, texts with line breaks): the same
    // bytes as on every other system, with no \n turned into \r\n on the way out. A password on
    // standard input is taken as its bytes too.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    // The parser words its help with the application's name. On Windows, arguments() comes from the
    // wide command line, so names and texts outside the ANSI code page arrive whole.
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("halvix-doc"));
    InstallTranslations();
    return halvixdoc::Run(QCoreApplication::arguments());
}
