// SPDX-License-Identifier: GPL-3.0-or-later
#include "document.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QUndoStack>

#ifndef _WIN32
#include <sys/stat.h>

#include <QFile>
#endif

#include "ansitext.h"
#include "halvixerror.h"
#include "riddlecommands.h"
#include "riddledocument.h"
#include "riddlemodel.h"

// Builds the stamp from one look at the file's metadata. A path that cannot be looked at returns
// the default stamp, with exists false and every number zero.
FileStamp FileStamp::of(const QString& path) {
    FileStamp stamp;
#ifdef _WIN32
    const QFileInfo info(path);
    if (!info.exists()) return stamp;
    stamp.exists = true;
    stamp.size = info.size();
    // Qt gives milliseconds, so they are scaled to nanoseconds: 1500 ms becomes 1,500,000,000 ns.
    // Two writes within the same millisecond can therefore give equal stamps.
    stamp.modifiedNs = info.lastModified().toMSecsSinceEpoch() * 1000000;
    // A file replaced by a rename is born anew.
    stamp.inode = static_cast<quint64>(info.birthTime().toMSecsSinceEpoch());
#else
    struct stat st {};
    // A failed stat, for a missing or unreachable file, leaves the stamp empty, as on Windows.
    // QFile::encodeName gives the path in the form the system call expects.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return stamp;
    stamp.exists = true;
    stamp.size = st.st_size;
    // Whole seconds are scaled and the nanosecond part is added: 2 s and 5 ns give 2,000,000,005.
    stamp.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
#endif
    return stamp;
}

// The model and the stack are QObject children, so they are deleted with the document.
// indexChanged fires on every push, undo and redo. cleanChanged also covers setClean, which moves
// the clean index without changing the current one.
Document::Document(QObject* parent)
    : QObject(parent), riddles_(new RiddleListModel(this)), undo_(new QUndoStack(this)) {
    connect(undo_, &QUndoStack::indexChanged, this, [this] {
        updateModified();
        emit contentChanged();
    });
    connect(undo_, &QUndoStack::cleanChanged, this, &Document::updateModified);
}

Document::~Document() {
    // The commands hold the model; they go first, and what the stack tells on its way out (its history
    // cleared) is no change of the document's.
    undo_->blockSignals(true);
    delete undo_;
}

int Document::riddleCount() const { return riddles_->rowCount(); }

const RiddleList& Document::entries() const { return riddles_->entries(); }

// The document is modified when any part differs from its saved baseline. The signal goes out only
// when the flag flips, so repeated calls stay silent.
void Document::updateModified() {
    const bool modified = !undo_->isClean() || unsavedBeyondHistory_ || authorName_ != savedAuthorName_ ||
                          rules_ != savedRules_ || password_ != savedPassword_;
    if (modified == modified_) return;
    modified_ = modified;
    emit modifiedChanged(modified_);
}

// Setting the same password again returns before any signal, so nothing counts as changed.
void Document::setPassword(std::string password) {
    if (password == password_) return;
    password_ = std::move(password);
    updateModified();
    emit contentChanged();
}

void Document::setAuthorName(const QString& name) {
    if (name == authorName_) return;
    authorName_ = name;
    emit authorNameChanged(authorName_);
    updateModified();
    emit contentChanged();
}

void Document::setRules(const RuleFlags& rules) {
    if (rules == rules_) return;
    rules_ = rules;
    emit rulesChanged(rules_);
    updateModified();
    emit contentChanged();
}

// An index past the rule count is ignored. The copy lets setRules compare old and new and emit
// only on a real change.
void Document::setRule(std::size_t index, bool set) {
    if (index >= rules_.size()) return;
    RuleFlags rules = rules_;
    rules[index] = set;
    setRules(rules);
}

