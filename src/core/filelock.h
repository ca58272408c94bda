// Exclusive use of a document file while it is read or written: an advisory lock on POSIX (flock),
// share mode 0 on Windows. Another Halvix process that meets a held file fails instead of reading
// half-written data or writing under a reader.
#pragma once

#include <QString>

class ExclusiveFile {
public:
    ExclusiveFile() = default;
    ~ExclusiveFile();
    ExclusiveFile(const ExclusiveFile&) = delete;
    ExclusiveFile& operator=(const ExclusiveFile&) = delete;

    enum class Result { Ok, Missing, Held, Failed };

    // Opens an existing file for reading and takes it for exclusive use. On Failed, `reason` holds
    // the system's description.
    Result openForReading(const QString& path, QString* reason);
    // Reads the whole file; false with `reason` on a read error.
    bool readAll(std::string& out, QString* reason);
    void close();

    int handle() const { return fd_; }

private:
    int fd_ = -1;
};

// Holds an existing file for exclusive use while it is being replaced, so that no other Halvix
// process reads it half-way through the replacement. A missing file needs no holding.
class ReplaceGuard {
public:
    ReplaceGuard() = default;
    ~ReplaceGuard();
    ReplaceGuard(const ReplaceGuard&) = delete;
    ReplaceGuard& operator=(const ReplaceGuard&) = delete;

    // False when another process holds the file.
    bool hold(const QString& path);

private:
    int fd_ = -1;
};
