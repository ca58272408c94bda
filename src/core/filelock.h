// SPDX-License-Identifier: GPL-3.0-or-later
// A document file in use while it is read or written: an advisory lock on POSIX (flock), the share mode
// on Windows. Readers share a document; a writer needs it to itself. A Halvix process that meets a
// document being written fails instead of reading half-written data, and a writer that meets a reader
// fails instead of writing under it.
#pragma once

#include <QString>
#include <cstdint>

#include "platformfile.h"

class SharedReadFile {
public:
    enum class Result { Ok, Missing, Held, NotRegular, Failed };

    // Opens an existing file for reading, shared with other readers; Held while a writer has it. Only a
    // regular file: a named pipe, a device or a socket is NotRegular (the open never waits for a writer
    // to appear). On Failed, `reason` holds the system's description.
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
// process reads it half-way through the replacement. A missing file needs no holding; one that is being
// read or written cannot be held.
class ReplaceGuard {
public:
    // False when another process holds the file.
    bool hold(const QString& path);

private:
    PlatformFile file_;
};
