// SPDX-License-Identifier: GPL-3.0-or-later
#include "inputfile.h"

#include <QCoreApplication>
#include <algorithm>
#include <string_view>
#include <vector>

#include "halvixerror.h"
#include "platformfile.h"

namespace {

// Every failure to read an input ends here as BadInput, "cannot read <what> <path>: <reason>",
// with the path passed through PrintableName.
[[noreturn]] void Refuse(const QString& what, const QString& path, const QString& reason) {
    throw HalvixError(HalvixError::Kind::BadInput,
                      QCoreApplication::translate("Halvix", "cannot read %1 %2: %3")
                          .arg(what, PrintableName(path), reason));
}

// An open input file: regular (or, where `pipes` allows it, a pipe), with its size.
class InputFile {
public:
    InputFile(const QString& path, const QString& what, bool pipes = false) : path_(path), what_(what) {
        FileFailure failure;
        if (!file_.openToRead(path, Sharing::Everyone, &failure)) Refuse(what, path, failure.reason);
        FileStatus status;
        // The type and size come from the handle already opened, not from a separate look at the
        // path.
        if (!file_.inspect(&status, &failure)) Refuse(what, path, failure.reason);
        // A pipe counts only when the caller allows pipes; otherwise it meets the refusal below
        // like any other file that is not regular.
        pipe_ = pipes && status.pipe;
        if (!status.regular && !pipe_)
            Refuse(what, path,
                   pipes ? QCoreApplication::translate(
                               "Halvix",
                               "it is neither a regular file nor a pipe (a device, a socket or a folder)")
                         : QCoreApplication::translate(
                               "Halvix", "it is not a regular file (a named pipe, a device or a folder)"));
        size_ = status.size;
    }

    std::uint64_t size() const { return size_; }
    bool isPipe() const { return pipe_; }
    [[noreturn]] void refuse(const QString& reason) const { Refuse(what_, path_, reason); }

    // Up to `max` bytes; 0 at the end.
    std::size_t read(char* out, std::size_t max) {
        FileFailure failure;
        const std::int64_t got = file_.read(out, max, &failure);
        // A read error throws, so the count returned is never negative and the cast below cannot
        // wrap.
        if (got < 0) Refuse(what_, path_, failure.reason);
        return static_cast<std::size_t>(got);
    }

private:
    QString path_;
    QString what_;
    PlatformFile file_;
    std::uint64_t size_ = 0;
    bool pipe_ = false;
};

}  // namespace

QString DescribeSize(std::uint64_t bytes) {
    // Below 1 MiB the exact count; from there megabytes of 1048576 bytes with one decimal:
    // 12900000 bytes gives "12.3 MB".
    if (bytes < 1024 * 1024) return QCoreApplication::translate("Halvix", "%1 bytes").arg(bytes);
    return QCoreApplication::translate("Halvix", "%1 MB")
        .arg(static_cast<double>(bytes) / (1024.0 * 1024.0), 0, 'f', 1);
}

QByteArray ReadInputFile(const QString& path, const QString& what, std::uint64_t maxBytes) {
    InputFile file(path, what);
    if (file.size() > maxBytes)
        throw HalvixError(
            HalvixError::Kind::BadInput,
            QCoreApplication::translate("Halvix", "%1 %2 is too large: %3, where at most %4 is read")
                .arg(what, PrintableName(path), DescribeSize(file.size()), DescribeSize(maxBytes)));
    // Sized from the file; a file that grows while it is read is cut at the limit and refused.
    QByteArray bytes(static_cast<qsizetype>(file.size()), Qt::Uninitialized);
    std::size_t used = 0;
    for (;;) {
        // The buffer is full. Below the limit it grows by at most 64 KiB, capped at maxBytes; at
        // the limit one more byte is asked for. A 10-byte file with maxBytes 100 fills its 10
        // bytes, grows to 100, and a read of 0 ends it; had it grown past 100 bytes, the probe
        // would find byte 101 and refuse the file.
        if (used == static_cast<std::size_t>(bytes.size())) {
            if (used >= maxBytes) {
                char probe;
                // A probe that reads 0 means the file is exactly maxBytes long, which is accepted.
                if (file.read(&probe, 1) == 0) break;
                throw HalvixError(HalvixError::Kind::BadInput,
                                  QCoreApplication::translate("Halvix", "%1 %2 is too large: more than %3")
                                      .arg(what, PrintableName(path), DescribeSize(maxBytes)));
            }
            bytes.resize(static_cast<qsizetype>(std::min<std::uint64_t>(maxBytes, used + (1 << 16))));
        }
        const std::size_t got = file.read(bytes.data() + used, static_cast<std::size_t>(bytes.size()) - used);
        if (got == 0) break;
        used += got;
    }
    // Cut to what was read, for a file that shrank after its size was taken.
    bytes.truncate(static_cast<qsizetype>(used));
    return bytes;
}

QByteArray TakeFirstLine(const std::function<std::size_t(char*, std::size_t)>& read, std::size_t maxLineBytes,
                         const QString& tooLong) {
    QByteArray line;
    char buffer[4096];
    for (;;) {
        // Bytes after the first LF in the same chunk are taken from the source and dropped.
        const std::size_t got = read(buffer, sizeof buffer);
        if (got == 0) break;
        const std::string_view chunk(buffer, got);
        const std::size_t end = chunk.find('\n');
        // With no LF, end is npos and min takes the whole chunk.
        line.append(buffer, static_cast<qsizetype>(std::min(end, got)));
        // One byte more may still be the CR of a CR LF.
        if (static_cast<std::size_t>(line.size()) > maxLineBytes + 1)
            throw HalvixError(HalvixError::Kind::BadInput, tooLong);
        if (end != std::string_view::npos) break;
    }
    // Only one CR is cut, including one that ends the input with no LF after it: "abc\r" followed
    // by the end gives "abc".
    if (line.endsWith('\r')) line.chop(1);
    // With maxLineBytes 4, "abcd\r\n" passes the early check at 5 bytes and ends here as 4, while
    // "abcde" with no break passes the early check and is refused only here.
    if (static_cast<std::size_t>(line.size()) > maxLineBytes)
        throw HalvixError(HalvixError::Kind::BadInput, tooLong);
    return line;
}

QByteArray ReadFirstLineOfFile(const QString& path, const QString& what, std::size_t maxLineBytes) {
    InputFile file(path, what, /*pipes=*/true);
    // Becomes true after the first read, so only a first read of 0 counts as an empty pipe; an
    // empty regular file gives an empty line.
    bool any = false;
    return TakeFirstLine(
        [&](char* out, std::size_t max) {
            const std::size_t got = file.read(out, max);
            // A pipe that ends before its first byte has no program writing into it (a named pipe
            // nobody opened to write, or a program that failed): that is no password, not an empty one.
            if (got == 0 && !any && file.isPipe())
                file.refuse(QCoreApplication::translate("Halvix", "nothing was written into the pipe"));
            any = true;
            return got;
        },
        maxLineBytes,
        QCoreApplication::translate("Halvix", "the first line of %1 %2 is longer than %3 bytes")
            .arg(what, PrintableName(path), QString::number(maxLineBytes)));
}
