// SPDX-License-Identifier: GPL-3.0-or-later
// The author box: its Save, the password change it guards, and what a document cannot store.
#include "documentstest.h"

// Each slot drives the window and its author box, then checks the boxes, dialogs, error reports,
// document state and file bytes that result; the rows of each _data slot run the slot of the same
// name once each.
class TestDocumentsSettings : public DocumentsTest {
    Q_OBJECT

private slots:
    // --- Author settings -----------------------------------------------------------------------

    void settingsSaveGuardedByTheLastUsedPassword_data() {
        // The document file is written under this password.
        QTest::addColumn<QString>("openedUnder");  // empty: no document opened
        // The password typed into the open's prompt; a value other than openedUnder makes the open
        // fail.
        QTest::addColumn<QString>("typedAtOpen");
        // Typed into the last-used field before the author box's Save.
        QTest::addColumn<QString>("lastUsed");
        // Whether the settings save goes through.
        QTest::addColumn<bool>("accepted");
        // A fresh window has no password in force, so an empty last-used field matches it.
        QTest::newRow("fresh window, empty") << ""
                                             << ""
                                             << "" << true;
        // Anything typed differs from the empty password in force.
        QTest::newRow("fresh window, something typed") << ""
                                                       << ""
                                                       << "x" << false;
        QTest::newRow("opened, same password") << "Secret"
                                               << "Secret"
                                               << "Secret" << true;
        // The comparison is case-sensitive.
        QTest::newRow("opened, one letter in the other case") << "Secret"
                                                              << "Secret"
                                                              << "secreT" << false;
        // The typed text is not trimmed: a trailing blank is a mismatch.
        QTest::newRow("opened, password with a blank more") << "Secret"
                                                            << "Secret"
                                                            << "Secret " << false;
        // A refused open leaves the password in force as it was: here the fresh window's, none.
        QTest::newRow("wrong password at open, the one before") << "Secret"
                                                                << "nope"
                                                                << "" << true;
        // The password typed at the refused open was never put in force, so it does not match.
        QTest::newRow("wrong password at open, typed one") << "Secret"
                                                           << "nope"
                                                           << "nope" << false;
    }
    // The author box's Save writes only when the last-used field equals the password in force, and
    // either outcome clears that field.
    void settingsSaveGuardedByTheLastUsedPassword() {
        QFETCH(QString, openedUnder);
        QFETCH(QString, typedAtOpen);
        QFETCH(QString, lastUsed);
        QFETCH(bool, accepted);
        MainWindow& w = f->w();
        if (!openedUnder.isEmpty()) {
            writeDocument(path("doc.rdz"), docRiddles(), kDocSettings, openedUnder.toStdString());
            open("loadRiddleChoice", path("doc.rdz"), typedAtOpen);
            // After a refused open the start panel is still shown, so a new document is started
            // before anything is edited.
            if (typedAtOpen != openedUnder) {  // the author goes on after the refused open
                QVERIFY(ui(w).startPanel->isVisible());
                f->startNewDocument();
            }
            // Drops any box the open left, so that boxes[0] below is the one from the settings
            // save.
            d().boxes.clear();
        } else {
            f->startNewDocument();
        }
        // A save needs at least one riddle; an opened document has its own already, so riddles are
        // added only when the list is empty.
        if (w.riddleModel()->rowCount() == 0) addRiddles(1);
        // Kept to show that a refused save leaves the password in force untouched.
        const std::string passBefore = w.document().password();
        type(ui(w).authorNameEdit, "Name");
        type(ui(w).newPasswordEdit, "NewPass");
        type(ui(w).lastPasswordEdit, lastUsed);
        d().saveAnswers.push_back(path("saved"));
        click(ui(w).saveSettingsButton);

        QCOMPARE(d().boxes.size(), 1);
        QCOMPARE(d().boxes[0].owner, &w);
        QCOMPARE(d().boxes[0].icon, accepted ? BoxIcon::Information : BoxIcon::Error);
        QVERIFY(ui(w).lastPasswordEdit->text().isEmpty());
        if (accepted) {
            QCOMPARE(d().boxes[0].title, QStringLiteral("Save Completed"));
            QCOMPARE(w.document().password(), std::string("NewPass"));
            // The expected settings: the name, each rule as -1 when ticked and 0 when not, then
            // the riddle count; five unticked rules and one riddle give "Name\r0\r0\r0\r0\r0\r1".
            std::string settings = "Name";
            for (const bool rule : rulesOf(w)) settings += rule ? "\r-1" : "\r0";
            settings += "\r" + std::to_string(w.riddleModel()->rowCount());
            QVERIFY(ui(w).newPasswordEdit->text().isEmpty());
            // An opened document is written back to its own file without a dialog; a new one goes
            // to the name the dialog returned.
            const QString written =
                w.document().filePath().isEmpty() ? path("saved.rdz") : w.document().filePath();
            QCOMPARE(ReadBytes(written), expectedBytes(w.riddleModel()->entries(), settings, "NewPass"));
        } else {
            QCOMPARE(d().boxes[0].title, QStringLiteral("Save Error"));
            QCOMPARE(d().boxes[0].text,
                     QStringLiteral("Make sure you have enter correct last used password"));
            // The new password stays typed, so the author can correct the last-used one and try
            // again.
            QCOMPARE(ui(w).newPasswordEdit->text(), QStringLiteral("NewPass"));
            QCOMPARE(w.document().password(), passBefore);
            // The open's dialog is the only one that can have been shown; the refused save asks
            // for no file name.
            QVERIFY(d().fileDialogs.size() <= 1);  // only the open's dialog, if any
            QVERIFY(!QFile::exists(path("saved.rdz")));
        }
    }

