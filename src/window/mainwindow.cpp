// SPDX-License-Identifier: GPL-3.0-or-later
// The window itself: construction, start-up, the start panel, the hint display and the keyboard
// roles. The riddle input box and the list are in mainwindow_riddles.cpp.
#include "mainwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QSet>
#include <QStyle>
#include <QStyleFactory>
#include <QTableView>

#include "bevelpanel.h"
#include "desktop.h"
#include "halvixbuild.h"
#include "halvixerror.h"
#include "hinttracker.h"
#include "maskedfield.h"
#include "picturebox.h"
#include "pictures.h"
#include "riddlemodel.h"
#include "ui_mainwindow.h"

namespace {

// Shift, Ctrl and Alt (and the Windows key) turn a key into another one; the keypad does not.
constexpr Qt::KeyboardModifiers kChordModifiers =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

// How far a label's text may run: to its parent's edge, or to the first control with a window of
// its own that starts to its right on the same line, since that control lies above the label.
int RoomOf(const QLabel* label) {
    const QWidget* parent = label->parentWidget();
    int right = parent->contentsRect().right() + 1;
    const QRect mine = label->geometry();
    for (const QWidget* sibling : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (sibling == label || qobject_cast<const QLabel*>(sibling) ||
            qobject_cast<const PictureBox*>(sibling))
            continue;
        const QRect other = sibling->geometry();
        if (other.left() > mine.left() && other.top() <= mine.bottom() && other.bottom() >= mine.top())
            right = std::min(right, other.left());
    }
    return right - label->x();
}

bool RunsOutOfRoom(const QLabel* label) {
    // A trailing blank needs no room of its own.
    return label->fontMetrics().horizontalAdvance(label->text().trimmed()) > RoomOf(label);
}

// A smaller size of the label's font until its text fits the label's own width.
void FitToWidth(QLabel* label) {
    QFont font = label->font();
    int size = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    while (size > 6 && QFontMetrics(font).horizontalAdvance(label->text().trimmed()) > label->width()) {
        font.setPixelSize(--size);
    }
    label->setFont(font);
}

void Condense(QLabel* label) {
    QFont condensed = label->font();
    condensed.setStretch(QFont::Condensed);
    label->setFont(condensed);
}

// The layout's label sizes fit its own font. Where the platform falls back to a wider font, a
// label grows to the right instead of cutting its text off, and takes a condensed face where even
// that would run under the control beside it or past its parent's edge. Labels of one font condense
// together (the field labels, the big buttons' captions), so that they keep one look.
void WidenClippedLabels(QWidget* root) {
    const QList<QLabel*> labels = root->findChildren<QLabel*>();
    QHash<QString, QList<QLabel*>> byFont;
    QSet<QString> tooWide;
    for (QLabel* label : labels) {
        const QString font = label->font().toString();
        byFont[font].append(label);
        if (RunsOutOfRoom(label)) tooWide.insert(font);
    }
    for (const QString& font : tooWide) {
        for (QLabel* label : byFont.value(font)) Condense(label);
    }
    for (QLabel* label : labels) {
        const int needed = label->sizeHint().width();
        if (needed > label->width()) label->resize(needed, label->height());
    }
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::MainWindow>()) {
    InitPictures();
    ui->setupUi(this);
    setUpWindow();
    setUpControls();
    wireHandlers();
    // Application-wide, so the window sees keys before whichever of its controls has the focus.
    qApp->installEventFilter(this);
    startUp();
}

MainWindow::~MainWindow() {
    qApp->removeEventFilter(this);
    delete hints_;
    hints_ = nullptr;
}

void MainWindow::setUpAccessibility() {
    // Every control is named for screen readers; its hint, the status bar's text for it, describes it.
    const std::pair<QWidget*, const char*> names[] = {
        {ui->riddleEdit, QT_TRANSLATE_NOOP("MainWindow", "Riddle")},
        {ui->riddlePlainEdit, QT_TRANSLATE_NOOP("MainWindow", "Riddle, shown")},
        {ui->riddlePeekButton, QT_TRANSLATE_NOOP("MainWindow", "Peek at the riddle")},
        {ui->clueEdit, QT_TRANSLATE_NOOP("MainWindow", "Clue")},
        {ui->addButton, QT_TRANSLATE_NOOP("MainWindow", "Add")},
        {ui->clearButton, QT_TRANSLATE_NOOP("MainWindow", "Clear")},
        {ui->cancelEditButton, QT_TRANSLATE_NOOP("MainWindow", "Cancel editing")},
        {ui->authorNameEdit, QT_TRANSLATE_NOOP("MainWindow", "Author name")},
        {ui->rulesList, QT_TRANSLATE_NOOP("MainWindow", "Rules")},
        {ui->newPasswordEdit, QT_TRANSLATE_NOOP("MainWindow", "New password")},
        {ui->newPasswordPlainEdit, QT_TRANSLATE_NOOP("MainWindow", "New password, shown")},
        {ui->newPasswordPeekButton, QT_TRANSLATE_NOOP("MainWindow", "Peek at the new password")},
        {ui->lastPasswordEdit, QT_TRANSLATE_NOOP("MainWindow", "Last used password")},
        {ui->lastPasswordPlainEdit, QT_TRANSLATE_NOOP("MainWindow", "Last used password, shown")},
        {ui->lastPasswordPeekButton, QT_TRANSLATE_NOOP("MainWindow", "Peek at the last used password")},
        {ui->saveSettingsButton, QT_TRANSLATE_NOOP("MainWindow", "Save the author settings")},
        {ui->riddleTable, QT_TRANSLATE_NOOP("MainWindow", "Riddle list")},
        {ui->newButton, QT_TRANSLATE_NOOP("MainWindow", "New document")},
        {ui->openButton, QT_TRANSLATE_NOOP("MainWindow", "Open document")},
        {ui->saveButton, QT_TRANSLATE_NOOP("MainWindow", "Save document")},
        {ui->saveAsButton, QT_TRANSLATE_NOOP("MainWindow", "Save document as")},
        {ui->guideButton, QT_TRANSLATE_NOOP("MainWindow", "Help")},
        {ui->aboutButton, QT_TRANSLATE_NOOP("MainWindow", "About Halvix")},
        {ui->newRiddleChoice, QT_TRANSLATE_NOOP("MainWindow", "New Riddle")},
        {ui->loadRiddleChoice, QT_TRANSLATE_NOOP("MainWindow", "Load Riddle")},
        {ui->startPanel, QT_TRANSLATE_NOOP("MainWindow", "Start")},
        {ui->statusBar, QT_TRANSLATE_NOOP("MainWindow", "Status")},
    };
    for (const auto& [widget, name] : names)
        widget->setAccessibleName(QCoreApplication::translate("MainWindow", name));
    for (QWidget* widget : findChildren<QWidget*>()) {
        const QString hint = widget->property(kHintProperty).toString();
        if (!hint.isEmpty()) widget->setAccessibleDescription(hint);
    }
    // The start panel's two choices: Tab reaches them, Enter or Space presses them (the mouse never gives
    // them the focus, so clicking works as before).
    for (BevelPanel* panel : {ui->newRiddleChoice, ui->loadRiddleChoice}) panel->setFocusPolicy(Qt::TabFocus);
    setTabOrder(ui->riddleTable, ui->newRiddleChoice);
    setTabOrder(ui->newRiddleChoice, ui->loadRiddleChoice);
}

void MainWindow::setUpWindow() {
    // A fixed border and a title bar with the system menu and the close button only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(754, 420);
    move(322, 180);
    // A document dropped on the window opens (see eventFilter).
    setAcceptDrops(true);
    setWindowIcon(ProgramIcon());
}

void MainWindow::setUpControls() {
    // The OK kind carries a green check mark and the No kind a red no-entry sign: the style's own
    // icons for these are a return arrow and a pale disc on most platforms. Its red cross fits the
    // Cancel kind.
    const QIcon checkMark = PictureIcon(QString::fromLatin1(Pictures::kCheckMark), {16, 32});
    ui->addButton->setIcon(checkMark);
    ui->saveSettingsButton->setIcon(checkMark);
    ui->clearButton->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton, nullptr, ui->clearButton));
    ui->cancelEditButton->setIcon(PictureIcon(QString::fromLatin1(Pictures::kNoEntry), {16, 32}));
    // Enter reaches the buttons through the window's key roles only.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    ApplyMaskedLook(ui->riddleEdit);
    ApplyMaskedLook(ui->newPasswordEdit);
    ApplyMaskedLook(ui->lastPasswordEdit);
    // A line edit cuts what is typed or pasted at its length without a word (32,767 characters unless
    // told otherwise); these take everything, and what a document cannot store is refused when used.
    for (QLineEdit* edit : {ui->riddleEdit, ui->riddlePlainEdit, ui->authorNameEdit, ui->newPasswordEdit,
                            ui->newPasswordPlainEdit, ui->lastPasswordEdit, ui->lastPasswordPlainEdit})
        edit->setMaxLength(kFieldLength);

    const std::pair<QToolButton*, const char*> speedButtons[] = {
        {ui->newButton, Pictures::kNotePad}, {ui->openButton, Pictures::kOpenFolder},
        {ui->saveButton, Pictures::kSave},   {ui->saveAsButton, Pictures::kSaveAs},
        {ui->guideButton, Pictures::kHelp},  {ui->aboutButton, Pictures::kAbout},
    };
    for (const auto& [button, picture] : speedButtons)
        button->setIcon(PictureIcon(QString::fromLatin1(picture), {32}));

    riddleModel_ = new RiddleListModel(this);
    ui->riddleTable->setModel(riddleModel_);
    ui->riddleTable->horizontalHeader()->setSectionsMovable(false);
    ui->riddleTable->horizontalHeader()->resizeSection(0, 100);
    ui->riddleTable->horizontalHeader()->resizeSection(1, 200);
    ui->riddleTable->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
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

    ui->newRiddleChoice->watchElements();
    ui->loadRiddleChoice->watchElements();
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
    setUpAccessibility();

    ui->editMenuItem->setText(ui->editAction->text());
    ui->editMenuItem->setShortcut(ui->editAction->shortcut());
    ui->deleteMenuItem->setText(ui->deleteAction->text());
    ui->deleteMenuItem->setShortcut(ui->deleteAction->shortcut());
    for (const auto& [item, action] :
         {std::pair{ui->importMenuItem, ui->importAction}, std::pair{ui->exportMenuItem, ui->exportAction}}) {
        item->setText(action->text());
        item->setShortcut(action->shortcut());
        item->setStatusTip(action->statusTip());
    }
    ui->riddleActions->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);

    // The status bar starts with the credit text, which is also its own hint.
    ui->statusBar->setProperty(
        kHintProperty,
        ui->statusBar->property(kHintProperty).toString().arg(QStringLiteral(HALVIX_SHORT_VERSION)));
    ui->statusBar->showMessage(ui->statusBar->property(kHintProperty).toString());
}

