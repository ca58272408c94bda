#include "ufungsi.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QListWidget>
#include <QSettings>
#include <new>

#include "ansitext.h"
#include "desktop.h"
#include "halvixerror.h"
#include "riddlefile.h"
#include "riddlemodel.h"
#include "uutama.h"

#ifndef HALVIX_DEFAULT_FALLBACK_PASSWORD
#error "HALVIX_DEFAULT_FALLBACK_PASSWORD comes from the build (src/CMakeLists.txt)"
#endif

std::int32_t iAfterSave = 0;

namespace {

const QString kDocumentFilter = QStringLiteral("Halvix Document (*.rdz)");

std::string& fallbackPasswordStore() {
    static std::string value = HALVIX_DEFAULT_FALLBACK_PASSWORD;
    return value;
}

// Read as soon as the application object exists, so a changed setting applies to the whole run.
void readFallbackPasswordAtStart() { ReadFallbackPassword(); }
Q_COREAPP_STARTUP_FUNCTION(readFallbackPasswordAtStart)

// Owned by the window, as the program's boxes are; only the wrong password is the application's.
void showLoadError(QWidget* owner, const QString& text) {
    desktop().messageBox(owner, QStringLiteral("Load Error"), text, BoxIcon::Error, BoxButtons::Ok);
}

// The trailer goes onto the window's list for the time of the write only; it comes off again on
// every way out, so the list never shows it and a failed save leaves the list as it was.
class TrailerOnList {
public:
    TrailerOnList(RiddleList& list, const std::string& settings) : list_(list) {
        list_.push_back(MakeTrailer(settings));
    }
    ~TrailerOnList() { list_.pop_back(); }
    TrailerOnList(const TrailerOnList&) = delete;
    TrailerOnList& operator=(const TrailerOnList&) = delete;

private:
    RiddleList& list_;
};

RuleFlags rulesOfWindow(const Tfutama& w) {
    RuleFlags rules{};
    for (int k = 0; k < static_cast<int>(rules.size()) && k < w.clbRule->count(); ++k)
        rules[static_cast<std::size_t>(k)] = w.clbRule->item(k)->checkState() == Qt::Checked;
    return rules;
}

}  // namespace

std::string AuthorSettingsFromWindow(const Tfutama& w) {
    const auto name = ToAnsi(w.eAN->text());
    if (!name)
        throw HalvixError(HalvixError::Kind::BadSettings,
                          QStringLiteral("The author name holds a character that a document cannot store"));
    return BuildAuthorSettings(*name, rulesOfWindow(w), static_cast<std::size_t>(w.lvModel->rowCount()));
}

const std::string& FallbackPassword() { return fallbackPasswordStore(); }

void ReadFallbackPassword() {
    std::string value = HALVIX_DEFAULT_FALLBACK_PASSWORD;
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Halvix"),
                             QStringLiteral("Halvix"));
    const QString configured = settings.value(QStringLiteral("Documents/FallbackPassword")).toString();
    // An empty value or one the cipher cannot take as a key keeps the default: the fallback must
    // still encipher what the author saves after a wrong password.
    if (!configured.isEmpty() && configured.size() <= 255) {
        if (const auto ansi = ToAnsi(configured); ansi && !ansi->empty()) value = *ansi;
    }
    fallbackPasswordStore() = std::move(value);
}

QString FileNameWithoutFolder(const QString& path) {
    qsizetype cut = -1;
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        const QChar c = path.at(i);
        if (c == u'/' || c == u'\\' || c == u':') {
            cut = i;
            break;
        }
    }
    return path.mid(cut + 1);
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

void SaveDocument(Tfutama& w, const QString& path) {
    // A trailer must carry the six lines an open reads. Until the author saves the settings (or
    // opens a document, which brings its own), they come from the fields as they are now.
    const std::string settings =
        SplitSettingsLines(w.sAuthor).size() >= 6 ? w.sAuthor : AuthorSettingsFromWindow(w);
    {
        TrailerOnList trailer(w.lvModel->entriesForSave(), settings);
        SaveRiddleList(w.lvModel->entriesForSave(), path, w.sPass);
    }
    w.isSaved = true;
    if (iAfterSave == 1) RestartProgram();
}

bool SaveRequest(Tfutama& w, int mode) {
    if (w.lvModel->rowCount() == 0) {
        desktop().messageBox(nullptr, QStringLiteral("Save Error"),
                             QStringLiteral("Please add at least one riddle to continue saving"),
                             BoxIcon::Error, BoxButtons::Ok);
        return false;
    }
    iAfterSave = mode == 2 ? 1 : 0;

    if (mode != 1 && QFileInfo(w.sFile).isFile()) {
        SaveDocument(w, w.sFile);
        return true;
    }
    const auto chosen = desktop().saveFileName(&w, QStringLiteral("Save Halvix Document"), kDocumentFilter);
    if (!chosen || chosen->isEmpty()) return false;
    SaveDocument(w, ForceRdzExtension(*chosen));
    return true;
}

bool OpenDocument(Tfutama& w, const QString& path) {
    const QString fileName = FileNameWithoutFolder(path);
    RiddleList opened;
    AuthorSettings settings;
    try {
        LoadRiddleList(opened, path, w.sPass);
        if (opened.empty()) {
            showLoadError(&w, QStringLiteral("File ") + fileName +
                                  QStringLiteral(" holds no records, probably file is corrupted"));
            return false;
        }
        if (!HasValidTrailer(opened)) {
            w.sPass = FallbackPassword();
            showLoadError(nullptr, QStringLiteral("Password is incorrect"));
            return false;
        }
        const RiddleEntry& trailer = opened.back();
        if (trailer.subItems.empty()) {
            showLoadError(&w, QStringLiteral("File ") + fileName +
                                  QStringLiteral(" carries no author settings, probably file is corrupted"));
            return false;
        }
        // Read every line before anything is applied, so a settings text that fails part way
        // leaves the author box as it was.
        settings = ParseAuthorSettings(trailer.subItems.front());
    } catch (const HalvixError& e) {
        showLoadError(&w, e.message());
        return false;
    } catch (const std::bad_alloc&) {
        showLoadError(&w, QStringLiteral("File ") + fileName + QStringLiteral(" is too large to open"));
        return false;
    }

    std::string settingsText = std::move(opened.back().subItems.front());
    opened.pop_back();

    w.eAN->setText(FromAnsi(settings.authorName));
    for (int k = 0; k < static_cast<int>(settings.rules.size()) && k < w.clbRule->count(); ++k)
        w.clbRule->item(k)->setCheckState(settings.rules[static_cast<std::size_t>(k)] ? Qt::Checked
                                                                                      : Qt::Unchecked);
    w.lvModel->appendEntries(std::move(opened));
    w.sFile = path;
    w.pLog->hide();
    w.isSaved = true;
    // Saving the opened document again keeps its author settings.
    w.sAuthor = std::move(settingsText);
    return true;
}
