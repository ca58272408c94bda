// SPDX-License-Identifier: GPL-3.0-or-later
// The riddle input box, the riddle list, and the masked fields of the author box.
#include <QCoreApplication>
#include <QCursor>
#include <QItemSelectionModel>
#include <QMenu>

#include "desktop.h"
#include "riddledocument.h"
#include "riddlemodel.h"
#include "ufungsi.h"
#include "ui_uutama.h"
#include "uutama.h"

// --- The riddle field ----------------------------------------------------------------------------

void Tfutama::eRiddleKeyPress(QChar& key) {
    // Backspace, and the characters a riddle is made of.
    if (key.unicode() != 8 && !IsRiddleCharacter(key)) key = QChar();
}

void Tfutama::eRiddleChange() { ui->eRiddleI->setText(ui->eRiddle->text()); }

void Tfutama::bIPPMouseDown() {
    ui->eRiddleI->show();
    ui->eRiddle->hide();
}

void Tfutama::bIPPMouseUp() {
    ui->eRiddleI->hide();
    ui->eRiddle->show();
}

// --- Add, Clear, Cancel --------------------------------------------------------------------------

void Tfutama::refuseEntry(const EntryRefusal& refusal, const QString& riddle, const QString& clue) {
    using Reason = EntryRefusal::Reason;
    const bool onRiddle = refusal.field == EntryRefusal::Field::Riddle;
    const QString field = onRiddle ? QCoreApplication::translate("Tfutama", "riddle")
                                   : QCoreApplication::translate("Tfutama", "clue");
    const QString& text = onRiddle ? riddle : clue;
    QString message;
    switch (refusal.reason) {
        case Reason::Empty:
            message = QCoreApplication::translate("Tfutama", "Riddle or Clue cannot be empty");
            break;
        case Reason::NotInCodePage:
        case Reason::NulCharacter:
            message = CannotStoreCharacter(field, text, refusal.index);
            break;
        case Reason::NotRiddleCharacter:
            message = QCoreApplication::translate(
                          "Tfutama",
                          "The riddle holds %1, which a riddle cannot hold: a riddle is made of the "
                          "letters A to Z, a to z and the digits 0 to 9 only.")
                          .arg(DescribeCharacter(CodePointAt(text, refusal.index)));
            break;
        case Reason::TooLong:
            message = QCoreApplication::translate(
                          "Tfutama",
                          "The %1 would take %2 bytes in the document, but a text can hold at most %3. "
                          "Please shorten it.")
                          .arg(field)
                          .arg(refusal.bytes)
                          .arg(kMaxTextBytes);
            break;
    }
    desktop().messageBox(this, QCoreApplication::translate("Tfutama", "Add Error"), message, BoxIcon::Error,
                         BoxButtons::Ok);
}

void Tfutama::bbISClick() {
    const QString riddleText = ui->eRiddle->text();
    const QString clueText = ui->reClue->toPlainText();
    // Anything a document cannot store is refused here, before anything changes.
    auto made = MakeRiddleEntry(riddleText, clueText);
    if (const auto* refusal = std::get_if<EntryRefusal>(&made)) {
        refuseEntry(*refusal, riddleText, clueText);
        return;
    }
    RiddleEntry entry = std::get<RiddleEntry>(std::move(made));

    const std::vector<int> selected = isEditing ? selectedRows() : std::vector<int>{};
    if (isEditing && !selected.empty()) {
        ui->lv->setEnabled(true);
        lvModel_->rewriteEntry(selected.front(), std::move(entry.caption),
                               std::string(entry.subItems.front()));
        isEditing = false;
    } else {
        // (Editing mode always has its entry selected: Delete waits until the edit ends. Should the
        // entry be gone all the same, the typed riddle is kept as a new one rather than lost.)
        ui->lv->setEnabled(true);
        isEditing = false;
        lvModel_->appendEntry(std::move(entry));
    }
    document_.isSaved = false;
    document_.changed = true;
    bbICClick();
    ui->bbIC0->hide();
    ui->gbMenu->setEnabled(true);
    updateCommands();
}