void MainWindow::wireHandlers() {
    const auto run = [this](void (MainWindow::*handler)()) {
        return [this, handler] { runGuarded(handler); };
    };

    connect(ui->newRiddleChoice, &BevelPanel::mouseDown, this, run(&MainWindow::pressNewRiddleChoice));
    connect(ui->newRiddleChoice, &BevelPanel::mouseUp, this, run(&MainWindow::releaseNewRiddleChoice));
    connect(ui->newRiddleChoice, &BevelPanel::clicked, this, run(&MainWindow::chooseNewRiddle));
    connect(ui->loadRiddleChoice, &BevelPanel::mouseDown, this, run(&MainWindow::pressLoadRiddleChoice));
    connect(ui->loadRiddleChoice, &BevelPanel::mouseUp, this, run(&MainWindow::releaseLoadRiddleChoice));
    connect(ui->loadRiddleChoice, &BevelPanel::clicked, this, run(&MainWindow::chooseLoadRiddle));

    connect(ui->newButton, &QToolButton::clicked, this, run(&MainWindow::newDocument));
    connect(ui->openButton, &QToolButton::clicked, this, run(&MainWindow::openDocument));
    connect(ui->saveButton, &QToolButton::clicked, this, run(&MainWindow::saveDocument));
    connect(ui->saveAsButton, &QToolButton::clicked, this, run(&MainWindow::saveDocumentAs));
    connect(ui->guideButton, &QToolButton::clicked, this, run(&MainWindow::showGuide));
    connect(ui->aboutButton, &QToolButton::clicked, this, run(&MainWindow::showAbout));

    connect(ui->riddleEdit, &QLineEdit::textChanged, this, run(&MainWindow::mirrorRiddle));
    connect(ui->addButton, &QPushButton::clicked, this, run(&MainWindow::addRiddle));
    connect(ui->clearButton, &QPushButton::clicked, this, run(&MainWindow::clearInput));
    connect(ui->cancelEditButton, &QPushButton::clicked, this, run(&MainWindow::cancelEdit));
    connect(ui->riddleTable, &QWidget::customContextMenuRequested, this, run(&MainWindow::showRiddleMenu));
    connect(ui->editAction, &QAction::triggered, this, run(&MainWindow::editRiddle));
    connect(ui->deleteAction, &QAction::triggered, this, run(&MainWindow::deleteRiddles));
    connect(ui->editMenuItem, &QAction::triggered, ui->editAction, &QAction::trigger);
    connect(ui->deleteMenuItem, &QAction::triggered, ui->deleteAction, &QAction::trigger);
    connect(ui->importAction, &QAction::triggered, this, run(&MainWindow::importRiddles));
    connect(ui->exportAction, &QAction::triggered, this, run(&MainWindow::exportRiddles));
    connect(ui->importMenuItem, &QAction::triggered, ui->importAction, &QAction::trigger);
    // The popup menu's items tell what they do in the status bar, as the controls' hints do; the menu
    // is a window of its own, so the window follows what the pointer is over.
    connect(ui->riddleMenu, &QMenu::hovered, this, [this](QAction* item) {
        showHint(item->statusTip().isEmpty() ? hints_->currentHint() : item->statusTip());
    });
    connect(ui->riddleMenu, &QMenu::aboutToHide, this, [this] { showHint(hints_->currentHint()); });
    connect(ui->exportMenuItem, &QAction::triggered, ui->exportAction, &QAction::trigger);
    // Export waits for something to export.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(riddleModel_, signal, this, &MainWindow::updateCommands);
    connect(riddleModel_, &QAbstractItemModel::modelReset, this, &MainWindow::updateCommands);
    updateCommands();

    connect(ui->newPasswordEdit, &QLineEdit::textChanged, this, run(&MainWindow::mirrorNewPassword));
    connect(ui->lastPasswordEdit, &QLineEdit::textChanged, this, run(&MainWindow::mirrorLastPassword));
    connect(ui->saveSettingsButton, &QPushButton::clicked, this, run(&MainWindow::saveAuthorSettings));
    // The author box's name and rules are the document's too: editing them is a change to keep.
    connect(ui->authorNameEdit, &QLineEdit::textEdited, this, [this] { document_.changed = true; });
    connect(ui->rulesList, &QListWidget::itemChanged, this, [this] { document_.changed = true; });
    // The PEEK buttons, the list's double click and the keys are seen by eventFilter.
}

