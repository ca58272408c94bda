// SPDX-License-Identifier: GPL-3.0-or-later
#include "safewrite.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <string_view>

#include "filelock.h"
#include "halvixerror.h"
#include "nativepath.h"
#include "platformfile.h"
#include "terminationhold.h"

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

// A save given up because the program was told to end before it got to the point of no return. The
// program ends right after (TerminationHold), so this is seldom seen.
[[noreturn]] void ThrowGivenUp(const QString& path, bool hadPrevious) {
    ThrowWriteFailed(path, QCoreApplication::translate("Halvix", "The program was told to end"), hadPrevious);
}

// --- Names ----------------------------------------------------------------------------------

constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr int kRandomLetters = 6;

// The document's name as the writer's own files beside it begin with: cut so that the whole stays
// within the 255 bytes of UTF-8 (POSIX, and wine's names on Linux) or characters (Windows) a name may
// have.
QString BaseOfOwnName(const QString& target) {
    QString base = QFileInfo(target).fileName();
    while (base.size() > 200 || base.toUtf8().size() > 200) {
        base.chop(1);
        if (!base.isEmpty() && base.back().isHighSurrogate()) base.chop(1);
    }
    return base;
}

// A name beside `target` for the writer's own file (`role`: what it holds), made unlikely to be
// taken by a random part: "notes.rdz.new-a8Zq3k".
QString NameBeside(const QString& target, const QString& role) {
    QString suffix = u'.' + role + u'-';
    for (int i = 0; i < kRandomLetters; ++i)
        suffix += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(62)]);
    return QFileInfo(target).absolutePath() + u'/' + BaseOfOwnName(target) + suffix;
}

// Every file beside `target` named as the writer names its own files in `role`.
QStringList OwnNamesBeside(const QString& target, const QString& role) {
    const QFileInfo info(target);
    const QString prefix = BaseOfOwnName(target) + u'.' + role + u'-';
    QStringList found;
    QDirIterator it(info.absolutePath(), QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        if (name.size() != prefix.size() + kRandomLetters || !name.startsWith(prefix)) continue;
        const QStringView random = QStringView(name).mid(prefix.size());
        if (std::all_of(random.begin(), random.end(), [](QChar c) {
                return c.unicode() < 128 &&
                       std::string_view(kLetters).find(char(c.unicode())) != std::string_view::npos;
            }))
            found.append(it.filePath());
    }
    return found;
}

// Temporary files that earlier saves of `target` left when they were killed (or the machine stopped)
// before they could remove them. Only files of the writer's own naming, and only those no process has
// in use: a save that is running now keeps its own.
void RemoveLeftTemporaries(const QString& target) {
    for (const QString& name : OwnNamesBeside(target, QStringLiteral("new"))) ProbeLeftFile(name, true);
}

// Makes a file of its own beside `target` and claims it; its name goes to `made`.
bool CreateBeside(const QString& target, const QString& role, bool ownerOnly, PlatformFile& file,
                  QString* made, FileFailure* failure) {
    FileFailure last;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = NameBeside(target, role);
        if (file.createNew(name, ownerOnly, &last)) {
            if (file.claim(&last)) {
                *made = name;
                return true;
            }
            // Taken for a left file by another save's search in the instant before the claim.
            file.close();
            continue;
        }
        if (!last.taken) break;  // only a taken name is worth another draw
    }
    if (failure) *failure = last;
    return false;
}

// A file of the writer's own that goes unless it was kept. It is removed while still open, so that it
// is never a file nobody has in use (which another save would take for one left behind).
class OwnFile {
public:
    OwnFile() = default;
    ~OwnFile() {
        if (!path.isEmpty()) RemoveFile(path);
        file.close();
    }
    OwnFile(const OwnFile&) = delete;
    OwnFile& operator=(const OwnFile&) = delete;

    void keep() { path.clear(); }

    PlatformFile file;
    QString path;
};

