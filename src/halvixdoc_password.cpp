/*
 * Reads a password from a file, from standard input or from the terminal with echo off, and turns
 * it into the document's code page. ReadPasswordFile takes "-" as standard input: on a terminal it
 * prompts without echo, and otherwise it reads the first line. AskPassword opens the controlling
 * terminal and can ask twice. Both terminal paths go through readWithoutEcho, which keeps the
 * saved terminal settings in file-scope globals so that a signal handler can put them back. Each
 * refusal here throws ToolError with kExitUsage.
 */
#include "halvixdoc_password.h"

#include <QFile>
#include <cerrno>
#include <csignal>
#include <cstring>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>
#endif

namespace halvixdoc {

namespace {

// A password line longer than this is surely the wrong file.
constexpr std::size_t kMaxPasswordLine = 64 * 1024;

// Every refusal in this file ends the tool with kExitUsage, the status for input the tool refuses.
[[noreturn]] void refuse(const QString& message) { throw ToolError(kExitUsage, message); }

#ifndef _WIN32
// The terminal's settings while echo is off, so that a signal handler can put them back: an
// interrupted prompt must not leave the author's shell without echo.
int g_ttyFd = -1;
// Only meaningful while g_ttyFd is not negative; readWithoutEcho fills both before installing the
// handlers and sets g_ttyFd back to -1 after removing them.
termios g_savedTermios;

// Puts the quiet prompt's settings back, then restores the default action and raises the signal
// again, so the process still ends as that signal would have ended it.
extern "C" void restoreTerminalAndRaise(int sig) {
    if (g_ttyFd >= 0) tcsetattr(g_ttyFd, TCSAFLUSH, &g_savedTermios);
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

// Each of these signals gets restoreTerminalAndRaise for the time of one prompt only.
constexpr int kRestoringSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// Loops because write may take fewer bytes than offered; an interrupted write is retried, and any
// other failure just stops showing the prompt.
void writeAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.constData() + done, static_cast<std::size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // a prompt that cannot be shown does not stop the reading
        done += n;
    }
}

// Reads one line from `inFd` with echo off, after writing `prompt` to `outFd`.
QByteArray readWithoutEcho(int inFd, int outFd, const QByteArray& prompt) {
    termios saved;
    if (tcgetattr(inFd, &saved) != 0) refuse(QStringLiteral("cannot switch off the terminal's echo"));

    // One slot per signal, so each previous handler can be put back afterwards.
    struct sigaction previous[std::size(kRestoringSignals)];
    struct sigaction handler {};
    handler.sa_handler = restoreTerminalAndRaise;
    sigemptyset(&handler.sa_mask);
    // The globals are filled before any handler is installed, so a signal that arrives right after
    // installation already finds settings to restore.
    g_savedTermios = saved;
    g_ttyFd = inFd;
    for (std::size_t k = 0; k < std::size(kRestoringSignals); ++k)
        sigaction(kRestoringSignals[k], &handler, &previous[k]);

    termios quiet = saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    quiet.c_lflag |= ECHONL;  // the Enter key still moves to the next line
    // TCSAFLUSH also drops input typed before the prompt, so keys pressed early are not taken as
    // part of the password.
    const bool switched = tcsetattr(inFd, TCSAFLUSH, &quiet) == 0;

    QByteArray line;
    bool tooLong = false;
    if (switched) {
        writeAll(outFd, prompt);
        for (;;) {
            char c;
            const ssize_t n = read(inFd, &c, 1);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0 || c == '\n') break;
            // Bytes past the limit are still read but dropped, so the whole line leaves the
            // terminal before the refusal. With a 70000-byte line, 65536 bytes are kept and
            // tooLong is set.
            if (static_cast<std::size_t>(line.size()) >= kMaxPasswordLine)
                tooLong = true;
            else
                line.append(c);
        }
        tcsetattr(inFd, TCSAFLUSH, &saved);
    }