void MainWindow::runGuarded(void (MainWindow::*handler)()) {
    try {
        (this->*handler)();
    } catch (const HalvixError& e) {
        desktop().showErrorReport(e.message());
    } catch (const std::exception& e) {
        desktop().showErrorReport(QString::fromLocal8Bit(e.what()));
    }
}

// --- Start-up ----------------------------------------------------------------------------------

void MainWindow::startUp() {
    // No control shows a tooltip, so there are no tooltip timings to set.
    document_.password.clear();
    hints_ = new HintTracker(this);
    connect(hints_, &HintTracker::hintChanged, this, &MainWindow::showHint);
}

void MainWindow::showHint(const QString& hint) { ui->statusBar->showMessage(hint); }

// --- Start panel -------------------------------------------------------------------------------

void MainWindow::pressNewRiddleChoice() { ui->newRiddleChoice->setPressedLook(true); }

void MainWindow::releaseNewRiddleChoice() { ui->newRiddleChoice->setPressedLook(false); }

void MainWindow::chooseNewRiddle() { ui->startPanel->hide(); }

// --- What the document operations read and apply -----------------------------------------------

QString MainWindow::authorName() const { return ui->authorNameEdit->text(); }

void MainWindow::setAuthorName(const QString& name) { ui->authorNameEdit->setText(name); }

