// SPDX-License-Identifier: GPL-3.0-or-later
#include "filelock.h"

SharedReadFile::Result SharedReadFile::openForReading(const QString& path, QString* reason) {
    close();
    FileFailure failure;
    const auto failed = [&] {
        if (reason) *reason = failure.reason;
        return Result::Failed;
    };
    // On Windows the share mode lets other readers in and keeps writers out; a writer that has it is
    // told by the open.
    if (!file_.openToRead(path, Sharing::ReadersOnly, &failure)) {
        if (failure.missing) return Result::Missing;
        if (failure.held) return Result::Held;
        return failed();
    }
    FileStatus status;
    if (!file_.inspect(&status, &failure) || !status.regular) {
        close();
        return Result::NotRegular;
    }
    if (!file_.lock(&failure, /*shared=*/true)) {
        close();
        return failure.held ? Result::Held : failed();
    }
    size_ = status.size;
    return Result::Ok;
}

std::int64_t SharedReadFile::read(char* out, std::size_t max, QString* reason) {
    FileFailure failure;
    const std::int64_t got = file_.read(out, max, &failure);
    if (got < 0 && reason) *reason = failure.reason;
    return got;
}

bool ReplaceGuard::hold(const QString& path) {
    FileFailure failure;
    // A file that cannot be opened (missing, or not readable to us) cannot be held, by us or by
    // anybody who would read it; but one that another Halvix process has open is refused. On Windows
    // sharing with nobody is what finds a reader.
    if (!file_.openToRead(path, Sharing::Nobody, &failure)) return !failure.held;
    if (!file_.lock(&failure)) {
        file_.close();
        return !failure.held;
    }
    // Windows cannot give the name of an open file to the new one: there the open only made sure that
    // nobody holds the file now.
    if (!kOpenFileCanBeReplaced) file_.close();
    return true;
}
