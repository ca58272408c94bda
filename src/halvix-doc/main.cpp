// SPDX-License-Identifier: GPL-3.0-or-later
// halvix-doc's entry point; the commands are in commands.cpp.
#include <QCoreApplication>

#include "commands.h"
#include "translations.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#else
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#endif

#ifndef _WIN32
namespace {

// A standard stream the tool was started without stays without: otherwise the next file opened takes
// its number (Qt opens one of its own at start), and a password read from standard input or a line
// written to standard output would meet that file instead. /dev/null, opened the other way round,
// holds the number, so that reading or writing the stream still fails as it does when it is closed.
void HoldClosedStandardStreams() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        const int held = ::open("/dev/null", (fd == STDIN_FILENO ? O_WRONLY : O_RDONLY) | O_CLOEXEC);
        if (held >= 0 && held != fd) {
            ::dup2(held, fd);
            ::close(held);
        }
    }
}

}  // namespace
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
    // What the tool prints is data (CSV with its own CR LF, JSON, texts with line breaks): the same
    // bytes as on every other system, with no \n turned into \r\n on the way out. A password on
    // standard input is taken as its bytes too.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#else
    HoldClosedStandardStreams();
#endif
    // The parser words its help with the application's name. On Windows, arguments() comes from the
    // wide command line, so names and texts outside the ANSI code page arrive whole.
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("halvix-doc"));
    InstallTranslations();
    QList<QByteArray> raw;
#ifndef _WIN32
    for (int i = 0; i < argc; ++i) raw.append(QByteArray(argv[i]));
#endif
    return halvixdoc::Run(QCoreApplication::arguments(), raw);
}
