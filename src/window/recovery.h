// SPDX-License-Identifier: GPL-3.0-or-later
// A recovery copy of a document's unsaved changes, so that a window that ends without asking (a logout,
// a shutdown, a crash) loses at most the last moment's change.
//
// While the document differs from its file, a copy of it is written a moment after each change into the
// user's data folder (<data>/Halvix/recovery, readable by the author only): a riddle document like any
// other, enciphered under the document's password (so in plain text only when the document has none),
// beside a small description that names the document's file and holds no secret. When the document is
// saved, or its changes are given up, the copy goes. A running window holds a lock on its copy, so that
// only copies whose window has ended are offered at the next start.
#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

#include "document.h"

class QLockFile;

class RecoveryCopy : public QObject {
    Q_OBJECT
public:
    // Keeps the copy of `document`'s changes.
    explicit RecoveryCopy(Document* document, QObject* parent = nullptr);
    ~RecoveryCopy() override;

    // Where the copies are kept.
    static QString Folder();
    // How long after a change the copy is written.
    static constexpr int kDelayMs = 1000;

    // Writes the copy now when the document has changes (and takes it away when it has none). Never
    // throws: a copy that cannot be written leaves the last one.
    void writeNow();
    // The copy as it was last written; empty when there is none.
    QString copyPath() const;

    // A copy that a window left behind when it ended with unsaved changes.
    struct LeftBehind {
        QString copy;         // the document's bytes
        QString description;  // what the copy is of
        QString filePath;     // the document's file; empty for one that had none
        FileStamp stamp;      // that file as it stood then
        bool enciphered = false;
        int riddles = 0;
        QDateTime written;
    };
    // The copies of windows that have ended, newest first.
    static QList<LeftBehind> Find();
    // Takes a copy away for good.
    static void Discard(const LeftBehind& left);

private:
    void documentChanged();
    bool ensureFolder();

    Document* document_;
    QTimer timer_;
    QString base_;  // the copy's path without its suffix
    std::unique_ptr<QLockFile> lock_;
    bool written_ = false;
};
