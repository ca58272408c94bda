// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt implementation of the platform layer, driven through its real dialogs.
#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "desktop.h"

#ifdef HALVIX_HAS_PRINTING
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#endif
#include "maskedfield.h"
#include "passwordedit.h"

namespace {

// Runs `act` on the modal dialog as soon as it is shown.
void WhenModalShown(std::function<void(QWidget*)> act) {
    // Arms a poll before the blocking desktop call that opens the dialog: the timer is on the heap
    // because this function returns at once, and it fires every 10 ms from the event loop that the
    // modal dialog runs while that call waits. It keeps polling until a modal widget exists, so it
    // must be started before the call and not after it.
    auto* timer = new QTimer;
    timer->setInterval(10);
    // The timer and `act` are captured by value because the lambda outlives this function's frame.
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // Stopping before `act` matters: `act` may spin events itself (key clicks, accept),
            // and a timeout in that loop would otherwise run `act` a second time on the same
            // dialog.
            timer->stop();
            timer->deleteLater();
            act(modal);
        }
    });
    timer->start();
}

// Returns null when the box has no button of that kind; the data rows only ask for buttons their
// box shows.
QAbstractButton* ButtonOf(QMessageBox* box, QMessageBox::StandardButton which) { return box->button(which); }

}  // namespace

