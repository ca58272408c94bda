// SPDX-License-Identifier: GPL-3.0-or-later
// What the tests of the document commands share: the real window, driven by its controls, with the
// scripted desktop answering the boxes and dialogs and the core reading back what was written.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMimeData>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>
#include <memory>

#include "ansitext.h"
#include "document.h"
#include "documentformat.h"
#include "filelock.h"
#include "helpwindow.h"
#include "mainwindow.h"
#include "riddledocument.h"
#include "riddlemodel.h"
#include "testsupport.h"
#include "windowfixture.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace documents_test {

using Rules = QList<bool>;

inline const std::string kDocSettings = "Doc Author\r-1\r0\r7\rTRUE\rfalse\r2";
inline const Rules kDocRules{true, false, true, true, false};

inline RiddleList docRiddles() {
    RiddleList list;
    for (const auto& [riddle, clue] :
         {std::pair{"alpha one", "first clue"}, std::pair{"beta 2", "line one\r\nline two"}}) {
        list.push_back(AddedRiddle(riddle, clue));
    }
    return list;
}

inline void writeDocument(const QString& path, RiddleList riddles, const std::string& settings,
                          const std::string& password) {
    riddles.push_back(MakeTrailer(settings));
    SaveRiddleList(riddles, path, password);
}

// What a save writes for the window's list under `password` with `settings` in the trailer.
inline std::string expectedBytes(const RiddleList& riddles, const std::string& settings,
                                 const std::string& password) {
    RiddleList list = riddles;
    list.push_back(MakeTrailer(settings));
    return SerializeRiddleList(list, password);
}

inline Rules rulesOf(const MainWindow& w) {
    Rules rules;
    for (int k = 0; k < ui(w).rulesList->count(); ++k)
        rules.append(ui(w).rulesList->item(k)->checkState() == Qt::Checked);
    return rules;
}

inline void setRules(MainWindow& w, const Rules& rules) {
    for (int k = 0; k < rules.size(); ++k)
        ui(w).rulesList->item(k)->setCheckState(rules[k] ? Qt::Checked : Qt::Unchecked);
}

inline void type(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->clear();
    QTest::keyClicks(edit, text);
}

inline void click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }

// The list as the core reads it back from `path`, the trailer still on it.
inline RiddleList readBack(const QString& path, const std::string& password) {
    RiddleList list;
    LoadRiddleList(list, path, password);
    return list;
}

}  // namespace documents_test

using namespace documents_test;

// The window and a folder of its own for each test.
class DocumentsTest : public QObject {
    Q_OBJECT

protected:
    std::unique_ptr<WindowFixture> f;
    std::unique_ptr<QTemporaryDir> dir;
    QTemporaryDir settingsDir;

    QString path(const QString& name) const { return dir->filePath(name); }
    ScriptedDesktop& d() { return f->desktop; }

    void addRiddles(int count) {
        for (int i = 0; i < count; ++i)
            f->addRiddle(QStringLiteral("riddle%1").arg(i + 1), QStringLiteral("clue %1").arg(i + 1));
    }

    // The open command as the author runs it: the menu's Open, or "Load Riddle" on the start panel.
    void open(const QString& via, const QString& file, const std::optional<QString>& password) {
        d().openAnswers.push_back(file);
        d().passwordAnswers.push_back(password);
        if (via == QLatin1String("loadRiddleChoice"))
            QTest::mouseClick(ui(f->w()).loadRiddleChoice, Qt::LeftButton, {}, QPoint(250, 70));
        else
            click(ui(f->w()).openButton);
    }

    void verifyWindowUnchanged(const RiddleList& entries, const QString& name, const Rules& rules,
                               bool panelVisible) {
        MainWindow& w = f->w();
        QVERIFY(w.riddleModel()->entries() == entries);
        QCOMPARE(ui(w).authorNameEdit->text(), name);
        QCOMPARE(rulesOf(w), rules);
        QCOMPARE(w.document().filePath(), QString());
        QCOMPARE(ui(w).startPanel->isVisible(), panelVisible);
        QVERIFY(!w.document().isSaved());
    }

protected slots:
    void initTestCase() {
        // The user's own settings must not leak into the tests.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, settingsDir.path());
    }

    void init() {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        f = std::make_unique<WindowFixture>();
        // Saving without a password is confirmed once up front here; the question has tests of its own.
        f->w().confirmations().plainSave = true;
    }

    void cleanup() {
        f.reset();
        dir.reset();
    }
};
