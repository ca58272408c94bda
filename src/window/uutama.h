// SPDX-License-Identifier: GPL-3.0-or-later
// The main window `Tfutama`. Its controls come from uutama.ui (object names equal the control names);
// the generated form is held privately, so the window's public face is its handlers and the few
// methods the document operations need. Handlers are grouped by what they serve: the window, start
// panel, hints and keys live in uutama.cpp; the riddle input box, the riddle list and the author box's
// masked fields in uutama_riddles.cpp; the document commands, the password prompt and the author box's
// Save in uutama_documents.cpp.
#pragma once

#include <QWidget>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "riddledocument.h"
#include "ufungsi.h"

class HelpWindow;
class HintTracker;
class QUrl;
class QKeyEvent;
class QPushButton;
class RiddleListModel;

namespace Ui {
class Tfutama;
}

class Tfutama : public QWidget {
    Q_OBJECT
public:
    explicit Tfutama(QWidget* parent = nullptr);
    ~Tfutama() override;

    // The document's state: isSaved, sFile, sPass and sAuthor, which the document operations work on.
    DocumentState& document() { return document_; }
    const DocumentState& document() const { return document_; }
    // True while an existing riddle is loaded into the input box (the list and the menu group are
    // disabled then).
    bool isEditing = false;

    // The riddle list shown by `lv`.
    RiddleListModel* lvModel() const { return lvModel_; }

    // What the document operations read from and apply to the window.
    QString authorName() const;
    void setAuthorName(const QString& name);
    RuleFlags rules() const;
    void setRules(const RuleFlags& rules);
    // Hides the start panel when it still covers the working area.
    void hideStartPanel();

    // Start-up.
    void FormCreate();
    void ShowHint(const QString& hint);

    // Start panel.
    void pNRMouseDown();
    void pNRMouseUp();
    void pNRClick();
    void pLRMouseDown();
    void pLRMouseUp();
    void pLRClick();

    // Riddle input box and riddle list.
    void eRiddleKeyPress(QChar& key);  // sets `key` to the null character to discard it
    void eRiddleChange();
    void bIPPMouseDown();
    void bIPPMouseUp();
    void bbISClick();
    void bbICClick();
    void bbIC0Click();
    void lvDblClick();
    void lvContextPopup();
    void alEditExecute();
    void alDeleteExecute();
    // Riddles in bulk (uutama_exchange.cpp): a CSV or JSON file's riddles appended to the list, all or
    // none; the listed riddles written to such a file in plain text.
    void alImportExecute();
    void alExportExecute();
    void importRiddlesFrom(const QString& path);

    // Document commands.
    void sbNewClick();
    void sbOpenClick();
    void sbSaveClick();
    void sbSAClick();
    void sbHelpClick();   // the user guide, in a window of its own
    void sbAboutClick();  // name, version, licence and Qt version
    void InputBoxSetPasswordChar();
    // Opens `path` as Load Riddle does after its dialog: the password prompt, the open, the same boxes.
    // For a document named on the command line or dropped on the window.
    void openGivenDocument(const QString& path);
    // Files dropped on the window: one .rdz document opens; anything else is refused with a message.
    void dropFiles(const QList<QUrl>& urls);

    HelpWindow* helpWindow() const { return help_; }

    // Author box.
    void eNPChange();
    void eOPChange();
    void bNPPMouseDown();
    void bNPPMouseUp();
    void bOPPMouseDown();
    void bOPPMouseUp();
    void bbASClick();

    // The selected rows of `lv`, in ascending order.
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
    void runGuarded(void (Tfutama::*handler)());

    bool ownsWidget(const QObject* object) const;
    bool filterKeyRoles(QObject* watched, QKeyEvent* key);
    bool filterStartPanelKeys(QKeyEvent* key);
    bool filterRiddleTyping(QEvent* e);
    bool pressFirstUsable(std::initializer_list<QPushButton*> buttons);
    // Greys what waits while a riddle is being edited: the list, the menu group, import and export.
    void updateCommands();
    // Tells the author why the typed riddle and clue cannot be added.
    void refuseEntry(const EntryRefusal& refusal, const QString& riddle, const QString& clue);

    std::unique_ptr<Ui::Tfutama> ui;
    DocumentState document_;
    RiddleListModel* lvModel_ = nullptr;
    HintTracker* hints_ = nullptr;
    HelpWindow* help_ = nullptr;
    bool refilteringInput_ = false;
};

// The private message that asks the window to mask the password prompt (WM_USER + 200).
inline constexpr int kMaskPromptEvent = 1224;

// What a line edit (and the password prompt) takes: everything, so that nothing typed or pasted is ever
// cut without a word. What a document cannot store is refused with a message where it is used.
inline constexpr int kFieldLength = std::numeric_limits<int>::max();