    // The new settings stay in memory when nothing was written, but no box claims they were saved.
    void settingsSaveWithoutAWrite_data() {
        QTest::addColumn<bool>("withRiddles");
        QTest::newRow("no riddles") << false;
        QTest::newRow("dialog cancelled") << true;
    }
    void settingsSaveWithoutAWrite() {
        QFETCH(bool, withRiddles);
        MainWindow& w = f->w();
        f->startNewDocument();
        if (withRiddles) addRiddles(2);
        type(ui(w).authorNameEdit, "Later");
        type(ui(w).newPasswordEdit, "pw2");
        // std::nullopt is the dialog's answer when it is cancelled.
        d().saveAnswers.push_back(std::nullopt);
        click(ui(w).saveSettingsButton);

        // Without riddles the empty-list error comes before any dialog; with riddles the dialog is
        // shown and its cancel shows no box.
        QCOMPARE(d().fileDialogs.size(), withRiddles ? 1 : 0);
        QCOMPARE(d().boxes.size(), withRiddles ? 0 : 1);
        if (!withRiddles) {
            QCOMPARE(d().boxes[0].title, QStringLiteral("Save Error"));
            // The empty-list error box has no owner window.
            QCOMPARE(d().boxes[0].owner, nullptr);
        }
        // The settings take effect in memory even though no file was written.
        QCOMPARE(w.document().password(), std::string("pw2"));
        QVERIFY(!w.document().isSaved());

        // The next save writes them, with the number of riddles it writes.
        if (!withRiddles) addRiddles(1);
        // With two riddles the count is "\r2"; in the no-riddles row one is added first, giving
        // "\r1".
        const std::string settings = "Later\r0\r0\r0\r0\r0\r" + std::to_string(w.riddleModel()->rowCount());
        // In the no-riddles row the cancelled answer was never taken, so it is removed before the
        // real file name is queued.
        d().saveAnswers.clear();
        d().saveAnswers.push_back(path("later"));
        click(ui(w).saveButton);
        QCOMPARE(ReadBytes(path("later.rdz")), expectedBytes(w.riddleModel()->entries(), settings, "pw2"));
    }

    // A save the author box started and that cannot write ends at the error report.
    void settingsSaveIntoAFolderWithoutWritePermission() {
#ifdef _WIN32
        QSKIP("folder permissions are POSIX here");
#else
        MainWindow& w = f->w();
        f->startNewDocument();
        addRiddles(1);
        QVERIFY(QDir(dir->path()).mkdir("locked"));
        // The temporary folder becomes reachable by everyone (0755) and the locked folder readable
        // but not writable (0555).
        QCOMPARE(::chmod(QFile::encodeName(dir->path()).constData(), 0755), 0);
        QCOMPARE(::chmod(QFile::encodeName(path("locked")).constData(), 0555), 0);
        type(ui(w).newPasswordEdit, "pw");
        d().saveAnswers.push_back(path("locked/doc"));
        {
            // The guard's scope closes before the checks, so only the click runs under it.
            AsOrdinaryUser user;
            click(ui(w).saveSettingsButton);
        }
        // The failed write goes to the error report, not to a message box.
        QCOMPARE(d().errorReports.size(), 1);
        QVERIFY(d().boxes.isEmpty());
        // The new password is in force in memory although nothing was saved.
        QCOMPARE(w.document().password(), std::string("pw"));
        QVERIFY(!w.document().isSaved());
#endif
    }

