// The main window `Tfutama`. Its controls come from uutama.ui (object names equal the control
// names) and are direct members through the generated Ui::Tfutama base. Handlers are grouped by
// what they serve: the window, start panel, hints and keys and the riddle input box live in
// uutama.cpp; the document commands and the password prompt in uutama_documents.cpp; the author box
// in uutama_author.cpp.
#pragma once

#include <QWidget>
#include <string>

#include "ui_uutama.h"

class RiddleListModel;

class Tfutama : public QWidget, public Ui::Tfutama {
    Q_OBJECT
public:
    explicit Tfutama(QWidget* parent = nullptr);
    ~Tfutama() override;

    // Window state, in declared order.
    bool isSaved = false;
    bool isEditing = false;
    QString sFile;       // path of the document file last opened
    std::string sPass;   // the document password (8-bit text)
    std::string sAuthor; // the author settings text the next save writes into the trailer

    RiddleListModel* lvModel = nullptr;  // the riddle list shown by `lv`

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

    // Document commands.
    void sbNewClick();
    void sbOpenClick();
    void sbSaveClick();
    void sbSAClick();
    void InputBoxSetPasswordChar();

    // Author box.
    void eNPChange();
    void eOPChange();
    void bNPPMouseDown();
    void bNPPMouseUp();
    void bOPPMouseDown();
    void bOPPMouseUp();
    void bbASClick();

protected:
    bool event(QEvent* e) override;  // the private message 1224
    bool eventFilter(QObject* watched, QEvent* e) override;
};

// The program's one window.
extern Tfutama* futama;

// The private message that asks the window to mask the password prompt (WM_USER + 200).
inline constexpr int kMaskPromptEvent = 1224;
