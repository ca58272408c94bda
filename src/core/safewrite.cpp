// SPDX-License-Identifier: GPL-3.0-or-later
#include "safewrite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>

#include "filelock.h"
#include "halvixerror.h"
#include "nativepath.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>  // renameat2
#endif

namespace {

[[noreturn]] void ThrowCannotCreate(const QString& path, const QString& reason) {
    throw HalvixError(HalvixError::Kind::CannotCreate,
                      QCoreApplication::translate("Halvix", "Cannot create file \"%1\". %2")
                          .arg(NativeAbsolute(path), reason));
}

// Only a document that was there can be "unchanged"; a new one is simply not made.
[[noreturn]] void ThrowWriteFailed(const QString& path, const QString& reason, bool hadPrevious) {
    throw HalvixError(
        HalvixError::Kind::WriteFailed,
        QCoreApplication::translate("Halvix", "Cannot write file \"%1\". %2%3")
            .arg(NativeAbsolute(path), reason,
                 hadPrevious ? QCoreApplication::translate("Halvix", ". The previous file is unchanged")
                             : QString()));
}

// One failed system call: the system's words for it, and what the writer makes of it.
struct Failure {
    QString reason;
    bool denied = false;  // no right to do it
    bool taken = false;   // the name is taken
};

// --- The system's calls -----------------------------------------------------------------------

#ifdef _WIN32

using Handle = HANDLE;
const Handle kNoHandle = INVALID_HANDLE_VALUE;

std::wstring Wide(const QString& path) { return WindowsPath(path); }

Failure LastFailure() {
    const DWORD code = GetLastError();
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        code, 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    Failure failure;
    failure.reason = length > 0 ? TrimReason(QString::fromWCharArray(text, static_cast<int>(length)))
                                : QCoreApplication::translate("Halvix", "System error %1").arg(code);
    if (text) LocalFree(text);
    failure.denied = code == ERROR_ACCESS_DENIED;
    failure.taken = code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS;
    return failure;
}

#else

using Handle = int;
constexpr Handle kNoHandle = -1;

QByteArray Encoded(const QString& path) { return QFile::encodeName(path); }

Failure FailureOf(int error) {
    Failure failure;
    failure.reason = SystemReason(error);
    failure.denied = error == EACCES || error == EPERM;
    failure.taken = error == EEXIST;
    return failure;
}

Failure LastFailure() { return FailureOf(errno); }

#endif

bool Fail(Failure* failure) {
    if (failure) *failure = LastFailure();
    return false;
}

// One open file, closed when it goes.
class File {
public:
    File() = default;
    ~File() { close(); }
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Makes a file under a name nothing has: with `ownerOnly` readable by its maker alone (until
    // it is given the mode it is meant to have), else with the mode a new file gets by default.
    bool create(const QString& path, bool ownerOnly, Failure* failure) {
        close();
#ifdef _WIN32
        (void)ownerOnly;  // the folder's access rules apply
        handle_ = CreateFileW(Wide(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
#else
        handle_ = ::open(Encoded(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                         ownerOnly ? 0600 : 0666);
#endif
        return handle_ != kNoHandle || Fail(failure);
    }

    // Opens a file that exists, to read and write it where it is.
    bool open(const QString& path, Failure* failure) {
        close();
#ifdef _WIN32
        handle_ = CreateFileW(Wide(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
#else
        // The path was resolved already: a link put in its place meanwhile is not followed.
        handle_ = ::open(Encoded(path).constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
#endif
        return handle_ != kNoHandle || Fail(failure);
    }

    bool readAll(std::string& out, Failure* failure) {
        out.clear();
        char buffer[1 << 16];
        while (true) {
#ifdef _WIN32
            DWORD got = 0;
            if (!ReadFile(handle_, buffer, sizeof buffer, &got, nullptr)) return Fail(failure);
#else
            const ssize_t got = ::read(handle_, buffer, sizeof buffer);
            if (got < 0) {
                if (errno == EINTR) continue;
                return Fail(failure);
            }
#endif
            if (got == 0) return true;
            out.append(buffer, static_cast<std::size_t>(got));
        }
    }

    // Writes `size` bytes at the start of the file; `written` tells how many of them are there.
    bool writeAtStart(const char* data, std::size_t size, std::size_t* written, Failure* failure) {
        *written = 0;
#ifdef _WIN32
        LARGE_INTEGER start{};
        if (!SetFilePointerEx(handle_, start, nullptr, FILE_BEGIN)) return Fail(failure);
        while (*written < size) {
            const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size - *written, 1u << 30));
            DWORD done = 0;
            if (!WriteFile(handle_, data + *written, chunk, &done, nullptr)) return Fail(failure);
            *written += done;
        }
#else
        while (*written < size) {
            const ssize_t done =
                ::pwrite(handle_, data + *written, size - *written, static_cast<off_t>(*written));
            if (done < 0) {
                if (errno == EINTR) continue;
                return Fail(failure);
            }
            *written += static_cast<std::size_t>(done);
        }
#endif
        return true;
    }

    // Cuts or extends the file to `size` bytes.
    bool resize(std::size_t size, Failure* failure) {
#ifdef _WIN32
        LARGE_INTEGER end{};
        end.QuadPart = static_cast<LONGLONG>(size);
        return (SetFilePointerEx(handle_, end, nullptr, FILE_BEGIN) && SetEndOfFile(handle_)) ||
               Fail(failure);
#else
        while (::ftruncate(handle_, static_cast<off_t>(size)) != 0) {
            if (errno != EINTR) return Fail(failure);
        }
        return true;
#endif
    }

    // Flushes what was written to the disk.
    bool sync(Failure* failure) {
#ifdef _WIN32
        return FlushFileBuffers(handle_) || Fail(failure);
#else
        while (::fsync(handle_) != 0) {
            if (errno != EINTR) return Fail(failure);
        }
        return true;
#endif
    }

    // False when the system reports, on closing, a failure of an earlier write.
    bool close(Failure* failure = nullptr) {
        if (handle_ == kNoHandle) return true;
        const Handle handle = handle_;
        handle_ = kNoHandle;
#ifdef _WIN32
        return CloseHandle(handle) || Fail(failure);
#else
        return ::close(handle) == 0 || errno == EINTR || Fail(failure);
#endif
    }

    Handle handle() const { return handle_; }

private:
    Handle handle_ = kNoHandle;
};

#ifdef _WIN32
// How many names the file has (hard links); 1 when that cannot be told.
unsigned LinkCount(const QString& path) {
    const HANDLE handle = CreateFileW(Wide(path).c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return 1;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = GetFileInformationByHandle(handle, &info);
    CloseHandle(handle);
    return known ? static_cast<unsigned>(info.nNumberOfLinks) : 1;
}
#endif

bool RemoveFile(const QString& path) {
#ifdef _WIN32
    return DeleteFileW(Wide(path).c_str());
#else
    return ::unlink(Encoded(path).constData()) == 0;
#endif
}

// `from` takes the name `to`, replacing what had it, in one step.
bool MoveOver(const QString& from, const QString& to, Failure* failure) {
#ifdef _WIN32
    return MoveFileExW(Wide(from).c_str(), Wide(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) ||
           Fail(failure);
#else
    return ::rename(Encoded(from).constData(), Encoded(to).constData()) == 0 || Fail(failure);
#endif
}

// Makes a rename in `folder` last: on POSIX a renamed file is on the disk only once its folder is.
// (Windows writes the move through itself.) A folder that cannot be flushed changes nothing for the
// author: the document already has its name.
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

#ifndef _WIN32
// The new file gets the old one's owner and group where the system allows it: anybody may keep
// their own, root may keep anybody's, and a user who belongs to the old file's group keeps that.
// Then its permissions, after the owner (changing the owner clears the set-ID bits).
bool TakeOwnerAndMode(int fd, const struct stat& old, Failure* failure) {
    struct stat now {};
    if (::fstat(fd, &now) != 0) return Fail(failure);
    if (now.st_uid != old.st_uid || now.st_gid != old.st_gid) {
        // EPERM is the ordinary answer to a user who tries to give a file away; not a failure.
        if (::fchown(fd, old.st_uid, old.st_gid) != 0 && now.st_gid != old.st_gid &&
            ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
            // Not even the group: the file keeps the writer's, as any new file of theirs would.
        }
        if (::fstat(fd, &now) != 0) return Fail(failure);
    }
    // Only when it differs: some file systems (FAT) refuse any change of mode at all.
    if ((now.st_mode & 07777) != (old.st_mode & 07777) && ::fchmod(fd, old.st_mode & 07777) != 0)
        return Fail(failure);
    return true;
}
#endif

// --- Names ----------------------------------------------------------------------------------

// A name beside `target` for the writer's own file (`role`: what it holds), made unlikely to be
// taken by a random part. The document's name is cut so that the whole stays within the 255 bytes
// of UTF-8 (POSIX, and wine's names on Linux) or characters (Windows) a name may have.
QString NameBeside(const QString& target, const QString& role) {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString suffix = u'.' + role + u'-';
    for (int i = 0; i < 6; ++i) suffix += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(62)]);
    const QFileInfo info(target);
    QString base = info.fileName();
    while (base.size() > 200 || base.toUtf8().size() > 200) {
        base.chop(1);
        if (!base.isEmpty() && base.back().isHighSurrogate()) base.chop(1);
    }
    return info.absolutePath() + u'/' + base + suffix;
}

// Makes a file of its own beside `target`; its name goes to `made`.
bool CreateBeside(const QString& target, const QString& role, bool ownerOnly, File& file, QString* made,
                  Failure* failure) {
    Failure last;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = NameBeside(target, role);
        if (file.create(name, ownerOnly, &last)) {
            *made = name;
            return true;
        }
        if (!last.taken) break;  // only a taken name is worth another draw
    }
    if (failure) *failure = last;
    return false;
}

// A file of the writer's own that goes unless it was kept.
class OwnFile {
public:
    OwnFile() = default;
    ~OwnFile() {
        file.close();
        if (!path.isEmpty()) RemoveFile(path);
    }
    OwnFile(const OwnFile&) = delete;
    OwnFile& operator=(const OwnFile&) = delete;

    void keep() { path.clear(); }

    File file;
    QString path;
};

// --- Where the bytes go ---------------------------------------------------------------------

// The file `path` names: the path itself, or the file its symbolic links lead to. A link that
// leads nowhere is refused, naming the place it points to.
QString ResolveTarget(const QString& path) {
    const QFileInfo given(path);
    if (!given.isSymbolicLink()) return given.absoluteFilePath();
    if (given.exists()) return given.canonicalFilePath();
    QString pointsTo = given.symLinkTarget();
    for (int hop = 0; hop < 40; ++hop) {
        const QFileInfo next(pointsTo);
        if (!next.isSymbolicLink()) {
            ThrowCannotCreate(path,
                              QCoreApplication::translate(
                                  "Halvix", "It is a symbolic link to \"%1\", a file that does not exist")
                                  .arg(QDir::toNativeSeparators(pointsTo)));
        }
        pointsTo = next.symLinkTarget();
    }
    ThrowCannotCreate(path, SystemReason(ELOOP));
}

QString AlreadyExists() { return QCoreApplication::translate("Halvix", "The file already exists"); }

// Writes the document where it is, for the two cases where a new file must not or cannot take its
// name: the document has other names (hard links), which would go on showing the old bytes; or the
// author may write the document but not its folder, so no file can be made beside it. The old bytes
// are kept first, in a backup file beside the document when `withBackup` and the folder allows one
// (it outlasts a crash), else in memory, and are put back if the new ones cannot be written. Only
// if even that fails is the backup kept, and named.
void WriteInPlace(const QString& path, const QString& targetPath, const std::string& bytes, bool withBackup,
                  const std::function<void(WriteStep)>& hook) {
    File file;
    Failure failure;
    std::string old;
    if (!file.open(targetPath, &failure) || !file.readAll(old, &failure))
        ThrowCannotCreate(path, failure.reason);

    OwnFile backup;
    if (withBackup) {
        if (CreateBeside(targetPath, QStringLiteral("old"), true, backup.file, &backup.path, &failure)) {
#ifndef _WIN32
            struct stat info {};
            if (::fstat(file.handle(), &info) != 0 || !TakeOwnerAndMode(backup.file.handle(), info, &failure))
                ThrowCannotCreate(path, failure.reason);
#endif
            std::size_t written = 0;
            if (!backup.file.writeAtStart(old.data(), old.size(), &written, &failure) ||
                !backup.file.sync(&failure) || !backup.file.close(&failure)) {
                ThrowWriteFailed(path, failure.reason, true);
            }
        } else if (!failure.denied) {
            ThrowWriteFailed(path, failure.reason, true);
        }
        // A folder the author may not write: the old bytes stay in memory only.
    }

    if (hook) hook(WriteStep::FinalStep);
    std::size_t written = 0;
    const bool wroteAll = file.writeAtStart(bytes.data(), bytes.size(), &written, &failure);
    if (wroteAll && file.resize(bytes.size(), &failure) && file.sync(&failure)) {
        file.close();
        if (!backup.path.isEmpty()) {
            backup.file.close();
            RemoveFile(backup.path);
            backup.keep();
            SyncFolder(QFileInfo(targetPath).absolutePath());
        }
        return;
    }

    if (hook) hook(WriteStep::PuttingBack);
    // Only the part the failed write reached needs its old bytes again (all of them once the file
    // may have been cut), and the old length.
    const std::size_t reached = wroteAll ? old.size() : std::min(written, old.size());
    Failure again;
    std::size_t putBack = 0;
    if (file.writeAtStart(old.data(), reached, &putBack, &again) && file.resize(old.size(), &again) &&
        file.sync(&again)) {
        ThrowWriteFailed(path, failure.reason, true);
    }
    QString lost = QCoreApplication::translate("Halvix", "The previous file could not be put back");
    if (!backup.path.isEmpty()) {
        lost +=
            QCoreApplication::translate("Halvix", "; it is kept as \"%1\"").arg(NativeAbsolute(backup.path));
        backup.keep();
    }
    throw HalvixError(HalvixError::Kind::WriteFailed,
                      QCoreApplication::translate("Halvix", "Cannot write file \"%1\". %2. %3")
                          .arg(NativeAbsolute(path), failure.reason, lost));
}

}  // namespace

MoveResult MoveWithoutReplacing(const QString& from, const QString& to, QString* reason, NoReplaceWay way) {
#ifdef _WIN32
    (void)way;
    if (MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), MOVEFILE_WRITE_THROUGH)) return MoveResult::Moved;
    const Failure failure = LastFailure();
    if (failure.taken) return MoveResult::NameTaken;
    if (reason) *reason = failure.reason;
    return MoveResult::Failed;
#else
    const QByteArray source = Encoded(from);
    const QByteArray name = Encoded(to);
#ifdef RENAME_NOREPLACE
    if (way == NoReplaceWay::Best) {
        if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, name.constData(), RENAME_NOREPLACE) == 0)
            return MoveResult::Moved;
        const int error = errno;
        if (error == EEXIST) return MoveResult::NameTaken;
        // Anything but "this kernel or file system cannot" is a real failure.
        if (error != EINVAL && error != ENOSYS && error != EOPNOTSUPP) {
            if (reason) *reason = SystemReason(error);
            return MoveResult::Failed;
        }
    }
#else
    (void)way;
#endif
    // A second name for the file fails if the name is taken; then the first name goes.
    if (::link(source.constData(), name.constData()) != 0) {
        const int error = errno;
        if (error == EEXIST) return MoveResult::NameTaken;
        if (reason) *reason = SystemReason(error);
        return MoveResult::Failed;
    }
    ::unlink(source.constData());
    return MoveResult::Moved;
#endif
}

