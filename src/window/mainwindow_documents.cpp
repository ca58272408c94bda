// SPDX-License-Identifier: GPL-3.0-or-later
// The document commands of the menu group and the start panel, the password prompt's masking, and
// the author box's Save. They are thin: they ask what needs asking and hand over to the document operations.
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QUrl>
#include <exception>

#include "ansitext.h"
#include "desktop.h"
#include "documentoperations.h"
#include "halvixbuild.h"
#include "halvixerror.h"
#include "helpwindow.h"
#include "mainwindow.h"
#include "maskedfield.h"
#include "riddledocument.h"
#include "riddleexchange.h"
#include "ui_mainwindow.h"

namespace {

// A file that cannot be written is handled by no command: it goes to the application's error
// report. Returns true only when the document was written.
bool runSaveCommand(MainWindow& w, SaveMode mode) {
    try {
        return RequestSave(w, mode);
    } catch (const HalvixError& e) {
        desktop().showErrorReport(e.message());
        return false;
    }
}

// The open command: the file from the open dialog, or the one given (on the command line, dropped on
// the window), then the password prompt and the open.
void runOpenCommand(MainWindow& w, std::optional<QString> given = std::nullopt) {
    try {
        const auto path = given ? given
                                : desktop().openFileName(
                                      &w, QCoreApplication::translate("MainWindow", "Load Halvix Document"),
                                      DocumentDialogFilter());
        if (!path || path->isEmpty()) return;
        // Handled by the prompt's own event loop once the prompt has been shown, before any key.
        QCoreApplication::postEvent(&w, new QEvent(QEvent::Type(kMaskPromptEvent)));
        // The prompt cuts nothing: a password too long for any document is refused below, not shortened.
        const QString answer =
            desktop().inputBox(&w, QCoreApplication::translate("MainWindow", "Enter Password"),
                               QCoreApplication::translate("MainWindow", "Please Enter password to open ") +
                                   Printable(FileNameWithoutFolder(*path)),
                               QString(), kFieldLength);
        if (static_cast<std::size_t>(answer.size()) > kMaxPasswordLength) {
            desktop().messageBox(&w, QCoreApplication::translate("MainWindow", "Load Error"),
                                 QCoreApplication::translate(
                                     "MainWindow",
                                     "The password has %1 characters, but a document's password has at "
                                     "most %2.")
                                     .arg(answer.size())
                                     .arg(kMaxPasswordLength),
                                 BoxIcon::Error, BoxButtons::Ok);
            return;
        }
        const auto password = ToAnsi(answer);
        if (!password) {
            desktop().messageBox(
                &w, QCoreApplication::translate("MainWindow", "Load Error"),
                QCoreApplication::translate("MainWindow",
                                            "The password holds a character that a document cannot use"),
                BoxIcon::Error, BoxButtons::Ok);
            return;
        }
        w.document().password = *password;
        OpenDocumentFile(w, *path);
    } catch (const std::exception& e) {
        // OpenDocumentFile reports its own failures; anything else still must not leave the open
        // without a word.
        desktop().messageBox(&w, QCoreApplication::translate("MainWindow", "Load Error"),
                             QCoreApplication::translate("MainWindow", "The document could not be opened: ") +
                                 QString::fromLocal8Bit(e.what()),
                             BoxIcon::Error, BoxButtons::Ok);
    }
}

}  // namespace

void MainWindow::newDocument() {
    if (document_.unchangedSinceSave) {
        RestartProgram();
        return;
    }
    const BoxAnswer answer = desktop().messageBox(
        this, QCoreApplication::translate("MainWindow", "New Document Warning"),
        QCoreApplication::translate(
            "MainWindow", "You have made change, do you want to save it first before create a new one ?"),
        BoxIcon::Warning, BoxButtons::YesNoCancel);
    if (answer == BoxAnswer::Yes) {
        runSaveCommand(*this, SaveMode::SaveThenRestart);
    } else if (answer == BoxAnswer::No) {
        document_.changed = false;  // given up on purpose: closing asks nothing more
        RestartProgram();
    }
}

void MainWindow::openDocument() { runOpenCommand(*this); }

void MainWindow::chooseLoadRiddle() { runOpenCommand(*this); }

void MainWindow::showGuide() {
    if (!help_) help_ = new HelpWindow(this);
    help_->show();
    help_->raise();
    help_->activateWindow();
}

void MainWindow::showAbout() {
    desktop().messageBox(
        this, QCoreApplication::translate("MainWindow", "About Halvix"),
        QCoreApplication::translate("MainWindow",
                                    "Halvix %1\n"
                                    "Prepares riddle documents for the loader, a word-guessing game.\n\n"
                                    "Licence: GNU General Public License, version 3 or later.\n"
                                    "Qt %2 (built with Qt %3)")
            .arg(QStringLiteral(HALVIX_VERSION), QString::fromLatin1(qVersion()),
                 QStringLiteral(QT_VERSION_STR)),
        BoxIcon::Information, BoxButtons::Ok);
}

