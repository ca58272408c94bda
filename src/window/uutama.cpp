// SPDX-License-Identifier: GPL-3.0-or-later
// The window itself: construction, start-up, the start panel, the hint display and the keyboard
// roles. The riddle input box and the list are in uutama_riddles.cpp.
#include "uutama.h"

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
#include "ui_uutama.h"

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

Tfutama::Tfutama(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::Tfutama>()) {
    InitPictures();
    ui->setupUi(this);
    setUpWindow();
    setUpControls();
    wireHandlers();
    // Application-wide, so the window sees keys before whichever of its controls has the focus.
    qApp->installEventFilter(this);
    FormCreate();
}

Tfutama::~Tfutama() {
    qApp->removeEventFilter(this);
    delete hints_;
    hints_ = nullptr;
}

void Tfutama::setUpAccessibility() {
    // Every control is named for screen readers; its hint, the status bar's text for it, describes it.
    const std::pair<QWidget*, const char*> names[] = {
        {ui->eRiddle, QT_TRANSLATE_NOOP("Tfutama", "Riddle")},
        {ui->eRiddleI, QT_TRANSLATE_NOOP("Tfutama", "Riddle, shown")},
        {ui->bIPP, QT_TRANSLATE_NOOP("Tfutama", "Peek at the riddle")},
        {ui->reClue, QT_TRANSLATE_NOOP("Tfutama", "Clue")},
        {ui->bbIS, QT_TRANSLATE_NOOP("Tfutama", "Add")},
        {ui->bbIC, QT_TRANSLATE_NOOP("Tfutama", "Clear")},
        {ui->bbIC0, QT_TRANSLATE_NOOP("Tfutama", "Cancel editing")},
        {ui->eAN, QT_TRANSLATE_NOOP("Tfutama", "Author name")},
        {ui->clbRule, QT_TRANSLATE_NOOP("Tfutama", "Rules")},
        {ui->eNP, QT_TRANSLATE_NOOP("Tfutama", "New password")},
        {ui->eNPi, QT_TRANSLATE_NOOP("Tfutama", "New password, shown")},
        {ui->bNPP, QT_TRANSLATE_NOOP("Tfutama", "Peek at the new password")},
        {ui->eOP, QT_TRANSLATE_NOOP("Tfutama", "Last used password")},
        {ui->eOPi, QT_TRANSLATE_NOOP("Tfutama", "Last used password, shown")},
        {ui->bOPP, QT_TRANSLATE_NOOP("Tfutama", "Peek at the last used password")},
        {ui->bbAS, QT_TRANSLATE_NOOP("Tfutama", "Save the author settings")},
        {ui->lv, QT_TRANSLATE_NOOP("Tfutama", "Riddle list")},
        {ui->sbNew, QT_TRANSLATE_NOOP("Tfutama", "New document")},
        {ui->sbOpen, QT_TRANSLATE_NOOP("Tfutama", "Open document")},
        {ui->sbSave, QT_TRANSLATE_NOOP("Tfutama", "Save document")},
        {ui->sbSA, QT_TRANSLATE_NOOP("Tfutama", "Save document as")},
        {ui->sbHelp, QT_TRANSLATE_NOOP("Tfutama", "Help")},
        {ui->sbAbout, QT_TRANSLATE_NOOP("Tfutama", "About Halvix")},
        {ui->pNR, QT_TRANSLATE_NOOP("Tfutama", "New Riddle")},
        {ui->pLR, QT_TRANSLATE_NOOP("Tfutama", "Load Riddle")},
        {ui->pLog, QT_TRANSLATE_NOOP("Tfutama", "Start")},
        {ui->stb, QT_TRANSLATE_NOOP("Tfutama", "Status")},
    };
    for (const auto& [widget, name] : names)
        widget->setAccessibleName(QCoreApplication::translate("Tfutama", name));
    for (QWidget* widget : findChildren<QWidget*>()) {
        const QString hint = widget->property(kHintProperty).toString();
        if (!hint.isEmpty()) widget->setAccessibleDescription(hint);
    }
    // The start panel's two choices: Tab reaches them, Enter or Space presses them (the mouse never gives
    // them the focus, so clicking works as before).
    for (BevelPanel* panel : {ui->pNR, ui->pLR}) panel->setFocusPolicy(Qt::TabFocus);
    setTabOrder(ui->lv, ui->pNR);
    setTabOrder(ui->pNR, ui->pLR);
}

