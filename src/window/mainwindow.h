// SPDX-License-Identifier: GPL-3.0-or-later
// The program's one window. It shows a Document (document.h) and sends it the author's commands; the
// document itself knows nothing of the window. The controls come from mainwindow.ui; the generated form
// is held privately, so the window's public face is its commands, which tests and benchmarks drive as the
// author's clicks and keys do.
//
// Where things are: construction, the start panel and the hints in mainwindow.cpp; the keyboard's roles in
// mainwindow_keys.cpp; the riddle input box and the riddle list in mainwindow_riddles.cpp; the document
// commands and the author box's Save in mainwindow_documents.cpp; import and export in
// mainwindow_exchange.cpp; printing in mainwindow_print.cpp.
#pragma once

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

class Document;
class HelpWindow;
class HintTracker;
class QAction;
class QKeyEvent;
class QLabel;
class QPrinter;
class QPushButton;
class QUrl;
class RecoveryCopy;
class RiddleFilterModel;
class RiddleListModel;
struct EntryRefusal;
struct RiddleEntry;

namespace Ui {
class MainWindow;
}

// What a save request does: Save (to the document's file, or where the author picks), Save As (always
// where the author picks), or Save and then start afresh.
enum class SaveMode { Save, SaveAs, SaveThenRestart };

class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    Document& document() { return *document_; }
    const Document& document() const { return *document_; }
    RiddleListModel* riddleModel() const;
    // What the riddle table shows of the list (every riddle, or those Find looks for).
    RiddleFilterModel* shownRiddles() const { return shown_; }
    RecoveryCopy& recoveryCopy() { return *recovery_; }

    // True while an existing riddle is loaded into the input box: the list and the document commands
    // wait then.
    bool isEditing() const { return editing_; }

    // What the author agreed to once this run, and is not asked again.
    struct Confirmations {
        bool plainSave = false;    // saving riddles without a password
        bool plainExport = false;  // writing the riddles to a file readable by anyone
        bool plainPrint = false;   // printing the riddles, or showing them in the print preview
    };
    Confirmations& confirmations() { return confirmations_; }

    // --- The start panel ---
    void chooseNewRiddle();
    void chooseLoadRiddle();

    // --- The riddle input box and the riddle list ---
    // Adds the typed riddle, or writes it back into the riddle being edited.
    void addRiddle();
    void clearInput();
    void cancelEdit();
    // Loads the one selected riddle into the input box.
    void editRiddle();
    void deleteRiddles();
    void showRiddleMenu();
    void undo();
    void redo();
    // Find: shows the field that filters the list by clue text, or (again) gives it the focus.
    void showFind();
    // Ends Find: every riddle is shown again.
    void endFind();
    // The selected riddles among those shown, as rows of the list (the document's), in ascending order.
    std::vector<int> selectedRows() const;

    // --- Riddles in bulk: a CSV or JSON file's riddles appended, all or none; the listed riddles
    // written to such a file in plain text.
    void importRiddles();
    void importRiddlesFrom(const QString& path);
    void exportRiddles();

    // --- The answer sheet (every riddle in plain text beside its clue), printed with Qt's print dialog or
    // shown in its preview. Absent where the Qt has no print support.
    void printSheet();
    void previewSheet();

    // --- The document commands ---
    void newDocument();
    void openDocument();
    void saveDocument();
    void saveDocumentAs();
    void showGuide();  // the user guide, in a window of its own
    void showAbout();  // name, version, licence and Qt version
    // Opens `path` as Load Riddle does after its dialog: the password prompt, the open, the same boxes.
    // For a document named on the command line or dropped on the window.
    void openGivenDocument(const QString& path);
    // Files dropped on the window: one .rdz document opens, a .csv or .json file is imported; anything
    // else is refused with a message.
    void dropFiles(const QList<QUrl>& urls);
    // The save command: asks what needs asking, then writes. Returns true when the document was written;
    // false when nothing was (an empty list, a question answered No, a cancelled dialog). Throws
    // HalvixError when the file cannot be written.
    bool requestSave(SaveMode mode);

    // --- The author box ---
    void saveAuthorSettings();

    // --- Ending and starting again ---
    // At start: offers to restore the changes a window left unsaved when it ended without asking.
    void offerRecovery();
    // Told to end (a logout, a shutdown): keeps the recovery copy of unsaved changes, asking nothing.
    void keepChangesForRecovery();

    HelpWindow* helpWindow() const { return help_; }

protected:
    // Closing with changes since the start, the last save or the last open asks whether to save them.
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void setUpWindow();
    void setUpControls();
    void setUpActions();
    void setUpAccessibility();
    void showDocument();
    // Runs a command; a failure it does not handle itself goes to the application's error report.
    void runGuarded(void (MainWindow::*command)());
    void showHint(const QString& hint);

    // Keys (mainwindow_keys.cpp).
    bool ownsWidget(const QObject* object) const;
    bool filterKeyRoles(QObject* watched, QKeyEvent* key);
    bool filterStartPanelKeys(QKeyEvent* key);
    bool pressFirstUsable(std::initializer_list<QPushButton*> buttons);

    // The one switch between adding riddles and editing one: the list, the document commands, import
    // and export wait while a riddle is being edited.
    void setEditing(bool editing);
    void updateCommands();
    void hideStartPanel();
    // Tells the author why the typed riddle and clue cannot be added.
    void refuseEntry(const EntryRefusal& refusal, const QString& riddle, const QString& clue);
    // The open command: the file from the open dialog, or the one given, then the password prompt.
    void runOpenCommand(const QString* given);
    // Tells where backups left by killed saves in place of the document at `path` are.
    void tellOfLeftBackups(const QString& path);
    // A save that a failure to write ends with the application's error report. True when written.
    bool runSaveCommand(SaveMode mode);
    // Starts the program's own executable afresh and ends this one; nothing is asked or saved.
    void restartProgram();
    // Asks before `path` is replaced; true when it may be written.
    bool mayReplace(const QString& path, const QString& title);
    // Whether the answer sheet may be shown: there are riddles, and the author agreed (once a run) that
    // they show in plain text.
    bool mayShowSheet();
    // Paints the answer sheet on `printer` (the pages its print range asks for), with the progress shown.
    void paintSheet(QPrinter& printer);
    // Asks, when the list already holds the riddle of `entry` (letter case ignored), whether to add it
    // again; `except` is a row not to count (the riddle being edited). True when it may be added.
    bool mayAddDuplicate(const std::string& caption, int except);
    // Asks, when riddles to import are in the list already or come twice, whether to import them all.
    bool mayImportDuplicates(const std::vector<RiddleEntry>& entries, const QString& fileName);
    void updateTitle();
    void updateRiddleCount();
    void updateUndoActions();
    // After a command, typing goes on in the riddle field, never into a password field.
    void focusRiddleField();

    std::unique_ptr<Ui::MainWindow> ui;
    Document* document_ = nullptr;
    RiddleFilterModel* shown_ = nullptr;
    RecoveryCopy* recovery_ = nullptr;
    QLabel* riddleCount_ = nullptr;
    HintTracker* hints_ = nullptr;
    HelpWindow* help_ = nullptr;
    bool editing_ = false;
    Confirmations confirmations_;
};
