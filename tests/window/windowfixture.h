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
#include "picturebox.h"
#include "riddlemodel.h"
#include "scripteddesktop.h"
#include "uutama.h"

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

    QLineEdit* eRiddle = find<QLineEdit>("eRiddle");
    QLineEdit* eRiddleI = find<QLineEdit>("eRiddleI");
    QPlainTextEdit* reClue = find<QPlainTextEdit>("reClue");
    QPushButton* bIPP = find<QPushButton>("bIPP");
    QPushButton* bbIS = find<QPushButton>("bbIS");
    QPushButton* bbIC = find<QPushButton>("bbIC");
    QPushButton* bbIC0 = find<QPushButton>("bbIC0");
    QTableView* lv = find<QTableView>("lv");
    QLineEdit* eAN = find<QLineEdit>("eAN");
    QListWidget* clbRule = find<QListWidget>("clbRule");
    QLineEdit* eNP = find<QLineEdit>("eNP");
    QLineEdit* eNPi = find<QLineEdit>("eNPi");
    QPushButton* bNPP = find<QPushButton>("bNPP");
    QLineEdit* eOP = find<QLineEdit>("eOP");
    QLineEdit* eOPi = find<QLineEdit>("eOPi");
    QPushButton* bOPP = find<QPushButton>("bOPP");
    QPushButton* bbAS = find<QPushButton>("bbAS");
    QToolButton* sbNew = find<QToolButton>("sbNew");
    QToolButton* sbOpen = find<QToolButton>("sbOpen");
    QToolButton* sbSave = find<QToolButton>("sbSave");
    QToolButton* sbSA = find<QToolButton>("sbSA");
    QToolButton* sbHelp = find<QToolButton>("sbHelp");
    QToolButton* sbAbout = find<QToolButton>("sbAbout");
    QGroupBox* gbInput = find<QGroupBox>("gbInput");
    QGroupBox* gbAuthor = find<QGroupBox>("gbAuthor");
    QGroupBox* gbMenu = find<QGroupBox>("gbMenu");
    QGroupBox* GroupBox1 = find<QGroupBox>("GroupBox1");
    QFrame* pLog = find<QFrame>("pLog");
    BevelPanel* pNR = find<BevelPanel>("pNR");
    BevelPanel* pLR = find<BevelPanel>("pLR");
    PictureBox* Image1 = find<PictureBox>("Image1");
    PictureBox* Image2 = find<PictureBox>("Image2");
    PictureBox* Image3 = find<PictureBox>("Image3");
    PictureBox* Image4 = find<PictureBox>("Image4");
    QStatusBar* stb = find<QStatusBar>("stb");
    QMenu* pm = find<QMenu>("pm");
    QAction* alEdit = find<QAction>("alEdit");
    QAction* alDelete = find<QAction>("alDelete");
    QAction* miEdit = find<QAction>("miEdit");
    QAction* miDelete = find<QAction>("miDelete");
    QAction* alImport = find<QAction>("alImport");
    QAction* alExport = find<QAction>("alExport");
    QAction* miImport = find<QAction>("miImport");
    QAction* miExport = find<QAction>("miExport");
    QActionGroup* al = find<QActionGroup>("al");
    QLabel* Label1 = find<QLabel>("Label1");
    QLabel* Label2 = find<QLabel>("Label2");
    QLabel* Label3 = find<QLabel>("Label3");
    QLabel* Label4 = find<QLabel>("Label4");
    QLabel* Label5 = find<QLabel>("Label5");
    QLabel* Label6 = find<QLabel>("Label6");
    QLabel* Label7 = find<QLabel>("Label7");
    QLabel* Label8 = find<QLabel>("Label8");
    QLabel* Label9 = find<QLabel>("Label9");
    QLabel* Label10 = find<QLabel>("Label10");
    QLabel* Label11 = find<QLabel>("Label11");
    QLabel* Label12 = find<QLabel>("Label12");
};

inline Controls ui(const QWidget& w) { return Controls(const_cast<QWidget&>(w)); }

struct WindowFixture {
    ScriptedDesktop desktop;
    std::unique_ptr<Tfutama> window;

    WindowFixture() : window(std::make_unique<Tfutama>()) {
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get())) qWarning("the window did not become active");
    }

    Tfutama& w() { return *window; }

    // "New Riddle", as the author clicks it.
    void startNewDocument() {
        QTest::mouseClick(ui(*window).pNR, Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    // Types a riddle and its clue into the input box and presses Add.
    void addRiddle(const QString& riddle, const QString& clue) {
        ui(*window).eRiddle->setFocus();
        QTest::keyClicks(ui(*window).eRiddle, riddle);
        ui(*window).reClue->setFocus();
        QTest::keyClicks(ui(*window).reClue, clue);
        QTest::mouseClick(ui(*window).bbIS, Qt::LeftButton);
    }

    void select(std::initializer_list<int> rows) {
        auto* selection = ui(*window).lv->selectionModel();
        selection->clearSelection();
        for (int row : rows) {
            selection->select(window->lvModel()->index(row, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }

    int rowCount() const { return window->lvModel()->rowCount(); }
};
