// SPDX-License-Identifier: GPL-3.0-or-later
#include "recovery.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <algorithm>

#include "halvixerror.h"
#include "safewrite.h"

namespace {

// The copy, its description and its lock share one base path and differ only by these suffixes.
const QString kCopySuffix = QStringLiteral(".rdz");
const QString kDescriptionSuffix = QStringLiteral(".json");
const QString kLockSuffix = QStringLiteral(".lock");

constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;

// The 64-bit fields are written as strings because JSON numbers are doubles. Values above 2^53,
// such as inode numbers, would lose digits as numbers.
QJsonObject StampToJson(const FileStamp& stamp) {
    return {{QStringLiteral("exists"), stamp.exists},
            {QStringLiteral("size"), QString::number(stamp.size)},
            {QStringLiteral("modifiedNs"), QString::number(stamp.modifiedNs)},
            {QStringLiteral("device"), QString::number(stamp.device)},
            {QStringLiteral("inode"), QString::number(stamp.inode)}};
}

// A missing or non-numeric field reads as 0, and a missing "exists" reads as false.
FileStamp StampFromJson(const QJsonObject& json) {
    FileStamp stamp;
    stamp.exists = json.value(QStringLiteral("exists")).toBool();
    stamp.size = json.value(QStringLiteral("size")).toString().toLongLong();
    stamp.modifiedNs = json.value(QStringLiteral("modifiedNs")).toString().toLongLong();
    stamp.device = json.value(QStringLiteral("device")).toString().toULongLong();
    stamp.inode = json.value(QStringLiteral("inode")).toString().toULongLong();
    return stamp;
}

}  // namespace

// The timer is single-shot and is restarted on each change or change of modified state. The copy
// is therefore written kDelayMs after the last change in a burst: changes at 0 and 600 ms give one
// write at 1600 ms.
RecoveryCopy::RecoveryCopy(Document* document, QObject* parent) : QObject(parent), document_(document) {
    timer_.setSingleShot(true);
    timer_.setInterval(kDelayMs);
    connect(&timer_, &QTimer::timeout, this, &RecoveryCopy::writeNow);
    connect(document_, &Document::contentChanged, this, &RecoveryCopy::documentChanged);
    connect(document_, &Document::modifiedChanged, this, &RecoveryCopy::documentChanged);
}

RecoveryCopy::~RecoveryCopy() = default;

QString RecoveryCopy::Folder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Halvix/recovery");
}

// This is empty until a copy and its description have both been written.
QString RecoveryCopy::copyPath() const { return written_ ? base_ + kCopySuffix : QString(); }

void RecoveryCopy::documentChanged() {
    if (document_->isModified()) {
        timer_.start();
        return;
    }
    // Saved, or every change taken back: nothing to recover.
    timer_.stop();
    // With nothing written there is nothing to remove. The lock file stays, held by lock_ until
    // this object goes.
    if (!written_) return;
    QFile::remove(base_ + kCopySuffix);
    QFile::remove(base_ + kDescriptionSuffix);
    written_ = false;
}

bool RecoveryCopy::ensureFolder() {
    // The name and lock are chosen once, on the first write, and every later write reuses them.
    if (!base_.isEmpty()) return true;
    const QString folder = Folder();
    if (!QDir().mkpath(folder)) return false;
    // Only the author may look into it: the copies may hold riddles of a document without a password.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The name is the process id plus 8 zero-padded hex digits of randomness, such as
    // "4242-0a1b2c3d".
    const QString name = QStringLiteral("%1-%2")
                             .arg(QCoreApplication::applicationPid())
                             .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    auto lock = std::make_unique<QLockFile>(folder + u'/' + name + kLockSuffix);
    lock->setStaleLockTime(0);
    // tryLock(0) does not wait. If the name is taken, base_ stays empty, so the next write tries a
    // fresh random name.
    if (!lock->tryLock(0)) return false;
    // The lock lives as long as this object, which is what keeps Find from offering this window's
    // copy.
    lock_ = std::move(lock);
    base_ = folder + u'/' + name;
    return true;
}

void RecoveryCopy::writeNow() {
    timer_.stop();
    // Without changes this goes through documentChanged, which removes any earlier copy.
    if (!document_->isModified()) return documentChanged();
    // If no folder or lock can be had, no copy is written and nothing is thrown.
    if (!ensureFolder()) return;
    try {
        // The copy is written before its description, and Find ignores a description whose copy is
        // absent.
        document_->saveRecoveryCopyTo(base_ + kCopySuffix);
        QFile::setPermissions(base_ + kCopySuffix, kOwnerOnly);
        const QJsonObject description{
            {QStringLiteral("file"), document_->filePath()},
            {QStringLiteral("stamp"), StampToJson(document_->fileStamp())},
            {QStringLiteral("enciphered"), !document_->password().empty()},
            {QStringLiteral("riddles"), document_->riddleCount()},
            {QStringLiteral("written"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate)},
        };
        WriteDocumentFile(base_ + kDescriptionSuffix, QJsonDocument(description).toJson().toStdString());
        QFile::setPermissions(base_ + kDescriptionSuffix, kOwnerOnly);
        // Set only after both files were written, so copyPath never names a copy whose write
        // threw.
        written_ = true;
    } catch (const HalvixError&) {
        // The last copy stays; the next change tries again.
    }
}

QList<RecoveryCopy::LeftBehind> RecoveryCopy::Find() {
    QList<LeftBehind> found;
    const QDir folder(Folder());
    for (const QString& name : folder.entryList({QStringLiteral("*") + kDescriptionSuffix}, QDir::Files)) {
        const QString base = folder.filePath(name.chopped(kDescriptionSuffix.size()));
        // A window that still runs holds its copy's lock.
        QLockFile lock(base + kLockSuffix);
        lock.setStaleLockTime(0);
        // The lock is freed at once so that Find keeps nothing locked.
        if (!lock.tryLock(0)) continue;
        lock.unlock();
        QFile file(base + kDescriptionSuffix);
        if (!file.open(QIODevice::ReadOnly) || !QFile::exists(base + kCopySuffix)) continue;
        // At most 64 KiB is read. Malformed JSON gives an empty object, so every field falls back
        // to its default.
        const QJsonObject json = QJsonDocument::fromJson(file.read(64 * 1024)).object();
        LeftBehind left;
        left.copy = base + kCopySuffix;
        left.description = base + kDescriptionSuffix;
        left.filePath = json.value(QStringLiteral("file")).toString();
        left.stamp = StampFromJson(json.value(QStringLiteral("stamp")).toObject());
        // A missing flag counts as enciphered, so an unreadable description is not taken as plain
        // text.
        left.enciphered = json.value(QStringLiteral("enciphered")).toBool(true);
        left.riddles = json.value(QStringLiteral("riddles")).toInt();
        left.written = QDateTime::fromString(json.value(QStringLiteral("written")).toString(), Qt::ISODate);
        found.append(left);
    }
    std::sort(found.begin(), found.end(),
              [](const LeftBehind& a, const LeftBehind& b) { return a.written > b.written; });
    return found;
}

void RecoveryCopy::Discard(const LeftBehind& left) {
    QFile::remove(left.copy);
    QFile::remove(left.description);
    // The lock file's path is derived from the copy's by swapping the suffix.
    QFile::remove(left.copy.chopped(kCopySuffix.size()) + kLockSuffix);
}
