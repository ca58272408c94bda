// SPDX-License-Identifier: GPL-3.0-or-later
// The riddle input box, the riddle list, and the masked fields of the author box.
#include <QCoreApplication>
#include <QCursor>
#include <QItemSelectionModel>
#include <QMenu>

#include "desktop.h"
#include "documentoperations.h"
#include "mainwindow.h"
#include "riddledocument.h"
#include "riddlemodel.h"
#include "ui_mainwindow.h"

// --- The riddle field ----------------------------------------------------------------------------

void MainWindow::filterRiddleCharacter(QChar& key) {
    // Backspace, and the characters a riddle is made of.
    if (key.unicode() != 8 && !IsRiddleCharacter(key)) key = QChar();
}

void MainWindow::mirrorRiddle() { ui->riddlePlainEdit->setText(ui->riddleEdit->text()); }

void MainWindow::peekRiddle() {
    ui->riddlePlainEdit->show();
    ui->riddleEdit->hide();
}

void MainWindow::unpeekRiddle() {
    ui->riddlePlainEdit->hide();
    ui->riddleEdit->show();
}

// --- Add, Clear, Cancel --------------------------------------------------------------------------

void MainWindow::refuseEntry(const EntryRefusal& refusal, const QString& riddle, const QString& clue) {
    using Reason = EntryRefusal::Reason;
    const bool onRiddle = refusal.field == EntryRefusal::Field::Riddle;
    const QString field = onRiddle ? QCoreApplication::translate("MainWindow", "riddle")
                                   : QCoreApplication::translate("MainWindow", "clue");
    const QString& text = onRiddle ? riddle : clue;
    QString message;
    switch (refusal.reason) {
        case Reason::Empty:
            message = QCoreApplication::translate("MainWindow", "Riddle or Clue cannot be empty");
            break;
        case Reason::NotInCodePage:
        case Reason::NulCharacter:
            message = CannotStoreCharacter(field, text, refusal.index);
            break;
        case Reason::NotRiddleCharacter:
            message = QCoreApplication::translate(
                          "MainWindow",
                          "The riddle holds %1, which a riddle cannot hold: a riddle is made of the "
                          "letters A to Z, a to z and the digits 0 to 9 only.")
                          .arg(DescribeCharacter(CodePointAt(text, refusal.index)));
            break;
        case Reason::TooLong:
            message = QCoreApplication::translate(
                          "MainWindow",
                          "The %1 would take %2 bytes in the document, but a text can hold at most %3. "
                          "Please shorten it.")
                          .arg(field)
                          .arg(refusal.bytes)
                          .arg(kMaxTextBytes);
            break;
    }
    desktop().messageBox(this, QCoreApplication::translate("MainWindow", "Add Error"), message,
                         BoxIcon::Error, BoxButtons::Ok);
}

void MainWindow::addRiddle() {
    const QString riddleText = ui->riddleEdit->text();
    const QString clueText = ui->clueEdit->toPlainText();
    // Anything a document cannot store is refused here, before anything changes.
    auto made = MakeRiddleEntry(riddleText, clueText);
    if (const auto* refusal = std::get_if<EntryRefusal>(&made)) {
        refuseEntry(*refusal, riddleText, clueText);
        return;
    }
    RiddleEntry entry = std::get<RiddleEntry>(std::move(made));

    const std::vector<int> selected = editing ? selectedRows() : std::vector<int>{};
    if (editing && !selected.empty()) {
        ui->riddleTable->setEnabled(true);
        riddleModel_->rewriteEntry(selected.front(), std::move(entry.caption),
                                   std::string(entry.subItems.front()));
        editing = false;
    } else {
        // (Editing mode always has its entry selected: Delete waits until the edit ends. Should the
        // entry be gone all the same, the typed riddle is kept as a new one rather than lost.)
        ui->riddleTable->setEnabled(true);
        editing = false;
        riddleModel_->appendEntry(std::move(entry));
    }
    document_.unchangedSinceSave = false;
    document_.changed = true;
    clearInput();
    ui->cancelEditButton->hide();
    ui->menuBox->setEnabled(true);
    updateCommands();
}

