// SPDX-License-Identifier: GPL-3.0-or-later
#include "document.h"

#include <QCoreApplication>
#include <QSettings>

#include "ansitext.h"
#include "halvixbuild.h"
#include "halvixerror.h"
#include "riddledocument.h"
#include "riddlemodel.h"

namespace {

std::string& fallbackPasswordStore() {
    static std::string value = HALVIX_DEFAULT_FALLBACK_PASSWORD;
    return value;
}

// Read as soon as the application object exists, so a changed setting applies to the whole run.
void readFallbackPasswordAtStart() { ReadFallbackPassword(); }
Q_COREAPP_STARTUP_FUNCTION(readFallbackPasswordAtStart)

}  // namespace

Document::Document(QObject* parent) : QObject(parent), riddles_(new RiddleListModel(this)) {}

Document::~Document() = default;

int Document::riddleCount() const { return riddles_->rowCount(); }

const RiddleList& Document::entries() const { return riddles_->entries(); }

void Document::setPassword(std::string password) { password_ = std::move(password); }

void Document::setAuthorName(const QString& name) {
    if (name == authorName_) return;
    authorName_ = name;
    emit authorNameChanged(authorName_);
    markChanged();
}

void Document::setRules(const RuleFlags& rules) {
    if (rules == rules_) return;
    rules_ = rules;
    emit rulesChanged(rules_);
    markChanged();
}

void Document::setRule(std::size_t index, bool set) {
    if (index >= rules_.size()) return;
    RuleFlags rules = rules_;
    rules[index] = set;
    setRules(rules);
}

void Document::setSettingsText(std::string text) {
    settingsText_ = std::move(text);
    markChanged();
}

std::string Document::currentSettingsText() const {
    qsizetype bad = -1;
    const auto name = ToAnsi(authorName_, &bad);
    if (!name)
        throw HalvixError(
            HalvixError::Kind::BadSettings,
            CannotStoreCharacter(QCoreApplication::translate("MainWindow", "author name"), authorName_, bad));
    std::string settings = BuildAuthorSettings(*name, rules_, static_cast<std::size_t>(riddleCount()));
    if (settings.size() > kMaxTextBytes)
        throw HalvixError(HalvixError::Kind::BadSettings,
                          QCoreApplication::translate(
                              "MainWindow",
                              "The author name has %1 characters, too many for a document: its settings "
                              "can hold at most %2 bytes in all. Please shorten it.")
                              .arg(authorName_.size())
                              .arg(kMaxTextBytes));
    return settings;
}

void Document::setModified(bool modified) {
    if (modified == modified_) return;
    modified_ = modified;
    emit modifiedChanged(modified_);
}

void Document::markChanged() { setModified(true); }

void Document::setSaved(bool saved) { saved_ = saved; }

void Document::discardChanges() { setModified(false); }

void Document::addRiddle(RiddleEntry entry) {
    riddles_->appendEntry(std::move(entry));
    setSaved(false);
    markChanged();
}

void Document::rewriteRiddle(int row, RiddleEntry entry) {
    riddles_->rewriteEntry(row, std::move(entry.caption), std::string(entry.subItems.front()));
    setSaved(false);
    markChanged();
}

void Document::deleteRiddles(std::vector<int> rows) {
    riddles_->removeRowsAt(std::move(rows));
    setSaved(false);
    markChanged();
}

void Document::appendRiddles(RiddleList riddles) {
    riddles_->appendEntries(std::move(riddles));
    setSaved(false);
    markChanged();
}

void Document::open(const QString& path, const std::string& password) {
    password_ = password;
    OpenedDocument read;
    try {
        read = OpenRiddleDocument(path, password_);
    } catch (const HalvixError& e) {
        if (e.kind() == HalvixError::Kind::WrongPassword) password_ = FallbackPassword();
        throw;
    }
    // The open appends: riddles typed before it are in no file yet, and with them the list is still
    // the author's unsaved work, so closing must still ask.
    const bool unsavedRiddlesListed = modified_ && riddleCount() > 0;
    authorName_ = FromAnsi(read.settings.authorName);
    rules_ = read.settings.rules;
    emit authorNameChanged(authorName_);
    emit rulesChanged(rules_);
    riddles_->appendEntries(std::move(read.riddles));
    // Saving the opened document again keeps its author settings.
    settingsText_ = std::move(read.settingsText);
    if (filePath_ != path) {
        filePath_ = path;
        emit filePathChanged(filePath_);
    }
    setSaved(true);
    setModified(unsavedRiddlesListed);
    emit opened();
}

void Document::saveTo(const QString& path) {
    // A trailer must carry the six lines an open reads. Until the author saves the settings (or
    // opens a document, which brings its own), they come from the name and rules as they are now.
    const std::string settings =
        SplitSettingsLines(settingsText_).size() >= 6 ? settingsText_ : currentSettingsText();
    SaveRiddleDocument(path, entries(), settings, password_);
    setSaved(true);
    setModified(false);
}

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

QString DocumentDialogFilter() { return QCoreApplication::translate("MainWindow", "Halvix Document (*.rdz)"); }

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
