// SPDX-License-Identifier: GPL-3.0-or-later
#include "platformfile.h"

#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <cerrno>

#include "halvixerror.h"
#include "nativepath.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>  // renameat2
#endif

namespace {

#ifdef _WIN32

HANDLE AsHandle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }
std::intptr_t FromHandle(HANDLE handle) { return reinterpret_cast<std::intptr_t>(handle); }

// The codes the C runtime's open reads as "no such file" (ENOENT) and as "not allowed" (EACCES). The
// lock and the input reader opened files through it before, and told a missing file and one held by
// another program by them; they still do. A name too long for the system is not among them: it is
// told as the system words it, not as a file that is missing.
bool IsMissingCode(DWORD code) {
    switch (code) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_NO_MORE_FILES:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
        case ERROR_BAD_PATHNAME:
            return true;
        default:
            return false;
    }
}
bool IsHeldCode(DWORD code) {
    // ERROR_WRITE_PROTECT to ERROR_SHARING_BUFFER_EXCEEDED take in the sharing and lock violations.
    if (code >= ERROR_WRITE_PROTECT && code <= ERROR_SHARING_BUFFER_EXCEEDED) return true;
    switch (code) {
        case ERROR_ACCESS_DENIED:
        case ERROR_CURRENT_DIRECTORY:
        case ERROR_NETWORK_ACCESS_DENIED:
        case ERROR_CANNOT_MAKE:
        case ERROR_FAIL_I24:
        case ERROR_DRIVE_LOCKED:
        case ERROR_SEEK_ON_DEVICE:
        case ERROR_NOT_LOCKED:
        case ERROR_LOCK_FAILED:
            return true;
        default:
            return false;
    }
}

FileFailure FailureOf(DWORD code) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        code, 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    FileFailure failure;
    failure.reason = length > 0 ? TrimReason(QString::fromWCharArray(text, static_cast<int>(length)))
                                : QCoreApplication::translate("Halvix", "System error %1").arg(code);
    if (text) LocalFree(text);
    failure.missing = IsMissingCode(code);
    failure.denied = code == ERROR_ACCESS_DENIED;
    failure.taken = code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS;
    failure.held = IsHeldCode(code);
    return failure;
}

bool Fail(FileFailure* failure) {
    if (failure) *failure = FailureOf(GetLastError());
    return false;
}

DWORD ShareMode(Sharing sharing) {
    switch (sharing) {
        case Sharing::Everyone:
            return FILE_SHARE_READ | FILE_SHARE_WRITE;
        case Sharing::ReadersOnly:
            return FILE_SHARE_READ;
        case Sharing::Nobody:
            break;
    }
    return 0;
}