// Each test goes through desktop(), the real platform layer, and answers its dialogs from
// WhenModalShown as a user would.
class TestDesktop : public QObject {
    Q_OBJECT

private slots:
    // The rows expect a full stop only after a final character whose code is above the full
    // stop's: "Error 5" ends in '5' (0x35, above 0x2E) and becomes "Error 5.", while ',' (0x2C)
    // and ')' (0x29) are left as they are.
    void finalFullStop_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "Cannot create file C:\\a.rdz"
                                << "Cannot create file C:\\a.rdz.";
        QTest::newRow("digit") << "Error 5"
                               << "Error 5.";
        QTest::newRow("full stop") << "Done."
                                   << "Done.";
        QTest::newRow("comma, below the full stop") << "Hmm,"
                                                    << "Hmm,";
        QTest::newRow("closing parenthesis") << "(see above)"
                                             << "(see above)";
        QTest::newRow("slash, above the full stop") << "C:/folder/"
                                                    << "C:/folder/.";
        QTest::newRow("question mark, above") << "Why?"
                                              << "Why?.";
        // An empty message stays empty, with no full stop added after nothing.
        QTest::newRow("empty") << ""
                               << "";
    }

    void finalFullStop() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(WithFinalFullStop(message), shown);
    }

    void messageBoxAnswers_data() {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("press");  // a QMessageBox::StandardButton, 0 for Esc, -1 for Enter
        QTest::addColumn<int>("answer");
        QTest::newRow("ok") << int(BoxButtons::Ok) << int(QMessageBox::Ok) << int(BoxAnswer::Ok);
        // With only Ok on the box, Esc still answers Ok.
        QTest::newRow("ok, esc") << int(BoxButtons::Ok) << 0 << int(BoxAnswer::Ok);
        QTest::newRow("yes") << int(BoxButtons::YesNo) << int(QMessageBox::Yes) << int(BoxAnswer::Yes);
        QTest::newRow("no") << int(BoxButtons::YesNo) << int(QMessageBox::No) << int(BoxAnswer::No);
        // Esc on a Yes/No box answers No, and on Yes/No/Cancel it answers Cancel.
        QTest::newRow("yes/no, esc") << int(BoxButtons::YesNo) << 0 << int(BoxAnswer::No);
        QTest::newRow("cancel") << int(BoxButtons::YesNoCancel) << int(QMessageBox::Cancel)
                                << int(BoxAnswer::Cancel);
        QTest::newRow("yes/no/cancel, esc") << int(BoxButtons::YesNoCancel) << 0 << int(BoxAnswer::Cancel);
        // Yes is the default button of the questions.
        QTest::newRow("yes/no/cancel, enter") << int(BoxButtons::YesNoCancel) << -1 << int(BoxAnswer::Yes);
        QTest::newRow("yes/no, enter") << int(BoxButtons::YesNo) << -1 << int(BoxAnswer::Yes);
        QTest::newRow("ok, enter") << int(BoxButtons::Ok) << -1 << int(BoxAnswer::Ok);
    }

    // The title and text are read inside the callback because the box is gone once messageBox
    // returns.
    void messageBoxAnswers() {
        QFETCH(int, buttons);
        QFETCH(int, press);
        QFETCH(int, answer);
        QString seenTitle;
        QString seenText;
        WhenModalShown([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            seenTitle = box->windowTitle();
            seenText = box->text();
            if (press == 0) {
                QTest::keyClick(box, Qt::Key_Escape);
            } else if (press == -1) {
                QTest::keyClick(box, Qt::Key_Return);
            } else {
                ButtonOf(box, QMessageBox::StandardButton(press))->click();
            }
        });
        // The box has no owner here, so only the answer, title and text are checked.
        const BoxAnswer got = desktop().messageBox(nullptr, QStringLiteral("Title"), QStringLiteral("Text"),
                                                   BoxIcon::Question, BoxButtons(buttons));
        QCOMPARE(int(got), answer);
        QCOMPARE(seenTitle, QStringLiteral("Title"));
        QCOMPARE(seenText, QStringLiteral("Text"));
    }

    void passwordBoxIsMaskedAndTakesEverything() {
        // The owner sits in a corner: the prompt still comes up in the middle of the screen.
        QWidget owner;
        // A centring on the owner would put the prompt near this corner, so the check at the end
        // tells the two apart.
        owner.setGeometry(0, 0, 200, 100);
        owner.show();
        bool masked = false;
        bool fixedSize = false;
        bool wrapped = false;
        bool oneLine = false;
        int maxLength = 0;
        QPoint offMiddle;
        WhenModalShown([&](QWidget* modal) {
            auto* dialog = qobject_cast<QInputDialog*>(modal);
            QVERIFY(dialog);
            auto* edit = dialog->findChild<QLineEdit*>();
            // Masked before the first key, and nothing typed is cut.
            masked = edit->echoMode() == QLineEdit::Password;
            maxLength = edit->maxLength();
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Enter Password"));
            QCOMPARE(dialog->labelText(), QStringLiteral("Please Enter password to open week1.rdz"));
            QVERIFY(edit->text().isEmpty());
            fixedSize = dialog->minimumSize() == dialog->maximumSize();
            auto* label = dialog->findChild<QLabel*>();
            wrapped = label->wordWrap();
            // The label wraps words, but a prompt shorter than two line spacings tall shows that
            // this usual prompt fits on one line.
            oneLine = label->height() < 2 * label->fontMetrics().lineSpacing();
            // The offset between the dialog's centre and the centre of the screen's available
            // area; it is allowed 4 pixels in all.
            offMiddle = dialog->geometry().center() - dialog->screen()->availableGeometry().center();
            QTest::keyClicks(edit, QString(300, QLatin1Char('x')));
            // Each of the 300 typed characters shows as the mask character, while the text itself
            // is kept.
            QCOMPARE(edit->displayText(), QString(300, QChar(kMaskCharacter)));
            // Accepting ends the dialog's own loop, so passwordBox returns what was typed.
            dialog->accept();
        });
        const QString got = desktop().passwordBox(&owner, QStringLiteral("Enter Password"),
                                                  QStringLiteral("Please Enter password to open week1.rdz"));
        QVERIFY(masked);
        QCOMPARE(maxLength, kFieldLength);
        // One size, the prompt wrapped, in the middle of the screen.
        QVERIFY(fixedSize);
        QVERIFY(wrapped);
        QVERIFY(oneLine);  // a usual prompt needs no wrapping
        QVERIFY2(offMiddle.manhattanLength() <= 4,
                 qPrintable(QStringLiteral("%1,%2").arg(offMiddle.x()).arg(offMiddle.y())));
        QCOMPARE(got, QString(300, QLatin1Char('x')));
    }

    void passwordBoxCancelGivesNothing() {
        WhenModalShown([](QWidget* modal) {
            auto* dialog = qobject_cast<QInputDialog*>(modal);
            QTest::keyClicks(dialog->findChild<QLineEdit*>(), QStringLiteral("typed"));
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        // Esc rejects the dialog, so the text already typed is thrown away and an empty string
        // comes back.
        QCOMPARE(desktop().passwordBox(nullptr, QStringLiteral("c"), QStringLiteral("p")), QString());
    }

    void errorReportIsTitledWithTheApplication() {
        // As the program sets it up: the name only, which the display name falls back to.
        QApplication::setApplicationName(QStringLiteral("Halvix"));
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        WhenModalShown([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            box->button(QMessageBox::Ok)->click();
        });
        desktop().showErrorReport(QStringLiteral("Cannot create file /nowhere/a.rdz"));
        QCOMPARE(title, QStringLiteral("Halvix"));
        // The message ends in 'z', so the full stop is added as finalFullStop expects.
        QCOMPARE(text, QStringLiteral("Cannot create file /nowhere/a.rdz."));
        QCOMPARE(icon, QMessageBox::Critical);
    }

    // A task that is done in a moment shows nothing; a longer one shows its box with its title, text and
    // bar, whose Cancel stops the task; the box goes with the report.
    void progressShowsForLongTasksAndCancels() {
        // Scans the top-level widgets for a visible progress dialog; the cast on the null return
        // gives both returns the same type.
        const auto shown = [] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* dialog = qobject_cast<QProgressDialog*>(widget); dialog && dialog->isVisible())
                    return dialog;
            }
            return static_cast<QProgressDialog*>(nullptr);
        };
        {
            std::unique_ptr<ProgressReport> quick =
                desktop().progress(nullptr, QStringLiteral("Quick"), QStringLiteral("Writing…"));
            // 1001 reports are made in a tight loop that processes no events, and the task ends
            // before any box appears.
            for (int i = 0; i <= 1000; ++i) QVERIFY(quick->advance(i, 1000));
            QVERIFY(!shown());
        }
        {
            std::unique_ptr<ProgressReport> report =
                desktop().progress(nullptr, QStringLiteral("Export Riddles"), QStringLiteral("Writing…"));
            QProgressDialog* dialog = nullptr;
            // Up to 100 rounds of 60 ms; qWait processes events so that the box can come up once
            // the task has lasted a while.
            for (int i = 0; i < 100 && !dialog; ++i) {
                QTest::qWait(60);
                QVERIFY(report->advance(i, 100));
                dialog = shown();
            }
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Export Riddles"));
            QCOMPARE(dialog->labelText(), QStringLiteral("Writing…"));
            auto* cancel = dialog->findChild<QPushButton*>();
            QVERIFY(cancel);
            QTest::mouseClick(cancel, Qt::LeftButton);
            // The wait lets the click be handled before the next report, which must then answer
            // false.
            QTest::qWait(60);
            QVERIFY(!report->advance(50, 100));
        }
        // The report was destroyed at the end of its scope; processing events lets its box close
        // before the check.
        QCoreApplication::processEvents();
        QVERIFY(!shown());
    }