    // Text a document cannot store is refused before anything changes.
    void charactersADocumentCannotStore_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // The message gives the position of the first character the document cannot store rather
        // than the character itself, as the rows below show.
        QTest::newRow("new password")
            << "newPasswordEdit"
            << "\xd0\x9f\xd0\xb0\xd1\x80\xd0\xbe\xd0\xbb\xd1\x8c"
            << "The new password holds a character that a document cannot store (its "
               "character number 1). Please type another one.";
        QTest::newRow("author name")
            << "authorNameEdit"
            << "Ann \xe5\x90\x8d"
            << "The author name holds the character \"\xe5\x90\x8d\" (U+540D), which a riddle "
               "document cannot store. Please remove it or type another one.";
        // The same one check as every text a document stores: U+0000 and a second line too.
        QTest::newRow("author name, U+0000")
            << "authorNameEdit" << QStringLiteral("Ann\u0000B")
            << "The author name holds the character \"<U+0000>\" (U+0000), which a "
               "riddle document cannot store. Please remove it or type another one.";
        // A line break has its own message instead of the character message.
        QTest::newRow("author name, two lines") << "authorNameEdit" << QStringLiteral("Ann\nB")
                                                << "The author name holds a line break; it is a single line.";
        QTest::newRow("new password, U+0000")
            << "newPasswordEdit" << QStringLiteral("ab\u0000c")
            << "The new password holds a character that a document cannot store "
               "(its character number 3). Please type another one.";
        // This row types the text into the open's password prompt instead of an author box field.
        QTest::newRow("password prompt") << "prompt"
                                         << "\xe2\x82\xac\xe2\x82\xbd"
                                         << "The password holds a character that a document cannot use";
    }
    void charactersADocumentCannotStore() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        MainWindow& w = f->w();
        // The document has no password; in the prompt row the characters are refused before any
        // password comparison.
        writeDocument(path("doc.rdz"), docRiddles(), kDocSettings, "");
        f->startNewDocument();
        addRiddles(1);
        // With "before" in force and typed as last used, the password check passes and only the
        // character check can refuse.
        w.document().setPassword("before");
        if (field == QLatin1String("prompt")) {
            open("openButton", path("doc.rdz"), text);
        } else {
            type(ui(w).lastPasswordEdit, "before");
            type(ui(w).newPasswordEdit, "fine");
            // setText puts the text into the field unchanged, with no typing in between.
            w.findChild<QLineEdit*>(field)->setText(text);
            d().saveAnswers.push_back(path("saved"));
            click(ui(w).saveSettingsButton);
        }
        QCOMPARE(d().boxes.size(), 1);
        QCOMPARE(d().boxes[0].owner, &w);
        QCOMPARE(d().boxes[0].title, field == QLatin1String("prompt") ? QStringLiteral("Load Error")
                                                                      : QStringLiteral("Save Error"));
        QCOMPARE(d().boxes[0].text, message);
        // The refusal comes before anything changes: the password, the riddles and the files stay
        // as they were.
        QCOMPARE(w.document().password(), std::string("before"));
        QCOMPARE(w.riddleModel()->rowCount(), 1);
        QVERIFY(!w.document().isSaved());
        QVERIFY(!QFile::exists(path("saved.rdz")));
    }

    // The Save command takes the author name as it stands when no settings were saved yet; a character
    // a document cannot store is named there too, and nothing is written.
    void saveCommandNamesAnAuthorCharacterADocumentCannotStore() {
        MainWindow& w = f->w();
        f->startNewDocument();
        addRiddles(1);
        w.document().setPassword("pw");
        ui(w).authorNameEdit->setText(QStringLiteral("Ann \u2603"));
        d().saveAnswers.push_back(path("saved"));
        // The Save command takes the author name from the field as it stands, with the same
        // character check as the author box.
        click(ui(w).saveButton);
        // Here the refusal goes to the error report, not to a message box.
        QCOMPARE(d().errorReports.size(), 1);
        QCOMPARE(d().errorReports[0],
                 QStringLiteral("The author name holds the character \"\u2603\" (U+2603), which a riddle "
                                "document cannot store. Please remove it or type another one."));
        QVERIFY(!w.document().isSaved());
        QVERIFY(!QFile::exists(path("saved.rdz")));
    }

    // Nothing typed or pasted is cut without a word: the fields take it all, and what a document cannot
    // store is refused with a message when it is used.
    void fieldsCutNothing() {
        MainWindow& w = f->w();
        f->startNewDocument();
        // QLineEdit's default maxLength is 32767, so 70000 characters kept in full shows each
        // field takes longer text.
        for (QLineEdit* e : std::initializer_list<QLineEdit*>{ui(w).newPasswordEdit, ui(w).lastPasswordEdit,
                                                              ui(w).authorNameEdit, ui(w).riddleEdit}) {
            e->setText(QString(70000, u'k'));
            QCOMPARE(e->text().size(), 70000);
        }
    }

    // The new password of the author box: at most 255 characters, and not of a length that leaves the
    // document unenciphered.
    void newPasswordLengths_data() {
        QTest::addColumn<int>("length");
        // An empty refusal means the password is accepted and the file is written.
        QTest::addColumn<QString>("refusal");  // empty: accepted
        // 254 is the longest length accepted.
        QTest::newRow("254") << 254 << "";
        QTest::newRow("255")
            << 255
            << "A password of 255 characters would leave the document unenciphered: the cipher moves "
               "each character as many places as the password has characters, and 255 places bring "
               "every character back to itself. Please choose a password of another length.";
        QTest::newRow("300, pasted")
            << 300
            << "The password is longer than 255 characters (it has 300): the password prompt "
               "of the open takes no more.";
    }
    void newPasswordLengths() {
        QFETCH(int, length);
        QFETCH(QString, refusal);
        MainWindow& w = f->w();
        f->startNewDocument();
        addRiddles(1);
        // setText stands for a paste; the length is checked only when the settings are saved.
        ui(w).newPasswordEdit->setText(QString(length, u'k'));
        d().saveAnswers.push_back(path("saved"));
        click(ui(w).saveSettingsButton);
        if (refusal.isEmpty()) {
            QCOMPARE(w.document().password(), std::string(std::size_t(length), 'k'));
            QVERIFY(QFile::exists(path("saved.rdz")));
            return;
        }
        QCOMPARE(d().boxes.size(), 1);
        QCOMPARE(d().boxes[0].title, QStringLiteral("Save Error"));
        QCOMPARE(d().boxes[0].text, refusal);
        // The fresh document's empty password stays in force after either refusal.
        QVERIFY(w.document().password().empty());
        QVERIFY(!QFile::exists(path("saved.rdz")));
    }

    void promptRefusesAPasswordTooLongForAnyDocument() {
        MainWindow& w = f->w();
        writeDocument(path("doc.rdz"), docRiddles(), kDocSettings, "pw");
        // 256 characters is one more than any document's password can have, so the open is refused
        // before the file is read.
        open("openButton", path("doc.rdz"), QString(256, u'p'));
        QCOMPARE(d().boxes.size(), 1);
        QCOMPARE(d().boxes[0].title, QStringLiteral("Load Error"));
        QCOMPARE(
            d().boxes[0].text,
            QStringLiteral("The password has 256 characters, but a document's password has at most 255."));
        // A refused open loads no riddles.
        QCOMPARE(w.riddleModel()->rowCount(), 0);
    }

    void riddleAndAuthorNameTooLongAreRefused() {
        MainWindow& w = f->w();
        f->startNewDocument();
        // Each 'a' takes one byte, so 65536 characters are one byte over the 65535 a text can
        // hold.
        ui(w).riddleEdit->setText(QString(65536, u'a'));
        ui(w).clueEdit->setPlainText(QStringLiteral("clue"));
        click(ui(w).addButton);
        QCOMPARE(d().boxes.size(), 1);
        QCOMPARE(d().boxes[0].text,
                 QStringLiteral("The riddle would take 65536 bytes in the document, but a text can hold "
                                "at most 65535. Please shorten it."));
        QCOMPARE(w.riddleModel()->rowCount(), 0);
        ui(w).riddleEdit->setText(QString(40000, u'a'));  // more than a line edit takes unless told
        click(ui(w).addButton);
        QCOMPARE(w.riddleModel()->rowCount(), 1);
        // The caption keeps all 40000 characters, so the field took more than QLineEdit's default
        // maxLength.
        QCOMPARE(w.riddleModel()->entry(0).caption.size(), std::size_t(40000));

        // "n" repeated 65530 times, five rules as "\r0" (10 bytes) and "\r1" (2 bytes) come to
        // 65542, over the 65535 bytes the settings can hold.
        ui(w).authorNameEdit->setText(QString(65530, u'n'));
        d().saveAnswers.push_back(path("named"));
        click(ui(w).saveSettingsButton);
        QCOMPARE(d().boxes.size(), 2);
        QCOMPARE(d().boxes[1].text,
                 QStringLiteral("The author name has 65530 characters, too many for a document: its "
                                "settings can hold at most 65535 bytes in all. Please shorten it."));
        // The refusal comes before the dialog's answer is used, so no file is written.
        QVERIFY(!QFile::exists(path("named.rdz")));
    }
};

// QTEST_MAIN makes a main that runs every private slot of this class.
QTEST_MAIN(TestDocumentsSettings)
#include "test_documents_settings.moc"