// Writes `bytes` into `file` from its start a piece at a time, telling `hook` of each piece as `step`.
// Between the pieces, with `mayGiveUp`, a request to end the program stops it: false with `givenUp`.
constexpr std::size_t kPiece = 4u << 20;
bool WriteInPieces(PlatformFile& file, std::string_view bytes, bool mayGiveUp, std::size_t* written,
                   bool* givenUp, FileFailure* failure, const std::function<void(WriteStep)>& hook,
                   WriteStep step) {
    *written = 0;
    *givenUp = false;
    while (*written < bytes.size()) {
        if (mayGiveUp && TerminationHold::requested()) {
            *givenUp = true;
            return false;
        }
        const std::size_t size = std::min(kPiece, bytes.size() - *written);
        std::size_t done = 0;
        const bool ok = file.writeAt(*written, bytes.data() + *written, size, &done, failure);
        *written += done;
        if (!ok) return false;
        if (hook) hook(step);
    }
    return mayGiveUp && TerminationHold::requested() ? (*givenUp = true, false) : true;
}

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
// if even that fails is the backup kept, and named. Once the first new byte is written, the write is
// completed (or undone on a failure) whatever request to end comes meanwhile.
void WriteInPlace(const QString& path, const QString& targetPath, std::string_view bytes, bool withBackup,
                  const std::function<void(WriteStep)>& hook) {
    PlatformFile file;
    FileFailure failure;
    std::string old;
    if (!file.openToUpdate(targetPath, &failure) || !file.readAll(old, &failure))
        ThrowCannotCreate(path, failure.reason);

    OwnFile backup;
    if (withBackup) {
        if (CreateBeside(targetPath, QStringLiteral("old"), true, backup.file, &backup.path, &failure)) {
            FileStatus info;
            if (!file.inspect(&info, &failure) || !backup.file.takeOwnerAndMode(info, &failure))
                ThrowCannotCreate(path, failure.reason);
            std::size_t written = 0;
            bool givenUp = false;
            if (!WriteInPieces(backup.file, old, true, &written, &givenUp, &failure, hook,
                               WriteStep::WritingBackup)) {
                if (givenUp) ThrowGivenUp(path, true);
                ThrowWriteFailed(path, failure.reason, true);
            }
            // It stays open (and so in use) until the write is done.
            if (!backup.file.sync(&failure)) ThrowWriteFailed(path, failure.reason, true);
        } else if (!failure.denied) {
            ThrowWriteFailed(path, failure.reason, true);
        }
        // A folder the author may not write: the old bytes stay in memory only.
    }

    if (TerminationHold::requested()) ThrowGivenUp(path, true);
    if (hook) hook(WriteStep::FinalStep);
    std::size_t written = 0;
    bool givenUp = false;
    const bool wroteAll =
        WriteInPieces(file, bytes, false, &written, &givenUp, &failure, hook, WriteStep::WritingInPlace);
    if (wroteAll && file.resize(bytes.size(), &failure) && file.sync(&failure)) {
        file.close();
        if (!backup.path.isEmpty()) {
            RemoveFile(backup.path);
            backup.keep();
            backup.file.close();
            SyncFolder(QFileInfo(targetPath).absolutePath());
        }
        return;
    }

    if (hook) hook(WriteStep::PuttingBack);
    // Only the part the failed write reached needs its old bytes again (all of them once the file
    // may have been cut), and the old length.
    const std::size_t reached = wroteAll ? old.size() : std::min(written, old.size());
    FileFailure again;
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
    FileFailure failure;
    if (RenameWithoutReplacing(from, to, way == NoReplaceWay::LinkThenUnlink, &failure))
        return MoveResult::Moved;
    if (failure.taken) return MoveResult::NameTaken;
    if (reason) *reason = failure.reason;
    return MoveResult::Failed;
}

void WriteDocumentFile(const QString& path, std::string_view bytes, WriteMode mode) {
    WriteDocumentFile(path, bytes, mode, {});
}

void WriteDocumentFile(const QString& path, std::string_view bytes, WriteMode mode,
                       const std::function<void(WriteStep)>& hook) {
    // First, so that everything the write makes is cleaned up before a request to end is let through.
    TerminationHold hold;
    const QString targetPath = ResolveTarget(path);
    const QFileInfo target(targetPath);
    PathKind kind = PathKind::Missing;
    FileFailure failure;
    // A name the system cannot take (too long) is told as the system words it.
    if (!KindOfPath(targetPath, &kind, &failure)) ThrowCannotCreate(path, failure.reason);
    if (target.isDir()) ThrowCannotCreate(path, SystemReason(EISDIR));
    if (!target.dir().exists()) {
        PathKind folder = PathKind::Missing;
        ThrowCannotCreate(path, KindOfPath(target.absolutePath(), &folder, &failure) ? SystemReason(ENOENT)
                                                                                     : failure.reason);
    }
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
    RemoveLeftTemporaries(targetPath);

    FileStatus old;
    if (existed && !StatusOfPath(targetPath, &old, &failure)) ThrowCannotCreate(path, failure.reason);
    if (existed && old.links > 1) {
        WriteInPlace(path, targetPath, bytes, true, hook);
        return;
    }

    OwnFile temp;
    if (!CreateBeside(targetPath, QStringLiteral("new"), existed, temp.file, &temp.path, &failure)) {
        if (existed && failure.denied) {
            WriteInPlace(path, targetPath, bytes, false, hook);
            return;
        }
        ThrowCannotCreate(path, failure.reason);
    }
    if (existed && !temp.file.takeOwnerAndMode(old, &failure)) ThrowCannotCreate(path, failure.reason);
    std::size_t written = 0;
    bool givenUp = false;
    if (!WriteInPieces(temp.file, bytes, true, &written, &givenUp, &failure, hook,
                       WriteStep::WritingNewFile)) {
        if (givenUp) ThrowGivenUp(path, existed);
        ThrowWriteFailed(path, failure.reason, existed);
    }
    if (!temp.file.sync(&failure)) ThrowWriteFailed(path, failure.reason, existed);
    // The last moment to give up: from the next step on, the document has its new bytes.
    if (TerminationHold::requested()) ThrowGivenUp(path, existed);
    if (hook) hook(WriteStep::FinalStep);
    // The file stays open (and so in use) until it has the document's name.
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
    temp.file.close();
    SyncFolder(target.absolutePath());
}

QStringList LeftBackups(const QString& path) {
    QString target;
    try {
        target = ResolveTarget(path);
    } catch (const HalvixError&) {
        return {};
    }
    QStringList left;
    for (const QString& name : OwnNamesBeside(target, QStringLiteral("old")))
        if (ProbeLeftFile(name, false)) left.append(name);
    return left;
}
