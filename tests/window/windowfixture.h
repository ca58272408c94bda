// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh main window for one GUI test, shown and active, with the scripted desktop installed.
#pragma once

#include <QAction>
#include <QActionGroup>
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
#include <QTest>
#include <QToolButton>
#include <memory>

#include "bevelpanel.h"
#include "mainwindow.h"
#include "picturebox.h"
#include "riddlemodel.h"
#include "scripteddesktop.h"

// The window's controls, found by their object names (the window holds its generated form to
// itself, so tests reach the controls the way a user's tools would).
struct Controls {
    explicit Controls(QWidget& w) : window(w) {}

    QWidget& window;  // first: the lookups below run in declaration order

    template <class T>
    T* find(const char* name) const {
        T* found = window.findChild<T*>(QString::fromLatin1(name));
        if (!found) qFatal("no control named %s", name);
        return found;
    }

    QLineEdit* riddleEdit = find<QLineEdit>("riddleEdit");
    QLineEdit* riddlePlainEdit = find<QLineEdit>("riddlePlainEdit");
    QPlainTextEdit* clueEdit = find<QPlainTextEdit>("clueEdit");
    QPushButton* riddlePeekButton = find<QPushButton>("riddlePeekButton");
    QPushButton* addButton = find<QPushButton>("addButton");
    QPushButton* clearButton = find<QPushButton>("clearButton");
    QPushButton* cancelEditButton = find<QPushButton>("cancelEditButton");
    QTableView* riddleTable = find<QTableView>("riddleTable");
    QLineEdit* authorNameEdit = find<QLineEdit>("authorNameEdit");
    QListWidget* rulesList = find<QListWidget>("rulesList");
    QLineEdit* newPasswordEdit = find<QLineEdit>("newPasswordEdit");
    QLineEdit* newPasswordPlainEdit = find<QLineEdit>("newPasswordPlainEdit");
    QPushButton* newPasswordPeekButton = find<QPushButton>("newPasswordPeekButton");
    QLineEdit* lastPasswordEdit = find<QLineEdit>("lastPasswordEdit");
    QLineEdit* lastPasswordPlainEdit = find<QLineEdit>("lastPasswordPlainEdit");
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
    BevelPanel* newRiddleChoice = find<BevelPanel>("newRiddleChoice");
    BevelPanel* loadRiddleChoice = find<BevelPanel>("loadRiddleChoice");
    PictureBox* newRiddlePicture = find<PictureBox>("newRiddlePicture");
    PictureBox* loadRiddlePicture = find<PictureBox>("loadRiddlePicture");
    PictureBox* leftGallows = find<PictureBox>("leftGallows");
    PictureBox* rightGallows = find<PictureBox>("rightGallows");
    QStatusBar* statusBar = find<QStatusBar>("statusBar");
    QMenu* riddleMenu = find<QMenu>("riddleMenu");
    QAction* editAction = find<QAction>("editAction");
    QAction* deleteAction = find<QAction>("deleteAction");
    QAction* editMenuItem = find<QAction>("editMenuItem");
    QAction* deleteMenuItem = find<QAction>("deleteMenuItem");
    QAction* importAction = find<QAction>("importAction");
    QAction* exportAction = find<QAction>("exportAction");
    QAction* importMenuItem = find<QAction>("importMenuItem");
    QAction* exportMenuItem = find<QAction>("exportMenuItem");
    QActionGroup* riddleActions = find<QActionGroup>("riddleActions");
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

inline Controls ui(const QWidget& w) { return Controls(const_cast<QWidget&>(w)); }

struct WindowFixture {
    ScriptedDesktop desktop;
    std::unique_ptr<MainWindow> window;

    WindowFixture() : window(std::make_unique<MainWindow>()) {
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get())) qWarning("the window did not become active");
    }

    MainWindow& w() { return *window; }

    // "New Riddle", as the author clicks it.
    void startNewDocument() {
        QTest::mouseClick(ui(*window).newRiddleChoice, Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    // Types a riddle and its clue into the input box and presses Add.
    void addRiddle(const QString& riddle, const QString& clue) {
        ui(*window).riddleEdit->setFocus();
        QTest::keyClicks(ui(*window).riddleEdit, riddle);
        ui(*window).clueEdit->setFocus();
        QTest::keyClicks(ui(*window).clueEdit, clue);
        QTest::mouseClick(ui(*window).addButton, Qt::LeftButton);
    }

    void select(std::initializer_list<int> rows) {
        auto* selection = ui(*window).riddleTable->selectionModel();
        selection->clearSelection();
        for (int row : rows) {
            selection->select(window->riddleModel()->index(row, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }

    int rowCount() const { return window->riddleModel()->rowCount(); }
};