HANDLE Open(const QString& path, DWORD access, DWORD share, DWORD disposition) {
    return CreateFileW(WindowsPath(path).c_str(), access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

#else

QByteArray Encoded(const QString& path) { return QFile::encodeName(path); }

bool FailWith(int error, FileFailure* failure) {
    if (failure) {
        *failure = FileFailure{};
        failure->reason = SystemReason(error);
        failure->missing = error == ENOENT;
        failure->denied = error == EACCES || error == EPERM;
        failure->taken = error == EEXIST;
    }
    return false;
}

bool Fail(FileFailure* failure) { return FailWith(errno, failure); }

void Take(const struct stat& info, FileStatus* status) {
    status->regular = S_ISREG(info.st_mode);
    status->pipe = S_ISFIFO(info.st_mode);
    status->size = static_cast<std::uint64_t>(info.st_size);
    status->links = static_cast<std::uint64_t>(info.st_nlink);
    status->owner = static_cast<std::uint64_t>(info.st_uid);
    status->group = static_cast<std::uint64_t>(info.st_gid);
    status->mode = static_cast<std::uint32_t>(info.st_mode & 07777);
}

#endif

}  // namespace

// --- Opening and closing -----------------------------------------------------------------------

bool PlatformFile::openToRead(const QString& path, Sharing sharing, FileFailure* failure) {
    close();
#ifdef _WIN32
    handle_ = FromHandle(Open(path, GENERIC_READ, ShareMode(sharing), OPEN_EXISTING));
#else
    (void)sharing;
    handle_ = ::open(Encoded(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    waitsOnReads_ = false;
#endif
    return isOpen() || Fail(failure);
}

bool PlatformFile::openToUpdate(const QString& path, FileFailure* failure) {
    close();
#ifdef _WIN32
    handle_ = FromHandle(Open(path, GENERIC_READ | GENERIC_WRITE, 0, OPEN_EXISTING));
#else
    handle_ = ::open(Encoded(path).constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    waitsOnReads_ = true;
#endif
    return isOpen() || Fail(failure);
}

bool PlatformFile::createNew(const QString& path, bool ownerOnly, FileFailure* failure) {
    close();
#ifdef _WIN32
    (void)ownerOnly;  // the folder's access rules apply
    // Others may not read or write it while it is open, only move or remove it: the writer itself gives
    // it the document's name before it lets go of it, and ProbeLeftFile, which asks to read it, finds it
    // in use.
    handle_ = FromHandle(Open(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_DELETE, CREATE_NEW));
#else
    handle_ =
        ::open(Encoded(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, ownerOnly ? 0600 : 0666);
    waitsOnReads_ = true;
#endif
    return isOpen() || Fail(failure);
}

bool PlatformFile::close(FileFailure* failure) {
    if (!isOpen()) return true;
    const std::intptr_t handle = handle_;
    handle_ = kNone;
#ifdef _WIN32
    return CloseHandle(AsHandle(handle)) || Fail(failure);
#else
    return ::close(static_cast<int>(handle)) == 0 || errno == EINTR || Fail(failure);
#endif
}

// --- What the file is --------------------------------------------------------------------------

bool PlatformFile::inspect(FileStatus* status, FileFailure* failure) {
    *status = FileStatus{};
#ifdef _WIN32
    // A console, a printer or a pipe is no disk file, and the system keeps no file information of it.
    const DWORD type = GetFileType(AsHandle(handle_));
    status->pipe = type == FILE_TYPE_PIPE;
    if (type != FILE_TYPE_DISK) return true;
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(AsHandle(handle_), &info)) return Fail(failure);
    status->regular = !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    status->size = (std::uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    status->links = info.nNumberOfLinks;
#else
    struct stat info {};
    if (::fstat(static_cast<int>(handle_), &info) != 0) return Fail(failure);
    Take(info, status);
    // A regular file reads the same either way; reads that wait keep the readers' loops simple. A pipe
    // that no program writes into ends at once either way, and one that a program writes into is
    // waited for as standard input would be.
    if ((status->regular || status->pipe) && !waitsOnReads_) {
        const int fd = static_cast<int>(handle_);
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        waitsOnReads_ = true;
    }
#endif
    return true;
}

bool StatusOfPath(const QString& path, FileStatus* status, FileFailure* failure) {
    *status = FileStatus{};
#ifdef _WIN32
    (void)failure;
    const HANDLE handle = Open(path, FILE_READ_ATTRIBUTES,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_EXISTING);
    if (handle == INVALID_HANDLE_VALUE) return true;
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileInformationByHandle(handle, &info)) {
        status->regular = !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
        status->size = (std::uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
        status->links = info.nNumberOfLinks;
    }
    CloseHandle(handle);
    return true;
#else
    struct stat info {};
    if (::stat(Encoded(path).constData(), &info) != 0) return Fail(failure);
    Take(info, status);
    return true;
#endif
}

bool PlatformFile::lock(FileFailure* failure, bool shared) {
#ifdef _WIN32
    (void)failure;
    (void)shared;
    return true;
#else
    while (::flock(static_cast<int>(handle_), (shared ? LOCK_SH : LOCK_EX) | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const int error = errno;
        FailWith(error, failure);
        if (failure) failure->held = error == EWOULDBLOCK;
        return false;
    }
    return true;
#endif
}

bool PlatformFile::claim(FileFailure* failure) {
#ifdef _WIN32
    // Its share mode lets no one else read it while it is open.
    (void)failure;
    return true;
#else
    // A search for left files takes each it finds for itself before it removes it: one that has this
    // file now, or had it and removed it, found it before this lock. Where the file system has no
    // locks at all, the search cannot take the file either, and leaves it be.
    const int fd = static_cast<int>(handle_);
    FileFailure locking;
    struct stat info {};
    if ((!lock(&locking) && locking.held) || ::fstat(fd, &info) != 0 || info.st_nlink == 0) {
        FailWith(ENOENT, failure);
        return false;
    }
    return true;
#endif
}

// --- Reading and writing -----------------------------------------------------------------------

std::int64_t PlatformFile::read(char* out, std::size_t max, FileFailure* failure) {
#ifdef _WIN32
    DWORD got = 0;
    if (!ReadFile(AsHandle(handle_), out, static_cast<DWORD>(std::min<std::size_t>(max, 1u << 30)), &got,
                  nullptr)) {
        Fail(failure);
        return -1;
    }
    return got;
#else
    for (;;) {
        const ssize_t got = ::read(static_cast<int>(handle_), out, max);
        if (got >= 0) return got;
        if (errno == EINTR) continue;
        Fail(failure);
        return -1;
    }
#endif
}

bool PlatformFile::readAll(std::string& out, FileFailure* failure) {
    out.clear();
    char buffer[1 << 16];
    for (;;) {
        const std::int64_t got = read(buffer, sizeof buffer, failure);
        if (got < 0) return false;
        if (got == 0) return true;
        out.append(buffer, static_cast<std::size_t>(got));
    }
}

bool PlatformFile::writeAt(std::uint64_t offset, const char* data, std::size_t size, std::size_t* written,
                           FileFailure* failure) {
    *written = 0;
#ifdef _WIN32
    LARGE_INTEGER start{};
    start.QuadPart = static_cast<LONGLONG>(offset);
    if (!SetFilePointerEx(AsHandle(handle_), start, nullptr, FILE_BEGIN)) return Fail(failure);
    while (*written < size) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size - *written, 1u << 30));
        DWORD done = 0;
        if (!WriteFile(AsHandle(handle_), data + *written, chunk, &done, nullptr)) return Fail(failure);
        *written += done;
    }
#else
    while (*written < size) {
        const ssize_t done = ::pwrite(static_cast<int>(handle_), data + *written, size - *written,
                                      static_cast<off_t>(offset + *written));
        if (done < 0) {
            if (errno == EINTR) continue;
            return Fail(failure);
        }
        *written += static_cast<std::size_t>(done);
    }
#endif
    return true;
}

bool PlatformFile::resize(std::size_t size, FileFailure* failure) {
#ifdef _WIN32
    LARGE_INTEGER end{};
    end.QuadPart = static_cast<LONGLONG>(size);
    return (SetFilePointerEx(AsHandle(handle_), end, nullptr, FILE_BEGIN) &&
            SetEndOfFile(AsHandle(handle_))) ||
           Fail(failure);
#else
    while (::ftruncate(static_cast<int>(handle_), static_cast<off_t>(size)) != 0) {
        if (errno != EINTR) return Fail(failure);
    }
    return true;
#endif
}

bool PlatformFile::sync(FileFailure* failure) {
#ifdef _WIN32
    return FlushFileBuffers(AsHandle(handle_)) || Fail(failure);
#else
    while (::fsync(static_cast<int>(handle_)) != 0) {
        if (errno != EINTR) return Fail(failure);
    }
    return true;
#endif
}

bool PlatformFile::takeOwnerAndMode(const FileStatus& old, FileFailure* failure) {
#ifdef _WIN32
    (void)old;
    (void)failure;
    return true;
#else
    // Anybody may keep their own owner and group, root may keep anybody's, and a user who belongs to the
    // old file's group keeps that. Then the permissions, after the owner (changing the owner clears the
    // set-ID bits).
    const int fd = static_cast<int>(handle_);
    const auto owner = static_cast<uid_t>(old.owner);
    const auto group = static_cast<gid_t>(old.group);
    struct stat now {};
    if (::fstat(fd, &now) != 0) return Fail(failure);
    if (now.st_uid != owner || now.st_gid != group) {
        // EPERM is the ordinary answer to a user who tries to give a file away; not a failure.
        if (::fchown(fd, owner, group) != 0 && now.st_gid != group &&
            ::fchown(fd, static_cast<uid_t>(-1), group) != 0) {
            // Not even the group: the file keeps the writer's, as any new file of theirs would.
        }
        if (::fstat(fd, &now) != 0) return Fail(failure);
    }
    // Only when it differs: some file systems (FAT) refuse any change of mode at all.
    if ((now.st_mode & 07777) != old.mode && ::fchmod(fd, static_cast<mode_t>(old.mode)) != 0)
        return Fail(failure);
    return true;
#endif
}

// --- Names ---------------------------------------------------------------------------------------

bool KindOfPath(const QString& path, PathKind* kind, FileFailure* failure) {
#ifdef _WIN32
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (GetFileAttributesExW(WindowsPath(path).c_str(), GetFileExInfoStandard, &data)) {
        *kind = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? PathKind::Folder : PathKind::File;
        return true;
    }
    const DWORD code = GetLastError();
    if (IsMissingCode(code) || code == ERROR_INVALID_NAME || code == ERROR_DIRECTORY) {
        *kind = PathKind::Missing;
        return true;
    }
    if (failure) *failure = FailureOf(code);
    return false;
#else
    struct stat info {};
    if (::stat(Encoded(path).constData(), &info) == 0) {
        *kind = S_ISDIR(info.st_mode) ? PathKind::Folder : PathKind::File;
        return true;
    }
    if (errno == ENOENT || errno == ENOTDIR) {
        *kind = PathKind::Missing;
        return true;
    }
    return Fail(failure);
#endif
}

bool ProbeLeftFile(const QString& path, bool remove) {
#ifdef _WIN32
    // Asking to read it fails while its writer has it open (PlatformFile::createNew's share mode).
    const HANDLE handle = CreateFileW(WindowsPath(path).c_str(), GENERIC_READ | DELETE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool left = GetFileInformationByHandle(handle, &info) &&
                      !(info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT));
    if (left && remove) {
        FILE_DISPOSITION_INFO disposition{};
        disposition.DeleteFile = TRUE;
        SetFileInformationByHandle(handle, FileDispositionInfo, &disposition, sizeof disposition);
    }
    CloseHandle(handle);
    return left;
#else
    const QByteArray name = Encoded(path);
    struct stat found {};
    if (::lstat(name.constData(), &found) != 0 || !S_ISREG(found.st_mode) || found.st_uid != ::geteuid())
        return false;
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat opened {};
    // The writer holds a lock on its file for as long as it lives; the kernel lets go of it when the
    // writer is gone, however it ended.
    bool left = ::fstat(fd, &opened) == 0 && opened.st_dev == found.st_dev && opened.st_ino == found.st_ino &&
                ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (left && remove) {
        // Only the very file that was probed, should the name have been given to another meanwhile.
        struct stat now {};
        if (::lstat(name.constData(), &now) == 0 && now.st_dev == opened.st_dev &&
            now.st_ino == opened.st_ino)
            ::unlink(name.constData());
    }
    ::close(fd);
    return left;
#endif
}

bool RemoveFile(const QString& path) {
#ifdef _WIN32
    return DeleteFileW(WindowsPath(path).c_str());
#else
    return ::unlink(Encoded(path).constData()) == 0;
#endif
}

bool MoveOver(const QString& from, const QString& to, FileFailure* failure) {
#ifdef _WIN32
    return MoveFileExW(WindowsPath(from).c_str(), WindowsPath(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) ||
           Fail(failure);
#else
    return ::rename(Encoded(from).constData(), Encoded(to).constData()) == 0 || Fail(failure);
#endif
}

bool RenameWithoutReplacing(const QString& from, const QString& to, bool byLink, FileFailure* failure) {
#ifdef _WIN32
    (void)byLink;
    return MoveFileExW(WindowsPath(from).c_str(), WindowsPath(to).c_str(), MOVEFILE_WRITE_THROUGH) ||
           Fail(failure);
#else
    const QByteArray source = Encoded(from);
    const QByteArray name = Encoded(to);
#ifdef RENAME_NOREPLACE
    if (!byLink) {
        if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, name.constData(), RENAME_NOREPLACE) == 0)
            return true;
        const int error = errno;
        // Anything but "this kernel or file system cannot" is a real failure.
        if (error != EINVAL && error != ENOSYS && error != EOPNOTSUPP) return FailWith(error, failure);
    }
#else
    (void)byLink;
#endif
    // A second name for the file fails if the name is taken; then the first name goes.
    if (::link(source.constData(), name.constData()) != 0) return Fail(failure);
    ::unlink(source.constData());
    return true;
#endif
}

void SyncFolder(const QString& folder) {
#ifdef _WIN32
    (void)folder;
#else
    const int fd = ::open(Encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    while (::fsync(fd) != 0 && errno == EINTR) {
    }
    ::close(fd);
#endif
}