void Tfutama::setUpWindow() {
    // A fixed border and a title bar with the system menu and the close button only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(754, 420);
    move(322, 180);
    // A document dropped on the window opens (see eventFilter).
    setAcceptDrops(true);
    setWindowIcon(ProgramIcon());
}

void Tfutama::setUpControls() {
    // The OK kind carries a green check mark and the No kind a red no-entry sign: the style's own
    // icons for these are a return arrow and a pale disc on most platforms. Its red cross fits the
    // Cancel kind.
    const QIcon checkMark = PictureIcon(QString::fromLatin1(Pictures::kCheckMark), {16, 32});
    ui->bbIS->setIcon(checkMark);
    ui->bbAS->setIcon(checkMark);
    ui->bbIC->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton, nullptr, ui->bbIC));
    ui->bbIC0->setIcon(PictureIcon(QString::fromLatin1(Pictures::kNoEntry), {16, 32}));
    // Enter reaches the buttons through the window's key roles only.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    ApplyMaskedLook(ui->eRiddle);
    ApplyMaskedLook(ui->eNP);
    ApplyMaskedLook(ui->eOP);
    // A line edit cuts what is typed or pasted at its length without a word (32,767 characters unless
    // told otherwise); these take everything, and what a document cannot store is refused when used.
    for (QLineEdit* edit : {ui->eRiddle, ui->eRiddleI, ui->eAN, ui->eNP, ui->eNPi, ui->eOP, ui->eOPi})
        edit->setMaxLength(kFieldLength);

    const std::pair<QToolButton*, const char*> speedButtons[] = {
        {ui->sbNew, Pictures::kNotePad}, {ui->sbOpen, Pictures::kOpenFolder}, {ui->sbSave, Pictures::kSave},
        {ui->sbSA, Pictures::kSaveAs},   {ui->sbHelp, Pictures::kHelp},       {ui->sbAbout, Pictures::kAbout},
    };
    for (const auto& [button, picture] : speedButtons)
        button->setIcon(PictureIcon(QString::fromLatin1(picture), {32}));

    lvModel_ = new RiddleListModel(this);
    ui->lv->setModel(lvModel_);
    ui->lv->horizontalHeader()->setSectionsMovable(false);
    ui->lv->horizontalHeader()->resizeSection(0, 100);
    ui->lv->horizontalHeader()->resizeSection(1, 200);
    ui->lv->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Rows as high as a line of the list's font, all alike, so that 65,534 of them stay cheap.
    ui->lv->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ui->lv->verticalHeader()->setDefaultSectionSize(ui->lv->fontMetrics().height() + 4);

    // The rules, top to bottom, in the order of the author settings' flags.
    const int ruleWidth = ui->clbRule->width() - 2 * ui->clbRule->frameWidth();
    for (const QString& rule : RuleTexts()) {
        auto* item = new QListWidgetItem(rule, ui->clbRule);
        item->setCheckState(Qt::Unchecked);
        item->setSizeHint(QSize(ruleWidth, 13));
    }

    ui->pNR->watchElements();
    ui->pLR->watchElements();
    // The big buttons' captions keep to their boxes: with a wider fallback font they take a smaller
    // size rather than run past the box the layout gives them.
    for (QLabel* caption : {ui->Label9, ui->Label11}) FitToWidth(caption);
    WidenClippedLabels(this);
    // The group boxes draw their frame through the middle of their title, as Windows does, so that the
    // controls the layout places just under the title sit inside the frame whatever the style.
    static QStyle* const classicFrames = QStyleFactory::create(QStringLiteral("Windows"));
    if (classicFrames)
        for (QGroupBox* box : {ui->gbInput, ui->gbAuthor, ui->gbMenu, ui->GroupBox1})
            box->setStyle(classicFrames);
    setUpAccessibility();

    ui->miEdit->setText(ui->alEdit->text());
    ui->miEdit->setShortcut(ui->alEdit->shortcut());
    ui->miDelete->setText(ui->alDelete->text());
    ui->miDelete->setShortcut(ui->alDelete->shortcut());
    for (const auto& [item, action] :
         {std::pair{ui->miImport, ui->alImport}, std::pair{ui->miExport, ui->alExport}}) {
        item->setText(action->text());
        item->setShortcut(action->shortcut());
        item->setStatusTip(action->statusTip());
    }
    ui->al->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);

    // The status bar starts with the credit text, which is also its own hint.
    ui->stb->setProperty(
        kHintProperty, ui->stb->property(kHintProperty).toString().arg(QStringLiteral(HALVIX_SHORT_VERSION)));
    ui->stb->showMessage(ui->stb->property(kHintProperty).toString());
}

