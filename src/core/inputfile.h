// SPDX-License-Identifier: GPL-3.0-or-later
// Files the program is handed to take in: riddles to import or to create a document from, and password
// files. They come from outside, so they are read with the care a document gets: only a regular file
// (a named pipe would block for ever, a link to /dev/zero would never end), opened without waiting,
// and never more of it than can be of use.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

// The largest input file read whole: far more than any riddle collection, far less than memory.
inline constexpr std::uint64_t kMaxInputBytes = 1024ull * 1024 * 1024;

// The whole of `path`, refused (HalvixError BadInput) when it cannot be read, is no regular file, or is
// larger than `maxBytes`. `what` names the file in messages ("the input", "the password file").
QByteArray ReadInputFile(const QString& path, const QString& what, std::uint64_t maxBytes = kMaxInputBytes);

// The first line of `path` (LF or CR LF cut off), with the same checks; only the first line is read,
// and a first line longer than `maxLineBytes` is refused. Besides a regular file, a pipe is read (the
// way a program hands over a secret without a file on disk: --password-file <(pass show x)); one that
// no program writes into is refused at once, never waited for.
QByteArray ReadFirstLineOfFile(const QString& path, const QString& what, std::size_t maxLineBytes);

// The first line of what `read` hands out a piece at a time (`read(out, max)` puts up to `max` bytes at
// `out` and returns how many, 0 at the end), with its LF or CR LF cut off. Reading stops at the first
// LF. A line longer than `maxLineBytes` without its break is refused (HalvixError BadInput, `tooLong`)
// as soon as that is certain, not read to its end.
QByteArray TakeFirstLine(const std::function<std::size_t(char*, std::size_t)>& read, std::size_t maxLineBytes,
                         const QString& tooLong);

// "12.3 MB": a size as messages give it.
QString DescribeSize(std::uint64_t bytes);
