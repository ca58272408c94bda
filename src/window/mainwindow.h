// SPDX-License-Identifier: GPL-3.0-or-later
// The main window `MainWindow`. Its controls come from mainwindow.ui (object names equal the control names);
// the generated form is held privately, so the window's public face is its handlers and the few
// methods the document operations need. Handlers are grouped by what they serve: the window, start
// panel, hints and keys live in mainwindow.cpp; the riddle input box, the riddle list and the author box's
// masked fields in mainwindow_riddles.cpp; the document commands, the password prompt and the author box's
// Save in mainwindow_documents.cpp.
#pragma once

#include <QWidget>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "documentoperations.h"
#include "riddledocument.h"

class HelpWindow;
class HintTracker;
class QUrl;
class QKeyEvent;
class QPushButton;
class RiddleListModel;

namespace Ui {
class MainWindow;
}

class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The document's state: unchangedSinceSave, filePath, password and settingsText, which the document
    // operations work on.
    DocumentState& document() { return document_; }
    const DocumentState& document() const { return document_; }
    // True while an existing riddle is loaded into the input box (the list and the menu group are
    // disabled then).
    bool editing = false;

    // The riddle list shown by the riddle table.
    RiddleListModel* riddleModel() const { return riddleModel_; }

    // What the document operations read from and apply to the window.
    QString authorName() const;
    void setAuthorName(const QString& name);
    RuleFlags rules() const;
    void setRules(const RuleFlags& rules);
    // Hides the start panel when it still covers the working area.
    void hideStartPanel();

    // Start-up.
    void startUp();
    void showHint(const QString& hint);

    // Start panel.
    void pressNewRiddleChoice();
    void releaseNewRiddleChoice();
    void chooseNewRiddle();
    void pressLoadRiddleChoice();
    void releaseLoadRiddleChoice();
    void chooseLoadRiddle();

    // Riddle input box and riddle list.
    void filterRiddleCharacter(QChar& key);  // sets `key` to the null character to discard it
    void mirrorRiddle();
    void peekRiddle();
    void unpeekRiddle();
    void addRiddle();
    void clearInput();
    void cancelEdit();
    void editOnDoubleClick();
    void showRiddleMenu();
    void editRiddle();
    void deleteRiddles();
    // Riddles in bulk (mainwindow_exchange.cpp): a CSV or JSON file's riddles appended to the list, all or
    // none; the listed riddles written to such a file in plain text.
    void importRiddles();
    void exportRiddles();
    void importRiddlesFrom(const QString& path);

    // Document commands.
    void newDocument();
    void openDocument();
    void saveDocument();
    void saveDocumentAs();
    void showGuide();  // the user guide, in a window of its own
    void showAbout();  // name, version, licence and Qt version
    void maskPasswordPrompt();
    // Opens `path` as Load Riddle does after its dialog: the password prompt, the open, the same boxes.
    // For a document named on the command line or dropped on the window.
    void openGivenDocument(const QString& path);
    // Files dropped on the window: one .rdz document opens; anything else is refused with a message.
    void dropFiles(const QList<QUrl>& urls);

    HelpWindow* helpWindow() const { return help_; }

    // Author box.
    void mirrorNewPassword();
    void mirrorLastPassword();
    void peekNewPassword();
    void unpeekNewPassword();
    void peekLastPassword();
    void unpeekLastPassword();
    void saveAuthorSettings();

    // The selected rows of the riddle table, in ascending order.
    std::vector<int> selectedRows() const;

protected:
    bool event(QEvent* e) override;  // the private message 1224
    // Closing with changes since the start, the last save or the last open asks whether to save them.
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void setUpWindow();
    void setUpControls();
    void setUpAccessibility();
    void wireHandlers();
    // Runs a handler; a failure it does not handle itself goes to the application's error report.
    void runGuarded(void (MainWindow::*handler)());

    bool ownsWidget(const QObject* object) const;
    bool filterKeyRoles(QObject* watched, QKeyEvent* key);
    bool filterStartPanelKeys(QKeyEvent* key);
    bool filterRiddleTyping(QEvent* e);
    bool pressFirstUsable(std::initializer_list<QPushButton*> buttons);
    // Greys what waits while a riddle is being edited: the list, the menu group, import and export.
    void updateCommands();
    // Tells the author why the typed riddle and clue cannot be added.
    void refuseEntry(const EntryRefusal& refusal, const QString& riddle, const QString& clue);

    std::unique_ptr<Ui::MainWindow> ui;
    DocumentState document_;
    RiddleListModel* riddleModel_ = nullptr;
    HintTracker* hints_ = nullptr;
    HelpWindow* help_ = nullptr;
    bool refilteringInput_ = false;
};

// The private message that asks the window to mask the password prompt (WM_USER + 200).
inline constexpr int kMaskPromptEvent = 1224;

// What a line edit (and the password prompt) takes: everything, so that nothing typed or pasted is ever
// cut without a word. What a document cannot store is refused with a message where it is used.
inline constexpr int kFieldLength = std::numeric_limits<int>::max();
