// SPDX-License-Identifier: GPL-3.0-or-later
#include "documentoperations.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>

#include "ansitext.h"
#include "desktop.h"
#include "halvixbuild.h"
#include "halvixerror.h"
#include "mainwindow.h"
#include "riddledocument.h"
#include "riddlemodel.h"

std::int32_t afterSave = 0;

namespace {

std::string& fallbackPasswordStore() {
    static std::string value = HALVIX_DEFAULT_FALLBACK_PASSWORD;
    return value;
}

// Read as soon as the application object exists, so a changed setting applies to the whole run.
void readFallbackPasswordAtStart() { ReadFallbackPassword(); }
Q_COREAPP_STARTUP_FUNCTION(readFallbackPasswordAtStart)

// Owned by the window, as the program's boxes are; only the wrong password is the application's.
void showLoadError(QWidget* owner, const QString& text) {
    desktop().messageBox(owner, QCoreApplication::translate("MainWindow", "Load Error"), text, BoxIcon::Error,
                         BoxButtons::Ok);
}

}  // namespace

QString CannotStoreCharacter(const QString& field, const QString& text, qsizetype index) {
    const char32_t code = CodePointAt(text, index);
    const char32_t ucs4[1] = {code};
    return QCoreApplication::translate(
               "MainWindow",
               "The %1 holds the character \"%2\" (U+%3), which a riddle document cannot store. Please "
               "remove it or type another one.")
        .arg(field, QString::fromUcs4(ucs4, 1),
             QStringLiteral("%1").arg(static_cast<uint>(code), 4, 16, QLatin1Char('0')).toUpper());
}

std::string AuthorSettingsFromWindow(const MainWindow& w) {
    const QString typed = w.authorName();
    qsizetype bad = -1;
    const auto name = ToAnsi(typed, &bad);
    if (!name)
        throw HalvixError(
            HalvixError::Kind::BadSettings,
            CannotStoreCharacter(QCoreApplication::translate("MainWindow", "author name"), typed, bad));
    std::string settings =
        BuildAuthorSettings(*name, w.rules(), static_cast<std::size_t>(w.riddleModel()->rowCount()));
    if (settings.size() > kMaxTextBytes)
        throw HalvixError(HalvixError::Kind::BadSettings,
                          QCoreApplication::translate(
                              "MainWindow",
                              "The author name has %1 characters, too many for a document: its settings "
                              "can hold at most %2 bytes in all. Please shorten it.")
                              .arg(typed.size())
                              .arg(kMaxTextBytes));
    return settings;
}

const std::string& FallbackPassword() { return fallbackPasswordStore(); }

void ReadFallbackPassword() {
    std::string value = HALVIX_DEFAULT_FALLBACK_PASSWORD;
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Halvix"),
                             QStringLiteral("Halvix"));
    const QString configured = settings.value(QStringLiteral("Documents/FallbackPassword")).toString();
    // An empty value or one the cipher cannot take as a key keeps the default: the fallback must
    // still encipher what the author saves after a wrong password (255 characters would move every
    // character onto itself).
    if (!configured.isEmpty() && configured.size() <= qsizetype(kMaxPasswordLength)) {
        if (const auto ansi = ToAnsi(configured); ansi && !ansi->empty() && !PasswordRefusal(ansi->size()))
            value = *ansi;
    }
    fallbackPasswordStore() = std::move(value);
}

QString DocumentDialogFilter() {
    return QCoreApplication::translate("MainWindow", "Halvix Document (*.rdz)");
}

QString ForceRdzExtension(const QString& fileName) {
    // Qt's dialogs hand out "/" as the separator on every platform, so "/" ends a folder name as
    // "\" and the drive colon do; a full stop inside a folder name is never taken for an extension.
    for (qsizetype i = fileName.size() - 1; i >= 0; --i) {
        const QChar c = fileName.at(i);
        if (c == u'.') return fileName.left(i) + QStringLiteral(".rdz");
        if (c == u'/' || c == u'\\' || c == u':') break;
    }
    return fileName + QStringLiteral(".rdz");
}

void RestartProgram() {
    // The launch result is not looked at: the running instance ends in any case.
    desktop().launchDetached(QCoreApplication::applicationFilePath());
    desktop().quitApplication();
}

void WriteDocument(MainWindow& w, const QString& path) {
    DocumentState& doc = w.document();
    // A trailer must carry the six lines an open reads. Until the author saves the settings (or
    // opens a document, which brings its own), they come from the fields as they are now.
    const std::string settings =
        SplitSettingsLines(doc.settingsText).size() >= 6 ? doc.settingsText : AuthorSettingsFromWindow(w);
    SaveRiddleDocument(path, w.riddleModel()->entries(), settings, doc.password);
    doc.unchangedSinceSave = true;
    doc.changed = false;
    if (afterSave == 1) RestartProgram();
}

bool RequestSave(MainWindow& w, SaveMode mode) {
    if (w.riddleModel()->rowCount() == 0) {
        desktop().messageBox(
            nullptr, QCoreApplication::translate("MainWindow", "Save Error"),
            QCoreApplication::translate("MainWindow", "Please add at least one riddle to continue saving"),
            BoxIcon::Error, BoxButtons::Ok);
        return false;
    }
    afterSave = mode == SaveMode::SaveThenRestart ? 1 : 0;
    // Without a password every text is stored as it is: asked once a run, before the first such save.
    DocumentState& doc = w.document();
    if (doc.password.empty() && !doc.plainSaveConfirmed) {
        const BoxAnswer answer = desktop().messageBox(
            &w, QCoreApplication::translate("MainWindow", "Save Warning"),
            QCoreApplication::translate(
                "MainWindow",
                "The document has no password, so anyone can read its riddles in the file. Save it "
                "without a password?"),
            BoxIcon::Warning, BoxButtons::YesNo);
        if (answer != BoxAnswer::Yes) return false;
        doc.plainSaveConfirmed = true;
    }

    if (mode != SaveMode::SaveAs && QFileInfo(doc.filePath).isFile()) {
        WriteDocument(w, doc.filePath);
        return true;
    }
    const auto chosen = desktop().saveFileName(
        &w, QCoreApplication::translate("MainWindow", "Save Halvix Document"), DocumentDialogFilter());
    if (!chosen || chosen->isEmpty()) return false;
    WriteDocument(w, ForceRdzExtension(*chosen));
    return true;
}

bool OpenDocumentFile(MainWindow& w, const QString& path) {
    DocumentState& doc = w.document();
    OpenedDocument opened;
    try {
        opened = OpenRiddleDocument(path, doc.password);
    } catch (const HalvixError& e) {
        if (e.kind() == HalvixError::Kind::WrongPassword) {
            doc.password = FallbackPassword();
            showLoadError(nullptr, e.message());
        } else {
            showLoadError(&w, e.message());
        }
        return false;
    }
    // The open appends: riddles typed before it are in no file yet, and with them the list is still
    // the author's unsaved work, so closing must still ask.
    const bool unsavedRiddlesListed = doc.changed && w.riddleModel()->rowCount() > 0;
    w.setAuthorName(FromAnsi(opened.settings.authorName));
    w.setRules(opened.settings.rules);
    w.riddleModel()->appendEntries(std::move(opened.riddles));
    doc.filePath = path;
    w.hideStartPanel();
    doc.unchangedSinceSave = true;
    doc.changed = unsavedRiddlesListed;
    // Saving the opened document again keeps its author settings.
    doc.settingsText = std::move(opened.settingsText);
    return true;
}