void MainWindow::dropFiles(const QList<QUrl>& urls) {
    const auto refuse = [this](const QString& text) {
        desktop().messageBox(this, QCoreApplication::translate("MainWindow", "Drop Error"), text,
                             BoxIcon::Error, BoxButtons::Ok);
    };
    // As the open commands are, while a riddle is being edited.
    if (editing)
        return refuse(
            QCoreApplication::translate("MainWindow", "Please finish or cancel editing the riddle first."));
    if (urls.size() != 1)
        return refuse(QCoreApplication::translate("MainWindow", "Please drop one document at a time."));
    const QString path = urls.front().toLocalFile();
    // A spreadsheet's riddles are imported; a document opens; nothing else is taken.
    if (!path.isEmpty() && ExchangeFormatOf(path)) return importRiddlesFrom(path);
    if (path.isEmpty() || !path.endsWith(QStringLiteral(".rdz"), Qt::CaseInsensitive))
        return refuse(QCoreApplication::translate(
                          "MainWindow",
                          "Only a Halvix document (.rdz) or riddles in a .csv or .json file can be dropped "
                          "here; %1 is none of them.")
                          .arg(Printable(path.isEmpty() ? urls.front().toDisplayString()
                                                        : FileNameWithoutFolder(path))));
    openGivenDocument(path);
}

void MainWindow::openGivenDocument(const QString& path) { runOpenCommand(*this, path); }

void MainWindow::saveDocument() { runSaveCommand(*this, SaveMode::Save); }

void MainWindow::saveDocumentAs() { runSaveCommand(*this, SaveMode::SaveAs); }

void MainWindow::maskPasswordPrompt() {
    QWidget* front = QApplication::activeModalWidget();
    if (!front) front = QApplication::activeWindow();
    // Once the prompt is gone the frontmost window may be this one; its plain fields (the mirrors,
    // the author name) must never be masked.
    if (!front || front == this) return;
    for (QLineEdit* edit : front->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly)) ApplyMaskedLook(edit);
}

void MainWindow::saveAuthorSettings() {
    const auto lastUsed = ToAnsi(ui->lastPasswordEdit->text());
    if (!lastUsed || *lastUsed != document_.password) {
        ui->lastPasswordEdit->clear();
        ui->lastPasswordPlainEdit->clear();
        desktop().messageBox(
            this, QCoreApplication::translate("MainWindow", "Save Error"),
            QCoreApplication::translate("MainWindow", "Make sure you have enter correct last used password"),
            BoxIcon::Error, BoxButtons::Ok);
        return;
    }
    const QString typedPassword = ui->newPasswordEdit->text();
    qsizetype bad = -1;
    const auto newPassword = ToAnsi(typedPassword, &bad);
    if (!newPassword) {
        // The position, not the character: the password field is masked for a reason.
        desktop().messageBox(this, QCoreApplication::translate("MainWindow", "Save Error"),
                             QCoreApplication::translate(
                                 "MainWindow",
                                 "The new password holds a character that a document cannot store (its "
                                 "character number %1). Please type another one.")
                                 .arg(bad + 1),
                             BoxIcon::Error, BoxButtons::Ok);
        return;
    }
    if (const auto refusal = PasswordRefusal(static_cast<std::size_t>(typedPassword.size()))) {
        desktop().messageBox(this, QCoreApplication::translate("MainWindow", "Save Error"), *refusal + u'.',
                             BoxIcon::Error, BoxButtons::Ok);
        return;
    }
    std::string settings;
    try {
        settings = AuthorSettingsFromWindow(*this);
    } catch (const HalvixError& e) {
        desktop().messageBox(this, QCoreApplication::translate("MainWindow", "Save Error"), e.message(),
                             BoxIcon::Error, BoxButtons::Ok);
        return;
    }
    document_.settingsText = std::move(settings);
    document_.password = *newPassword;
    document_.changed = true;
    ui->newPasswordEdit->clear();
    ui->newPasswordPlainEdit->clear();
    ui->lastPasswordEdit->clear();
    ui->lastPasswordPlainEdit->clear();
    // The settings stay in memory whatever the save did; only a written document earns the
    // success box.
    if (runSaveCommand(*this, SaveMode::Save))
        desktop().messageBox(this, QCoreApplication::translate("MainWindow", "Save Completed"),
                             QCoreApplication::translate("MainWindow", "Setting saved successfully"),
                             BoxIcon::Information, BoxButtons::Ok);
}
