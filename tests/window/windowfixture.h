// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh main window for one GUI test, shown and active, with the scripted desktop installed.
#pragma once

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "document.h"
#include "mainwindow.h"
#include "passwordedit.h"
#include "picturebox.h"
#include "riddlemodel.h"
#include "scripteddesktop.h"
#include "startchoicebutton.h"

// The window's controls, found by their object names (the window holds its generated form to
// itself, so tests reach the controls the way a user's tools would).
struct Controls {
    // Holds only a reference to the window and owns nothing; every member below is looked up as
    // soon as a Controls is built.
    explicit Controls(QWidget& w) : window(w) {}

    QWidget& window;  // first: the lookups below run in declaration order

    template <class T>
    T* find(const char* name) const {
        // findChild searches all descendants by object name and type, so a wrong type counts the
        // same as a missing name.
        T* found = window.findChild<T*>(QString::fromLatin1(name));
        // qFatal stops the whole test run instead of handing back null.
        if (!found) qFatal("no control named %s", name);
        return found;
    }

    // Because every initializer calls find, building one Controls checks that every listed name
    // exists with its listed type; renaming any control stops all tests.
    PasswordEdit* riddleEdit = find<PasswordEdit>("riddleEdit");
    QPlainTextEdit* clueEdit = find<QPlainTextEdit>("clueEdit");
    QPushButton* riddlePeekButton = find<QPushButton>("riddlePeekButton");
    QPushButton* addButton = find<QPushButton>("addButton");
    QPushButton* clearButton = find<QPushButton>("clearButton");
    QPushButton* cancelEditButton = find<QPushButton>("cancelEditButton");
    QTableView* riddleTable = find<QTableView>("riddleTable");
    QLineEdit* authorNameEdit = find<QLineEdit>("authorNameEdit");
    QListWidget* rulesList = find<QListWidget>("rulesList");
    PasswordEdit* newPasswordEdit = find<PasswordEdit>("newPasswordEdit");
    QPushButton* newPasswordPeekButton = find<QPushButton>("newPasswordPeekButton");
    PasswordEdit* lastPasswordEdit = find<PasswordEdit>("lastPasswordEdit");
    QPushButton* lastPasswordPeekButton = find<QPushButton>("lastPasswordPeekButton");
    QPushButton* saveSettingsButton = find<QPushButton>("saveSettingsButton");
    QToolButton* newButton = find<QToolButton>("newButton");
    QToolButton* openButton = find<QToolButton>("openButton");
    QToolButton* saveButton = find<QToolButton>("saveButton");
    QToolButton* saveAsButton = find<QToolButton>("saveAsButton");
    QToolButton* guideButton = find<QToolButton>("guideButton");
    QToolButton* aboutButton = find<QToolButton>("aboutButton");
    QGroupBox* inputBox = find<QGroupBox>("inputBox");
    QGroupBox* authorBox = find<QGroupBox>("authorBox");
    QGroupBox* menuBox = find<QGroupBox>("menuBox");
    QGroupBox* changePasswordBox = find<QGroupBox>("changePasswordBox");
    QFrame* startPanel = find<QFrame>("startPanel");
    StartChoiceButton* newRiddleChoice = find<StartChoiceButton>("newRiddleChoice");
    StartChoiceButton* loadRiddleChoice = find<StartChoiceButton>("loadRiddleChoice");
    PictureBox* newRiddlePicture = find<PictureBox>("newRiddlePicture");
    PictureBox* loadRiddlePicture = find<PictureBox>("loadRiddlePicture");
    PictureBox* leftGallows = find<PictureBox>("leftGallows");
    PictureBox* rightGallows = find<PictureBox>("rightGallows");
    QStatusBar* statusBar = find<QStatusBar>("statusBar");
    // Menus and actions are found the same way, since findChild looks for any QObject descendant,
    // not only widgets.
    QMenu* riddleMenu = find<QMenu>("riddleMenu");
    QAction* newAction = find<QAction>("newAction");
    QAction* openAction = find<QAction>("openAction");
    QAction* saveAction = find<QAction>("saveAction");
    QAction* saveAsAction = find<QAction>("saveAsAction");
    QAction* guideAction = find<QAction>("guideAction");
    QAction* aboutAction = find<QAction>("aboutAction");
    QAction* undoAction = find<QAction>("undoAction");
    QAction* redoAction = find<QAction>("redoAction");
    QAction* findAction = find<QAction>("findAction");
    QLineEdit* findEdit = find<QLineEdit>("findEdit");
    QLabel* riddleCount = find<QLabel>("riddleCount");
    QAction* editAction = find<QAction>("editAction");
    QAction* deleteAction = find<QAction>("deleteAction");
    QAction* importAction = find<QAction>("importAction");
    QAction* exportAction = find<QAction>("exportAction");
    QAction* printAction = find<QAction>("printAction");
    QAction* printPreviewAction = find<QAction>("printPreviewAction");
    QLabel* riddleLabel = find<QLabel>("riddleLabel");
    QLabel* clueLabel = find<QLabel>("clueLabel");
    QLabel* titleLabel = find<QLabel>("titleLabel");
    QLabel* changeToLabel = find<QLabel>("changeToLabel");
    QLabel* nameLabel = find<QLabel>("nameLabel");
    QLabel* ruleLabel = find<QLabel>("ruleLabel");
    QLabel* titleShadowLabel = find<QLabel>("titleShadowLabel");
    QLabel* subtitleLabel = find<QLabel>("subtitleLabel");
    QLabel* newRiddleCaption = find<QLabel>("newRiddleCaption");
    QLabel* newRiddleNote = find<QLabel>("newRiddleNote");
    QLabel* loadRiddleCaption = find<QLabel>("loadRiddleCaption");
    QLabel* loadRiddleNote = find<QLabel>("loadRiddleNote");
};

