// SPDX-License-Identifier: GPL-3.0-or-later
// The document the window shows: its riddles, the file it came from, the password in force, the author
// name and rules, and whether it differs from its file. It opens and saves through the core's one
// document API and tells whoever shows it what changed; it never looks at a widget, so the window, the
// tests and the benchmarks drive it alike.
//
// Riddle edits go through the methods below, never straight to the list model, so that one place knows
// the document changed.
#pragma once

#include <QObject>
#include <QString>
#include <string>
#include <vector>

#include "documentformat.h"
#include "riddlelist.h"

class RiddleListModel;

class Document : public QObject {
    Q_OBJECT
public:
    explicit Document(QObject* parent = nullptr);
    ~Document() override;

    // The riddles, as the riddle table shows them. Read it freely; change it through the methods below.
    RiddleListModel* riddles() const { return riddles_; }
    int riddleCount() const;
    const RiddleList& entries() const;

    // The file the document was opened from; empty for a document that has none yet.
    const QString& filePath() const { return filePath_; }
    // The password every text of the file is enciphered under.
    const std::string& password() const { return password_; }
    void setPassword(std::string password);

    const QString& authorName() const { return authorName_; }
    void setAuthorName(const QString& name);
    const RuleFlags& rules() const { return rules_; }
    void setRules(const RuleFlags& rules);
    void setRule(std::size_t index, bool set);

    // The author settings text the next save writes into the trailer: the text the author box's Save
    // built, or the one an opened document brought; empty until either happened.
    const std::string& settingsText() const { return settingsText_; }
    void setSettingsText(std::string text);
    // The author settings text of the name and rules as they are now and of the riddles listed. Throws
    // HalvixError (BadSettings) when the name holds a character a document cannot store, or is too long.
    std::string currentSettingsText() const;

    // Something changed since the start, the last save or the last open: closing asks first.
    bool isModified() const { return modified_; }
    // Saved or opened, and nothing changed since: a fresh document can be started without asking.
    bool isSaved() const { return saved_; }
    // The author gave up the changes on purpose: nothing more to ask about them.
    void discardChanges();

    // --- Riddle edits ---
    void addRiddle(RiddleEntry entry);
    // Replaces the riddle and clue of `row`; its image index and further sub-items stay.
    void rewriteRiddle(int row, RiddleEntry entry);
    // Removes the given rows (any order).
    void deleteRiddles(std::vector<int> rows);
    // Appends riddles from outside (an import), after those listed.
    void appendRiddles(RiddleList riddles);

    // --- Files ---
    // Reads the document at `path` under `password`, which proves itself by the trailer; on success
    // appends its riddles after those listed, takes its author name, rules and settings text, and makes
    // it the current file. Throws HalvixError on any failure; after a wrong password the password in
    // force is the fallback password, and nothing else has changed.
    void open(const QString& path, const std::string& password);
    // Writes the riddles under the password in force, with the author settings in the trailer, to
    // `path`. Throws HalvixError when the file cannot be written; the document is then as it was.
    void saveTo(const QString& path);

signals:
    void modifiedChanged(bool modified);
    void filePathChanged(const QString& path);
    void authorNameChanged(const QString& name);
    void rulesChanged(const RuleFlags& rules);
    // A document was opened into this one.
    void opened();

private:
    void setModified(bool modified);
    void markChanged();
    void setSaved(bool saved);

    RiddleListModel* riddles_;
    QString filePath_;
    std::string password_;
    QString authorName_;
    RuleFlags rules_{};
    std::string settingsText_;
    bool modified_ = false;
    bool saved_ = false;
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

// The password an open leaves in force after a wrong one. It is a setting ("Documents/FallbackPassword"
// in the "Halvix" settings of the user), read when the application starts; without a usable value it is
// the build's default, the value documents of earlier versions were saved under.
const std::string& FallbackPassword();
// Reads the setting again (done once at start; tests call it after changing the setting).
void ReadFallbackPassword();
