// SPDX-License-Identifier: GPL-3.0-or-later
#include "password.h"

#include <QCoreApplication>
#include <cerrno>
#include <cstring>
#include <vector>

#include "halvixerror.h"
#include "inputfile.h"

#ifdef HALVIX_HAVE_READPASSPHRASE
#include <bsd/readpassphrase.h>
#include <unistd.h>
#endif

namespace halvixdoc {

namespace {

// A password line longer than this is surely the wrong file.
constexpr std::size_t kMaxPasswordLine = 64 * 1024;

[[noreturn]] void refuse(const QString& message) { throw HalvixError(HalvixError::Kind::BadInput, message); }

// Worded when it is needed: a text made before main() would miss the translation installed there.
QString NoTerminal(const QString& document) {
    return QCoreApplication::translate(
               "halvix-doc", "no terminal to ask on for the password for %1; give it with --password-file")
        .arg(document);
}

#ifdef HALVIX_HAVE_READPASSPHRASE
// One line read without echo. readpassphrase cuts a longer line silently, so the buffer holds one byte
// more than a password may have: a line that fills it was too long.
QByteArray ReadWithoutEcho(const QByteArray& prompt, int flags, const QString& document) {
    std::vector<char> buffer(kMaxPasswordLine + 2);
    if (!readpassphrase(prompt.constData(), buffer.data(), buffer.size(), flags)) {
        if (errno == ENOTTY || errno == ENXIO || errno == EIO) refuse(NoTerminal(document));
        refuse(
            QCoreApplication::translate("halvix-doc", "cannot read the password for %1 from the terminal: %2")
                .arg(document, SystemReason(errno)));
    }
    const std::size_t length = std::strlen(buffer.data());
    QByteArray line(buffer.data(), static_cast<qsizetype>(length));
    std::fill(buffer.begin(), buffer.end(), '\0');
    if (length > kMaxPasswordLine)
        refuse(QCoreApplication::translate("halvix-doc", "the password for %1 is longer than %2 bytes")
                   .arg(document, QString::number(kMaxPasswordLine)));
    return line;  // readpassphrase ends the line at CR or LF and keeps neither
}
#endif

}  // namespace

QByteArray ReadFirstLine(std::FILE* stream, std::size_t maxBytes, const QString& document) {
    // A byte at a time, so that nothing past the line's end is asked for.
    const auto read = [stream, &document](char* out, std::size_t max) {
        std::size_t got = 0;
        while (got < max) {
            const int c = std::getc(stream);
            if (c == EOF) {
                if (std::ferror(stream))
                    refuse(QCoreApplication::translate(
                               "halvix-doc", "cannot read the password for %1 from standard input: %2")
                               .arg(document, SystemReason(errno)));
                break;
            }
            out[got++] = static_cast<char>(c);
            if (c == '\n') break;
        }
        return got;
    };
    return TakeFirstLine(read, maxBytes,
                         QCoreApplication::translate(
                             "halvix-doc", "the password for %1 on standard input is longer than %2 bytes")
                             .arg(document, QString::number(maxBytes)));
}

SourceText ReadPasswordFile(const QString& path, const QString& document) {
    if (path == QStringLiteral("-")) {
        const QString source = QCoreApplication::translate("halvix-doc", "the password");
#ifdef HALVIX_HAVE_READPASSPHRASE
        if (isatty(STDIN_FILENO))
            return SourceText::fromUtf8(
                ReadWithoutEcho(QCoreApplication::translate("halvix-doc", "Password: ").toUtf8(), RPP_STDIN,
                                document),
                source);
#endif
        return SourceText::fromUtf8(ReadFirstLine(stdin, kMaxPasswordLine, document), source);
    }
    // Only the first line, and only from a regular file: a named pipe or a device would never end.
    return SourceText::fromUtf8(
        ReadFirstLineOfFile(path, QCoreApplication::translate("halvix-doc", "the password file"),
                            kMaxPasswordLine),
        path);
}

SourceText AskPassword(const QString& prompt, bool confirm, const QString& document) {
#ifdef HALVIX_HAVE_READPASSPHRASE
    const QByteArray first = ReadWithoutEcho(prompt.toUtf8(), RPP_REQUIRE_TTY, document);
    if (confirm &&
        ReadWithoutEcho(QCoreApplication::translate("halvix-doc", "Type the password again: ").toUtf8(),
                        RPP_REQUIRE_TTY, document) != first)
        refuse(QCoreApplication::translate("halvix-doc", "the two passwords typed differ"));
    return SourceText::fromUtf8(first, QCoreApplication::translate("halvix-doc", "the password"));
#else
    Q_UNUSED(prompt);
    Q_UNUSED(confirm);
    refuse(NoTerminal(document));
#endif
}

std::string PasswordBytes(const SourceText& password) {
    return ToCodePage(password, QCoreApplication::translate("halvix-doc", "the password"), /*secret=*/true);
}

}  // namespace halvixdoc
