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

#include "hinttracker.h"
#include "maskedfield.h"
#include "picturebox.h"
#include "pictures.h"
#include "startchoicebutton.h"
#include "windowfixture.h"

namespace {

// The face Qt found for a font, for the messages of the tests that measure text: "DejaVu Sans Bold
// Oblique, 21 px".
QString FaceOf(const QFont& font) {
    const QFontInfo face(font);
    return QStringLiteral("%1 %2, %3 px").arg(face.family(), face.styleName()).arg(face.pixelSize());
}

}  // namespace

class TestWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture> f;
    QString credit() const { return ui(f->w()).statusBar->property(kHintProperty).toString(); }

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
        MainWindow& w = f->w();
        // "Halvix" until there is a file, its mark of unsaved changes not shown.
        QCOMPARE(w.windowTitle(), QStringLiteral("Halvix[*]"));
        QVERIFY(!w.isWindowModified());
        QCOMPARE(w.size(), QSize(754, 420));
        QCOMPARE(w.minimumSize(), QSize(754, 420));
        QCOMPARE(w.maximumSize(), QSize(754, 420));
        QCOMPARE(w.pos(), QPoint(322, 180));
        QVERIFY(!(w.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(w.windowFlags() & Qt::WindowCloseButtonHint);
        QCOMPARE(w.font().family(), QStringLiteral("Segoe UI"));
        QCOMPARE(w.font().pointSize(), 8);
        QTRY_VERIFY(!w.windowIcon().isNull());  // once the window is drawn

        QCOMPARE(w.document().isSaved(), false);
        QCOMPARE(w.isEditing(), false);
        QVERIFY(w.document().filePath().isEmpty());
        QVERIFY(w.document().password().empty());
        QVERIFY(!w.document().isModified());
        QCOMPARE(w.windowTitle(), QStringLiteral("Halvix[*]"));
        QCOMPARE(f->rowCount(), 0);
        for (int i = 0; i < ui(w).rulesList->count(); ++i)
            QCOMPARE(ui(w).rulesList->item(i)->checkState(), Qt::Unchecked);
        for (QLineEdit* edit : w.findChildren<QLineEdit*>())
            QVERIFY2(edit->text().isEmpty(), qPrintable(edit->objectName()));

        // The start panel covers the working area; its "New Riddle" has the focus, so that Enter starts a
        // document rather than reaching the input box under the panel.
        QVERIFY(ui(w).startPanel->isVisible());
        QCOMPARE(ui(w).startPanel->geometry(), QRect(0, 8, 753, 393));
        QCOMPARE(w.focusWidget(), ui(w).newRiddleChoice);
        QCOMPARE(ui(w).statusBar->currentMessage(), credit());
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
        row("inputBox", "MainWindow", {72, 237, 353, 153}, "Input");
        row("authorBox", "MainWindow", {72, 8, 353, 225}, "Author");
        row("riddleTable", "MainWindow", {432, 16, 313, 374}, "");
        row("menuBox", "MainWindow", {8, 8, 57, 382}, "Menu");
        row("statusBar", "MainWindow", {0, 401, 754, 19}, "");
        row("riddleEdit", "inputBox", {48, 24, 240, 20}, "");
        row("riddlePeekButton", "inputBox", {296, 24, 50, 21}, "PEEK");
        row("clueEdit", "inputBox", {48, 56, 297, 57}, "");
        row("addButton", "inputBox", {192, 120, 75, 25}, "Add");
        row("clearButton", "inputBox", {272, 120, 75, 25}, "Clear");
        row("cancelEditButton", "inputBox", {112, 120, 75, 25}, "Cancel", false);
        row("changePasswordBox", "authorBox", {8, 128, 337, 49}, "Change Password");
        row("authorNameEdit", "authorBox", {47, 22, 300, 21}, "");
        row("rulesList", "authorBox", {48, 48, 298, 73}, "");
        row("saveSettingsButton", "authorBox", {272, 192, 75, 25}, "Save");
        row("lastPasswordEdit", "authorBox", {22, 194, 180, 20}, "");
        row("lastPasswordPeekButton", "authorBox", {215, 190, 50, 27}, "PEEK");
        row("newPasswordEdit", "changePasswordBox", {80, 15, 180, 20}, "");
        row("newPasswordPeekButton", "changePasswordBox", {271, 15, 50, 21}, "PEEK");
        row("newButton", "menuBox", {4, 18, 49, 49}, "");
        row("openButton", "menuBox", {4, 77, 49, 49}, "");
        row("saveButton", "menuBox", {4, 139, 49, 49}, "");
        row("saveAsButton", "menuBox", {4, 201, 49, 49}, "");
        row("guideButton", "menuBox", {4, 259, 49, 49}, "");
        row("aboutButton", "menuBox", {4, 318, 49, 49}, "");
        row("newRiddleChoice", "startPanel", {104, 176, 270, 81}, "");
        row("loadRiddleChoice", "startPanel", {380, 176, 270, 81}, "");
        row("newRiddlePicture", "newRiddleChoice", {8, 8, 70, 70}, "");
        row("loadRiddlePicture", "loadRiddleChoice", {8, 8, 70, 70}, "");
        row("leftGallows", "startPanel", {-184, 3, 297, 310}, "");
        row("rightGallows", "startPanel", {640, 99, 297, 310}, "");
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
        QTest::newRow("riddleLabel") << "riddleLabel"
                                     << "Riddle : " << QPoint(8, 27);
        QTest::newRow("clueLabel") << "clueLabel"
                                   << "Clue :" << QPoint(8, 56);
        QTest::newRow("nameLabel") << "nameLabel"
                                   << "Name : " << QPoint(8, 24);
        QTest::newRow("ruleLabel") << "ruleLabel"
                                   << "Rule :" << QPoint(8, 48);
        QTest::newRow("changeToLabel") << "changeToLabel"
                                       << "Change To : " << QPoint(8, 16);
        QTest::newRow("titleLabel") << "titleLabel"
                                    << "Halvix" << QPoint(246, 30);
        QTest::newRow("titleShadowLabel") << "titleShadowLabel"
                                          << "Halvix" << QPoint(248, 32);
        QTest::newRow("newRiddleCaption") << "newRiddleCaption"
                                          << "New Riddle" << QPoint(88, 16);
        QTest::newRow("newRiddleNote") << "newRiddleNote"
                                       << "Create new Halvix Document" << QPoint(88, 48);
        QTest::newRow("loadRiddleCaption") << "loadRiddleCaption"
                                           << "Load Riddle" << QPoint(88, 16);
        QTest::newRow("loadRiddleNote") << "loadRiddleNote"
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
        MainWindow& w = f->w();
        w.move(0, 0);  // all of the window on the 800 x 600 test screen
        for (bool panel : {true, false}) {
            if (!panel) w.chooseNewRiddle();
            QCoreApplication::processEvents();
            for (QLabel* label : w.findChildren<QLabel*>()) {
                // The start panel's labels while it shows, the others once it is gone.
                if (!label->isVisible() || ui(w).startPanel->isAncestorOf(label) != panel) continue;
                const int end = QFontMetrics(label->font()).horizontalAdvance(label->text().trimmed());
                const QPoint lastColumn(end - 1, label->height() / 2);
                const QString measured =
                    QStringLiteral(" (%1 px wide in %2)").arg(end).arg(FaceOf(label->font()));
                QVERIFY2(label->mapTo(label->parentWidget(), lastColumn).x() <=
                             label->parentWidget()->contentsRect().right(),
                         qPrintable(label->objectName() + measured));
                // Another label may lie over it (the title over its shadow): labels draw text only.
                QWidget* top = QApplication::widgetAt(label->mapToGlobal(lastColumn));
                QVERIFY2(qobject_cast<QLabel*>(top),
                         qPrintable(label->objectName() + " under " + (top ? top->objectName() : "nothing") +
                                    measured));
            }
        }
    }

    void titleShadowLiesUnderTheTitle() {
        MainWindow& w = f->w();
        const QList<QObject*> order = ui(w).startPanel->children();
        // Drawing order: a later sibling is drawn above an earlier one.
        QVERIFY(order.indexOf(ui(w).titleShadowLabel) < order.indexOf(ui(w).titleLabel));
        QVERIFY(order.indexOf(ui(w).rightGallows) < order.indexOf(ui(w).newRiddleChoice));
        QCOMPARE(ui(w).titleLabel->font().pointSize(), 48);
        QVERIFY(ui(w).titleLabel->font().bold() && ui(w).titleLabel->font().italic());
        // The start panel is the topmost child of the window, over the working area.
        const QList<QObject*> top = w.children();
        for (QWidget* covered :
             {static_cast<QWidget*>(ui(w).inputBox), static_cast<QWidget*>(ui(w).authorBox),
              static_cast<QWidget*>(ui(w).riddleTable), static_cast<QWidget*>(ui(w).menuBox)}) {
            QVERIFY(top.indexOf(covered) < top.indexOf(ui(w).startPanel));
        }
        QCOMPARE(QApplication::widgetAt(w.mapToGlobal(QPoint(200, 300))), ui(w).startPanel);
    }

    // The start panel's two choices from the keyboard: Tab and Shift+Tab go between them, Enter or Space
    // presses the one with the focus, just as a click would.
    void startPanelFromTheKeyboard_data() {
        QTest::addColumn<int>("tabs");   // Tab presses from the start, negative for Shift+Tab
        QTest::addColumn<int>("press");  // Qt::Key_Return or Qt::Key_Space
        QTest::addColumn<QString>("chosen");
        // "New Riddle" has the focus at start.
        QTest::newRow("Enter: New Riddle") << 0 << int(Qt::Key_Return) << "newRiddleChoice";
        QTest::newRow("Space: New Riddle") << 0 << int(Qt::Key_Space) << "newRiddleChoice";
        QTest::newRow("Tab, Enter: Load Riddle") << 1 << int(Qt::Key_Return) << "loadRiddleChoice";
        QTest::newRow("Tab twice comes round again") << 2 << int(Qt::Key_Space) << "newRiddleChoice";
        QTest::newRow("Shift+Tab: Load Riddle") << -1 << int(Qt::Key_Return) << "loadRiddleChoice";
    }
    void startPanelFromTheKeyboard() {
        QFETCH(int, tabs);
        QFETCH(int, press);
        QFETCH(QString, chosen);
        MainWindow& w = f->w();
        for (int i = 0; i < std::abs(tabs); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                            tabs < 0 ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), chosen);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(press));
        if (chosen == "newRiddleChoice") {
            QVERIFY(!ui(w).startPanel->isVisible());
            QVERIFY(f->desktop.fileDialogs.isEmpty());
        } else {
            // Load Riddle asks for the file (the scripted dialog is cancelled): the panel stays.
            QCOMPARE(f->desktop.fileDialogs.size(), 1);
            QVERIFY(ui(w).startPanel->isVisible());
        }
    }

    // Every control that takes the focus has a name for screen readers, and its hint as description.
    void everyFocusableControlIsNamed() {
        MainWindow& w = f->w();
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
        // The riddle's and the passwords' edits, peeks and buttons, the clue, name and rules, the list and
        // the start panel's two choices.
        QVERIFY(focusable >= 16);
        // The big buttons are buttons to screen readers, and can be pressed through them.
        QAccessibleInterface* newRiddle = QAccessible::queryAccessibleInterface(ui(w).newRiddleChoice);
        QCOMPARE(newRiddle->role(), QAccessible::Button);
        QCOMPARE(newRiddle->text(QAccessible::Name), QStringLiteral("New Riddle"));
        newRiddle->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // A button pressed this way shows its press for a moment, as Qt's buttons do, then clicks.
        QTRY_VERIFY(!ui(w).startPanel->isVisible());
    }

    // The controls the layout puts under the "Change Password" title sit inside its frame.
    void changePasswordFrameHoldsItsControls() {
        MainWindow& w = f->w();
        w.chooseNewRiddle();
        QGroupBox* box = ui(w).changePasswordBox;
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect frame =
            box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, box);
        for (QWidget* inside :
             {static_cast<QWidget*>(ui(w).changeToLabel), static_cast<QWidget*>(ui(w).newPasswordEdit),
              static_cast<QWidget*>(ui(w).newPasswordPeekButton)})
            QVERIFY2(inside->geometry().top() > frame.top(), qPrintable(inside->objectName()));
    }

    // The big buttons' captions fit the boxes the layout gives them, which therefore keep their width.
    // That holds for the face that stands in for "Segoe UI Semibold" bold italic wherever the project
    // installs its fonts, on Linux and in the offscreen tests under wine alike: DejaVu Sans Bold
    // Oblique. Where that face is missing, Qt slants the upright one itself, and the captions come out
    // a pixel wider than their boxes.
    void bigCaptionsFitTheirBoxes_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("width");
        QTest::newRow("New Riddle") << "newRiddleCaption" << 138;
        QTest::newRow("Load Riddle") << "loadRiddleCaption" << 141;
    }
    void bigCaptionsFitTheirBoxes() {
        QFETCH(QString, name);
        QFETCH(int, width);
        auto* caption = f->w().findChild<QLabel*>(name);
        QVERIFY(caption);
        const QFontInfo face(caption->font());
        QVERIFY2(
            face.family() == QLatin1String("DejaVu Sans") &&
                face.styleName() == QLatin1String("Bold Oblique"),
            qPrintable(QStringLiteral("the caption is drawn in %1, not in DejaVu Sans Bold Oblique (Debian "
                                      "package fonts-dejavu-extra), for which its width holds")
                           .arg(FaceOf(caption->font()))));
        const int advance = caption->fontMetrics().horizontalAdvance(caption->text().trimmed());
        const QString measured = QStringLiteral("\"%1\" is %2 px wide in %3, its box %4 px")
                                     .arg(caption->text())
                                     .arg(advance)
                                     .arg(FaceOf(caption->font()))
                                     .arg(caption->width());
        QVERIFY2(caption->width() == width, qPrintable(measured + QStringLiteral(", not %1").arg(width)));
        QVERIFY2(advance <= caption->width(), qPrintable(measured));
    }

    // The title asks for "Times New Roman" bold italic. Where Debian lacks it, fontconfig's metric
    // aliases give Liberation Serif (fonts-liberation2), whose letters are as wide, so the title stays
    // in the box the layout gives it rather than growing past it in a wider serif face.
    void titleTakesTimesNewRomanWidths_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("title") << "titleLabel";
        QTest::newRow("shadow") << "titleShadowLabel";
    }
    void titleTakesTimesNewRomanWidths() {
#ifdef Q_OS_WIN
        QSKIP("Windows has Times New Roman itself; the offscreen tests under wine read only DejaVu's fonts");
#endif
        QFETCH(QString, name);
        auto* title = f->w().findChild<QLabel*>(name);
        QVERIFY(title);
        const QFontInfo face(title->font());
        QVERIFY2(
            (face.family() == QLatin1String("Liberation Serif") ||
             face.family() == QLatin1String("Times New Roman")) &&
                face.styleName() == QLatin1String("Bold Italic"),
            qPrintable(QStringLiteral("the title is drawn in %1, not in Liberation Serif Bold Italic (Debian "
                                      "package fonts-liberation2) or Times New Roman Bold Italic")
                           .arg(FaceOf(title->font()))));
        const int advance = title->fontMetrics().horizontalAdvance(title->text());
        const QString measured = QStringLiteral("\"%1\" is %2 px wide in %3, its box %4 px")
                                     .arg(title->text())
                                     .arg(advance)
                                     .arg(FaceOf(title->font()))
                                     .arg(title->width());
        QVERIFY2(title->width() == 220, qPrintable(measured + QStringLiteral(", not 220")));
        QVERIFY2(advance <= title->width(), qPrintable(measured));
    }

    void tabOrderFollowsTheLayout() {
        MainWindow& w = f->w();
        const QList<QWidget*> expected = {
            ui(w).riddleEdit, ui(w).riddlePeekButton, ui(w).clueEdit, ui(w).addButton, ui(w).clearButton,
            ui(w).newPasswordEdit, ui(w).newPasswordPeekButton, ui(w).authorNameEdit, ui(w).rulesList,
            ui(w).saveSettingsButton, ui(w).lastPasswordEdit, ui(w).lastPasswordPeekButton, ui(w).riddleTable,
            // then the menu group, so that every command has a way without a mouse
            ui(w).newButton, ui(w).openButton, ui(w).saveButton, ui(w).saveAsButton, ui(w).guideButton,
            ui(w).aboutButton, ui(w).riddleEdit};
        w.chooseNewRiddle();
        ui(w).riddleEdit->setFocus();
        QList<QWidget*> seen = {QApplication::focusWidget()};
        for (int i = 1; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            seen.append(QApplication::focusWidget());
        }
        QCOMPARE(seen, expected);
        // The speed buttons take the focus from the keyboard only (a click leaves it where it was), and Space
        // presses the focused one.
        for (QToolButton* b : ui(w).menuBox->findChildren<QToolButton*>()) {
            QCOMPARE(b->focusPolicy(), Qt::TabFocus);
            QVERIFY(b->autoRaise());
            QCOMPARE(b->cursor().shape(), Qt::PointingHandCursor);
            QVERIFY(!b->icon().isNull());
        }
        ui(w).aboutButton->setFocus(Qt::TabFocusReason);
        QTest::keyClick(ui(w).aboutButton, Qt::Key_Space);
        QCOMPARE(f->desktop.boxes.size(), 1);
        QCOMPARE(f->desktop.boxes[0].title, QStringLiteral("About Halvix"));
        // The start panel's buttons take it from the keyboard only (a click never gives it them).
        QCOMPARE(ui(w).newRiddleChoice->focusPolicy(), Qt::TabFocus);
        QCOMPARE(ui(w).loadRiddleChoice->focusPolicy(), Qt::TabFocus);
        // The hand is over the whole of each big button, its picture and labels included.
        for (QWidget* part :
             {static_cast<QWidget*>(ui(w).loadRiddleChoice), static_cast<QWidget*>(ui(w).loadRiddlePicture),
              static_cast<QWidget*>(ui(w).loadRiddleCaption), static_cast<QWidget*>(ui(w).loadRiddleNote)}) {
            QCOMPARE(part->cursor().shape(), Qt::PointingHandCursor);
        }
    }

    void listAndRuleList() {
        MainWindow& w = f->w();
        QCOMPARE(ui(w).riddleTable->model()->headerData(0, Qt::Horizontal).toString(),
                 QStringLiteral("Riddle"));
        QCOMPARE(ui(w).riddleTable->model()->headerData(1, Qt::Horizontal).toString(),
                 QStringLiteral("Clue"));
        QCOMPARE(ui(w).riddleTable->horizontalHeader()->sectionSize(0), 100);
        QCOMPARE(ui(w).riddleTable->horizontalHeader()->sectionSize(1), 200);
        QCOMPARE(ui(w).riddleTable->selectionMode(), QAbstractItemView::ExtendedSelection);
        QCOMPARE(ui(w).riddleTable->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(ui(w).riddleTable->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(ui(w).riddleTable->showGrid());
        QVERIFY(!ui(w).riddleTable->verticalHeader()->isVisibleTo(&w));
        QVERIFY(!ui(w).riddleTable->tabKeyNavigation());
        const QStringList rules = {"Allow loader, to peek the riddle", "Allow loader, to choose depend clue",
                                   "Allow Fifty-fifty helper", "Allow One Letter helper",
                                   "Allow 1 UP helper"};
        QCOMPARE(ui(w).rulesList->count(), rules.size());
        for (int i = 0; i < rules.size(); ++i) {
            QCOMPARE(ui(w).rulesList->item(i)->text(), rules[i]);
            QVERIFY(ui(w).rulesList->item(i)->flags() & Qt::ItemIsUserCheckable);
        }
        QCOMPARE(ui(w).rulesList->visualItemRect(ui(w).rulesList->item(1)).height(), 13);
    }

    void maskedFieldsShowSquares_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("riddleEdit") << "riddleEdit";
        QTest::newRow("newPasswordEdit") << "newPasswordEdit";
        QTest::newRow("lastPasswordEdit") << "lastPasswordEdit";
    }

    void maskedFieldsShowSquares() {
        QFETCH(QString, name);
        auto* edit = f->w().findChild<QLineEdit*>(name);
        f->w().chooseNewRiddle();
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("Ab3"));
        QCOMPARE(edit->text(), QStringLiteral("Ab3"));
        QCOMPARE(edit->displayText(), QString(3, QChar(kMaskCharacter)));
        QVERIFY(QFontMetrics(edit->font()).inFontUcs4(kMaskCharacter));
    }

    // --- The start panel's buttons ---

    void startPanelClickRule_data() {
        QTest::addColumn<QString>("pressOn");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QString>("releaseOver");  // in the same panel; "" = where it was pressed
        QTest::addColumn<bool>("clicks");
        QTest::newRow("left on the panel") << "newRiddleChoice" << Qt::LeftButton << "" << true;
        QTest::newRow("left on the picture") << "newRiddlePicture" << Qt::LeftButton << "" << true;
        QTest::newRow("left on the large label") << "newRiddleCaption" << Qt::LeftButton << "" << true;
        QTest::newRow("left on the small label") << "newRiddleNote" << Qt::LeftButton << "" << true;
        QTest::newRow("right on the panel") << "newRiddleChoice" << Qt::RightButton << "" << false;
        QTest::newRow("middle on a label") << "newRiddleCaption" << Qt::MiddleButton << "" << false;
        QTest::newRow("picture, released over the bare panel")
            << "newRiddlePicture" << Qt::LeftButton << "newRiddleChoice" << false;
        QTest::newRow("label, released over the bare panel")
            << "newRiddleCaption" << Qt::LeftButton << "newRiddleChoice" << false;
        QTest::newRow("bare panel, released over a label")
            << "newRiddleChoice" << Qt::LeftButton << "newRiddleNote" << true;
    }

    void startPanelClickRule() {
        QFETCH(QString, pressOn);
        QFETCH(Qt::MouseButton, button);
        QFETCH(QString, releaseOver);
        QFETCH(bool, clicks);
        MainWindow& w = f->w();
        auto* pressed = w.findChild<QWidget*>(pressOn);
        // A point of the panel outside every element, or the centre of the element to release over.
        QPoint releasePoint = pressed->rect().center();
        if (releaseOver == "newRiddleChoice") {
            releasePoint = pressed->mapFromGlobal(ui(w).newRiddleChoice->mapToGlobal(QPoint(250, 70)));
            QCOMPARE(ui(w).newRiddleChoice->childAt(250, 70), nullptr);
        } else if (!releaseOver.isEmpty()) {
            auto* over = w.findChild<QWidget*>(releaseOver);
            releasePoint = pressed->mapFromGlobal(over->mapToGlobal(over->rect().center()));
        }
        const QPoint pressPoint = pressOn == "newRiddleChoice" ? QPoint(250, 70) : pressed->rect().center();

        QTest::mousePress(pressed, button, {}, pressPoint);
        QVERIFY(ui(w).newRiddleChoice->hasPressedLook());
        QVERIFY(ui(w).startPanel->isVisible());
        QTest::mouseRelease(pressed, button, {}, releasePoint);
        QVERIFY(!ui(w).newRiddleChoice->hasPressedLook());
        QCOMPARE(ui(w).startPanel->isVisible(), !clicks);
        QCOMPARE(f->desktop.boxes.size(), 0);
    }

    void loadRiddleButtonsPressedLook() {
        MainWindow& w = f->w();
        QVERIFY(!ui(w).loadRiddleChoice->hasPressedLook());
        QTest::mousePress(ui(w).loadRiddleNote, Qt::RightButton);
        QVERIFY(ui(w).loadRiddleChoice->hasPressedLook());
        QTest::mouseRelease(ui(w).loadRiddleNote, Qt::RightButton);
        QVERIFY(!ui(w).loadRiddleChoice->hasPressedLook());
        QVERIFY(ui(w).startPanel->isVisible());
    }

    // --- Hints in the status bar ---

    void hintOfTheControlUnderThePointer_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("hint");
        const auto row = [](const char* name, const char* hint) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(hint);
        };
        row("authorNameEdit", "Enter author name");
        row("riddleEdit", "Type the riddle here, only alphanumeric and space are allowed");
        row("riddlePeekButton", "Check if \"Riddle\" text is correct");
        row("clueEdit", "Type here the Riddle clue");
        row("addButton", "Add the riddle into riddle list");
        row("clearButton", "Clear input content");
        row("rulesList", "Choose author rule");
        row("saveSettingsButton", "Save the author configuration");
        row("lastPasswordEdit", "Type here the last used author password to save the author setting");
        row("lastPasswordPeekButton", "Check if \"Confirm Password\" password is correct");
        row("newPasswordEdit", "Type here if you want to change the author password");
        row("newPasswordPeekButton", "Check if \"Change To\" password is correct");
        // The commands' hints tell their keys.
        row("riddleTable",
            "Riddle list, double click to edit a riddle or push DEL to delete it (Find: Ctrl+F)");
        row("newButton", "Create new Halvix Document (Ctrl+N)");
        row("openButton", "Load existing Halvix Document (Ctrl+O)");
        row("saveButton", "Save current edited Halvix Document (Ctrl+S)");
        row("saveAsButton", "Save current edited Halvix Document into a new file (Ctrl+Shift+S)");
        row("guideButton", "Little directions of how to use this tool (F1)");
        row("aboutButton", "About this tool creator");
        row("nameLabel", "");
        row("riddleLabel", "");
        row("authorBox", "");
        row("changePasswordBox", "");
        row("MainWindow", "");
    }

    void hintOfTheControlUnderThePointer() {
        QFETCH(QString, name);
        QFETCH(QString, hint);
        MainWindow& w = f->w();
        w.chooseNewRiddle();
        // From another control first, so that the status bar has something to change from.
        pointAt(ui(w).aboutButton);
        QCOMPARE(ui(w).statusBar->currentMessage(), QStringLiteral("About this tool creator"));
        QWidget* target = name == "MainWindow" ? &w : w.findChild<QWidget*>(name);
        QPoint pos = target->rect().center();
        if (qobject_cast<QGroupBox*>(target)) pos = QPoint(2, target->height() - 2);  // on its frame
        if (target == &w) pos = QPoint(68, 200);  // between the menu and the boxes
        if (target == ui(w).riddleTable) pos = QPoint(100, 200);
        QWidget* under = QApplication::widgetAt(target->mapToGlobal(pos));
        QVERIFY(under == target || target->isAncestorOf(under));
        pointAt(target, pos);
        QCOMPARE(ui(w).statusBar->currentMessage(), hint);
    }

    void statusBarShowsTheCreditOverItselfAndNothingOverThePanel() {
        MainWindow& w = f->w();
        QCOMPARE(ui(w).statusBar->currentMessage(), credit());
        // Over the panel first: the hint was empty and stays empty, so nothing changes.
        pointAt(ui(w).startPanel, QPoint(20, 300));
        QCOMPARE(ui(w).statusBar->currentMessage(), credit());
        pointAt(ui(w).statusBar);
        QCOMPARE(ui(w).statusBar->currentMessage(), credit());
        pointAt(ui(w).startPanel, QPoint(20, 300));
        QCOMPARE(ui(w).statusBar->currentMessage(), QString());
        pointAt(ui(w).newRiddleCaption);
        QCOMPARE(ui(w).statusBar->currentMessage(), QString());
        // With the panel gone, the controls it covered show their hints, and the bar its credit.
        w.chooseNewRiddle();
        pointAt(ui(w).authorNameEdit);
        QCOMPARE(ui(w).statusBar->currentMessage(), QStringLiteral("Enter author name"));
        pointAt(ui(w).statusBar);
        QCOMPARE(ui(w).statusBar->currentMessage(), credit());
    }

    void hintsFollowDisabledControlsAndLeaveWithThePointer() {
        MainWindow& w = f->w();
        w.chooseNewRiddle();
        ui(w).menuBox->setEnabled(false);
        pointAt(ui(w).saveButton);
        QCOMPARE(ui(w).statusBar->currentMessage(),
                 QStringLiteral("Save current edited Halvix Document (Ctrl+S)"));
        QCursor::setPos(0, 0);  // off the window
        QCoreApplication::processEvents();
        QCOMPARE(ui(w).statusBar->currentMessage(), QString());
    }

    void noControlShowsATooltip() {
        MainWindow& w = f->w();
        w.chooseNewRiddle();
        for (QWidget* widget : w.findChildren<QWidget*>()) {
            QHelpEvent tip(QEvent::ToolTip, widget->rect().center(),
                           widget->mapToGlobal(widget->rect().center()));
            QCoreApplication::sendEvent(widget, &tip);
            QVERIFY2(!QToolTip::isVisible(), qPrintable(widget->objectName()));
        }
        QHelpEvent tip(QEvent::ToolTip, QPoint(5, 5), w.mapToGlobal(QPoint(5, 5)));
        ui(w).newButton->setToolTip(QStringLiteral("a tip someone set"));
        QCoreApplication::sendEvent(ui(w).newButton, &tip);
        QVERIFY(!QToolTip::isVisible());
    }

    // --- Pictures ---

    // The OK buttons show a green check mark, the Cancel kind a red cross and the No kind a red
    // sign; each turns grey when its button is disabled.
    void bitmapButtonGlyphs_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("picture");  // our own drawing, or "" for the style's
        QTest::addColumn<QString>("hue");
        QTest::newRow("addButton") << "addButton" << Pictures::kCheckMark << "green";
        QTest::newRow("saveSettingsButton") << "saveSettingsButton" << Pictures::kCheckMark << "green";
        QTest::newRow("clearButton") << "clearButton"
                                     << ""
                                     << "red";
        QTest::newRow("cancelEditButton") << "cancelEditButton" << Pictures::kNoEntry << "red";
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
            QCOMPARE(b->icon().pixmap(QSize(16, 16)).toImage(),
                     PicturePixmap(picture, QSize(16, 16)).toImage());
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
        for (const char* name : {"newRiddlePicture", "loadRiddlePicture", "leftGallows", "rightGallows",
                                 "newButton", "openButton", "saveButton", "saveAsButton", "guideButton",
                                 "aboutButton", "addButton", "saveSettingsButton", "cancelEditButton"})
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
                QVERIFY2(painted.contains(size * ratio),
                         qPrintable(QStringLiteral("%1 x%2").arg(box->source()).arg(ratio)));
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