    // The handlers are restored and g_ttyFd is cleared before any refusal is thrown below. The
    // refusals wait until this point so that both the terminal and the signals are back as they
    // were.
    for (std::size_t k = 0; k < std::size(kRestoringSignals); ++k)
        sigaction(kRestoringSignals[k], &previous[k], nullptr);
    g_ttyFd = -1;

    if (!switched) refuse(QStringLiteral("cannot switch off the terminal's echo"));
    if (tooLong) refuse(QStringLiteral("the password is longer than %1 bytes").arg(kMaxPasswordLine));
    // A line sent as "secret\r\n" arrives here with a trailing CR, which is removed.
    if (line.endsWith('\r')) line.chop(1);
    return line;
}
#endif

}  // namespace

// Stops at the first LF or at end of stream, so an empty stream gives an empty line. Exactly
// maxBytes bytes are accepted; one more refuses at once. With maxBytes 3, "abc" passes and "abcd"
// is refused when the "d" is read. After the loop, ferror tells a read error apart from a plain
// end of file.
QByteArray ReadFirstLine(std::FILE* stream, std::size_t maxBytes) {
    QByteArray line;
    for (;;) {
        const int c = std::getc(stream);
        if (c == EOF || c == '\n') break;
        if (static_cast<std::size_t>(line.size()) >= maxBytes)
            refuse(QStringLiteral("the password is longer than %1 bytes").arg(maxBytes));
        line.append(static_cast<char>(c));
    }
    if (std::ferror(stream))
        refuse(
            QStringLiteral("cannot read the password: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
    if (line.endsWith('\r')) line.chop(1);
    return line;
}

LocatedText ReadPasswordFile(const QString& path) {
    if (path == QStringLiteral("-")) {
#ifndef _WIN32
        // When input is a terminal, the prompt goes to standard error, so standard output is left
        // untouched.
        if (isatty(STDIN_FILENO))
            return DecodeUtf8(readWithoutEcho(STDIN_FILENO, STDERR_FILENO, "Password: "),
                              QStringLiteral("the password"));
#endif
        return DecodeUtf8(ReadFirstLine(stdin, kMaxPasswordLine), QStringLiteral("the password"));
    }
    // Opened in binary mode so no newline translation happens before CR stripping.
    std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "rb");
    if (!file)
        refuse(QStringLiteral("cannot read the password file %1: %2")
                   .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    QByteArray line;
    // If ReadFirstLine refuses, the file is closed before the refusal goes on.
    try {
        line = ReadFirstLine(file, kMaxPasswordLine);
    } catch (...) {
        std::fclose(file);
        throw;
    }
    std::fclose(file);
    return DecodeUtf8(line, path);
}

// On Windows this always refuses. Elsewhere it uses /dev/tty, not standard input, so asking still
// works when standard input is redirected. With confirm set, the two raw byte lines must match
// before anything is decoded.
LocatedText AskPassword(const QString& prompt, bool confirm) {
#ifdef _WIN32
    Q_UNUSED(prompt);
    Q_UNUSED(confirm);
    refuse(QStringLiteral("no terminal to ask for the password on; give it with --password-file"));
#else
    const int tty = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (tty < 0)
        refuse(QStringLiteral("no terminal to ask for the password on; give it with --password-file"));
    QByteArray first, second;
    try {
        first = readWithoutEcho(tty, tty, prompt.toUtf8());
        if (confirm) second = readWithoutEcho(tty, tty, QByteArrayLiteral("Type the password again: "));
    } catch (...) {
        close(tty);
        throw;
    }
    close(tty);
    if (confirm && first != second) refuse(QStringLiteral("the two passwords typed differ"));
    return DecodeUtf8(first, QStringLiteral("the password"));
#endif
}

// Secret mode names a character the code page cannot hold only as "a character".
std::string PasswordBytes(const LocatedText& password) {
    return ToCodePage(password, QStringLiteral("the password"), /*secret=*/true);
}

}  // namespace halvixdoc
