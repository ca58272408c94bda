// SPDX-License-Identifier: GPL-3.0-or-later
// The document commands of the menu group and the start panel, and the author box's Save. They are
// thin: they ask what needs asking and hand over to the document.
#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QUrl>
#include <exception>

#include "ansitext.h"
#include "desktop.h"
#include "document.h"
#include "halvixbuild.h"
#include "halvixerror.h"
#include "helpwindow.h"
#include "mainwindow.h"
#include "nativepath.h"
#include "recovery.h"
#include "riddledocument.h"
#include "riddleexchange.h"
#include "safewrite.h"
#include "ui_mainwindow.h"

namespace {

// A password as a document's key: one line of characters a document stores (the same rule as every
// text); `bad` tells where the first one that is not stands.
std::optional<std::string> StorablePassword(const QString& typed, qsizetype* bad = nullptr) {
    auto checked = CheckStorable(typed, LineBreaks::Refused);
    if (auto* refusal = std::get_if<StorableTextRefusal>(&checked)) {
        if (bad) *bad = refusal->index;
        return std::nullopt;
    }
    return std::get<std::string>(std::move(checked));
}

}  // namespace

bool MainWindow::requestSave(SaveMode mode) {
    if (document_->riddleCount() == 0) {
        desktop().messageBox(nullptr, tr("Save Error"),
                             tr("Please add at least one riddle to continue saving"), BoxIcon::Error,
                             BoxButtons::Ok);
        return false;
    }
    // Without a password every text is stored as it is: asked once a run, before the first such save.
    if (document_->password().empty() && !confirmations_.plainSave) {
        const BoxAnswer answer = desktop().messageBox(
            this, tr("Save Warning"),
            tr("The document has no password, so anyone can read its riddles in the file. Save it without a "
               "password?"),
            BoxIcon::Warning, BoxButtons::YesNo);
        if (answer != BoxAnswer::Yes) return false;
        confirmations_.plainSave = true;
    }

    const QString title = tr("Save Halvix Document");
    const QString current = document_->filePath();
    const bool currentExists = !current.isEmpty() && QFileInfo(current).isFile();
    QString path;
    bool askForName = mode == SaveMode::SaveAs || !currentExists;
    if (!askForName && document_->fileChangedOnDisk()) {
        // Someone else wrote the file since this window read or wrote it: replacing it would lose that.
        const BoxAnswer answer =
            desktop().messageBox(this, title,
                                 tr("%1 was changed by another program since it was opened or last saved "
                                    "here. Replace it with the "
                                    "riddles shown here, or save them under another name?")
                                     .arg(PrintableName(FileNameWithoutFolder(current))),
                                 BoxIcon::Warning, BoxButtons::ReplaceSaveAsCancel);
        if (answer == BoxAnswer::SaveAs)
            askForName = true;
        else if (answer != BoxAnswer::Replace)
            return false;
    }
    // Save As of a document that has its file writes a copy and leaves the document with its file.
    bool copy = false;
    if (askForName) {
        const auto chosen = desktop().saveFileName(this, title, DocumentDialogFilter());
        if (!chosen || chosen->isEmpty()) return false;
        path = ForceRdzExtension(*chosen);
        // The dialog cannot ask before a file is replaced: the suffix may be added only here.
        if (QFileInfo::exists(path) && !mayReplace(path, title)) return false;
        copy = mode == SaveMode::SaveAs && currentExists && path != current;
    } else {
        path = current;
    }
    if (copy) {
        document_->saveCopyTo(path);
        ui->statusBar->showMessage(
            tr("A copy of the document was saved as %1").arg(Printable(NativeAbsolute(path))));
    } else {
        document_->saveTo(path);
    }
    if (mode == SaveMode::SaveThenRestart) restartProgram();
    return true;
}

bool MainWindow::mayReplace(const QString& path, const QString& title) {
    return desktop().messageBox(this, title,
                                tr("%1 already exists. Do you want to replace it?")
                                    .arg(PrintableName(FileNameWithoutFolder(path))),
                                BoxIcon::Warning, BoxButtons::YesNo) == BoxAnswer::Yes;
}

bool MainWindow::runSaveCommand(SaveMode mode) {
    // A file that cannot be written is handled by no command: it goes to the application's error
    // report.
    try {
        return requestSave(mode);
    } catch (const HalvixError& e) {
        desktop().showErrorReport(e.message());
        return false;
    }
}

void MainWindow::restartProgram() {
    // The launch result is not looked at: the running instance ends in any case.
    desktop().launchDetached(QCoreApplication::applicationFilePath());
    desktop().quitApplication();
}

