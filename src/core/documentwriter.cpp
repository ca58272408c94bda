/*
 * Writes a document's bytes to `path`, refusing a folder, a missing parent folder or an existing
 * read-only file before anything is written. It then holds a ReplaceGuard on the path and writes
 * through QSaveFile, so the target is replaced only when the whole write commits. Every failure is
 * thrown as HalvixError naming the native absolute path.
 */
#include "documentwriter.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

#include "filelock.h"
#include "halvixerror.h"

namespace {

// For example, "docs/a.rdz" becomes the absolute path in the platform's separators, so the message
// names the file the same way wherever it was given from.
QString NativeAbsolute(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

[[noreturn]] void ThrowCannotCreate(const QString& path, const QString& reason) {
    throw HalvixError(HalvixError::Kind::CannotCreate,
                      QStringLiteral("Cannot create file \"%1\". %2").arg(NativeAbsolute(path), reason));
}

}  // namespace

void WriteDocumentFile(const QString& path, const std::string& bytes) {
    const QFileInfo target(path);
    if (target.isDir()) ThrowCannotCreate(path, SystemReason(EISDIR));
    if (!target.dir().exists()) ThrowCannotCreate(path, SystemReason(ENOENT));
    // A read-only document stays as it is, whoever saves (the replacement would otherwise succeed
    // for anyone who may write the folder).
    const bool readOnly =
        !(target.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
    // readOnly holds only when no write bit at all is set, so a read-only document is refused even
    // for a user who may write its folder.
    if (target.exists() && (readOnly || !target.isWritable())) {
        ThrowCannotCreate(path, SystemReason(EACCES));
    }

    ReplaceGuard guard;
    // The guard lives until the function returns, so it is held through the commit.
    if (!guard.hold(path)) {
        ThrowCannotCreate(path, QStringLiteral("The file is being used by another program"));
    }

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        ThrowCannotCreate(path, TrimReason(file.errorString()));
    }
    const qint64 written = file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    // The reason is read before cancelWriting, so the message tells why the write or commit
    // failed; cancelling drops the unfinished save and leaves the target as it was.
    if (written != static_cast<qint64>(bytes.size()) || !file.commit()) {
        const QString reason = TrimReason(file.errorString());
        file.cancelWriting();
        throw HalvixError(HalvixError::Kind::WriteFailed,
                          QStringLiteral("Cannot write file \"%1\". %2. The previous file is unchanged")
                              .arg(NativeAbsolute(path), reason));
    }
}
