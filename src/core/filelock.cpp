// SPDX-License-Identifier: GPL-3.0-or-later
#include "filelock.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "halvixerror.h"
#include "nativepath.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
int OpenShared(const QString& path, bool denyAll) {
    int fd = -1;
    _wsopen_s(&fd, WindowsPath(path).c_str(), _O_RDONLY | _O_BINARY, denyAll ? _SH_DENYRW : _SH_DENYWR,
              _S_IREAD);
    return fd;
}
bool IsSharingViolation(int error) { return error == EACCES; }
#else
// Without blocking: a named pipe would otherwise wait for a writer for ever.
int OpenForLock(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    return ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
}
bool Lock(int fd) {
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EINTR) return false;
    }
    return true;
}
#endif

void CloseFd(int& fd) {
    if (fd < 0) return;
#ifdef _WIN32
    _close(fd);
#else
    ::close(fd);
#endif
    fd = -1;
}

}  // namespace

ExclusiveFile::~ExclusiveFile() { close(); }

void ExclusiveFile::close() { CloseFd(fd_); }

ExclusiveFile::Result ExclusiveFile::openForReading(const QString& path, QString* reason) {
    close();
#ifdef _WIN32
    fd_ = OpenShared(path, true);
    if (fd_ < 0) {
        const int error = errno;
        if (error == ENOENT) return Result::Missing;
        if (IsSharingViolation(error)) return Result::Held;
        if (reason) *reason = SystemReason(error);
        return Result::Failed;
    }
    struct _stat64 info {};
    if (_fstat64(fd_, &info) != 0 || (info.st_mode & _S_IFMT) != _S_IFREG) {
        close();
        return Result::NotRegular;
    }
#else
    fd_ = OpenForLock(path);
    if (fd_ < 0) {
        const int error = errno;
        if (error == ENOENT) return Result::Missing;
        if (reason) *reason = SystemReason(error);
        return Result::Failed;
    }
    struct stat info {};
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        close();
        return Result::NotRegular;
    }
    // A regular file reads the same either way; blocking reads keep the loop below simple.
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
    if (!Lock(fd_)) {
        const int error = errno;
        close();
        if (error == EWOULDBLOCK) return Result::Held;
        if (reason) *reason = SystemReason(error);
        return Result::Failed;
    }
#endif
    size_ = static_cast<std::uint64_t>(info.st_size);
    return Result::Ok;
}

std::int64_t ReadFromDescriptor(int fd, char* out, std::size_t max) {
#ifdef _WIN32
    return _read(fd, out, static_cast<unsigned>(std::min<std::size_t>(max, 1u << 30)));
#else
    for (;;) {
        const ssize_t got = ::read(fd, out, max);
        if (got < 0 && errno == EINTR) continue;
        return got;
    }
#endif
}

std::int64_t ExclusiveFile::read(char* out, std::size_t max, QString* reason) {
    const std::int64_t got = ReadFromDescriptor(fd_, out, max);
    if (got < 0 && reason) *reason = SystemReason(errno);
    return got;
}

ReplaceGuard::~ReplaceGuard() { CloseFd(fd_); }

bool ReplaceGuard::hold(const QString& path) {
    CloseFd(fd_);
#ifdef _WIN32
    // Windows cannot replace a file that is kept open, so only check that nobody holds it now.
    fd_ = OpenShared(path, false);
    if (fd_ < 0) return !IsSharingViolation(errno);
    CloseFd(fd_);
#else
    fd_ = OpenForLock(path);
    if (fd_ < 0) return true;  // nothing we can hold (missing, or not readable to us)
    if (!Lock(fd_)) {
        const bool held = errno == EWOULDBLOCK;
        CloseFd(fd_);
        return !held;
    }
#endif
    return true;
}