void Tfutama::updateCommands() {
    for (QAction* import : {ui->alImport, ui->miImport}) import->setEnabled(!isEditing);
    for (QAction* exportTo : {ui->alExport, ui->miExport})
        exportTo->setEnabled(!isEditing && lvModel_->rowCount() > 0);
}

void Tfutama::bbICClick() {
    ui->eRiddle->clear();
    ui->eRiddleI->clear();
    ui->reClue->clear();
}

void Tfutama::bbIC0Click() {
    bbICClick();
    ui->lv->setEnabled(true);
    ui->bbIC0->hide();
    ui->gbMenu->setEnabled(true);
    isEditing = false;
    updateCommands();
}

// --- The riddle list -----------------------------------------------------------------------------

std::vector<int> Tfutama::selectedRows() const {
    // Straight from the selection's ranges: asking the selection model row by row costs the number
    // of ranges for every row, which a scattered selection of thousands of rows cannot afford.
    const int count = lvModel_->rowCount();
    std::vector<char> marked(static_cast<std::size_t>(count), 0);
    for (const QItemSelectionRange& range : ui->lv->selectionModel()->selection()) {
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
    const RiddleEntry& entry = lvModel_->entry(selected.front());
    ui->eRiddleI->setText(RiddleOf(entry));
    ui->eRiddle->setText(ui->eRiddleI->text());
    // An entry without a sub-item (only a foreign file can hold one) loads with an empty clue; Add
    // then gives it its first sub-item.
    ui->reClue->setPlainText(ClueOf(entry));
    ui->lv->setEnabled(false);
    isEditing = true;
    ui->bbIC0->show();
    ui->gbMenu->setEnabled(false);
    updateCommands();
    // Into the riddle, the cursor at its end and nothing selected, so that the first key adds to the
    // riddle rather than replacing it (the list giving up the focus would move it on selecting all).
    ui->eRiddle->setFocus(Qt::OtherFocusReason);
    ui->eRiddle->deselect();
    ui->eRiddle->end(false);
}

void Tfutama::lvContextPopup() {
    // Edit and Delete act on the selection; Import and Export are always offered (greyed while editing,
    // Export too with nothing to export).
    const std::vector<int> selected = selectedRows();
    ui->miEdit->setVisible(selected.size() == 1);
    ui->miDelete->setVisible(!selected.empty());
    updateCommands();
    // At the pointer, also when the request came from the keyboard.
    ui->pm->popup(QCursor::pos());
}

void Tfutama::alDeleteExecute() {
    // While a riddle is being edited its entry must stay for Add to write back into.
    if (isEditing) return;
    std::vector<int> selected = selectedRows();
    if (selected.empty()) return;
    const QString question =
        QCoreApplication::translate("Tfutama", "Do you really want to delete %1 selected riddle(s) ?")
            .arg(static_cast<qulonglong>(selected.size()));
    if (desktop().messageBox(this, QCoreApplication::translate("Tfutama", "Delete Riddle"), question,
                             BoxIcon::Question, BoxButtons::YesNo) != BoxAnswer::Yes) {
        return;
    }
    lvModel_->removeRowsAt(std::move(selected));
    document_.isSaved = false;
    document_.changed = true;
}

// --- The author box's masked fields --------------------------------------------------------------

void Tfutama::eNPChange() { ui->eNPi->setText(ui->eNP->text()); }

void Tfutama::eOPChange() { ui->eOPi->setText(ui->eOP->text()); }

void Tfutama::bNPPMouseDown() {
    ui->eNP->hide();
    ui->eNPi->show();
}

void Tfutama::bNPPMouseUp() {
    ui->eNP->show();
    ui->eNPi->hide();
}

void Tfutama::bOPPMouseDown() {
    ui->eOP->hide();
    ui->eOPi->show();
}

void Tfutama::bOPPMouseUp() {
    ui->eOP->show();
    ui->eOPi->hide();
}
