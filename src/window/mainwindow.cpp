// SPDX-License-Identifier: GPL-3.0-or-later
// The window itself: construction, its commands as actions, the start panel, the hint display, and
// what closing asks.
#include "mainwindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QMenu>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>
#include <QTableView>
#include <QTimer>
#include <QUndoStack>
#include <algorithm>

#include "desktop.h"
#include "document.h"
#include "documentformat.h"
#include "halvixbuild.h"
#include "halvixerror.h"
#include "hinttracker.h"
#include "labelfitting.h"
#include "pictures.h"
#include "recovery.h"
#include "riddlefilter.h"
#include "riddlemodel.h"
#include "ui_mainwindow.h"
#include "visibletextdelegate.h"

namespace {

// A button that runs an action: its click triggers the action, and it is usable while the action is.
// (Not QToolButton's default action, which would give the button the action's text as a tooltip; the
// window's hints go to the status bar only.)
void RunsAction(QAbstractButton* button, QAction* action) {
    QObject::connect(button, &QAbstractButton::clicked, action, &QAction::trigger);
    QObject::connect(action, &QAction::enabledChanged, button, &QWidget::setEnabled);
    button->setEnabled(action->isEnabled());
}

}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent),
      ui(std::make_unique<Ui::MainWindow>()),
      document_(new Document(this)),
      shown_(new RiddleFilterModel(document_->riddles(), this)),
      recovery_(new RecoveryCopy(document_, this)) {
    InitPictures();
    ui->setupUi(this);
    setUpWindow();
    setUpControls();
    setUpActions();
    setUpAccessibility();
    showDocument();
    // Application-wide, so the window sees keys before whichever of its controls has the focus.
    qApp->installEventFilter(this);
    hints_ = new HintTracker(this);
    connect(hints_, &HintTracker::hintChanged, this, &MainWindow::showHint);
}

MainWindow::~MainWindow() {
    qApp->removeEventFilter(this);
    // The document goes after the form: what it tells on its way out is for nobody.
    for (QObject* sender : {static_cast<QObject*>(document_), static_cast<QObject*>(document_->undoStack()),
                            static_cast<QObject*>(document_->riddles()), static_cast<QObject*>(shown_)})
        disconnect(sender, nullptr, this, nullptr);
    delete hints_;
    hints_ = nullptr;
}

RiddleListModel* MainWindow::riddleModel() const { return document_->riddles(); }

void MainWindow::setUpWindow() {
    // A fixed border and a title bar with the system menu and the close button only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(754, 420);
    move(322, 180);
    // A document dropped on the window opens (see eventFilter).
    setAcceptDrops(true);
}

bool MainWindow::event(QEvent* e) {
    const bool handled = QWidget::event(e);
    // The program's icon, for this window and the boxes it opens, once the window is on the screen and
    // drawn: decoding its paintings at every size would hold both up, and the window system takes the
    // icon whenever it comes.
    if (e->type() == QEvent::UpdateRequest && QGuiApplication::windowIcon().isNull()) {
        QTimer::singleShot(0, this, [] {
            if (QGuiApplication::windowIcon().isNull()) QApplication::setWindowIcon(ProgramIcon());
        });
    }
    return handled;
}

