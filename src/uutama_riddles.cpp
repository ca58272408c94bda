// The riddle input box, the riddle list, and the masked fields of the author box.
#include <QCursor>
#include <QItemSelectionModel>
#include <QMenu>

#include "ansitext.h"
#include "desktop.h"
#include "riddlelist.h"
#include "riddlemodel.h"
#include "uutama.h"

namespace {

// The clue box hands out its lines separated by LF; the stored form counts on CR LF.
QString WithCrLf(const QString& plain) {
    QString out = plain;
    out.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return out;
}

// And back: the clue box breaks lines at LF, so a CR LF pair (or a lone CR from a file) is one break.
QString WithLf(const QString& text) {
    QString out = text;
    out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

}  // namespace

// --- The riddle field ----------------------------------------------------------------------------

void Tfutama::eRiddleKeyPress(QChar& key) {
    const char16_t c = key.unicode();
    const bool passes =
        c == 8 || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    if (!passes) key = QChar();
}

void Tfutama::eRiddleChange() { eRiddleI->setText(eRiddle->text()); }

void Tfutama::bIPPMouseDown() {
    eRiddleI->show();
    eRiddle->hide();
}

void Tfutama::bIPPMouseUp() {
    eRiddleI->hide();
    eRiddle->show();
}

// --- Add, Clear, Cancel --------------------------------------------------------------------------

std::optional<std::string> Tfutama::ansiOrRefuse(const QString& text, const QString& fieldName) {
    qsizetype bad = -1;
    std::optional<std::string> ansi = ToAnsi(text, &bad);
    if (ansi) return ansi;
    const bool pair =
        bad + 1 < text.size() && text.at(bad).isHighSurrogate() && text.at(bad + 1).isLowSurrogate();
    const QString character = text.mid(bad, pair ? 2 : 1);
    const char32_t code = character.toUcs4().value(0);
    desktop().messageBox(
        this, QStringLiteral("Add Error"),
        QStringLiteral("The %1 holds the character \"%2\" (U+%3), which a riddle document "
                       "cannot store. Please remove it or type another one.")
            .arg(fieldName, character,
                 QStringLiteral("%1").arg(static_cast<uint>(code), 4, 16, QLatin1Char('0')).toUpper()),
        BoxIcon::Error, BoxButtons::Ok);
    return std::nullopt;
}

void Tfutama::bbISClick() {
    const QString riddleText = eRiddle->text();
    const QString clueText = reClue->toPlainText();
    if (riddleText.isEmpty() || clueText.isEmpty()) {
        desktop().messageBox(this, QStringLiteral("Add Error"),
                             QStringLiteral("Riddle or Clue cannot be empty"), BoxIcon::Error,
                             BoxButtons::Ok);
        return;
    }
    // A character the code page cannot hold is refused here, before anything changes.
    const std::optional<std::string> riddle = ansiOrRefuse(riddleText, QStringLiteral("riddle"));
    if (!riddle) return;
    const std::optional<std::string> clue = ansiOrRefuse(WithCrLf(clueText), QStringLiteral("clue"));
    if (!clue) return;

    std::string caption = ScrambleRiddle(*riddle);
    std::string storedClue = ToStoredClue(*clue);
    const std::vector<int> selected = isEditing ? selectedRows() : std::vector<int>{};
    if (isEditing && !selected.empty()) {
        lv->setEnabled(true);
        lvModel->rewriteEntry(selected.front(), std::move(caption), std::move(storedClue));
        isEditing = false;
    } else {
        // (Editing mode always has its entry selected: Delete waits until the edit ends. Should the
        // entry be gone all the same, the typed riddle is kept as a new one rather than lost.)
        lv->setEnabled(true);
        isEditing = false;
        lvModel->appendEntry(RiddleEntry{std::move(caption), {std::move(storedClue)}, 0});
    }
    isSaved = false;
    bbICClick();
    bbIC0->hide();
    gbMenu->setEnabled(true);
}

void Tfutama::bbICClick() {
    eRiddle->clear();
    eRiddleI->clear();
    reClue->clear();
}

void Tfutama::bbIC0Click() {
    bbICClick();
    lv->setEnabled(true);
    bbIC0->hide();
    gbMenu->setEnabled(true);
    isEditing = false;
}

// --- The riddle list -----------------------------------------------------------------------------

std::vector<int> Tfutama::selectedRows() const {
    // Straight from the selection's ranges: asking the selection model row by row costs the number
    // of ranges for every row, which a scattered selection of thousands of rows cannot afford.
    const int count = lvModel->rowCount();
    std::vector<char> marked(static_cast<std::size_t>(count), 0);
    for (const QItemSelectionRange& range : lv->selectionModel()->selection()) {
        if (range.parent().isValid()) continue;
        const int last = std::min(range.bottom(), count - 1);
        for (int row = std::max(range.top(), 0); row <= last; ++row)
            marked[static_cast<std::size_t>(row)] = 1;
    }
    std::vector<int> rows;
    for (int row = 0; row < count; ++row) {
        if (marked[static_cast<std::size_t>(row)]) rows.push_back(row);
    }
    return rows;
}

void Tfutama::lvDblClick() { alEditExecute(); }

void Tfutama::alEditExecute() {
    const std::vector<int> selected = selectedRows();
    if (selected.size() != 1) return;
    const RiddleEntry& entry = lvModel->entry(selected.front());
    eRiddleI->setText(FromAnsi(UnscrambleRiddle(entry.caption)));
    eRiddle->setText(eRiddleI->text());
    // An entry without a sub-item (only a foreign file can hold one) loads with an empty clue; Add
    // then gives it its first sub-item.
    reClue->setPlainText(entry.subItems.empty() ? QString()
                                                : WithLf(FromAnsi(FromStoredClue(entry.subItems.front()))));
    lv->setEnabled(false);
    isEditing = true;
    bbIC0->show();
    gbMenu->setEnabled(false);
}

void Tfutama::lvContextPopup() {
    const std::vector<int> selected = selectedRows();
    if (selected.empty()) return;
    miEdit->setVisible(selected.size() == 1);
    miDelete->setVisible(true);
    // At the pointer, also when the request came from the keyboard.
    pm->popup(QCursor::pos());
}

void Tfutama::alDeleteExecute() {
    // While a riddle is being edited its entry must stay for Add to write back into.
    if (isEditing) return;
    std::vector<int> selected = selectedRows();
    if (selected.empty()) return;
    const QString question = QStringLiteral("Do you really want to delete %1 selected riddle(s) ?")
                                 .arg(static_cast<qulonglong>(selected.size()));
    if (desktop().messageBox(this, QStringLiteral("Delete Riddle"), question, BoxIcon::Question,
                             BoxButtons::YesNo) != BoxAnswer::Yes) {
        return;
    }
    lvModel->removeRowsAt(std::move(selected));
    isSaved = false;
}

// --- The author box's masked fields --------------------------------------------------------------

void Tfutama::eNPChange() { eNPi->setText(eNP->text()); }

void Tfutama::eOPChange() { eOPi->setText(eOP->text()); }

void Tfutama::bNPPMouseDown() {
    eNP->hide();
    eNPi->show();
}

void Tfutama::bNPPMouseUp() {
    eNP->show();
    eNPi->hide();
}

void Tfutama::bOPPMouseDown() {
    eOP->hide();
    eOPi->show();
}

void Tfutama::bOPPMouseUp() {
    eOP->show();
    eOPi->hide();
}