// CheckStorable yields either the name's stored bytes or a refusal. A line break gets its own
// wording from describe; any other refusal names the character at the refused index.
std::string Document::currentSettingsText() const {
    // One line, each character one a document stores.
    auto checked = CheckStorable(authorName_, LineBreaks::Refused);
    if (const auto* refusal = std::get_if<StorableTextRefusal>(&checked)) {
        const QString field = QCoreApplication::translate("MainWindow", "author name");
        throw HalvixError(
            HalvixError::Kind::BadSettings,
            refusal->reason == StorableTextRefusal::Reason::LineBreak
                ? refusal->describe(QCoreApplication::translate("MainWindow", "The author name")) + u'.'
                : CannotStoreCharacter(field, authorName_, refusal->index));
    }
    std::string settings =
        BuildAuthorSettings(std::get<std::string>(checked), rules_, static_cast<std::size_t>(riddleCount()));
    // The limit is checked on the whole built text, rules and riddle count included, so even a
    // name that fits alone can be refused.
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

// The current state becomes the saved baseline, so isModified turns false. savedOrOpened_ keeps
// its value.
void Document::discardChanges() { markSaved(); }

// setClean can emit cleanChanged, and so run updateModified, before the baselines are copied. The
// final call recomputes the flag with the baselines in place.
void Document::markSaved() {
    undo_->setClean();
    savedAuthorName_ = authorName_;
    savedRules_ = rules_;
    savedPassword_ = password_;
    unsavedBeyondHistory_ = false;
    updateModified();
}

void Document::addRiddle(RiddleEntry entry) { undo_->push(new AddRiddleCommand(riddles_, std::move(entry))); }

// A row outside the list is ignored and adds no undo step; empty deletions and imports below
// behave the same.
void Document::rewriteRiddle(int row, RiddleEntry entry) {
    if (row < 0 || row >= riddleCount()) return;
    undo_->push(new RewriteRiddleCommand(riddles_, row, std::move(entry)));
}

void Document::deleteRiddles(std::vector<int> rows) {
    if (rows.empty()) return;
    undo_->push(new DeleteRiddlesCommand(riddles_, std::move(rows)));
}

void Document::importRiddles(RiddleList riddles) {
    if (riddles.empty()) return;
    undo_->push(new AppendRiddlesCommand(riddles_, std::move(riddles),
                                         QCoreApplication::translate("MainWindow", "Import riddles")));
}

// The unsaved state is read before anything changes. markSaved then sets unsavedBeyondHistory_ to
// false, so the flag is set again afterwards. For example, two riddles typed before the open keep
// the document modified once the file's riddles follow them.
void Document::takeOver(OpenedDocument&& read) {
    // The open appends: riddles typed before it are in no file yet, and with them the list is still
    // the author's unsaved work.
    const bool unsavedRiddlesListed = modified_ && riddleCount() > 0;
    undo_->clear();
    authorName_ = FromAnsi(read.settings.authorName);
    rules_ = read.settings.rules;
    emit authorNameChanged(authorName_);
    emit rulesChanged(rules_);
    riddles_->appendEntries(std::move(read.riddles));
    markSaved();
    unsavedBeyondHistory_ = unsavedRiddlesListed;
    savedOrOpened_ = true;
    updateModified();
    emit contentChanged();
}

// The password is set before takeOver so that markSaved records it as the saved password. The
// stamp is taken only after a successful read.
void Document::open(const QString& path, const std::string& password) {
    // Read and proven whole before anything changes: a failed open leaves the document as it was.
    OpenedDocument read = OpenRiddleDocument(path, password);
    const FileStamp stamp = FileStamp::of(path);
    password_ = password;
    takeOver(std::move(read));
    stamp_ = stamp;
    if (filePath_ != path) {
        filePath_ = path;
        emit filePathChanged(filePath_);
    }
    emit opened();
}

// The stamp comes from the caller, not from the file now. fileChangedOnDisk therefore compares
// against the file as it stood when the copy was made.
void Document::restore(const QString& copy, const std::string& password, const QString& filePath,
                       const FileStamp& stamp) {
    OpenedDocument read = OpenRiddleDocument(copy, password);
    password_ = password;
    takeOver(std::move(read));
    // Not what the file holds: changes that were never saved.
    unsavedBeyondHistory_ = true;
    stamp_ = stamp;
    if (filePath_ != filePath) {
        filePath_ = filePath;
        emit filePathChanged(filePath_);
    }
    updateModified();
    emit opened();
}

// saveCopyTo throws before any member changes. The stamp is read after the write, so the
// document's own save never counts as someone else's change.
void Document::saveTo(const QString& path) {
    saveCopyTo(path);
    stamp_ = FileStamp::of(path);
    savedOrOpened_ = true;
    if (filePath_ != path) {
        filePath_ = path;
        emit filePathChanged(filePath_);
    }
    markSaved();
}

void Document::saveCopyTo(const QString& path) const {
    SaveRiddleDocument(path, entries(), currentSettingsText(), password_);
}

// When the name cannot be stored, each character is checked alone and an unstorable one is written
// as "?". The result is cut to 1024 bytes before the settings are built.
void Document::saveRecoveryCopyTo(const QString& path) const {
    std::string settings;
    try {
        settings = currentSettingsText();
    } catch (const HalvixError&) {
        std::string name;
        for (const QChar c : authorName_) {
            const auto byte = CheckStorable(QString(c), LineBreaks::Refused);
            name +=
                std::holds_alternative<std::string>(byte) ? std::get<std::string>(byte) : std::string("?");
        }
        name.resize(std::min<std::size_t>(name.size(), 1024));
        settings = BuildAuthorSettings(name, rules_, static_cast<std::size_t>(riddleCount()));
    }
    SaveRiddleDocument(path, entries(), settings, password_);
}

// Without a file this returns false, and a file that no longer exists also returns false.
// Otherwise it returns true when any stamp field differs.
bool Document::fileChangedOnDisk() const {
    if (filePath_.isEmpty()) return false;
    const FileStamp now = FileStamp::of(filePath_);
    return now.exists && now != stamp_;
}

QString CannotStoreCharacter(const QString& field, const QString& text, qsizetype index) {
    // CodePointAt reads the code point at `index`. The message then shows that character and
    // CharacterCode's text without its first two characters.
    const char32_t code = CodePointAt(text, index);
    const char32_t ucs4[1] = {code};
    return QCoreApplication::translate(
               "MainWindow",
               "The %1 holds the character \"%2\" (U+%3), which a riddle document cannot store. Please "
               "remove it or type another one.")
        .arg(field, QString::fromUcs4(ucs4, 1), CharacterCode(code).mid(2));
}

// The name is scanned backwards until a full stop or a separator. "a/b.txt" becomes "a/b.rdz", and
// "C:/v1.2/list" becomes "C:/v1.2/list.rdz". ".hidden" becomes ".rdz", because its full stop is at
// index 0.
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

QString DocumentDialogFilter() {
    return QCoreApplication::translate("MainWindow", "Halvix Document (*.rdz)");
}