void MainWindow::setUpControls() {
    // The OK kind carries a green check mark and the No kind a red no-entry sign: the style's own
    // icons for these are a return arrow and a pale disc on most platforms. Its red cross fits the
    // Cancel kind.
    const QIcon checkMark = PictureIcon(QString::fromLatin1(Pictures::kCheckMark), {16, 32});
    ui->addButton->setIcon(checkMark);
    ui->saveSettingsButton->setIcon(checkMark);
    // The style may look its icon up in the desktop's icon theme, file by file: not before the button
    // is first drawn, which is never at the start.
    ui->clearButton->setIcon(
        DeferredIcon([window = QPointer<QWidget>(this), button = QPointer<QPushButton>(ui->clearButton)] {
            const QStyle* style = window ? window->style() : QApplication::style();
            return StyleIcon(style, QStyle::SP_DialogCancelButton, button.data());
        }));
    ui->cancelEditButton->setIcon(PictureIcon(QString::fromLatin1(Pictures::kNoEntry), {16, 32}));
    // Enter reaches the buttons through the window's key roles only.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    ui->riddleEdit->setPeekButton(ui->riddlePeekButton);
    ui->newPasswordEdit->setPeekButton(ui->newPasswordPeekButton);
    ui->lastPasswordEdit->setPeekButton(ui->lastPasswordPeekButton);
    ui->authorNameEdit->setMaxLength(kFieldLength);

    ui->riddleTable->setModel(shown_);
    ui->riddleTable->setItemDelegate(new VisibleTextDelegate(ui->riddleTable));
    QHeaderView* header = ui->riddleTable->horizontalHeader();
    header->setSectionsMovable(false);
    header->resizeSection(0, 100);
    header->resizeSection(1, 200);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Rows as high as a line of the list's font, all alike, so that 65,534 of them stay cheap.
    ui->riddleTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ui->riddleTable->verticalHeader()->setDefaultSectionSize(ui->riddleTable->fontMetrics().height() + 4);

    // The rules, top to bottom, in the order of the author settings' flags.
    const int ruleWidth = ui->rulesList->width() - 2 * ui->rulesList->frameWidth();
    for (const QString& rule : RuleTexts()) {
        auto* item = new QListWidgetItem(rule, ui->rulesList);
        item->setCheckState(Qt::Unchecked);
        item->setSizeHint(QSize(ruleWidth, 13));
    }

    // The big buttons' captions keep to their boxes: with a wider fallback font they take a smaller
    // size rather than run past the box the layout gives them.
    for (QLabel* caption : {ui->newRiddleCaption, ui->loadRiddleCaption}) FitToWidth(caption);
    WidenClippedLabels(this);
    // The group boxes draw their frame through the middle of their title, as Windows does, so that the
    // controls the layout places just under the title sit inside the frame whatever the style.
    static QStyle* const classicFrames = QStyleFactory::create(QStringLiteral("Windows"));
    if (classicFrames)
        for (QGroupBox* box : {ui->inputBox, ui->authorBox, ui->menuBox, ui->changePasswordBox})
            box->setStyle(classicFrames);

    // How many riddles the document holds, always in sight.
    riddleCount_ = new QLabel(ui->statusBar);
    riddleCount_->setObjectName(QStringLiteral("riddleCount"));
    riddleCount_->setContentsMargins(0, 0, 6, 0);
    ui->statusBar->addPermanentWidget(riddleCount_);

    // The status bar starts with the credit text, which is also its own hint.
    ui->statusBar->setProperty(
        kHintProperty,
        ui->statusBar->property(kHintProperty).toString().arg(QStringLiteral(HALVIX_SHORT_VERSION)));
    ui->statusBar->showMessage(ui->statusBar->property(kHintProperty).toString());
}

