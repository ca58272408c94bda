// SPDX-License-Identifier: GPL-3.0-or-later
// Inside the core: the one place that calls the system's file functions, POSIX or Win32, under the safe
// writer (safewrite.h), the exclusive use of a document file (filelock.h) and the reader of input files
// (inputfile.h). What those do with a file is theirs; this only says how each system is asked, and
// hands back its answer: whether the call worked and, when not, the system's words and what they mean.
// Paths reach Windows' wide calls through nativepath.h, so long paths work as they do in Qt.
#pragma once

#include <QString>
#include <cstdint>
#include <string>

// One failed call of the system.
struct FileFailure {
    QString reason;        // the system's description, as it goes into a sentence
    bool missing = false;  // nothing has the name
    bool denied = false;   // no right to do it
    bool taken = false;    // the name is taken
    bool held = false;     // another process has the file for itself
};

// What a file is.
struct FileStatus {
    bool regular = false;  // a regular file: no folder, named pipe, device or socket
    bool pipe = false;     // a pipe, named or not
    std::uint64_t size = 0;
    std::uint64_t links = 1;  // its names (hard links); 1 where the system cannot tell
    // POSIX: the owner, group and permission bits a replacement takes over.
    std::uint64_t owner = 0;
    std::uint64_t group = 0;
    std::uint32_t mode = 0;
};

// Who else may open a file while it is open: Windows' share modes. On POSIX every open shares, and
// exclusive use among Halvix processes is PlatformFile::lock's.
enum class Sharing { Everyone, ReadersOnly, Nobody };

// Windows cannot give an open file's name to another file; POSIX can.
#ifdef _WIN32
inline constexpr bool kOpenFileCanBeReplaced = false;
#else
inline constexpr bool kOpenFileCanBeReplaced = true;
#endif

// One open file, closed when it goes. Each call returns whether it worked; on a failure it fills
// `failure` when one is given.
class PlatformFile {
public:
    PlatformFile() = default;
    ~PlatformFile() { close(); }
    PlatformFile(const PlatformFile&) = delete;
    PlatformFile& operator=(const PlatformFile&) = delete;

    // Opens an existing file to read. On POSIX the open does not wait: a named pipe would otherwise
    // wait for a writer for ever. Reads of a regular file wait again once inspect() has seen it.
    bool openToRead(const QString& path, Sharing sharing, FileFailure* failure);
    // Opens an existing file to read and write it where it is, for no one else; on POSIX a symbolic
    // link put in the place of the resolved path meanwhile is not followed.
    bool openToUpdate(const QString& path, FileFailure* failure);
    // Makes a file under a name nothing has, to write, for no one else: with `ownerOnly` readable by
    // its maker alone (until it is given the mode it is meant to have), else with the mode a new file
    // gets by default. It may take another name or go while it is open (on Windows, others may only
    // do that).
    bool createNew(const QString& path, bool ownerOnly, FileFailure* failure);

    bool isOpen() const { return handle_ != kNone; }

    // What the open file is.
    bool inspect(FileStatus* status, FileFailure* failure);
    // Takes the open file for use among Halvix processes without waiting (`held` when another has it):
    // for itself alone, or `shared` with others that only read it. An advisory lock on POSIX; on
    // Windows the open's share mode has done it already.
    bool lock(FileFailure* failure, bool shared = false);
    // Marks a file this process has just made (createNew) as in use, for as long as it stays open, so
    // that a search for files left by writers that died passes it by (ProbeLeftFile). False (`missing`)
    // when such a search took the file away between its making and now: make another.
    bool claim(FileFailure* failure);

    // Up to `max` bytes into `out`: the number read, 0 at the end, -1 on a failure.
    std::int64_t read(char* out, std::size_t max, FileFailure* failure);
    // Everything from where the file stands to its end.
    bool readAll(std::string& out, FileFailure* failure);
    // Writes `size` bytes at the start of the file; `written` tells how many of them are there.
    bool writeAtStart(const char* data, std::size_t size, std::size_t* written, FileFailure* failure) {
        return writeAt(0, data, size, written, failure);
    }
    // The same `offset` bytes into the file.
    bool writeAt(std::uint64_t offset, const char* data, std::size_t size, std::size_t* written,
                 FileFailure* failure);
    // Cuts or extends the file to `size` bytes.
    bool resize(std::size_t size, FileFailure* failure);
    // Flushes what was written to the disk.
    bool sync(FileFailure* failure);
    // The owner, group and permissions of `old` for this file, as far as the system lets the writer
    // give them (POSIX). On Windows the folder's access rules apply: nothing to do.
    bool takeOwnerAndMode(const FileStatus& old, FileFailure* failure);
    // False when the system reports, on closing, a failure of an earlier write.
    bool close(FileFailure* failure = nullptr);

private:
    // A POSIX descriptor, or a Windows HANDLE; -1 (INVALID_HANDLE_VALUE) for none.
    static constexpr std::intptr_t kNone = -1;
    std::intptr_t handle_ = kNone;
    bool waitsOnReads_ = true;
};

// What the file at `path` is, its symbolic links followed. On Windows only its names are told (as 1
// when the file cannot be asked), and that never fails.
bool StatusOfPath(const QString& path, FileStatus* status, FileFailure* failure);

// What is at `path`, its symbolic links followed: nothing (no such name, or a file where the path goes
// on as if through a folder), a file, a folder. False, with the system's reason, when the system
// cannot tell (a name too long for it, a folder on the way the user may not enter, a loop of links).
enum class PathKind { Missing, File, Folder };
bool KindOfPath(const QString& path, PathKind* kind, FileFailure* failure);

// Whether the file at `path`, one of the names the writer gives its own files, was left behind by a
// writer that is gone (killed, or the machine stopped): true when no process has it in use. With
// `remove` such a file is removed, and only a regular file of the user's own. A symbolic link is never
// followed.
bool ProbeLeftFile(const QString& path, bool remove);

bool RemoveFile(const QString& path);
// `from` takes the name `to`, replacing what had it, in one step.
bool MoveOver(const QString& from, const QString& to, FileFailure* failure);
// `from` takes the name `to` unless something has it (`taken`). On POSIX renameat2 with
// RENAME_NOREPLACE, or, where the kernel or the file system cannot do that or `byLink` asks for it, a
// second name made with link() and then the first removed; on Windows MoveFileExW without
// MOVEFILE_REPLACE_EXISTING, whatever `byLink` says.
bool RenameWithoutReplacing(const QString& from, const QString& to, bool byLink, FileFailure* failure);
// Makes a rename in `folder` last: on POSIX a renamed file is on the disk only once its folder is.
// (Windows writes the move through itself.) A folder that cannot be flushed is let be.
void SyncFolder(const QString& folder);