// const_cast lets callers pass a const window while still getting writable control pointers; each
// call builds a new Controls and repeats every lookup.
inline Controls ui(const QWidget& w) { return Controls(const_cast<QWidget&>(w)); }

struct WindowFixture {
    // Declared before window, so the desktop is constructed first and destroyed after the window.
    ScriptedDesktop desktop;
    std::unique_ptr<MainWindow> window;

    WindowFixture() : window(std::make_unique<MainWindow>()) {
        // The window is shown and activated because focus and key events in the tests need an
        // active window.
        window->show();
        window->activateWindow();
        // A window that never becomes active only produces a warning here; press then fails at its
        // focus check.
        if (!QTest::qWaitForWindowActive(window.get())) qWarning("the window did not become active");
    }

    MainWindow& w() { return *window; }

    // "New Riddle", as the author clicks it.
    void startNewDocument() {
        QTest::mouseClick(ui(*window).newRiddleChoice, Qt::LeftButton);
        // Handles the events posted by the click before the test goes on.
        QCoreApplication::processEvents();
    }

    // Types a riddle and its clue into the input box and presses Add.
    void addRiddle(const QString& riddle, const QString& clue) {
        // Focus is set before typing so the key events go where a user would put them.
        ui(*window).riddleEdit->setFocus();
        QTest::keyClicks(ui(*window).riddleEdit, riddle);
        ui(*window).clueEdit->setFocus();
        QTest::keyClicks(ui(*window).clueEdit, clue);
        // Add is clicked with the mouse, so Enter handling plays no part in building the list.
        QTest::mouseClick(ui(*window).addButton, Qt::LeftButton);
    }

    void select(std::initializer_list<int> rows) {
        auto* selection = ui(*window).riddleTable->selectionModel();
        // The old selection is dropped first, so an empty list leaves no row selected.
        selection->clearSelection();
        for (int row : rows) {
            // Selecting column 0 with the Rows flag selects the whole row.
            selection->select(ui(*window).riddleTable->model()->index(row, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }

    int rowCount() const { return window->riddleModel()->rowCount(); }

    // Saves the document into a scratch file, so that it counts as saved and unchanged.
    void saveToScratch() {
        // The scratch directory is created on first use and reused by later calls; QTemporaryDir
        // removes it when the fixture is destroyed.
        if (!scratch) scratch = std::make_unique<QTemporaryDir>();
        window->document().saveTo(scratch->filePath(QStringLiteral("saved.rdz")));
    }
    std::unique_ptr<QTemporaryDir> scratch;
};