void MainWindow::updateCommands() {
    for (QAction* import : {ui->importAction, ui->importMenuItem}) import->setEnabled(!editing);
    for (QAction* exportTo : {ui->exportAction, ui->exportMenuItem})
        exportTo->setEnabled(!editing && riddleModel_->rowCount() > 0);
}

void MainWindow::clearInput() {
    ui->riddleEdit->clear();
    ui->riddlePlainEdit->clear();
    ui->clueEdit->clear();
}

void MainWindow::cancelEdit() {
    clearInput();
    ui->riddleTable->setEnabled(true);
    ui->cancelEditButton->hide();
    ui->menuBox->setEnabled(true);
    editing = false;
    updateCommands();
}

// --- The riddle list -----------------------------------------------------------------------------

std::vector<int> MainWindow::selectedRows() const {
    // Straight from the selection's ranges: asking the selection model row by row costs the number
    // of ranges for every row, which a scattered selection of thousands of rows cannot afford.
    const int count = riddleModel_->rowCount();
    std::vector<char> marked(static_cast<std::size_t>(count), 0);
    for (const QItemSelectionRange& range : ui->riddleTable->selectionModel()->selection()) {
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

void MainWindow::editOnDoubleClick() { editRiddle(); }

void MainWindow::editRiddle() {
    const std::vector<int> selected = selectedRows();
    if (selected.size() != 1) return;
    const RiddleEntry& entry = riddleModel_->entry(selected.front());
    ui->riddlePlainEdit->setText(RiddleOf(entry));
    ui->riddleEdit->setText(ui->riddlePlainEdit->text());
    // An entry without a sub-item (only a foreign file can hold one) loads with an empty clue; Add
    // then gives it its first sub-item.
    ui->clueEdit->setPlainText(ClueOf(entry));
    ui->riddleTable->setEnabled(false);
    editing = true;
    ui->cancelEditButton->show();
    ui->menuBox->setEnabled(false);
    updateCommands();
    // Into the riddle, the cursor at its end and nothing selected, so that the first key adds to the
    // riddle rather than replacing it (the list giving up the focus would move it on selecting all).
    ui->riddleEdit->setFocus(Qt::OtherFocusReason);
    ui->riddleEdit->deselect();
    ui->riddleEdit->end(false);
}

void MainWindow::showRiddleMenu() {
    // Edit and Delete act on the selection; Import and Export are always offered (greyed while editing,
    // Export too with nothing to export).
    const std::vector<int> selected = selectedRows();
    ui->editMenuItem->setVisible(selected.size() == 1);
    ui->deleteMenuItem->setVisible(!selected.empty());
    updateCommands();
    // At the pointer, also when the request came from the keyboard.
    ui->riddleMenu->popup(QCursor::pos());
}

void MainWindow::deleteRiddles() {
    // While a riddle is being edited its entry must stay for Add to write back into.
    if (editing) return;
    std::vector<int> selected = selectedRows();
    if (selected.empty()) return;
    const QString question =
        QCoreApplication::translate("MainWindow", "Do you really want to delete %1 selected riddle(s) ?")
            .arg(static_cast<qulonglong>(selected.size()));
    if (desktop().messageBox(this, QCoreApplication::translate("MainWindow", "Delete Riddle"), question,
                             BoxIcon::Question, BoxButtons::YesNo) != BoxAnswer::Yes) {
        return;
    }
    riddleModel_->removeRowsAt(std::move(selected));
    document_.unchangedSinceSave = false;
    document_.changed = true;
}

// --- The author box's masked fields --------------------------------------------------------------

void MainWindow::mirrorNewPassword() { ui->newPasswordPlainEdit->setText(ui->newPasswordEdit->text()); }

void MainWindow::mirrorLastPassword() { ui->lastPasswordPlainEdit->setText(ui->lastPasswordEdit->text()); }

void MainWindow::peekNewPassword() {
    ui->newPasswordEdit->hide();
    ui->newPasswordPlainEdit->show();
}

void MainWindow::unpeekNewPassword() {
    ui->newPasswordEdit->show();
    ui->newPasswordPlainEdit->hide();
}

void MainWindow::peekLastPassword() {
    ui->lastPasswordEdit->hide();
    ui->lastPasswordPlainEdit->show();
}

void MainWindow::unpeekLastPassword() {
    ui->lastPasswordEdit->show();
    ui->lastPasswordPlainEdit->hide();
}