void Tfutama::wireHandlers() {
    const auto run = [this](void (Tfutama::*handler)()) { return [this, handler] { runGuarded(handler); }; };

    connect(ui->pNR, &BevelPanel::mouseDown, this, run(&Tfutama::pNRMouseDown));
    connect(ui->pNR, &BevelPanel::mouseUp, this, run(&Tfutama::pNRMouseUp));
    connect(ui->pNR, &BevelPanel::clicked, this, run(&Tfutama::pNRClick));
    connect(ui->pLR, &BevelPanel::mouseDown, this, run(&Tfutama::pLRMouseDown));
    connect(ui->pLR, &BevelPanel::mouseUp, this, run(&Tfutama::pLRMouseUp));
    connect(ui->pLR, &BevelPanel::clicked, this, run(&Tfutama::pLRClick));

    connect(ui->sbNew, &QToolButton::clicked, this, run(&Tfutama::sbNewClick));
    connect(ui->sbOpen, &QToolButton::clicked, this, run(&Tfutama::sbOpenClick));
    connect(ui->sbSave, &QToolButton::clicked, this, run(&Tfutama::sbSaveClick));
    connect(ui->sbSA, &QToolButton::clicked, this, run(&Tfutama::sbSAClick));
    connect(ui->sbHelp, &QToolButton::clicked, this, run(&Tfutama::sbHelpClick));
    connect(ui->sbAbout, &QToolButton::clicked, this, run(&Tfutama::sbAboutClick));

    connect(ui->eRiddle, &QLineEdit::textChanged, this, run(&Tfutama::eRiddleChange));
    connect(ui->bbIS, &QPushButton::clicked, this, run(&Tfutama::bbISClick));
    connect(ui->bbIC, &QPushButton::clicked, this, run(&Tfutama::bbICClick));
    connect(ui->bbIC0, &QPushButton::clicked, this, run(&Tfutama::bbIC0Click));
    connect(ui->lv, &QWidget::customContextMenuRequested, this, run(&Tfutama::lvContextPopup));
    connect(ui->alEdit, &QAction::triggered, this, run(&Tfutama::alEditExecute));
    connect(ui->alDelete, &QAction::triggered, this, run(&Tfutama::alDeleteExecute));
    connect(ui->miEdit, &QAction::triggered, ui->alEdit, &QAction::trigger);
    connect(ui->miDelete, &QAction::triggered, ui->alDelete, &QAction::trigger);
    connect(ui->alImport, &QAction::triggered, this, run(&Tfutama::alImportExecute));
    connect(ui->alExport, &QAction::triggered, this, run(&Tfutama::alExportExecute));
    connect(ui->miImport, &QAction::triggered, ui->alImport, &QAction::trigger);
    // The popup menu's items tell what they do in the status bar, as the controls' hints do; the menu
    // is a window of its own, so the window follows what the pointer is over.
    connect(ui->pm, &QMenu::hovered, this, [this](QAction* item) {
        ShowHint(item->statusTip().isEmpty() ? hints_->currentHint() : item->statusTip());
    });
    connect(ui->pm, &QMenu::aboutToHide, this, [this] { ShowHint(hints_->currentHint()); });
    connect(ui->miExport, &QAction::triggered, ui->alExport, &QAction::trigger);
    // Export waits for something to export.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(lvModel_, signal, this, &Tfutama::updateCommands);
    connect(lvModel_, &QAbstractItemModel::modelReset, this, &Tfutama::updateCommands);
    updateCommands();

    connect(ui->eNP, &QLineEdit::textChanged, this, run(&Tfutama::eNPChange));
    connect(ui->eOP, &QLineEdit::textChanged, this, run(&Tfutama::eOPChange));
    connect(ui->bbAS, &QPushButton::clicked, this, run(&Tfutama::bbASClick));
    // The author box's name and rules are the document's too: editing them is a change to keep.
    connect(ui->eAN, &QLineEdit::textEdited, this, [this] { document_.changed = true; });
    connect(ui->clbRule, &QListWidget::itemChanged, this, [this] { document_.changed = true; });
    // The PEEK buttons, the list's double click and the keys are seen by eventFilter.
}