void MainWindow::runOpenCommand(const QString* given) {
    const auto loadError = [this](const QString& text) {
        desktop().messageBox(this, tr("Load Error"), text, BoxIcon::Error, BoxButtons::Ok);
    };
    try {
        const auto path =
            given ? std::optional<QString>(*given)
                  : desktop().openFileName(this, tr("Load Halvix Document"), DocumentDialogFilter());
        if (!path || path->isEmpty()) return;
        // The prompt cuts nothing: a password too long for any document is refused below, not shortened.
        const QString answer = desktop().passwordBox(
            this, tr("Enter Password"),
            tr("Please Enter password to open ") + PrintableName(FileNameWithoutFolder(*path)));
        if (static_cast<std::size_t>(answer.size()) > kMaxPasswordLength)
            return loadError(tr("The password has %1 characters, but a document's password has at most %2.")
                                 .arg(answer.size())
                                 .arg(kMaxPasswordLength));
        const auto password = StorablePassword(answer);
        if (!password) return loadError(tr("The password holds a character that a document cannot use"));
        try {
            document_->open(*path, *password);
            tellOfLeftBackups(*path);
        } catch (const HalvixError& e) {
            // Owned by the window, as the program's boxes are; only the wrong password is the application's.
            desktop().messageBox(e.kind() == HalvixError::Kind::WrongPassword ? nullptr : this,
                                 tr("Load Error"), e.message(), BoxIcon::Error, BoxButtons::Ok);
        }
    } catch (const std::exception& e) {
        // The open reports its own failures; anything else still must not leave the open without a word.
        loadError(tr("The document could not be opened: ") + QString::fromLocal8Bit(e.what()));
    }
}

void MainWindow::newDocument() {
    if (document_->isSaved()) {
        restartProgram();
        return;
    }
    const BoxAnswer answer = desktop().messageBox(
        this, tr("New Document Warning"),
        tr("You have made change, do you want to save it first before create a new one ?"), BoxIcon::Warning,
        BoxButtons::YesNoCancel);
    if (answer == BoxAnswer::Yes) {
        runSaveCommand(SaveMode::SaveThenRestart);
    } else if (answer == BoxAnswer::No) {
        // Given up on purpose: closing asks nothing more, and no recovery copy is kept.
        document_->discardChanges();
        restartProgram();
    }
}

// A save in place of the document that was killed outright (the program, or the machine stopping) left
// the document as it was before that save in a backup beside it; the author should know where.
void MainWindow::tellOfLeftBackups(const QString& path) {
    const QStringList backups = LeftBackups(path);
    if (backups.isEmpty()) return;
    QString text = tr("A save of %1 was cut short. The document as it was before that save is kept in:")
                       .arg(PrintableName(FileNameWithoutFolder(path)));
    for (const QString& backup : backups) text += u'\n' + NativeAbsolute(backup);
    desktop().messageBox(this, tr("Load Riddle"), text, BoxIcon::Warning, BoxButtons::Ok);
}

void MainWindow::openDocument() { runOpenCommand(nullptr); }

void MainWindow::openGivenDocument(const QString& path) { runOpenCommand(&path); }

void MainWindow::saveDocument() { runSaveCommand(SaveMode::Save); }

void MainWindow::saveDocumentAs() { runSaveCommand(SaveMode::SaveAs); }

void MainWindow::showGuide() {
    if (!help_) help_ = new HelpWindow(this);
    help_->show();
    help_->raise();
    help_->activateWindow();
}

void MainWindow::showAbout() {
    desktop().messageBox(this, tr("About Halvix"),
                         tr("Halvix %1\n"
                            "Prepares riddle documents for the loader, a word-guessing game.\n\n"
                            "Licence: GNU General Public License, version 3 or later.\n"
                            "Qt %2 (built with Qt %3)")
                             .arg(QStringLiteral(HALVIX_VERSION), QString::fromLatin1(qVersion()),
                                  QStringLiteral(QT_VERSION_STR)),
                         BoxIcon::Information, BoxButtons::Ok);
}