RuleFlags MainWindow::rules() const {
    RuleFlags rules{};
    for (int k = 0; k < static_cast<int>(rules.size()) && k < ui->rulesList->count(); ++k)
        rules[static_cast<std::size_t>(k)] = ui->rulesList->item(k)->checkState() == Qt::Checked;
    return rules;
}

void MainWindow::setRules(const RuleFlags& rules) {
    for (int k = 0; k < static_cast<int>(rules.size()) && k < ui->rulesList->count(); ++k)
        ui->rulesList->item(k)->setCheckState(rules[static_cast<std::size_t>(k)] ? Qt::Checked
                                                                                 : Qt::Unchecked);
}

void MainWindow::hideStartPanel() { ui->startPanel->hide(); }

void MainWindow::pressLoadRiddleChoice() { ui->loadRiddleChoice->setPressedLook(true); }

void MainWindow::releaseLoadRiddleChoice() { ui->loadRiddleChoice->setPressedLook(false); }

// --- Events ------------------------------------------------------------------------------------

bool MainWindow::event(QEvent* e) {
    if (e->type() == static_cast<QEvent::Type>(kMaskPromptEvent)) {
        runGuarded(&MainWindow::maskPasswordPrompt);
        return true;
    }

    return QWidget::event(e);
}

void MainWindow::closeEvent(QCloseEvent* e) {
    if (!document_.changed) {
        e->accept();
        return;
    }
    const BoxAnswer answer = desktop().messageBox(
        this, QCoreApplication::translate("MainWindow", "Save Changes"),
        QCoreApplication::translate("MainWindow", "Save changes to the riddle document?"), BoxIcon::Question,
        BoxButtons::YesNoCancel);
    bool close = answer == BoxAnswer::No;
    if (answer == BoxAnswer::Yes) {
        // The Save command itself, with its dialog and its boxes; only a written document lets the window go.
        try {
            close = RequestSave(*this, SaveMode::Save);
        } catch (const HalvixError& error) {
            desktop().showErrorReport(error.message());
        }
    }
    if (close)
        e->accept();
    else
        e->ignore();
}