void Tfutama::runGuarded(void (Tfutama::*handler)()) {
    try {
        (this->*handler)();
    } catch (const HalvixError& e) {
        desktop().showErrorReport(e.message());
    } catch (const std::exception& e) {
        desktop().showErrorReport(QString::fromLocal8Bit(e.what()));
    }
}

// --- Start-up ----------------------------------------------------------------------------------

void Tfutama::FormCreate() {
    // No control shows a tooltip, so there are no tooltip timings to set.
    document_.sPass.clear();
    hints_ = new HintTracker(this);
    connect(hints_, &HintTracker::hintChanged, this, &Tfutama::ShowHint);
}

void Tfutama::ShowHint(const QString& hint) { ui->stb->showMessage(hint); }

// --- Start panel -------------------------------------------------------------------------------

void Tfutama::pNRMouseDown() { ui->pNR->setPressedLook(true); }

void Tfutama::pNRMouseUp() { ui->pNR->setPressedLook(false); }

void Tfutama::pNRClick() { ui->pLog->hide(); }

// --- What the document operations read and apply -----------------------------------------------

QString Tfutama::authorName() const { return ui->eAN->text(); }

void Tfutama::setAuthorName(const QString& name) { ui->eAN->setText(name); }

RuleFlags Tfutama::rules() const {
    RuleFlags rules{};
    for (int k = 0; k < static_cast<int>(rules.size()) && k < ui->clbRule->count(); ++k)
        rules[static_cast<std::size_t>(k)] = ui->clbRule->item(k)->checkState() == Qt::Checked;
    return rules;
}

void Tfutama::setRules(const RuleFlags& rules) {
    for (int k = 0; k < static_cast<int>(rules.size()) && k < ui->clbRule->count(); ++k)
        ui->clbRule->item(k)->setCheckState(rules[static_cast<std::size_t>(k)] ? Qt::Checked : Qt::Unchecked);
}

void Tfutama::hideStartPanel() { ui->pLog->hide(); }

void Tfutama::pLRMouseDown() { ui->pLR->setPressedLook(true); }

void Tfutama::pLRMouseUp() { ui->pLR->setPressedLook(false); }

// --- Events ------------------------------------------------------------------------------------

bool Tfutama::event(QEvent* e) {
    if (e->type() == static_cast<QEvent::Type>(kMaskPromptEvent)) {
        runGuarded(&Tfutama::InputBoxSetPasswordChar);
        return true;
    }

    return QWidget::event(e);
}

