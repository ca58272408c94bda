// SPDX-License-Identifier: GPL-3.0-or-later
// The document the window shows: its riddles, the file it belongs to, the password in force, the author
// name and rules, and whether it differs from its file. It opens and saves through the core's one
// document API and tells whoever shows it what changed; it never looks at a widget, so the window, the
// tests and the benchmarks drive it alike.
//
// Riddle edits go through the undo stack, as commands (riddlecommands.h): the stack's clean state is the
// riddles as the file holds them, so undoing back to it leaves the document unchanged again. The author
// name and rules are compared with what the file holds.
#pragma once

#include <QObject>
#include <QString>
#include <string>
#include <vector>

#include "authorsettings.h"
#include "riddlelist.h"

class QUndoStack;
struct OpenedDocument;
class RiddleListModel;

// What identifies the bytes of a file without reading them: a save or another program's write changes it.
struct FileStamp {
    bool exists = false;
    qint64 size = 0;
    qint64 modifiedNs = 0;  // the last modification, in nanoseconds where the system keeps them
    quint64 device = 0;
    quint64 inode = 0;  // a file replaced by a rename is another file under the same name
    bool operator==(const FileStamp&) const = default;

    static FileStamp of(const QString& path);
};

class Document : public QObject {
    Q_OBJECT
public:
    explicit Document(QObject* parent = nullptr);
    ~Document() override;

    // The riddles, as the riddle table shows them. Read it freely; change it through the methods below.
    RiddleListModel* riddles() const { return riddles_; }
    int riddleCount() const;
    const RiddleList& entries() const;
    // The riddle edits since the document was opened (or the window started), to undo and redo.
    QUndoStack* undoStack() const { return undo_; }

    // The file the document belongs to; empty for a document that has none yet.
    const QString& filePath() const { return filePath_; }
    // The password every text of the file is enciphered under.
    const std::string& password() const { return password_; }
    void setPassword(std::string password);

    const QString& authorName() const { return authorName_; }
    void setAuthorName(const QString& name);
    const RuleFlags& rules() const { return rules_; }
    void setRules(const RuleFlags& rules);
    void setRule(std::size_t index, bool set);

    // The author settings text a save writes now: the name and rules as they are and the number of
    // riddles. Throws HalvixError (BadSettings) when the name holds a character a document cannot store,
    // or is too long.
    std::string currentSettingsText() const;

    // Something differs from the file: riddles, name or rules changed since the start, the last save or
    // the last open. Closing asks first.
    bool isModified() const { return modified_; }
    // Saved or opened, and nothing changed since: a fresh document can be started without asking.
    bool isSaved() const { return savedOrOpened_ && !modified_; }
    // The author gave up the changes on purpose: nothing more to ask about them.
    void discardChanges();

    // --- Riddle edits, each one step of the undo stack ---
    void addRiddle(RiddleEntry entry);
    // Replaces the riddle and clue of `row`; its image index and further sub-items stay.
    void rewriteRiddle(int row, RiddleEntry entry);
    // Removes the given rows (any order).
    void deleteRiddles(std::vector<int> rows);
    // Appends riddles from outside (an import), after those listed.
    void importRiddles(RiddleList riddles);

    // --- Files ---
    // Reads the document at `path` under `password`, which proves itself by the trailer; on success
    // appends its riddles after those listed, takes its author name and rules, and makes it the current
    // file with `password` in force; the undo history starts there. Throws HalvixError on any failure,
    // and then nothing has changed.
    void open(const QString& path, const std::string& password);
    // Writes the riddles under the password in force, with the author settings as they are now, to
    // `path`, which becomes the document's file. Throws HalvixError when the file cannot be written; the
    // document is then as it was.
    void saveTo(const QString& path);
    // The same bytes to `path`, a copy: the document, its file and its changes stay as they are.
    void saveCopyTo(const QString& path) const;
    // The document's bytes to `path` for a recovery copy: as a save writes them, but an author name a
    // document cannot store (yet) is kept with "?" for what it cannot hold, rather than no copy at all.
    void saveRecoveryCopyTo(const QString& path) const;
    // The current file was changed by someone else since this document read or wrote it: replacing it
    // would lose what they wrote.
    bool fileChangedOnDisk() const;

    // Takes over what a recovery copy at `copy` holds, read under `password`, as unsaved changes to the
    // document's file `filePath` as it stood (`stamp`) when the copy was made. Throws as open does.
    void restore(const QString& copy, const std::string& password, const QString& filePath,
                 const FileStamp& stamp);
    // What a recovery copy needs to know of the document's file.
    const FileStamp& fileStamp() const { return stamp_; }

signals:
    void modifiedChanged(bool modified);
    void filePathChanged(const QString& path);
    void authorNameChanged(const QString& name);
    void rulesChanged(const RuleFlags& rules);
    // Anything a save would write changed (riddles, name, rules, password).
    void contentChanged();
    // A document was opened into this one.
    void opened();

private:
    void updateModified();
    void takeOver(OpenedDocument&& read);
    void markSaved();

    RiddleListModel* riddles_;
    QUndoStack* undo_;
    QString filePath_;
    FileStamp stamp_;
    std::string password_;
    QString authorName_;
    RuleFlags rules_{};
    // What the file holds, for telling a change from an edit that was taken back.
    QString savedAuthorName_;
    RuleFlags savedRules_{};
    std::string savedPassword_;
    // Changes older than the undo history: riddles typed before an open that appended to them, or a
    // restored recovery copy.
    bool unsavedBeyondHistory_ = false;
    bool savedOrOpened_ = false;
    bool modified_ = false;
};

// The name a save dialog's choice is written under: its extension replaced by ".rdz" (an extension is
// what follows the last full stop after the last folder separator or drive colon).
QString ForceRdzExtension(const QString& fileName);

// "The author name holds the character "☃" (U+2603), which a riddle document cannot store. Please
// remove it or type another one.": the refusal of the character at `index` of `text`. `field` names the
// text ("riddle", "author name").
QString CannotStoreCharacter(const QString& field, const QString& text, qsizetype index);

// The document dialogs' one filter, "Halvix Document (*.rdz)".
QString DocumentDialogFilter();