#ifdef HALVIX_HAS_PRINTING
    // Qt's print dialog and preview open under the offscreen platform without a printer; the dialog
    // cancelled answers false, the preview has the pages painted and closes.
    void printDialogCancelled() {
        // No printer is set up; the dialog still opens, and rejecting it must answer false.
        QPrinter printer;
        bool seen = false;
        WhenModalShown([&](QWidget* modal) {
            seen = qobject_cast<QPrintDialog*>(modal) != nullptr;
            qobject_cast<QDialog*>(modal)->reject();
        });
        QVERIFY(!desktop().printDialog(nullptr, printer));
        QVERIFY(seen);
    }

    void printPreviewOpensAndCloses() {
        QPrinter printer;
        int painted = 0;
        int pages = -1;
        // The page count is read while the preview is still shown, after it has painted the two
        // pages that `paint` draws around newPage.
        WhenModalShown([&](QWidget* modal) {
            auto* preview = qobject_cast<QPrintPreviewDialog*>(modal);
            QVERIFY(preview);
            if (auto* widget = preview->findChild<QPrintPreviewWidget*>()) pages = widget->pageCount();
            preview->reject();
        });
        desktop().printPreview(nullptr, printer, [&](QPrinter& onto) {
            QPainter painter(&onto);
            painter.drawText(100, 100, QStringLiteral("first"));
            onto.newPage();
            painter.drawText(100, 100, QStringLiteral("second"));
            ++painted;
        });
        // The preview may ask for the painting more than once, so the count is at least 1, not
        // exactly 1.
        QVERIFY(painted >= 1);
        QCOMPARE(pages, 2);
        // After the reject, no modal window is left behind.
        QVERIFY(!QApplication::activeModalWidget());
    }
#endif

    void launchesDetached() {
        // A program that exists starts and answers true; a path to nothing answers false.
        QVERIFY(desktop().launchDetached(QStringLiteral("/bin/true")));
        QVERIFY(!desktop().launchDetached(QStringLiteral("/nonexistent/program")));
    }
};

// The private slots run in the order they are declared, all in one application, which the
// application name set above relies on.
QTEST_MAIN(TestDesktop)
#include "test_desktop.moc"
