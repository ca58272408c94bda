// A fresh main window for one GUI test, shown and active, with the scripted desktop installed.
#pragma once

#include <QApplication>
#include <QItemSelectionModel>
#include <QTest>
#include <memory>

#include "riddlemodel.h"
#include "scripteddesktop.h"
#include "uutama.h"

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
        QTest::mouseClick(window->pNR, Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    // Types a riddle and its clue into the input box and presses Add.
    void addRiddle(const QString& riddle, const QString& clue) {
        window->eRiddle->setFocus();
        QTest::keyClicks(window->eRiddle, riddle);
        window->reClue->setFocus();
        QTest::keyClicks(window->reClue, clue);
        QTest::mouseClick(window->bbIS, Qt::LeftButton);
    }

    void select(std::initializer_list<int> rows) {
        auto* selection = window->lv->selectionModel();
        selection->clearSelection();
        for (int row : rows) {
            selection->select(window->lvModel->index(row, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }

    int rowCount() const { return window->lvModel->rowCount(); }
};
