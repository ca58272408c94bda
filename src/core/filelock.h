// SPDX-License-Identifier: GPL-3.0-or-later
// Exclusive use of a document file while it is read or written: an advisory lock on POSIX (flock),
// share mode 0 on Windows. Another Halvix process that meets a held file fails instead of reading
// half-written data or writing under a reader.
#pragma once

#include <QString>
#include <cstdint>

#include "platformfile.h"

class ExclusiveFile {
public:
    enum class Result { Ok, Missing, Held, NotRegular, Failed };

    // Opens an existing file for reading and takes it for exclusive use. Only a regular file: a named
    // pipe, a device or a socket is NotRegular (the open never waits for a writer to appear). On Failed,
    // `reason` holds the system's description.
    Result openForReading(const QString& path, QString* reason);
    // The file's size when it was opened.
    std::uint64_t size() const { return size_; }
    // Up to `max` bytes into `out`: the number read, 0 at the end, -1 on an error (with `reason`).
    std::int64_t read(char* out, std::size_t max, QString* reason);
    void close() { file_.close(); }

private:
    PlatformFile file_;
    std::uint64_t size_ = 0;
};

// Holds an existing file for exclusive use while it is being replaced, so that no other Halvix
// process reads it half-way through the replacement. A missing file needs no holding.
class ReplaceGuard {
public:
    // False when another process holds the file.
    bool hold(const QString& path);

private:
    PlatformFile file_;
};
