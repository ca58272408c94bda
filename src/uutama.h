// The main window `Tfutama`. Its controls come from uutama.ui (object names equal the control
// names) and are direct members through the generated Ui::Tfutama base. Handlers are grouped by
// what they serve: the window, start panel, hints and keys live in uutama.cpp; the riddle input box,
// the riddle list and the author box's masked fields in uutama_riddles.cpp; the document commands,
// the password prompt and the author box's Save in uutama_documents.cpp.
#pragma once

#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "ui_uutama.h"

class HintTracker;
class QKeyEvent;
class QPushButton;
class RiddleListModel;

class Tfutama : public QWidget, public Ui::Tfutama {
    Q_OBJECT
public:
    explicit Tfutama(QWidget* parent = nullptr);
    ~Tfutama() override;

    // Window state, in declared order.
    bool isSaved = false;
    bool isEditing = false;
    QString sFile;        // path of the document file last opened
    std::string sPass;    // the document password (8-bit text)
    std::string sAuthor;  // the author settings text the next save writes into the trailer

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

    // The selected rows of `lv`, in ascending order.
    std::vector<int> selectedRows() const;

protected:
    bool event(QEvent* e) override;  // the private message 1224
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void setUpWindow();
    void setUpControls();
    void wireHandlers();
    // Runs a handler; a failure it does not handle itself goes to the application's error report.
    void runGuarded(void (Tfutama::*handler)());

    bool ownsWidget(const QObject* object) const;
    bool filterKeyRoles(QObject* watched, QKeyEvent* key);
    bool filterRiddleTyping(QEvent* e);
    bool pressFirstUsable(std::initializer_list<QPushButton*> buttons);
    // The 8-bit form of a field's text, or nothing after telling the author which character the code
    // page cannot hold.
    std::optional<std::string> ansiOrRefuse(const QString& text, const QString& fieldName);

    HintTracker* hints_ = nullptr;
    bool refilteringInput_ = false;
};

// The program's one window.
extern Tfutama* futama;

// The private message that asks the window to mask the password prompt (WM_USER + 200).
inline constexpr int kMaskPromptEvent = 1224;