void Tfutama::closeEvent(QCloseEvent* e) {
    if (!document_.changed) {
        e->accept();
        return;
    }
    const BoxAnswer answer =
        desktop().messageBox(this, QCoreApplication::translate("Tfutama", "Save Changes"),
                             QCoreApplication::translate("Tfutama", "Save changes to the riddle document?"),
                             BoxIcon::Question, BoxButtons::YesNoCancel);
    bool close = answer == BoxAnswer::No;
    if (answer == BoxAnswer::Yes) {
        // The Save command itself, with its dialog and its boxes; only a written document lets the window go.
        try {
            close = SaveRequest(*this, SaveMode::Save);
        } catch (const HalvixError& error) {
            desktop().showErrorReport(error.message());
        }
    }
    if (close)
        e->accept();
    else
        e->ignore();
}

bool Tfutama::ownsWidget(const QObject* object) const {
    return object->isWidgetType() && static_cast<const QWidget*>(object)->window() == this;
}

bool Tfutama::eventFilter(QObject* watched, QEvent* e) {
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
            if (watched == ui->eRiddle && e->type() == QEvent::KeyPress) return filterRiddleTyping(e);
            return false;
        case QEvent::InputMethod:
            return watched == ui->eRiddle && filterRiddleTyping(e);
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease: {
            if (!watched->isWidgetType() || !static_cast<QWidget*>(watched)->isEnabled()) return false;
            const bool down = e->type() != QEvent::MouseButtonRelease;
            // Any mouse button peeks, as long as it is held.
            if (watched == ui->bIPP) runGuarded(down ? &Tfutama::bIPPMouseDown : &Tfutama::bIPPMouseUp);
            if (watched == ui->bNPP) runGuarded(down ? &Tfutama::bNPPMouseDown : &Tfutama::bNPPMouseUp);
            if (watched == ui->bOPP) runGuarded(down ? &Tfutama::bOPPMouseDown : &Tfutama::bOPPMouseUp);
            if (watched == ui->lv->viewport() && e->type() == QEvent::MouseButtonDblClick &&
                static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
                runGuarded(&Tfutama::lvDblClick);
            }
            return false;
        }
        default:
            return false;
    }
}

bool Tfutama::filterStartPanelKeys(QKeyEvent* key) {
    // While the start panel covers the window, its two choices are all there is to reach: Tab and
    // Shift+Tab go between them, and Enter presses the one that has the focus (Space does too, by itself).
    if (!ui->pLog->isVisible()) return false;
    const bool tab = key->key() == Qt::Key_Tab && !(key->modifiers() & ~Qt::KeypadModifier);
    const bool backtab =
        key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && key->modifiers() == Qt::ShiftModifier);
    if (tab || backtab) {
        QWidget* focused = focusWidget();
        BevelPanel* next = (tab ? focused == ui->pNR : focused != ui->pLR) ? ui->pLR : ui->pNR;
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

bool Tfutama::filterKeyRoles(QObject* watched, QKeyEvent* key) {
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
        QAction* action = importKey ? ui->alImport : ui->alExport;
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
        runGuarded(&Tfutama::alEditExecute);
        return true;
    }
    if (code == Qt::Key_Delete) {
        runGuarded(&Tfutama::alDeleteExecute);
        return true;
    }
    // The clue box takes Enter as a line break and keeps Esc to itself.
    if (target == ui->reClue) return false;
    if (code == Qt::Key_Return || code == Qt::Key_Enter) {
        if (auto* focused = qobject_cast<QPushButton*>(target)) {
            if (focused->isVisibleTo(this) && focused->isEnabled()) focused->click();
            return true;
        }
        return pressFirstUsable({ui->bbIS, ui->bbAS});
    }
    if (code == Qt::Key_Escape) return pressFirstUsable({ui->bbIC, ui->bbIC0});
    return false;
}

bool Tfutama::pressFirstUsable(std::initializer_list<QPushButton*> buttons) {
    for (QPushButton* button : buttons) {
        if (button->isVisibleTo(this) && button->isEnabled()) {
            button->click();
            return true;
        }
    }
    return false;
}

bool Tfutama::filterRiddleTyping(QEvent* e) {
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
            eRiddleKeyPress(c);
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
        eRiddleKeyPress(c);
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
    QCoreApplication::sendEvent(ui->eRiddle, &filtered);
    refilteringInput_ = false;
    return true;
}