void MainWindow::setUpActions() {
    // One action per command: the menu group's buttons, the riddle list's popup menu and the keys all
    // run these.
    const struct {
        QAction* action;
        QList<QKeySequence> keys;
        const char* picture;
        void (MainWindow::*command)();
        QAbstractButton* button;
    } commands[] = {
        {ui->newAction,
         {QKeySequence(Qt::CTRL | Qt::Key_N)},
         Pictures::kNotePad,
         &MainWindow::newDocument,
         ui->newButton},
        {ui->openAction,
         {QKeySequence(Qt::CTRL | Qt::Key_O)},
         Pictures::kOpenFolder,
         &MainWindow::openDocument,
         ui->openButton},
        {ui->saveAction,
         {QKeySequence(Qt::CTRL | Qt::Key_S)},
         Pictures::kSave,
         &MainWindow::saveDocument,
         ui->saveButton},
        {ui->saveAsAction,
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
         Pictures::kSaveAs,
         &MainWindow::saveDocumentAs,
         ui->saveAsButton},
        {ui->guideAction,
         {QKeySequence(Qt::Key_F1)},
         Pictures::kHelp,
         &MainWindow::showGuide,
         ui->guideButton},
        {ui->aboutAction, {}, Pictures::kAbout, &MainWindow::showAbout, ui->aboutButton},
        {ui->undoAction, {QKeySequence(Qt::CTRL | Qt::Key_Z)}, nullptr, &MainWindow::undo, nullptr},
        {ui->redoAction,
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
         nullptr,
         &MainWindow::redo,
         nullptr},
        {ui->editAction, {QKeySequence(Qt::Key_F2)}, nullptr, &MainWindow::editRiddle, nullptr},
        {ui->deleteAction, {QKeySequence(Qt::Key_Delete)}, nullptr, &MainWindow::deleteRiddles, nullptr},
        {ui->importAction,
         {QKeySequence(Qt::CTRL | Qt::Key_I)},
         nullptr,
         &MainWindow::importRiddles,
         nullptr},
        {ui->exportAction,
         {QKeySequence(Qt::CTRL | Qt::Key_E)},
         nullptr,
         &MainWindow::exportRiddles,
         nullptr},
        {ui->findAction, {QKeySequence(Qt::CTRL | Qt::Key_F)}, nullptr, &MainWindow::showFind, nullptr},
        {ui->printAction, {QKeySequence(Qt::CTRL | Qt::Key_P)}, nullptr, &MainWindow::printSheet, nullptr},
        {ui->printPreviewAction, {}, nullptr, &MainWindow::previewSheet, nullptr},
    };
    for (const auto& c : commands) {
#ifndef HALVIX_HAS_PRINTING
        // Without print support there is nothing to print with: the commands are not offered at all.
        if (c.action == ui->printAction || c.action == ui->printPreviewAction) {
            ui->riddleMenu->removeAction(c.action);
            continue;
        }
#endif
        addAction(c.action);
        c.action->setShortcuts(c.keys);
        connect(c.action, &QAction::triggered, this, [this, command = c.command] { runGuarded(command); });
        if (c.picture) {
            const QIcon icon = PictureIcon(QString::fromLatin1(c.picture), {32});
            c.action->setIcon(icon);
            c.button->setIcon(icon);
        }
        if (!c.button) continue;
        RunsAction(c.button, c.action);
        // The button's hint tells its key too.
        if (!c.keys.isEmpty())
            c.button->setProperty(kHintProperty,
                                  tr("%1 (%2)").arg(c.button->property(kHintProperty).toString(),
                                                    c.keys.front().toString(QKeySequence::NativeText)));
    }
    ui->riddleTable->setProperty(kHintProperty,
                                 tr("%1 (Find: %2)")
                                     .arg(ui->riddleTable->property(kHintProperty).toString(),
                                          ui->findAction->shortcut().toString(QKeySequence::NativeText)));

    // The popup menu's items tell what they do in the status bar, as the controls' hints do; the menu
    // is a window of its own, so the window follows what the pointer is over.
    connect(ui->riddleMenu, &QMenu::hovered, this, [this](QAction* item) {
        showHint(item->statusTip().isEmpty() ? hints_->currentHint() : item->statusTip());
    });
    connect(ui->riddleMenu, &QMenu::aboutToHide, this, [this] {
        showHint(hints_->currentHint());
        // The popup hides what does not apply to the selection; the keys still reach every command.
        for (QAction* action : ui->riddleMenu->actions()) action->setVisible(true);
    });

    connect(ui->addButton, &QPushButton::clicked, this, [this] { runGuarded(&MainWindow::addRiddle); });
    connect(ui->clearButton, &QPushButton::clicked, this, [this] { runGuarded(&MainWindow::clearInput); });
    connect(ui->cancelEditButton, &QPushButton::clicked, this,
            [this] { runGuarded(&MainWindow::cancelEdit); });
    connect(ui->saveSettingsButton, &QPushButton::clicked, this,
            [this] { runGuarded(&MainWindow::saveAuthorSettings); });
    connect(ui->newRiddleChoice, &QAbstractButton::clicked, this,
            [this] { runGuarded(&MainWindow::chooseNewRiddle); });
    connect(ui->loadRiddleChoice, &QAbstractButton::clicked, this,
            [this] { runGuarded(&MainWindow::chooseLoadRiddle); });
    connect(ui->riddleTable, &QWidget::customContextMenuRequested, this,
            [this] { runGuarded(&MainWindow::showRiddleMenu); });
    connect(ui->findEdit, &QLineEdit::textChanged, shown_, &RiddleFilterModel::setClueFilter);
    updateCommands();
}