void MainWindow::dropFiles(const QList<QUrl>& urls) {
    const auto refuse = [this](const QString& text) {
        desktop().messageBox(this, tr("Drop Error"), text, BoxIcon::Error, BoxButtons::Ok);
    };
    // As the open commands are, while a riddle is being edited.
    if (editing_) return refuse(tr("Please finish or cancel editing the riddle first."));
    if (urls.size() != 1) return refuse(tr("Please drop one document at a time."));
    const QString path = urls.front().toLocalFile();
    // A spreadsheet's riddles are imported; a document opens; nothing else is taken.
    if (const ExchangeFormat* format = path.isEmpty() ? nullptr : ExchangeFormatOf(path);
        format && format->read)
        return importRiddlesFrom(path);
    if (path.isEmpty() || !path.endsWith(QStringLiteral(".rdz"), Qt::CaseInsensitive))
        return refuse(
            tr("Only a Halvix document (.rdz) or riddles in a .csv or .json file can be dropped here; %1 "
               "is none of them.")
                .arg(Printable(path.isEmpty() ? urls.front().toDisplayString()
                                              : FileNameWithoutFolder(path))));
    openGivenDocument(path);
}

void MainWindow::saveAuthorSettings() {
    const auto lastUsed = StorablePassword(ui->lastPasswordEdit->text());
    if (!lastUsed || *lastUsed != document_->password()) {
        ui->lastPasswordEdit->clear();
        desktop().messageBox(this, tr("Save Error"),
                             tr("Make sure you have enter correct last used password"), BoxIcon::Error,
                             BoxButtons::Ok);
        return;
    }
    const QString typedPassword = ui->newPasswordEdit->text();
    qsizetype bad = -1;
    const auto newPassword = StorablePassword(typedPassword, &bad);
    if (!newPassword) {
        // The position, not the character: the password field is masked for a reason.
        desktop().messageBox(
            this, tr("Save Error"),
            tr("The new password holds a character that a document cannot store (its character "
               "number %1). Please type another one.")
                .arg(bad + 1),
            BoxIcon::Error, BoxButtons::Ok);
        return;
    }
    if (const auto refusal = PasswordRefusal(static_cast<std::size_t>(typedPassword.size()))) {
        desktop().messageBox(this, tr("Save Error"), *refusal + u'.', BoxIcon::Error, BoxButtons::Ok);
        return;
    }
    // A name the document cannot store is told here, before the password changes.
    try {
        (void)document_->currentSettingsText();
    } catch (const HalvixError& e) {
        desktop().messageBox(this, tr("Save Error"), e.message(), BoxIcon::Error, BoxButtons::Ok);
        return;
    }
    document_->setPassword(*newPassword);
    ui->newPasswordEdit->clear();
    ui->lastPasswordEdit->clear();
    // The settings stay in memory whatever the save did; only a written document earns the
    // success box.
    if (runSaveCommand(SaveMode::Save))
        desktop().messageBox(this, tr("Save Completed"), tr("Setting saved successfully"),
                             BoxIcon::Information, BoxButtons::Ok);
}

void MainWindow::offerRecovery() {
    const QList<RecoveryCopy::LeftBehind> found = RecoveryCopy::Find();
    if (found.isEmpty()) return;
    // The newest; any older one is offered at a later start.
    const RecoveryCopy::LeftBehind& left = found.front();
    const QString name =
        left.filePath.isEmpty() ? tr("a new document") : PrintableName(FileNameWithoutFolder(left.filePath));
    const BoxAnswer answer = desktop().messageBox(
        this, tr("Restore Changes"),
        tr("Halvix ended before the changes to %1 were saved (%2 riddles, %3). Restore them?\n\nNo throws "
           "them away; Cancel keeps them for the next start.")
            .arg(name)
            .arg(left.riddles)
            .arg(QLocale().toString(left.written.toLocalTime(), QLocale::ShortFormat)),
        BoxIcon::Question, BoxButtons::YesNoCancel);
    if (answer == BoxAnswer::No) return RecoveryCopy::Discard(left);
    if (answer != BoxAnswer::Yes) return;
    std::string password;
    if (left.enciphered) {
        const QString typed = desktop().passwordBox(
            this, tr("Enter Password"), tr("Please Enter password to restore the changes to %1").arg(name));
        const auto ansi = StorablePassword(typed);
        if (typed.isEmpty() || !ansi || ansi->size() > kMaxPasswordLength) {
            desktop().messageBox(this, tr("Load Error"), tr("Password is incorrect"), BoxIcon::Error,
                                 BoxButtons::Ok);
            return;
        }
        password = *ansi;
    }
    try {
        document_->restore(left.copy, password, left.filePath, left.stamp);
    } catch (const HalvixError& e) {
        // The copy stays for another try.
        desktop().messageBox(this, tr("Load Error"), e.message(), BoxIcon::Error, BoxButtons::Ok);
        return;
    }
    // This window's own copy first, then the old one goes: there is always one.
    recovery_->writeNow();
    RecoveryCopy::Discard(left);
}

void MainWindow::keepChangesForRecovery() { recovery_->writeNow(); }