void WriteDocumentFile(const QString& path, const std::string& bytes, WriteMode mode) {
    WriteDocumentFile(path, bytes, mode, {});
}

void WriteDocumentFile(const QString& path, const std::string& bytes, WriteMode mode,
                       const std::function<void(WriteStep)>& hook) {
    const QString targetPath = ResolveTarget(path);
    const QFileInfo target(targetPath);
    if (target.isDir()) ThrowCannotCreate(path, SystemReason(EISDIR));
    if (!target.dir().exists()) ThrowCannotCreate(path, SystemReason(ENOENT));
    // A named pipe, a device or a socket is never replaced by a document (root saving over a device
    // node would otherwise take it away from the whole system).
    if (target.exists() && !target.isFile())
        ThrowCannotCreate(path,
                          QCoreApplication::translate(
                              "Halvix", "It is not a regular file (a named pipe, a device or a socket)"));
    const bool existed = target.exists();
    if (existed && mode == WriteMode::CreateNew) ThrowCannotCreate(path, AlreadyExists());
    // A read-only document stays as it is, whoever saves (the replacement would otherwise succeed
    // for anyone who may write the folder).
    const bool readOnly =
        !(target.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
    if (existed && (readOnly || !target.isWritable())) {
        ThrowCannotCreate(path, SystemReason(EACCES));
    }

    ReplaceGuard guard;
    if (!guard.hold(targetPath)) {
        ThrowCannotCreate(path,
                          QCoreApplication::translate("Halvix", "The file is being used by another program"));
    }

#ifndef _WIN32
    struct stat old {};
    if (existed && ::stat(Encoded(targetPath).constData(), &old) != 0)
        ThrowCannotCreate(path, LastFailure().reason);
#endif

#ifdef _WIN32
    const unsigned links = existed ? LinkCount(targetPath) : 0;
#else
    const auto links = existed ? old.st_nlink : 0;
#endif
    if (links > 1) {
        WriteInPlace(path, targetPath, bytes, true, hook);
        return;
    }

    OwnFile temp;
    Failure failure;
    if (!CreateBeside(targetPath, QStringLiteral("new"), existed, temp.file, &temp.path, &failure)) {
        if (existed && failure.denied) {
            WriteInPlace(path, targetPath, bytes, false, hook);
            return;
        }
        ThrowCannotCreate(path, failure.reason);
    }
#ifndef _WIN32
    if (existed && !TakeOwnerAndMode(temp.file.handle(), old, &failure))
        ThrowCannotCreate(path, failure.reason);
#endif
    std::size_t written = 0;
    if (!temp.file.writeAtStart(bytes.data(), bytes.size(), &written, &failure) ||
        !temp.file.sync(&failure) || !temp.file.close(&failure)) {
        ThrowWriteFailed(path, failure.reason, existed);
    }
    if (hook) hook(WriteStep::FinalStep);
    if (mode == WriteMode::CreateNew) {
        switch (MoveWithoutReplacing(temp.path, targetPath, &failure.reason)) {
            case MoveResult::Moved:
                break;
            case MoveResult::NameTaken:
                ThrowCannotCreate(path, AlreadyExists());
            case MoveResult::Failed:
                ThrowWriteFailed(path, failure.reason, false);
        }
    } else if (!MoveOver(temp.path, targetPath, &failure)) {
        ThrowWriteFailed(path, failure.reason, existed);
    }
    temp.keep();
    SyncFolder(target.absolutePath());
}
