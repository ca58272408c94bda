// SPDX-License-Identifier: GPL-3.0-or-later
// The real password prompt: typed into, key by key, it never shows a plain character.
#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "document.h"
#include "documentformat.h"
#include "mainwindow.h"
#include "maskedfield.h"
#include "passwordedit.h"
#include "riddlemodel.h"
#include "windowfixture.h"

namespace {

// The scripted desktop, except that the password prompt is the program's real one.
class RealPromptDesktop : public ScriptedDesktop {
public:
    // Keeps a reference to the Qt desktop, which must outlive this object; everything except the
    // password prompt stays scripted.
    explicit RealPromptDesktop(Desktop& real) : real_(real) {}

    // Runs inside the prompt's event loop, as the author's first key would be.
    std::function<void()> inPrompt;

    // Records the prompt as the scripted desktop does, then shows the real one.
    QString passwordBox(QWidget* parent, const QString& caption, const QString& prompt) override {
        passwordBoxes.append({parent, caption, prompt});
        // A zero-delay timer fires only once the real dialog's modal loop is running, so inPrompt
        // finds the dialog open and active.
        if (inPrompt) QTimer::singleShot(0, qApp, inPrompt);
        return real_.passwordBox(parent, caption, prompt);
    }

private:
    Desktop& real_;
};

// What inPrompt saw inside the real dialog. The defaults can never pass: found is false and the
// echo mode is Normal until the dialog is actually reached.
struct PromptSeen {
    bool found = false;
    QString title;
    QString label;
    int maxLength = 0;
    QLineEdit::EchoMode echoBeforeFirstKey = QLineEdit::Normal;
    QStringList shownAfterEachKey;
};

}  // namespace

// Builds its own MainWindow and files rather than sharing the other window tests' setup.
class TestDocumentsPrompt : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QTemporaryDir settingsDir;

private slots:
    void initTestCase() {
        // Both scopes point to the temporary directory, so the test neither reads nor changes the
        // user's own settings.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, settingsDir.path());
    }

    void typedPasswordIsMaskedFromTheFirstKey_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<bool>("opens");
        // A space inside the password checks that it is typed and masked like any other key.
        QTest::newRow("right password, OK") << "Se cret7" << true << true;
        // One character short of the saved password.
        QTest::newRow("wrong password, OK") << "Se cret" << true << false;
        // The right keys, then Escape: a cancel must not open.
        QTest::newRow("right password, Cancel") << "Se cret7" << false << false;
    }
    void typedPasswordIsMaskedFromTheFirstKey() {
        QFETCH(QString, keys);
        QFETCH(bool, accept);
        QFETCH(bool, opens);

        const QString file = dir.filePath("week1.rdz");
        RiddleList list;
        // One riddle, so a good open shows exactly 1 row.
        list.push_back({ScrambleRiddle("hidden word"), {ToStoredClue("a clue")}, 0});
        list.push_back(MakeTrailer("Author\r-1\r-1\r0\r0\r0\r1"));
        // Saved under the same "Se cret7" that the rows type.
        SaveRiddleList(list, file, "Se cret7");

        Desktop& qtDesktop = desktop();  // nothing installed yet: the Qt implementation
        auto desk = std::make_unique<RealPromptDesktop>(qtDesktop);
        MainWindow w;
        w.show();
        w.activateWindow();
        // The window must be active for the click and the modal dialog's keys to land.
        QVERIFY(QTest::qWaitForWindowActive(&w));

        PromptSeen seen;
        // If no input dialog with a line edit is found, any dialog is rejected so the modal loop
        // still ends and the test can fail instead of hanging.
        desk->inPrompt = [&] {
            auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            QLineEdit* edit = dialog ? dialog->findChild<QLineEdit*>() : nullptr;
            if (!edit) {
                if (dialog) dialog->reject();
                return;
            }
            seen.found = true;
            seen.title = dialog->windowTitle();
            if (auto* label = dialog->findChild<QLabel*>()) seen.label = label->text();
            seen.maxLength = edit->maxLength();
            seen.echoBeforeFirstKey = edit->echoMode();
            // displayText gives what is on screen, the mask rather than the typed text; the keys
            // are ASCII, so toLatin1 gives each key as is.
            for (const QChar c : keys) {
                QTest::keyClick(edit, c.toLatin1());
                seen.shownAfterEachKey.append(edit->displayText());
            }
            // Return accepts the prompt; Escape cancels it.
            if (accept)
                QTest::keyClick(edit, Qt::Key_Return);
            else
                QTest::keyClick(edit, Qt::Key_Escape);
        };
        // The scripted load dialog answers with the file, so only the prompt is real.
        desk->openAnswers.push_back(file);
        QTest::mouseClick(ui(w).loadRiddleChoice, Qt::LeftButton, {}, QPoint(250, 70));

        QVERIFY(seen.found);
        QCOMPARE(seen.title, QStringLiteral("Enter Password"));
        QCOMPARE(seen.label, QStringLiteral("Please Enter password to open week1.rdz"));
        QCOMPARE(seen.maxLength, kFieldLength);  // the prompt cuts nothing; too long is refused
        QCOMPARE(seen.echoBeforeFirstKey, QLineEdit::Password);
        // One reading per key, each all mask characters as long as the keys so far: after the
        // third key, three of them.
        QCOMPARE(seen.shownAfterEachKey.size(), keys.size());
        for (int i = 0; i < seen.shownAfterEachKey.size(); ++i)
            QCOMPARE(seen.shownAfterEachKey[i], QString(i + 1, QChar(kMaskCharacter)));

        // A failed open leaves the password in force as it was.
        QCOMPARE(w.document().password(), opens ? keys.toStdString() : std::string());
        QCOMPARE(w.riddleModel()->rowCount(), opens ? 1 : 0);
        // The start panel goes only when the open succeeds.
        QCOMPARE(ui(w).startPanel->isVisible(), !opens);
        if (!opens) {
            QCOMPARE(desk->boxes.size(), 1);
            // Both the wrong password and the cancel end in the same single box.
            QCOMPARE(desk->boxes[0].text, QStringLiteral("Password is incorrect"));
        } else {
            QVERIFY(desk->boxes.isEmpty());
        }
        // Only the prompt was masked; the window's plain field stays plain.
        QCOMPARE(ui(w).authorNameEdit->echoMode(), QLineEdit::Normal);
    }
};

QTEST_MAIN(TestDocumentsPrompt)
#include "test_documents_prompt.moc"
