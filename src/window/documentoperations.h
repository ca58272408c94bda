// SPDX-License-Identifier: GPL-3.0-or-later
// Document operations: carrying the window's document into a riddle document file and back, and
// starting afresh. The file itself is the core's (riddledocument.h); these operations move the window's
// content (its riddle list, author box and document state) across that boundary.
//
// Each operation takes the window it acts on. Failures the operations report themselves go through
// the platform layer (desktop.h); a file that cannot be written is thrown as HalvixError for the
// command to hand to the application's error report.
#pragma once

#include <QString>
#include <cstdint>
#include <string>

class MainWindow;

// The window's document: what the operations below read and set.
struct DocumentState {
    bool unchangedSinceSave = false;  // nothing changed since the last save or open
    QString filePath;                 // path of the document file last opened
    std::string password;             // the document password (8-bit text)
    std::string settingsText;         // the author settings text the next save writes into the trailer

    // Something the author did since the start, the last save or the last open (riddles added, edited
    // or deleted, the author box changed): closing the window asks first. Unlike unchangedSinceSave, a window
    // only started is unchanged.
    bool changed = false;
    // The author said yes, once this run, to saving riddles without a password.
    bool plainSaveConfirmed = false;
    // The author was told, once this run, that an export holds the riddles readable by anyone.
    bool exportConfirmed = false;
};

// What a save request does: Save (to the document's file, or where the author picks), Save As (always
// where the author picks), or Save and then start afresh.
enum class SaveMode { Save, SaveAs, SaveThenRestart };

// What a successful save runs last: 0 nothing, 1 RestartProgram. Every save request sets it
// before it saves, so an action never carries over to a later request.
extern std::int32_t afterSave;

// Before the first save of a run under an empty password, asks once whether to store the riddles
// readable by anyone. Returns true when the document was written; false when nothing was written (an
// empty list, that question answered No, a cancelled dialog). Throws HalvixError when the file cannot be
// written; the window's list and unchangedSinceSave are then as they were.
bool RequestSave(MainWindow& w, SaveMode mode);

// Writes the window's riddle list with the trailer (caption kSignature, sub-item settingsText) to `path`,
// enciphered under password. Sets unchangedSinceSave, then restarts when afterSave is 1. Throws HalvixError
// when the file cannot be written.
void WriteDocument(MainWindow& w, const QString& path);

// Reads the document at `path` under password and, when its trailer proves the password, applies its
// author settings and appends its riddles after those already listed. Every failure is shown in a
// "Load Error" box; the window then keeps its content (password aside, as the open command set it, or
// the fallback password after a wrong one). Returns true when the document was taken over.
bool OpenDocumentFile(MainWindow& w, const QString& path);

// The author settings text of the window's fields as they are now: the name, the five rules and
// the number of riddles listed. Throws HalvixError (BadSettings) when the name holds a character the
// code page cannot hold (naming it) or is too long for the settings text.
std::string AuthorSettingsFromWindow(const MainWindow& w);

// "The author name holds the character "☃" (U+2603), which a riddle document cannot store. Please
// remove it or type another one.": the refusal of the character at `index` of `text`, as the window's
// boxes word it. `field` names the text ("riddle", "author name").
QString CannotStoreCharacter(const QString& field, const QString& text, qsizetype index);

// Starts the program's own executable as an independent process without arguments and ends the
// event loop. Nothing is asked or saved.
void RestartProgram();

// The file dialogs' one filter, "Halvix Document (*.rdz)".
QString DocumentDialogFilter();

// The chosen name with its extension replaced by ".rdz" (an extension is what follows the last full
// stop after the last folder separator or drive colon).
QString ForceRdzExtension(const QString& fileName);

// The password that password takes after a wrong one. It is a setting ("Documents/FallbackPassword" in
// the "Halvix" settings of the user), read when the application starts; without a usable value it is
// the build's default, the value documents of earlier versions were saved under.
const std::string& FallbackPassword();
// Reads the setting again (done once at start; tests call it after changing the setting).
void ReadFallbackPassword();