bool MainWindow::ownsWidget(const QObject* object) const {
    return object->isWidgetType() && static_cast<const QWidget*>(object)->window() == this;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* e) {
    switch (e->type()) {
        case QEvent::ToolTip:
            // Hints go to the status bar only.
            return ownsWidget(watched);
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop: {
            // Files are the window's, wherever they are dropped; text dropped into a field stays the field's.
            if (!ownsWidget(watched)) return false;
            auto* drop = static_cast<QDropEvent*>(e);
            if (!drop->mimeData()->hasUrls()) return false;
            drop->acceptProposedAction();
            if (e->type() == QEvent::Drop) dropFiles(drop->mimeData()->urls());
            return true;
        }
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
            if (!ownsWidget(watched)) return false;
            if (e->type() == QEvent::KeyPress && filterStartPanelKeys(static_cast<QKeyEvent*>(e)))
                return true;
            if (filterKeyRoles(watched, static_cast<QKeyEvent*>(e))) return true;
            if (watched == ui->riddleEdit && e->type() == QEvent::KeyPress) return filterRiddleTyping(e);
            return false;
        case QEvent::InputMethod:
            return watched == ui->riddleEdit && filterRiddleTyping(e);
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease: {
            if (!watched->isWidgetType() || !static_cast<QWidget*>(watched)->isEnabled()) return false;
            const bool down = e->type() != QEvent::MouseButtonRelease;
            // Any mouse button peeks, as long as it is held.
            if (watched == ui->riddlePeekButton)
                runGuarded(down ? &MainWindow::peekRiddle : &MainWindow::unpeekRiddle);
            if (watched == ui->newPasswordPeekButton)
                runGuarded(down ? &MainWindow::peekNewPassword : &MainWindow::unpeekNewPassword);
            if (watched == ui->lastPasswordPeekButton)
                runGuarded(down ? &MainWindow::peekLastPassword : &MainWindow::unpeekLastPassword);
            if (watched == ui->riddleTable->viewport() && e->type() == QEvent::MouseButtonDblClick &&
                static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
                runGuarded(&MainWindow::editOnDoubleClick);
            }
            return false;
        }
        default:
            return false;
    }
}

bool MainWindow::filterStartPanelKeys(QKeyEvent* key) {
    // While the start panel covers the window, its two choices are all there is to reach: Tab and
    // Shift+Tab go between them, and Enter presses the one that has the focus (Space does too, by itself).
    if (!ui->startPanel->isVisible()) return false;
    const bool tab = key->key() == Qt::Key_Tab && !(key->modifiers() & ~Qt::KeypadModifier);
    const bool backtab =
        key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && key->modifiers() == Qt::ShiftModifier);
    if (tab || backtab) {
        QWidget* focused = focusWidget();
        BevelPanel* next = (tab ? focused == ui->newRiddleChoice : focused != ui->loadRiddleChoice)
                               ? ui->loadRiddleChoice
                               : ui->newRiddleChoice;
        next->setFocus(tab ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (auto* panel = qobject_cast<BevelPanel*>(focusWidget())) {
            panel->click();
            return true;
        }
    }
    return false;
}

