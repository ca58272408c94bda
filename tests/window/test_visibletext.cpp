// SPDX-License-Identifier: GPL-3.0-or-later
// The riddle list draws a cell from the start of its text only: every cell looks as it does when the
// style is handed the whole text, whatever the script, the shaping and the width.
#include <QApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include "visibletextdelegate.h"

namespace {

QString Repeated(const QString& piece, int times) { return piece.repeated(times); }

// Texts whose characters' own widths say little about their width as shaped.
QStringList Texts(const QFontMetrics& metrics, int width) {
    QString punctuation;
    for (int i = 0; i < 200; ++i) punctuation += QChar(' ' + (i * 7 % 26) * 3);
    QStringList texts{
        QStringLiteral("Short clue"),
        punctuation,
        Repeated(QStringLiteral("AVAWAYTo"), 40),  // kerning
        Repeated(QStringLiteral("ffi fl "), 50),   // ligatures
        Repeated(QStringLiteral("e\u0301"), 150),  // combining marks
        Repeated(QStringLiteral("\u200B"), 300) + QStringLiteral("after the invisible ones"),
        Repeated(QStringLiteral("\u00AD"), 200) + QStringLiteral("after soft hyphens"),
        Repeated(QStringLiteral("\u0633"), 300),  // an Arabic letter, narrower joined than alone
        Repeated(QStringLiteral("\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD "), 30),  // Hebrew
        Repeated(QStringLiteral("\u0645\u0631\u062D\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645 "),
                 30),  // Arabic, joined
        Repeated(QStringLiteral("abc \u05E9\u05DC\u05D5\u05DD 123 "), 30),
        Repeated(QStringLiteral("\u6F22\u5B57\u304B\u306A"), 60),
        Repeated(QStringLiteral("\U0001F600x"), 80),
    };
    // Around the length that just fits.
    const int fits = width / qMax(1, metrics.horizontalAdvance(u'x'));
    for (int n = qMax(0, fits - 6); n <= fits + 6; ++n) texts << QString(n, u'x');
    return texts;
}

QImage Drawn(const QStringList& texts, int width, bool startsOnly) {
    QStandardItemModel model;
    for (const QString& text : texts) model.appendRow(new QStandardItem(text));
    QTableView view;
    view.setModel(&model);
    view.setWordWrap(false);  // as the riddle list: one line a row
    if (startsOnly) view.setItemDelegate(new VisibleTextDelegate(&view));
    view.horizontalHeader()->hide();
    view.verticalHeader()->hide();
    view.setColumnWidth(0, width);
    view.selectRow(1);
    view.resize(width + 2 * view.frameWidth(), view.rowHeight(0) * int(texts.size()) + 2 * view.frameWidth());
    return view.grab().toImage();
}

}  // namespace

class TestVisibleText : public QObject {
    Q_OBJECT
private slots:
    void cellsLookAsWithTheWholeText_data() {
        QTest::addColumn<int>("width");
        for (const int width : {24, 90, 200, 333, 640}) QTest::addRow("%d px", width) << width;
    }
    void cellsLookAsWithTheWholeText() {
        QFETCH(int, width);
        QTableView probe;
        const QStringList texts = Texts(probe.fontMetrics(), width);
        const QImage whole = Drawn(texts, width, false);
        const QImage starts = Drawn(texts, width, true);
        QCOMPARE(starts.size(), whole.size());
        QVERIFY2(starts == whole, "a cell looks different drawn from the start of its text");
    }

    // A long text is cut to a start that is wider than the cell; one that may fit is left whole.
    void startIsWiderThanTheCell() {
        const QFontMetrics metrics(QApplication::font());
        const QString long_ = Repeated(QStringLiteral("Clue words "), 40);
        for (const int width : {50, 300}) {
            const QString start = VisiblePart(long_, metrics, width);
            QVERIFY(long_.startsWith(start));
            QVERIFY(start.size() < long_.size());
            QVERIFY(metrics.horizontalAdvance(start) > width);
        }
        QCOMPARE(VisiblePart(QStringLiteral("short"), metrics, 300), QStringLiteral("short"));
        QCOMPARE(VisiblePart(long_, metrics, 100000), long_);
        // Characters that are narrower shaped than alone: a soft hyphen draws nothing inside a line.
        for (const QString& narrower : {QStringLiteral("\u00AD"), QStringLiteral("\u200B")}) {
            const QString text = Repeated(narrower, 300) + QStringLiteral("tail");
            QCOMPARE(VisiblePart(text, metrics, 300), text);
        }
    }
};

QTEST_MAIN(TestVisibleText)
#include "test_visibletext.moc"