void MainWindow::setUpAccessibility() {
    // Every control is named for screen readers; its hint, the status bar's text for it, describes it.
    const std::pair<QWidget*, const char*> names[] = {
        {ui->riddleEdit, QT_TRANSLATE_NOOP("MainWindow", "Riddle")},
        {ui->riddlePeekButton, QT_TRANSLATE_NOOP("MainWindow", "Peek at the riddle")},
        {ui->clueEdit, QT_TRANSLATE_NOOP("MainWindow", "Clue")},
        {ui->addButton, QT_TRANSLATE_NOOP("MainWindow", "Add")},
        {ui->clearButton, QT_TRANSLATE_NOOP("MainWindow", "Clear")},
        {ui->cancelEditButton, QT_TRANSLATE_NOOP("MainWindow", "Cancel editing")},
        {ui->authorNameEdit, QT_TRANSLATE_NOOP("MainWindow", "Author name")},
        {ui->rulesList, QT_TRANSLATE_NOOP("MainWindow", "Rules")},
        {ui->newPasswordEdit, QT_TRANSLATE_NOOP("MainWindow", "New password")},
        {ui->newPasswordPeekButton, QT_TRANSLATE_NOOP("MainWindow", "Peek at the new password")},
        {ui->lastPasswordEdit, QT_TRANSLATE_NOOP("MainWindow", "Last used password")},
        {ui->lastPasswordPeekButton, QT_TRANSLATE_NOOP("MainWindow", "Peek at the last used password")},
        {ui->saveSettingsButton, QT_TRANSLATE_NOOP("MainWindow", "Save the author settings")},
        {ui->riddleTable, QT_TRANSLATE_NOOP("MainWindow", "Riddle list")},
        {ui->findEdit, QT_TRANSLATE_NOOP("MainWindow", "Find in the clues")},
        {ui->newRiddleChoice, QT_TRANSLATE_NOOP("MainWindow", "New Riddle")},
        {ui->loadRiddleChoice, QT_TRANSLATE_NOOP("MainWindow", "Load Riddle")},
        {ui->startPanel, QT_TRANSLATE_NOOP("MainWindow", "Start")},
        {ui->statusBar, QT_TRANSLATE_NOOP("MainWindow", "Status")},
    };
    for (const auto& [widget, name] : names) widget->setAccessibleName(tr(name));
    // The menu group's buttons are named as their commands are.
    for (const auto& [button, action] :
         {std::pair{ui->newButton, ui->newAction}, std::pair{ui->openButton, ui->openAction},
          std::pair{ui->saveButton, ui->saveAction}, std::pair{ui->saveAsButton, ui->saveAsAction},
          std::pair{ui->guideButton, ui->guideAction}, std::pair{ui->aboutButton, ui->aboutAction}})
        button->setAccessibleName(action->text());
    for (QWidget* widget : findChildren<QWidget*>()) {
        const QString hint = widget->property(kHintProperty).toString();
        if (!hint.isEmpty()) widget->setAccessibleDescription(hint);
    }
    // Tab reaches the start panel's two choices after the list; while the panel shows, "New Riddle" has
    // the focus, so that Enter starts a document.
    setTabOrder(ui->riddleTable, ui->newRiddleChoice);
    setTabOrder(ui->newRiddleChoice, ui->loadRiddleChoice);
    // The menu group's buttons come last, so that every command can be reached without a mouse (a click
    // still leaves the focus where it was).
    QWidget* previous = ui->loadRiddleChoice;
    for (QToolButton* button : {ui->newButton, ui->openButton, ui->saveButton, ui->saveAsButton,
                                ui->guideButton, ui->aboutButton}) {
        button->setFocusPolicy(Qt::TabFocus);
        setTabOrder(previous, button);
        previous = button;
    }
    ui->newRiddleChoice->setFocus(Qt::OtherFocusReason);
}

void MainWindow::showDocument() {
    // The author box shows the document's name and rules, and what the author types there is the
    // document's at once.
    connect(document_, &Document::authorNameChanged, this, [this](const QString& name) {
        if (ui->authorNameEdit->text() != name) ui->authorNameEdit->setText(name);
    });
    connect(document_, &Document::rulesChanged, this, [this](const RuleFlags& rules) {
        for (int k = 0; k < static_cast<int>(rules.size()) && k < ui->rulesList->count(); ++k)
            ui->rulesList->item(k)->setCheckState(rules[static_cast<std::size_t>(k)] ? Qt::Checked
                                                                                     : Qt::Unchecked);
    });
    connect(ui->authorNameEdit, &QLineEdit::textChanged, document_, &Document::setAuthorName);
    connect(ui->rulesList, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        document_->setRule(static_cast<std::size_t>(ui->rulesList->row(item)),
                           item->checkState() == Qt::Checked);
    });
    connect(document_, &Document::opened, this, [this] {
        hideStartPanel();
        focusRiddleField();
    });
    // The title names the document and marks unsaved changes.
    connect(document_, &Document::filePathChanged, this, &MainWindow::updateTitle);
    connect(document_, &Document::modifiedChanged, this, &MainWindow::updateTitle);
    updateTitle();
    // Export and print wait for riddles; the count follows the list and what Find shows of it.
    for (QAbstractItemModel* model :
         {static_cast<QAbstractItemModel*>(document_->riddles()), static_cast<QAbstractItemModel*>(shown_)}) {
        for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
            connect(model, signal, this, &MainWindow::updateCommands);
        connect(model, &QAbstractItemModel::modelReset, this, &MainWindow::updateCommands);
    }
    QUndoStack* undo = document_->undoStack();
    connect(undo, &QUndoStack::canUndoChanged, this, &MainWindow::updateUndoActions);
    connect(undo, &QUndoStack::canRedoChanged, this, &MainWindow::updateUndoActions);
    connect(undo, &QUndoStack::undoTextChanged, this, &MainWindow::updateUndoActions);
    connect(undo, &QUndoStack::redoTextChanged, this, &MainWindow::updateUndoActions);
    updateUndoActions();
}

