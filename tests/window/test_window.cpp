// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as it starts: layout, state, the start panel, the hint display, the icon.
#include <QAccessible>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyleOptionGroupBox>
#include <QTableView>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>

#include "bevelpanel.h"
#include "hinttracker.h"
#include "maskedfield.h"
#include "picturebox.h"
#include "pictures.h"
#include "windowfixture.h"

class TestWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture> f;
    QString credit() const { return ui(f->w()).stb->property(kHintProperty).toString(); }

    // Rests the pointer over `widget` at `pos` (its centre by default) and lets the window go idle.
    void pointAt(QWidget* widget, QPoint pos = {}) {
        // The test screen is 800 x 600: the window moves to where all of it lies on the screen.
        if (f->w().pos() != QPoint(0, 0)) f->w().move(0, 0);
        QTest::mouseMove(widget, pos.isNull() ? widget->rect().center() : pos);
        QCoreApplication::processEvents();
    }

private slots:
    void init() {
        // Park the pointer away from where the window opens.
        QCursor::setPos(0, 0);
        QCoreApplication::processEvents();
        f = std::make_unique<WindowFixture>();
    }
    void cleanup() { f.reset(); }

    void windowFrameAndState() {
        Tfutama& w = f->w();
        QCOMPARE(w.windowTitle(), QStringLiteral("Halvix"));
        QCOMPARE(w.size(), QSize(754, 420));
        QCOMPARE(w.minimumSize(), QSize(754, 420));
        QCOMPARE(w.maximumSize(), QSize(754, 420));
        QCOMPARE(w.pos(), QPoint(322, 180));
        QVERIFY(!(w.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(w.windowFlags() & Qt::WindowCloseButtonHint);
        QCOMPARE(w.font().family(), QStringLiteral("Segoe UI"));
        QCOMPARE(w.font().pointSize(), 8);
        QVERIFY(!w.windowIcon().isNull());

        QCOMPARE(w.document().isSaved, false);
        QCOMPARE(w.isEditing, false);
        QVERIFY(w.document().sFile.isEmpty());
        QVERIFY(w.document().sPass.empty());
        QVERIFY(w.document().sAuthor.empty());
        QCOMPARE(f->rowCount(), 0);
        for (int i = 0; i < ui(w).clbRule->count(); ++i)
            QCOMPARE(ui(w).clbRule->item(i)->checkState(), Qt::Unchecked);
        for (QLineEdit* edit : w.findChildren<QLineEdit*>())
            QVERIFY2(edit->text().isEmpty(), qPrintable(edit->objectName()));

        // The start panel covers the working area; the first control in tab order has the focus.
        QVERIFY(ui(w).pLog->isVisible());
        QCOMPARE(ui(w).pLog->geometry(), QRect(0, 8, 753, 393));
        QCOMPARE(w.focusWidget(), ui(w).eRiddle);
        QCOMPARE(ui(w).stb->currentMessage(), credit());
        QVERIFY(!credit().isEmpty());
    }

    void controlsAtTheirPlaces_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parentName");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("shown");
        const auto row = [](const char* name, const char* parent, QRect r, const char* text,
                            bool shown = true) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(parent) << r
                                << QString::fromUtf8(text) << shown;
        };
        row("gbInput", "Tfutama", {72, 237, 353, 153}, "Input");
        row("gbAuthor", "Tfutama", {72, 8, 353, 225}, "Author");
        row("lv", "Tfutama", {432, 16, 313, 374}, "");
        row("gbMenu", "Tfutama", {8, 8, 57, 382}, "Menu");
        row("stb", "Tfutama", {0, 401, 754, 19}, "");
        row("eRiddle", "gbInput", {48, 24, 240, 20}, "");
        row("eRiddleI", "gbInput", {48, 24, 240, 21}, "", false);
        row("bIPP", "gbInput", {296, 24, 50, 21}, "PEEK");
        row("reClue", "gbInput", {48, 56, 297, 57}, "");
        row("bbIS", "gbInput", {192, 120, 75, 25}, "Add");
        row("bbIC", "gbInput", {272, 120, 75, 25}, "Clear");
        row("bbIC0", "gbInput", {112, 120, 75, 25}, "Cancel", false);
        row("GroupBox1", "gbAuthor", {8, 128, 337, 49}, "Change Password");
        row("eAN", "gbAuthor", {47, 22, 300, 21}, "");
        row("clbRule", "gbAuthor", {48, 48, 298, 73}, "");
        row("bbAS", "gbAuthor", {272, 192, 75, 25}, "Save");
        row("eOP", "gbAuthor", {22, 194, 180, 20}, "");
        row("eOPi", "gbAuthor", {22, 193, 180, 21}, "", false);
        row("bOPP", "gbAuthor", {215, 190, 50, 27}, "PEEK");
        row("eNPi", "GroupBox1", {80, 15, 180, 21}, "", false);
        row("eNP", "GroupBox1", {80, 15, 180, 20}, "");
        row("bNPP", "GroupBox1", {271, 15, 50, 21}, "PEEK");
        row("sbNew", "gbMenu", {4, 18, 49, 49}, "");
        row("sbOpen", "gbMenu", {4, 77, 49, 49}, "");
        row("sbSave", "gbMenu", {4, 139, 49, 49}, "");
        row("sbSA", "gbMenu", {4, 201, 49, 49}, "");
        row("sbHelp", "gbMenu", {4, 259, 49, 49}, "");
        row("sbAbout", "gbMenu", {4, 318, 49, 49}, "");
        row("pNR", "pLog", {104, 176, 270, 81}, "");
        row("pLR", "pLog", {380, 176, 270, 81}, "");
        row("Image1", "pNR", {8, 8, 70, 70}, "");
        row("Image2", "pLR", {8, 8, 70, 70}, "");
        row("Image3", "pLog", {-184, 3, 297, 310}, "");
        row("Image4", "pLog", {640, 99, 297, 310}, "");
    }

    void controlsAtTheirPlaces() {
        QFETCH(QString, name);
        QFETCH(QString, parentName);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        QFETCH(bool, shown);
        QWidget* control = f->w().findChild<QWidget*>(name);
        QVERIFY(control);
        QCOMPARE(control->parentWidget()->objectName(), parentName);
        QCOMPARE(control->geometry(), geometry);
        QCOMPARE(control->isVisibleTo(&f->w()), shown);
        if (auto* box = qobject_cast<QGroupBox*>(control)) QCOMPARE(box->title(), text);
        if (auto* button = qobject_cast<QPushButton*>(control)) QCOMPARE(button->text(), text);
        if (!control->toolTip().isEmpty()) QFAIL("a control carries a tooltip");
    }

    void labelsAndStartPanelTexts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QPoint>("position");
        QTest::newRow("Label1") << "Label1"
                                << "Riddle : " << QPoint(8, 27);
        QTest::newRow("Label2") << "Label2"
                                << "Clue :" << QPoint(8, 56);
        QTest::newRow("Label5") << "Label5"
                                << "Name : " << QPoint(8, 24);
        QTest::newRow("Label6") << "Label6"
                                << "Rule :" << QPoint(8, 48);
        QTest::newRow("Label4") << "Label4"
                                << "Change To : " << QPoint(8, 16);
        QTest::newRow("Label3") << "Label3"
                                << "Halvix" << QPoint(246, 30);
        QTest::newRow("Label7") << "Label7"
                                << "Halvix" << QPoint(248, 32);
        QTest::newRow("Label9") << "Label9"
                                << "New Riddle" << QPoint(88, 16);
        QTest::newRow("Label10") << "Label10"
                                 << "Create new Halvix Document" << QPoint(88, 48);
        QTest::newRow("Label11") << "Label11"
                                 << "Load Riddle" << QPoint(88, 16);
        QTest::newRow("Label12") << "Label12"
                                 << "Open Existing Halvix Document" << QPoint(88, 48);
    }

    void labelsAndStartPanelTexts() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QPoint, position);
        auto* label = f->w().findChild<QLabel*>(name);
        QVERIFY(label);
        QCOMPARE(label->text(), text);
        QCOMPARE(label->pos(), position);
    }

    // Whatever font the platform falls back to, no label's text ends under the control beside it
    // (which lies above the label) or beyond its parent's edge.
    void labelTextsStayUncovered() {
        Tfutama& w = f->w();
        w.move(0, 0);  // all of the window on the 800 x 600 test screen
        for (bool panel : {true, false}) {
            if (!panel) w.pNRClick();
            QCoreApplication::processEvents();
            for (QLabel* label : w.findChildren<QLabel*>()) {
                // The start panel's labels while it shows, the others once it is gone.
                if (!label->isVisible() || ui(w).pLog->isAncestorOf(label) != panel) continue;
                const int end = QFontMetrics(label->font()).horizontalAdvance(label->text().trimmed());
                const QPoint lastColumn(end - 1, label->height() / 2);
                QVERIFY2(label->mapTo(label->parentWidget(), lastColumn).x() <=
                             label->parentWidget()->contentsRect().right(),
                         qPrintable(label->objectName()));
                // Another label may lie over it (the title over its shadow): labels draw text only.
                QWidget* top = QApplication::widgetAt(label->mapToGlobal(lastColumn));
                QVERIFY2(qobject_cast<QLabel*>(top),
                         qPrintable(label->objectName() + " under " + (top ? top->objectName() : "nothing")));
            }
        }
    }

    void titleShadowLiesUnderTheTitle() {
        Tfutama& w = f->w();
        const QList<QObject*> order = ui(w).pLog->children();
        // Drawing order: a later sibling is drawn above an earlier one.
        QVERIFY(order.indexOf(ui(w).Label7) < order.indexOf(ui(w).Label3));
        QVERIFY(order.indexOf(ui(w).Image4) < order.indexOf(ui(w).pNR));
        QCOMPARE(ui(w).Label3->font().pointSize(), 48);
        QVERIFY(ui(w).Label3->font().bold() && ui(w).Label3->font().italic());
        // The start panel is the topmost child of the window, over the working area.
        const QList<QObject*> top = w.children();
        for (QWidget* covered : {static_cast<QWidget*>(ui(w).gbInput), static_cast<QWidget*>(ui(w).gbAuthor),
                                 static_cast<QWidget*>(ui(w).lv), static_cast<QWidget*>(ui(w).gbMenu)}) {
            QVERIFY(top.indexOf(covered) < top.indexOf(ui(w).pLog));
        }
        QCOMPARE(QApplication::widgetAt(w.mapToGlobal(QPoint(200, 300))), ui(w).pLog);
    }

    // The start panel's two choices from the keyboard: Tab and Shift+Tab go between them, Enter or Space
    // presses the one with the focus, just as a click would.
    void startPanelFromTheKeyboard_data() {
        QTest::addColumn<int>("tabs");   // Tab presses from the start, negative for Shift+Tab
        QTest::addColumn<int>("press");  // Qt::Key_Return or Qt::Key_Space
        QTest::addColumn<QString>("chosen");
        QTest::newRow("Tab, Enter: New Riddle") << 1 << int(Qt::Key_Return) << "pNR";
        QTest::newRow("Tab, Space: New Riddle") << 1 << int(Qt::Key_Space) << "pNR";
        QTest::newRow("Tab twice, Enter: Load Riddle") << 2 << int(Qt::Key_Return) << "pLR";
        QTest::newRow("Tab three times comes round again") << 3 << int(Qt::Key_Space) << "pNR";
        QTest::newRow("Shift+Tab: Load Riddle") << -1 << int(Qt::Key_Return) << "pLR";
    }
    void startPanelFromTheKeyboard() {
        QFETCH(int, tabs);
        QFETCH(int, press);
        QFETCH(QString, chosen);
        Tfutama& w = f->w();
        for (int i = 0; i < std::abs(tabs); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                            tabs < 0 ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), chosen);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(press));
        if (chosen == "pNR") {
            QVERIFY(!ui(w).pLog->isVisible());
            QVERIFY(f->desktop.fileDialogs.isEmpty());
        } else {
            // Load Riddle asks for the file (the scripted dialog is cancelled): the panel stays.
            QCOMPARE(f->desktop.fileDialogs.size(), 1);
            QVERIFY(ui(w).pLog->isVisible());
        }
    }

    // Every control that takes the focus has a name for screen readers, and its hint as description.
    void everyFocusableControlIsNamed() {
        Tfutama& w = f->w();
        QList<QAccessibleInterface*> pending{QAccessible::queryAccessibleInterface(&w)};
        int focusable = 0;
        while (!pending.isEmpty()) {
            QAccessibleInterface* node = pending.takeFirst();
            QVERIFY(node);
            for (int i = 0; i < node->childCount(); ++i) pending.append(node->child(i));
            if (!node->object() || !node->object()->isWidgetType()) continue;
            auto* widget = static_cast<QWidget*>(node->object());
            if (widget->focusPolicy() == Qt::NoFocus) continue;
            ++focusable;
            QVERIFY2(!node->text(QAccessible::Name).isEmpty(),
                     qPrintable(widget->objectName() + " has no name"));
            const QString hint = widget->property("hint").toString();
            if (!hint.isEmpty()) QCOMPARE(node->text(QAccessible::Description), hint);
        }
        QVERIFY(focusable >= 17);
        // The big buttons are buttons to screen readers, and can be pressed through them.
        QAccessibleInterface* newRiddle = QAccessible::queryAccessibleInterface(ui(w).pNR);
        QCOMPARE(newRiddle->role(), QAccessible::Button);
        QCOMPARE(newRiddle->text(QAccessible::Name), QStringLiteral("New Riddle"));
        newRiddle->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(!ui(w).pLog->isVisible());
    }

    // The controls the layout puts under the "Change Password" title sit inside its frame.
    void changePasswordFrameHoldsItsControls() {
        Tfutama& w = f->w();
        w.pNRClick();
        QGroupBox* box = ui(w).GroupBox1;
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect frame =
            box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, box);
        for (QWidget* inside : {static_cast<QWidget*>(ui(w).Label4), static_cast<QWidget*>(ui(w).eNP),
                                static_cast<QWidget*>(ui(w).bNPP)})
            QVERIFY2(inside->geometry().top() > frame.top(), qPrintable(inside->objectName()));
    }

    // The big buttons' captions fit the boxes the layout gives them, whatever font stands in.
    void bigCaptionsFitTheirBoxes() {
        Tfutama& w = f->w();
        for (QLabel* caption : {ui(w).Label9, ui(w).Label11}) {
            QCOMPARE(caption->width(), caption == ui(w).Label9 ? 138 : 141);
            QVERIFY2(caption->fontMetrics().horizontalAdvance(caption->text().trimmed()) <= caption->width(),
                     qPrintable(caption->text()));
        }
    }

    void tabOrderFollowsTheLayout() {
        Tfutama& w = f->w();
        const QList<QWidget*> expected = {ui(w).eRiddle, ui(w).bIPP, ui(w).reClue, ui(w).bbIS,    ui(w).bbIC,
                                          ui(w).eNP,     ui(w).bNPP, ui(w).eAN,    ui(w).clbRule, ui(w).bbAS,
                                          ui(w).eOP,     ui(w).bOPP, ui(w).lv};
        w.pNRClick();
        ui(w).eRiddle->setFocus();
        QList<QWidget*> seen = {QApplication::focusWidget()};
        for (int i = 1; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            seen.append(QApplication::focusWidget());
        }
        QCOMPARE(seen, expected);
        // The speed buttons and the start panel's buttons never take the focus.
        for (QToolButton* b : ui(w).gbMenu->findChildren<QToolButton*>()) {
            QCOMPARE(b->focusPolicy(), Qt::NoFocus);
            QVERIFY(b->autoRaise());
            QCOMPARE(b->cursor().shape(), Qt::PointingHandCursor);
            QVERIFY(!b->icon().isNull());
        }
        // The start panel's buttons take it from the keyboard only (a click never gives it them).
        QCOMPARE(ui(w).pNR->focusPolicy(), Qt::TabFocus);
        QCOMPARE(ui(w).pLR->focusPolicy(), Qt::TabFocus);
        // The hand is over the whole of each big button, its picture and labels included.
        for (QWidget* part : {static_cast<QWidget*>(ui(w).pLR), static_cast<QWidget*>(ui(w).Image2),
                              static_cast<QWidget*>(ui(w).Label11), static_cast<QWidget*>(ui(w).Label12)}) {
            QCOMPARE(part->cursor().shape(), Qt::PointingHandCursor);
        }
    }

    void listAndRuleList() {
        Tfutama& w = f->w();
        QCOMPARE(ui(w).lv->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Riddle"));
        QCOMPARE(ui(w).lv->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Clue"));
        QCOMPARE(ui(w).lv->horizontalHeader()->sectionSize(0), 100);
        QCOMPARE(ui(w).lv->horizontalHeader()->sectionSize(1), 200);
        QCOMPARE(ui(w).lv->selectionMode(), QAbstractItemView::ExtendedSelection);
        QCOMPARE(ui(w).lv->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(ui(w).lv->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(ui(w).lv->showGrid());
        QVERIFY(!ui(w).lv->verticalHeader()->isVisibleTo(&w));
        QVERIFY(!ui(w).lv->tabKeyNavigation());
        const QStringList rules = {"Allow loader, to peek the riddle", "Allow loader, to choose depend clue",
                                   "Allow Fifty-fifty helper", "Allow One Letter helper",
                                   "Allow 1 UP helper"};
        QCOMPARE(ui(w).clbRule->count(), rules.size());
        for (int i = 0; i < rules.size(); ++i) {
            QCOMPARE(ui(w).clbRule->item(i)->text(), rules[i]);
            QVERIFY(ui(w).clbRule->item(i)->flags() & Qt::ItemIsUserCheckable);
        }
        QCOMPARE(ui(w).clbRule->visualItemRect(ui(w).clbRule->item(1)).height(), 13);
    }

    void maskedFieldsShowSquares_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("eRiddle") << "eRiddle";
        QTest::newRow("eNP") << "eNP";
        QTest::newRow("eOP") << "eOP";
    }

    void maskedFieldsShowSquares() {
        QFETCH(QString, name);
        auto* edit = f->w().findChild<QLineEdit*>(name);
        f->w().pNRClick();
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("Ab3"));
        QCOMPARE(edit->text(), QStringLiteral("Ab3"));
        QCOMPARE(edit->displayText(), QString(3, QChar(kMaskCharacter)));
        QVERIFY(QFontMetrics(edit->font()).inFontUcs4(kMaskCharacter));
        // The plain mirror follows.
        auto* mirror = f->w().findChild<QLineEdit*>(name == "eRiddle" ? "eRiddleI" : name + "i");
        QCOMPARE(mirror->text(), QStringLiteral("Ab3"));
        QCOMPARE(mirror->displayText(), QStringLiteral("Ab3"));
    }

    // --- The start panel's buttons ---

    void startPanelClickRule_data() {
        QTest::addColumn<QString>("pressOn");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QString>("releaseOver");  // in the same panel; "" = where it was pressed
        QTest::addColumn<bool>("clicks");
        QTest::newRow("left on the panel") << "pNR" << Qt::LeftButton << "" << true;
        QTest::newRow("left on the picture") << "Image1" << Qt::LeftButton << "" << true;
        QTest::newRow("left on the large label") << "Label9" << Qt::LeftButton << "" << true;
        QTest::newRow("left on the small label") << "Label10" << Qt::LeftButton << "" << true;
        QTest::newRow("right on the panel") << "pNR" << Qt::RightButton << "" << false;
        QTest::newRow("middle on a label") << "Label9" << Qt::MiddleButton << "" << false;
        QTest::newRow("picture, released over the bare panel")
            << "Image1" << Qt::LeftButton << "pNR" << false;
        QTest::newRow("label, released over the bare panel") << "Label9" << Qt::LeftButton << "pNR" << false;
        QTest::newRow("bare panel, released over a label") << "pNR" << Qt::LeftButton << "Label10" << true;
    }

    void startPanelClickRule() {
        QFETCH(QString, pressOn);
        QFETCH(Qt::MouseButton, button);
        QFETCH(QString, releaseOver);
        QFETCH(bool, clicks);
        Tfutama& w = f->w();
        auto* pressed = w.findChild<QWidget*>(pressOn);
        // A point of the panel outside every element, or the centre of the element to release over.
        QPoint releasePoint = pressed->rect().center();
        if (releaseOver == "pNR") {
            releasePoint = pressed->mapFromGlobal(ui(w).pNR->mapToGlobal(QPoint(250, 70)));
            QCOMPARE(ui(w).pNR->childAt(250, 70), nullptr);
        } else if (!releaseOver.isEmpty()) {
            auto* over = w.findChild<QWidget*>(releaseOver);
            releasePoint = pressed->mapFromGlobal(over->mapToGlobal(over->rect().center()));
        }
        const QPoint pressPoint = pressOn == "pNR" ? QPoint(250, 70) : pressed->rect().center();

        QTest::mousePress(pressed, button, {}, pressPoint);
        QVERIFY(ui(w).pNR->hasPressedLook());
        QVERIFY(ui(w).pLog->isVisible());
        QTest::mouseRelease(pressed, button, {}, releasePoint);
        QVERIFY(!ui(w).pNR->hasPressedLook());
        QCOMPARE(ui(w).pLog->isVisible(), !clicks);
        QCOMPARE(f->desktop.boxes.size(), 0);
    }

    void loadRiddleButtonsPressedLook() {
        Tfutama& w = f->w();
        QCOMPARE(ui(w).pLR->frameShadow(), QFrame::Raised);
        QCOMPARE(ui(w).pLR->lineWidth(), 3);
        QTest::mousePress(ui(w).Label12, Qt::RightButton);
        QCOMPARE(ui(w).pLR->frameShadow(), QFrame::Sunken);
        QCOMPARE(ui(w).pLR->lineWidth(), 3);
        QTest::mouseRelease(ui(w).Label12, Qt::RightButton);
        QCOMPARE(ui(w).pLR->frameShadow(), QFrame::Raised);
        QVERIFY(ui(w).pLog->isVisible());
    }

    // --- Hints in the status bar ---

    void hintOfTheControlUnderThePointer_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("hint");
        const auto row = [](const char* name, const char* hint) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(hint);
        };
        row("eAN", "Enter author name");
        row("eRiddle", "Type the riddle here, only alphanumeric and space are allowed");
        row("bIPP", "Check if \"Riddle\" text is correct");
        row("reClue", "Type here the Riddle clue");
        row("bbIS", "Add the riddle into riddle list");
        row("bbIC", "Clear input content");
        row("clbRule", "Choose author rule");
        row("bbAS", "Save the author configuration");
        row("eOP", "Type here the last used author password to save the author setting");
        row("bOPP", "Check if \"Confirm Password\" password is correct");
        row("eNP", "Type here if you want to change the author password");
        row("bNPP", "Check if \"Change To\" password is correct");
        row("lv", "Riddle list, double click to edit a riddle or push DEL to delete it");
        row("sbNew", "Create new Halvix Document");
        row("sbOpen", "Load existing Halvix Document");
        row("sbSave", "Save current edited Halvix Document");
        row("sbSA", "Save current edited Halvix Document into a new file");
        row("sbHelp", "Little directions of how to use this tool");
        row("sbAbout", "About this tool creator");
        row("Label5", "");
        row("Label1", "");
        row("gbAuthor", "");
        row("GroupBox1", "");
        row("Tfutama", "");
    }

    void hintOfTheControlUnderThePointer() {
        QFETCH(QString, name);
        QFETCH(QString, hint);
        Tfutama& w = f->w();
        w.pNRClick();
        // From another control first, so that the status bar has something to change from.
        pointAt(ui(w).sbAbout);
        QCOMPARE(ui(w).stb->currentMessage(), QStringLiteral("About this tool creator"));
        QWidget* target = name == "Tfutama" ? &w : w.findChild<QWidget*>(name);
        QPoint pos = target->rect().center();
        if (qobject_cast<QGroupBox*>(target)) pos = QPoint(2, target->height() - 2);  // on its frame
        if (target == &w) pos = QPoint(68, 200);  // between the menu and the boxes
        if (target == ui(w).lv) pos = QPoint(100, 200);
        QWidget* under = QApplication::widgetAt(target->mapToGlobal(pos));
        QVERIFY(under == target || target->isAncestorOf(under));
        pointAt(target, pos);
        QCOMPARE(ui(w).stb->currentMessage(), hint);
    }

    void statusBarShowsTheCreditOverItselfAndNothingOverThePanel() {
        Tfutama& w = f->w();
        QCOMPARE(ui(w).stb->currentMessage(), credit());
        // Over the panel first: the hint was empty and stays empty, so nothing changes.
        pointAt(ui(w).pLog, QPoint(20, 300));
        QCOMPARE(ui(w).stb->currentMessage(), credit());
        pointAt(ui(w).stb);
        QCOMPARE(ui(w).stb->currentMessage(), credit());
        pointAt(ui(w).pLog, QPoint(20, 300));
        QCOMPARE(ui(w).stb->currentMessage(), QString());
        pointAt(ui(w).Label9);
        QCOMPARE(ui(w).stb->currentMessage(), QString());
        // With the panel gone, the controls it covered show their hints, and the bar its credit.
        w.pNRClick();
        pointAt(ui(w).eAN);
        QCOMPARE(ui(w).stb->currentMessage(), QStringLiteral("Enter author name"));
        pointAt(ui(w).stb);
        QCOMPARE(ui(w).stb->currentMessage(), credit());
    }

    void hintsFollowDisabledControlsAndLeaveWithThePointer() {
        Tfutama& w = f->w();
        w.pNRClick();
        ui(w).gbMenu->setEnabled(false);
        pointAt(ui(w).sbSave);
        QCOMPARE(ui(w).stb->currentMessage(), QStringLiteral("Save current edited Halvix Document"));
        QCursor::setPos(0, 0);  // off the window
        QCoreApplication::processEvents();
        QCOMPARE(ui(w).stb->currentMessage(), QString());
    }

    void noControlShowsATooltip() {
        Tfutama& w = f->w();
        w.pNRClick();
        for (QWidget* widget : w.findChildren<QWidget*>()) {
            QHelpEvent tip(QEvent::ToolTip, widget->rect().center(),
                           widget->mapToGlobal(widget->rect().center()));
            QCoreApplication::sendEvent(widget, &tip);
            QVERIFY2(!QToolTip::isVisible(), qPrintable(widget->objectName()));
        }
        QHelpEvent tip(QEvent::ToolTip, QPoint(5, 5), w.mapToGlobal(QPoint(5, 5)));
        ui(w).sbNew->setToolTip(QStringLiteral("a tip someone set"));
        QCoreApplication::sendEvent(ui(w).sbNew, &tip);
        QVERIFY(!QToolTip::isVisible());
    }

    // --- Pictures ---

    // The OK buttons show a green check mark, the Cancel kind a red cross and the No kind a red
    // sign; each turns grey when its button is disabled.
    void bitmapButtonGlyphs_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("picture");  // our own drawing, or "" for the style's
        QTest::addColumn<QString>("hue");
        QTest::newRow("bbIS") << "bbIS" << Pictures::kCheckMark << "green";
        QTest::newRow("bbAS") << "bbAS" << Pictures::kCheckMark << "green";
        QTest::newRow("bbIC") << "bbIC"
                              << ""
                              << "red";
        QTest::newRow("bbIC0") << "bbIC0" << Pictures::kNoEntry << "red";
    }

    void bitmapButtonGlyphs() {
        QFETCH(QString, button);
        QFETCH(QString, picture);
        QFETCH(QString, hue);
        auto* b = f->w().findChild<QPushButton*>(button);
        const auto coloured = [&](QIcon::Mode mode) {
            const QImage image = b->icon().pixmap(QSize(16, 16), mode).toImage();
            int count = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    if (c.alpha() < 128) continue;
                    const int main = hue == "green" ? c.green() : c.red();
                    const int other =
                        hue == "green" ? std::max(c.red(), c.blue()) : std::max(c.green(), c.blue());
                    count += main - other > 60;
                }
            }
            return count;
        };
        QVERIFY2(coloured(QIcon::Normal) > 10, qPrintable(hue));
        QCOMPARE(coloured(QIcon::Disabled), 0);
        if (!picture.isEmpty())
            QCOMPARE(b->icon().pixmap(QSize(16, 16)).toImage(), PicturePixmap(picture, QSize(16, 16)).toImage());
    }

    void programIconAtEverySize() {
        const QIcon icon = ProgramIcon();
        QList<int> sizes;
        for (QSize s : icon.availableSizes()) sizes.append(s.width());
        std::sort(sizes.begin(), sizes.end());
        QCOMPARE(sizes, (QList<int>{16, 20, 24, 32, 40, 48, 64, 256}));
        for (int s : sizes) {
            const QImage image = icon.pixmap(s).toImage();
            QCOMPARE(image.size(), QSize(s, s));
            // Drawn, not empty: a good part of it is opaque.
            int opaque = 0;
            for (int y = 0; y < s; ++y)
                for (int x = 0; x < s; ++x) opaque += qAlpha(image.pixel(x, y)) > 128;
            QVERIFY2(opaque > s * s / 4, qPrintable(QString::number(s)));
        }
    }

    // Every picture the window shows was painted at the build for exactly the pixels it fills, on
    // ordinary and on double-density screens: a box or an icon size changed without its painting
    // would be scaled and blurred.
    void picturesPaintedForTheirPlaces_data() {
        QTest::addColumn<QString>("widget");
        for (const char* name : {"Image1", "Image2", "Image3", "Image4", "sbNew", "sbOpen", "sbSave", "sbSA",
                                 "sbHelp", "sbAbout", "bbIS", "bbAS", "bbIC0"})
            QTest::newRow(name) << name;
    }

    void picturesPaintedForTheirPlaces() {
        QFETCH(QString, widget);
        QWidget* shown = f->w().findChild<QWidget*>(widget);
        QVERIFY(shown);
        if (auto* box = qobject_cast<PictureBox*>(shown)) {
            const QSize size = box->pictureRect().size().toSize();
            QVERIFY(!size.isEmpty());
            QVERIFY2(box->pictureRect().size() == QSizeF(size), "the picture must fill whole pixels");
            const QList<QSize> painted = PictureSizes(box->source());
            for (int ratio : {1, 2})
                QVERIFY2(painted.contains(size * ratio), qPrintable(QStringLiteral("%1 x%2").arg(box->source()).arg(ratio)));
        } else {
            auto* button = qobject_cast<QAbstractButton*>(shown);
            QVERIFY(button);
            const QSize size = button->iconSize();
            const QList<QSize> available = button->icon().availableSizes();
            for (int ratio : {1, 2})
                QVERIFY2(available.contains(size * ratio), qPrintable(QStringLiteral("x%1").arg(ratio)));
        }
    }

    // A size no painting was made for, such as a scale of 1.5, still gives a whole picture of that
    // many device pixels, taken from a larger painting.
    void pictureAtAnUnpaintedScale() {
        const QPixmap pixmap = PicturePixmap(QString::fromLatin1(Pictures::kNotePad), QSize(70, 70), 1.5);
        QCOMPARE(pixmap.size(), QSize(105, 105));
        QCOMPARE(pixmap.devicePixelRatio(), 1.5);
        const QImage image = pixmap.toImage();
        int opaque = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) opaque += qAlpha(image.pixel(x, y)) > 128;
        QVERIFY(opaque > 105 * 105 / 8);
        QVERIFY(PicturePixmap(QStringLiteral(":/halvix/no-such-picture"), QSize(32, 32)).isNull());
    }

    void everyPictureIsDrawn_data() {
        QTest::addColumn<QString>("source");
        for (const char* p :
             {Pictures::kNotePad, Pictures::kOpenFolder, Pictures::kSave, Pictures::kSaveAs, Pictures::kHelp,
              Pictures::kAbout, Pictures::kGallows, Pictures::kCheckMark, Pictures::kNoEntry}) {
            QTest::newRow(p) << QString::fromLatin1(p);
        }
    }

    void everyPictureIsDrawn() {
        QFETCH(QString, source);
        const QImage image = PicturePixmap(source, QSize(32, 32)).toImage();
        int opaque = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) opaque += qAlpha(image.pixel(x, y)) > 128;
        QVERIFY(opaque > 40);
        // The corners stay transparent: the background shows through.
        QCOMPARE(qAlpha(image.pixel(0, 31)), 0);
    }
};

QTEST_MAIN(TestWindow)
#include "test_window.moc"