bool MainWindow::filterKeyRoles(QObject* watched, QKeyEvent* key) {
    // Ctrl+I and Ctrl+E import and export from anywhere in the window, taken before an edit sees them
    // (a line edit would move to the line's end on Ctrl+E).
    const bool importKey =
        key->key() == Qt::Key_I && (key->modifiers() & kChordModifiers) == Qt::ControlModifier;
    const bool exportKey =
        key->key() == Qt::Key_E && (key->modifiers() & kChordModifiers) == Qt::ControlModifier;
    if (importKey || exportKey) {
        if (key->type() == QEvent::ShortcutOverride) {
            key->accept();
            return true;
        }
        QAction* action = importKey ? ui->importAction : ui->exportAction;
        if (action->isEnabled()) action->trigger();
        return true;
    }
    if (key->modifiers() & kChordModifiers) return false;
    const int code = key->key();
    const bool command = code == Qt::Key_F2 || code == Qt::Key_Delete;
    if (key->type() == QEvent::ShortcutOverride) {
        // Claim F2 and Del from every control (an edit would take Del for itself); the key press
        // that follows runs the command.
        if (!command) return false;
        key->accept();
        return true;
    }

    // A key the focused control ignores travels on to its parents; only its first stop counts.
    QWidget* target = focusWidget() ? focusWidget() : this;
    if (watched != target) return false;

    if (code == Qt::Key_F2) {
        runGuarded(&MainWindow::editRiddle);
        return true;
    }
    if (code == Qt::Key_Delete) {
        runGuarded(&MainWindow::deleteRiddles);
        return true;
    }
    // The clue box takes Enter as a line break and keeps Esc to itself.
    if (target == ui->clueEdit) return false;
    if (code == Qt::Key_Return || code == Qt::Key_Enter) {
        if (auto* focused = qobject_cast<QPushButton*>(target)) {
            if (focused->isVisibleTo(this) && focused->isEnabled()) focused->click();
            return true;
        }
        return pressFirstUsable({ui->addButton, ui->saveSettingsButton});
    }
    if (code == Qt::Key_Escape) return pressFirstUsable({ui->clearButton, ui->cancelEditButton});
    return false;
}

bool MainWindow::pressFirstUsable(std::initializer_list<QPushButton*> buttons) {
    for (QPushButton* button : buttons) {
        if (button->isVisibleTo(this) && button->isEnabled()) {
            button->click();
            return true;
        }
    }
    return false;
}

bool MainWindow::filterRiddleTyping(QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        // Tab moves the focus; it is no typed character.
        if (key->text().isEmpty() || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) return false;
        // With Ctrl a letter key types a control character (Ctrl+V is 22, Ctrl+H is Backspace), as
        // it does on Windows; with Alt or Meta it types nothing at all.
        const Qt::KeyboardModifiers mods = key->modifiers();
        if (mods & (Qt::AltModifier | Qt::MetaModifier)) return true;
        for (QChar c : key->text()) {
            if (mods & Qt::ControlModifier) c = QChar(c.unicode() & 0x1F);
            filterRiddleCharacter(c);
            if (c.isNull()) return true;
        }
        return false;
    }

    // Characters composed by an input method are typed characters too.
    if (refilteringInput_) return false;
    auto* input = static_cast<QInputMethodEvent*>(e);
    QString kept;
    bool dropped = false;
    for (QChar c : input->commitString()) {
        filterRiddleCharacter(c);
        if (c.isNull()) {
            dropped = true;
        } else {
            kept += c;
        }
    }
    if (!dropped) return false;
    QInputMethodEvent filtered(input->preeditString(), input->attributes());
    filtered.setCommitString(kept, input->replacementStart(), input->replacementLength());
    refilteringInput_ = true;
    QCoreApplication::sendEvent(ui->riddleEdit, &filtered);
    refilteringInput_ = false;
    return true;
}