void MainWindow::updateTitle() {
    const QString file = document_->filePath();
    setWindowTitle(file.isEmpty()
                       ? QStringLiteral("Halvix[*]")
                       : QStringLiteral("%1[*] - Halvix").arg(PrintableName(FileNameWithoutFolder(file))));
    setWindowModified(document_->isModified());
}

void MainWindow::updateRiddleCount() {
    const int all = document_->riddleCount();
    QString text = all == 1 ? tr("1 riddle") : tr("%1 riddles").arg(all);
    if (shown_->isFiltering()) text = tr("%1 of %2 riddles").arg(shown_->rowCount()).arg(all);
    riddleCount_->setText(text);
}

void MainWindow::updateUndoActions() {
    const QUndoStack* undo = document_->undoStack();
    ui->undoAction->setEnabled(!editing_ && undo->canUndo());
    ui->redoAction->setEnabled(!editing_ && undo->canRedo());
    ui->undoAction->setText(undo->canUndo() ? tr("Undo %1").arg(undo->undoText()) : tr("Undo"));
    ui->redoAction->setText(undo->canRedo() ? tr("Redo %1").arg(undo->redoText()) : tr("Redo"));
}

void MainWindow::focusRiddleField() {
    if (ui->startPanel->isVisible()) return;
    ui->riddleEdit->setFocus(Qt::OtherFocusReason);
}

void MainWindow::runGuarded(void (MainWindow::*command)()) {
    try {
        (this->*command)();
    } catch (const HalvixError& e) {
        desktop().showErrorReport(e.message());
    } catch (const std::exception& e) {
        desktop().showErrorReport(QString::fromLocal8Bit(e.what()));
    }
}

void MainWindow::showHint(const QString& hint) { ui->statusBar->showMessage(hint); }

// --- The start panel ---------------------------------------------------------------------------

void MainWindow::chooseNewRiddle() {
    hideStartPanel();
    focusRiddleField();
}

void MainWindow::chooseLoadRiddle() { runOpenCommand(nullptr); }

void MainWindow::hideStartPanel() { ui->startPanel->hide(); }

// --- Modes -------------------------------------------------------------------------------------

void MainWindow::setEditing(bool editing) {
    editing_ = editing;
    ui->riddleTable->setEnabled(!editing);
    ui->cancelEditButton->setVisible(editing);
    ui->menuBox->setEnabled(!editing);
    updateCommands();
}

void MainWindow::updateCommands() {
    for (QAction* command : {ui->newAction, ui->openAction, ui->saveAction, ui->saveAsAction,
                             ui->deleteAction, ui->importAction, ui->findAction})
        command->setEnabled(!editing_);
    for (QAction* command : {ui->exportAction, ui->printAction, ui->printPreviewAction})
        command->setEnabled(!editing_ && document_->riddleCount() > 0);
    updateUndoActions();
    updateRiddleCount();
}

// --- Closing -----------------------------------------------------------------------------------

void MainWindow::closeEvent(QCloseEvent* e) {
    if (!document_->isModified()) {
        e->accept();
        return;
    }
    const BoxAnswer answer =
        desktop().messageBox(this, tr("Save Changes"), tr("Save changes to the riddle document?"),
                             BoxIcon::Question, BoxButtons::YesNoCancel);
    bool close = answer == BoxAnswer::No;
    // Given up on purpose: the recovery copy goes with them.
    if (close) document_->discardChanges();
    // The Save command itself, with its dialog and its boxes; only a written document lets the window go.
    if (answer == BoxAnswer::Yes) close = runSaveCommand(SaveMode::Save);
    if (close)
        e->accept();
    else
        e->ignore();
}
