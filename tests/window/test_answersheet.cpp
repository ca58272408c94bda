// SPDX-License-Identifier: GPL-3.0-or-later
// The answer sheet: how texts wrap, how the pages fall, the PDF it writes read back with poppler's tools
// (pdftotext, pdfinfo, pdffonts, pdftoppm), and the same sheet painted through Qt.
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "ansitext.h"
#include "popplertools.h"
#include "riddledocument.h"
#include "sheetfonts.h"
#include "sheetlayout.h"
#include "sheetpainter.h"
#include "sheetpdf.h"
#include "testsupport.h"

namespace {

// An entry as a document holds it, from texts as the author typed them (line breaks as LF).
RiddleEntry Entry(const QString& riddle, const QString& clue) {
    QString typed = clue;
    typed.replace(u'\n', QStringLiteral("\r\n"));
    return AddedRiddle(*ToAnsi(riddle), *ToAnsi(typed));
}

// The texts of `lines` of `text`.
QStringList Texts(QStringView text, const std::vector<SheetLine>& lines) {
    QStringList texts;
    for (const SheetLine& line : lines) texts.append(text.mid(line.begin, line.end - line.begin).toString());
    return texts;
}

}  // namespace

class TestAnswerSheet : public QObject {
    Q_OBJECT

    std::unique_ptr<SheetFonts> fonts;
    QTemporaryDir dir;

    QString writePdf(const QString& name, const SheetContent& content,
                     const QPageSize& paper = QPageSize(QPageSize::A4)) {
        const std::optional<std::string> pdf = WriteSheetPdf(content, *fonts, paper);
        if (!pdf) return {};
        const QString path = dir.filePath(name);
        return WriteBytes(path, *pdf) ? path : QString();
    }

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        fonts = std::make_unique<SheetFonts>();
    }

    // The face is DejaVu Sans on Debian (Segoe UI on Windows, where the tests under wine have DejaVu Sans
    // too), in both styles.
    void facesAreThePlatformsOwn() {
        const QString regular = fonts->mainFace(SheetStyle::Regular).family;
#ifdef _WIN32
        QVERIFY2(regular == QLatin1String("Segoe UI") || regular == QLatin1String("DejaVu Sans"),
                 qPrintable(regular));
#else
        QCOMPARE(regular, QStringLiteral("DejaVu Sans"));
#endif
        QCOMPARE(fonts->mainFace(SheetStyle::Bold).family, regular);
        QVERIFY(fonts->mainFace(SheetStyle::Bold).font.weight() >
                fonts->mainFace(SheetStyle::Regular).font.weight());
    }

    // Wrapping: at blanks where it can, inside a word where it must; the text's own line breaks kept;
    // nothing lost. The column is given as the width of a text on one line.
    void linesWrapNeverCut_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("column");  // the column is as wide as this text
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("fits") << "one two three"
                              << "one two three" << QStringList{"one two three"};
        QTest::newRow("at the last blank that fits") << "one two three four"
                                                     << "one two thr" << QStringList{"one two", "three four"};
        QTest::newRow("blanks hang at the break") << "one    two"
                                                  << "one" << QStringList{"one", "two"};
        QTest::newRow("a word wider than the column") << "abcdefghij"
                                                      << "abcd" << QStringList{"abcd", "efgh", "ij"};
        QTest::newRow("a long word after a short one") << "ab abcdefghij"
                                                       << "abcd" << QStringList{"ab", "abcd", "efgh", "ij"};
        QTest::newRow("line breaks kept, empty lines too")
            << "first\n\nthird\n"
            << "first line" << QStringList{"first", "", "third", ""};
        QTest::newRow("CR LF, LF and CR")
            << "one\r\ntwo\nthree\rfour\r\n\r\nsix"
            << "first line" << QStringList{"one", "two", "three", "four", "", "six"};
        QTest::newRow("empty") << ""
                               << "abc" << QStringList{""};
        QTest::newRow("narrower than a character") << "abc"
                                                   << "" << QStringList{"a", "b", "c"};
        QTest::newRow("blanks at the start are kept") << "  indented"
                                                      << "  indented" << QStringList{"  indented"};
        QTest::newRow("a control character is one piece") << "ab\x1b"
                                                             "c"
                                                          << "<U+001B>" << QStringList{"ab", "\x1b", "c"};
        QTest::newRow("a pair of surrogates is one character")
            << QString::fromUtf8(
                   "a\xf0\x9f\x98\x80"
                   "b")
            << "" << QStringList{"a", QString::fromUtf8("\xf0\x9f\x98\x80"), "b"};
    }
    void linesWrapNeverCut() {
        QFETCH(QString, text);
        QFETCH(QString, column);
        QFETCH(QStringList, lines);
        std::vector<SheetLine> broken;
        BreakSheetLines(text, SheetStyle::Regular, fonts->widthOf(column, SheetStyle::Regular), *fonts,
                        broken);
        QCOMPARE(Texts(text, broken), lines);
    }

    // Every line of a long text, wrapped, is within the column, and the lines give back every word.
    void wrappedLinesKeepToTheColumn() {
        QString text;
        for (int i = 0; i < 400; ++i)
            text += QStringLiteral("word%1 ").arg(i * 7919 % 1000) + QString(i % 13, u'x') + u' ';
        const std::uint64_t column =
            fonts->widthOf(QStringLiteral("a column of some width"), SheetStyle::Regular);
        std::vector<SheetLine> lines;
        BreakSheetLines(text, SheetStyle::Regular, column, *fonts, lines);
        QVERIFY(lines.size() > 20);
        QStringList words;
        for (const QString& line : Texts(text, lines)) {
            QVERIFY2(fonts->widthOf(line, SheetStyle::Regular) <= column, qPrintable(line));
            QVERIFY(!line.endsWith(u' '));
            words += line.split(u' ', Qt::SkipEmptyParts);
        }
        QCOMPARE(words, text.split(u' ', Qt::SkipEmptyParts));
    }

    void paperFromTheLocale_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("paper");
        QTest::addColumn<QString>("pdfinfo");
        QTest::newRow("United States") << "en_US" << int(QPageSize::Letter) << "612 x 792 pts (letter)";
        QTest::newRow("Canada, French") << "fr_CA" << int(QPageSize::Letter) << "612 x 792 pts (letter)";
        QTest::newRow("Mexico") << "es_MX" << int(QPageSize::Letter) << "612 x 792 pts (letter)";
        QTest::newRow("Germany") << "de_DE" << int(QPageSize::A4) << "595 x 842 pts (A4)";
        QTest::newRow("United Kingdom") << "en_GB" << int(QPageSize::A4) << "595 x 842 pts (A4)";
        QTest::newRow("C") << "C" << int(QPageSize::A4) << "595 x 842 pts (A4)";
    }
    void paperFromTheLocale() {
        QFETCH(QString, locale);
        QFETCH(int, paper);
        QFETCH(QString, pdfinfo);
        const QPageSize size = SheetPageSizeFor(QLocale(locale));
        QCOMPARE(int(size.id()), paper);
        NEED_POPPLER();
        const RiddleList riddles{Entry("Sun", "bright")};
        const QString pdf = writePdf("paper.pdf", {"paper.rdz", "A", {}, &riddles}, size);
        const ToolRun info = RunTool(QStringLiteral("pdfinfo"), {pdf});
        QCOMPARE(info.exitCode, 0);
        QVERIFY2(
            QRegularExpression(QStringLiteral("\nPage size: +") + QRegularExpression::escape(pdfinfo) + u'\n')
                .match(QString::fromUtf8(info.out))
                .hasMatch(),
            info.out.constData());
    }

    // A small document's sheet read back: the heading, then every riddle beside its clue, in order.
    void pdfReadsBack() {
        NEED_POPPLER();
        const RiddleList riddles{Entry("Sun", "It shines by day"), Entry("Moon7", "It shines by night"),
                                 Entry("ZZtop", "A band")};
        const QString pdf =
            writePdf("small.pdf", {"week1.rdz", "Ann Author", {true, false, true, false, true}, &riddles});
        QVERIFY(!pdf.isEmpty());
        const QStringList lines = PdfLines(pdf);
        const QStringList expected{
            "week1.rdz",
            "Author: Ann Author",
            "Rules:",
            QString::fromUtf8("\xe2\x98\x91 Allow loader, to peek the riddle"),
            QString::fromUtf8("\xe2\x98\x90 Allow loader, to choose depend clue"),
            QString::fromUtf8("\xe2\x98\x91 Allow Fifty-fifty helper"),
            QString::fromUtf8("\xe2\x98\x90 Allow One Letter helper"),
            QString::fromUtf8("\xe2\x98\x91 Allow 1 UP helper"),
            "3 riddles",
            "No. Riddle Clue",
            "1 Sun It shines by day",
            "2 Moon7 It shines by night",
            "3 ZZtop A band",
            "Page 1 of 1",
        };
        QCOMPARE(lines, expected);
    }

    // Letters beyond ASCII (every printable character of Windows-1252), clues of several lines, a file
    // name beyond the code page and a control character come out as themselves (the control character
    // as its code).
    void pdfKeepsAccentsAndLineBreaks() {
        NEED_POPPLER();
        QString accents;
        for (int byte = 0x80; byte <= 0xFF; ++byte) {
            const QString c = FromAnsi(std::string(1, char(byte)));
            if (c.front().unicode() >= 0xA1 && c.front().unicode() != 0xAD)
                accents += c;  // not the invisible ones
        }
        QCOMPARE(accents.size(), 27 + 94);
        const RiddleList riddles{
            Entry("Eins", QString::fromUtf8("Caf\xc3\xa9 cr\xc3\xa8me\nbr\xc3\xbbl\xc3\xa9"
                                            "e \xe2\x82\xac 5\n\nStra\xc3\x9f"
                                            "e")),
            Entry("Zwei", accents.left(40) + u'\n' + accents.mid(40, 40) + u'\n' + accents.mid(80)),
            Entry("Drei", QStringLiteral("before\x1b"
                                         "after")),
        };
        const QString title = QString::fromUtf8("R\xc3\xa4tsel \xe2\x98\x83.rdz");
        const QString pdf = writePdf(
            "accents.pdf",
            {title, QString::fromUtf8("J\xc3\xb6rg M\xc3\xbcller \xe2\x80\x93 \xc5\x92uvre"), {}, &riddles});
        QVERIFY(!pdf.isEmpty());
        const QStringList lines = PdfLines(pdf);
        QCOMPARE(lines.value(0), title);
        QCOMPARE(lines.value(1),
                 QString::fromUtf8("Author: J\xc3\xb6rg M\xc3\xbcller \xe2\x80\x93 \xc5\x92uvre"));
        const qsizetype first = lines.indexOf(QStringLiteral("No. Riddle Clue")) + 1;
        QVERIFY(first > 0);
        const QStringList rows = lines.mid(first);
        const QStringList expected{
            QString::fromUtf8("1 Eins Caf\xc3\xa9 cr\xc3\xa8me"),
            QString::fromUtf8("br\xc3\xbbl\xc3\xa9"
                              "e \xe2\x82\xac 5"),
            QString::fromUtf8("Stra\xc3\x9f"
                              "e"),
            "2 Zwei " + accents.left(40),
            accents.mid(40, 40),
            accents.mid(80),
            "3 Drei before<U+001B>after",
            "Page 1 of 1",
        };
        QCOMPARE(rows, expected);
    }

    // A clue longer than a page goes on over the next pages, whole; every page repeats the table's
    // header and tells its number of the whole.
    void longCluesGoOnOverPages() {
        NEED_POPPLER();
        QString clue;
        for (int i = 0; i < 3000; ++i) clue += QStringLiteral("w%1 ").arg(i);
        RiddleList riddles{Entry("First", "short")};
        riddles.push_back(Entry("Long", clue.trimmed()));
        for (int i = 0; i < 60; ++i)
            riddles.push_back(
                Entry(QStringLiteral("R%1").arg(i), QStringLiteral("clue %1\nline two").arg(i)));
        const QString pdf = writePdf("long.pdf", {"long.rdz", "A", {}, &riddles});
        QVERIFY(!pdf.isEmpty());
        const QStringList pages = PdfText(pdf, false).split(u'\f', Qt::SkipEmptyParts);
        QVERIFY(pages.size() >= 3);
        QStringList words;
        for (qsizetype p = 0; p < pages.size(); ++p) {
            const QString& page = pages[p];
            QVERIFY2(page.contains(QStringLiteral("Riddle")) && page.contains(QStringLiteral("Clue")),
                     qPrintable(page));
            QVERIFY2(page.contains(QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages.size())),
                     qPrintable(page));
            for (const QString& word :
                 page.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                if (QRegularExpression(QStringLiteral("^w\\d+$")).match(word).hasMatch()) words.append(word);
        }
        QCOMPARE(words, clue.split(u' ', Qt::SkipEmptyParts));
        const QString all = PdfText(pdf, false);
        for (int i = 0; i < 60; ++i) QVERIFY(all.contains(QStringLiteral("clue %1\n").arg(i)));
    }

    // The file is whole: poppler reads it without a complaint, the faces are embedded subsets that map
    // back to Unicode, and the first page renders with ink on it.
    void pdfIsWellFormed() {
        NEED_POPPLER();
        RiddleList riddles;
        for (int i = 0; i < 200; ++i)
            riddles.push_back(Entry(QStringLiteral("Riddle%1").arg(i),
                                    QStringLiteral("clue (%1) with \\ and )( and \xe9").arg(i)));
        const QString pdf =
            writePdf("whole.pdf", {"whole.rdz", "A", {true, true, true, true, true}, &riddles});
        const ToolRun info = RunTool(QStringLiteral("pdfinfo"), {pdf});
        QCOMPARE(info.exitCode, 0);
        QCOMPARE(info.err, QByteArray());
        QVERIFY2(QRegularExpression(QStringLiteral("(^|\n)Title: +whole.rdz\n"))
                     .match(QString::fromUtf8(info.out))
                     .hasMatch(),
                 info.out.constData());
        const ToolRun fontsRun = RunTool(QStringLiteral("pdffonts"), {pdf});
        QCOMPARE(fontsRun.exitCode, 0);
        QCOMPARE(fontsRun.err, QByteArray());
        const QList<QByteArray> fontLines = fontsRun.out.split('\n').mid(2);
        int faces = 0;
        for (const QByteArray& line : fontLines) {
            if (line.trimmed().isEmpty()) continue;
            ++faces;
            QVERIFY2(QRegularExpression(QStringLiteral("^[A-Z]{6}\\+\\S+ +TrueType +\\S+ +yes yes yes "))
                         .match(QString::fromLatin1(line))
                         .hasMatch(),
                     line.constData());
        }
        QVERIFY(faces >= 2);  // the regular and the bold face
        const ToolRun render =
            RunTool(QStringLiteral("pdftoppm"),
                    {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-f"), QStringLiteral("1"),
                     QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"),
                     QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("whole"))});
        QCOMPARE(render.exitCode, 0);
        QCOMPARE(render.err, QByteArray());
        const QImage page(dir.filePath(QStringLiteral("whole.png")));
        QVERIFY(!page.isNull());
        int dark = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) dark += qGray(page.pixel(x, y)) < 128;
        QVERIFY2(dark > 500, qPrintable(QString::number(dark)));
        QCOMPARE(PdfText(pdf, false).count(QStringLiteral("clue (7) with \\ and )( and \u00e9")), 1);
    }

    // The file's own structure, checked without poppler (so also on Windows): the cross-reference table
    // points at every object, and every stream is as long as its dictionary says.
    void pdfStructureHoldsTogether() {
        RiddleList riddles;
        for (int i = 0; i < 300; ++i)
            riddles.push_back(Entry(QStringLiteral("R%1").arg(i),
                                    QStringLiteral("clue %1 (with) \\ odd\ncharacters \u00e9").arg(i)));
        const std::optional<std::string> made =
            WriteSheetPdf({"s.rdz", "A", {}, &riddles}, *fonts, QPageSize(QPageSize::A4));
        QVERIFY(made);
        const QByteArray pdf = QByteArray::fromStdString(*made);
        QVERIFY(pdf.startsWith("%PDF-1.4\n"));
        QVERIFY(pdf.endsWith("\n%%EOF\n"));
        const qsizetype startxref = pdf.lastIndexOf("startxref\n");
        QVERIFY(startxref > 0);
        const qsizetype xref = pdf.mid(startxref + 10).split('\n').front().toLongLong();
        QVERIFY(pdf.mid(xref).startsWith("xref\n0 "));
        const QList<QByteArray> lines = pdf.mid(xref).split('\n');
        const int objects = lines[1].split(' ')[1].toInt();
        QVERIFY(objects > 10);
        QCOMPARE(lines[2], QByteArray("0000000000 65535 f "));
        for (int i = 1; i < objects; ++i) {
            const QByteArray entry = lines[2 + i];
            QCOMPARE(entry.size(), 19);  // and the line end: twenty bytes
            QVERIFY2(entry.endsWith(" 00000 n "), entry.constData());
            const qsizetype at = entry.left(10).toLongLong();
            QVERIFY2(pdf.mid(at).startsWith(QByteArray::number(i) + " 0 obj\n"),
                     qPrintable(QString::number(i)));
        }
        QVERIFY(pdf.contains("trailer\n<< /Size " + QByteArray::number(objects) + " /Root 1 0 R"));
        int streams = 0;
        for (qsizetype at = pdf.indexOf("/Length "); at >= 0; at = pdf.indexOf("/Length ", at + 1)) {
            const qsizetype length = pdf.mid(at + 8, 12).split(' ').front().toLongLong();
            const qsizetype data = pdf.indexOf(">>\nstream\n", at) + 10;
            QVERIFY2(pdf.mid(data + length).startsWith("\nendstream\nendobj\n"),
                     qPrintable(QString::number(at)));
            ++streams;
        }
        QVERIFY(streams > 3);
    }

    // A font of a PDF holds 250 glyphs at most: a title of some 600 different characters needs several,
    // and reads back whole; so does a character beyond the Basic Multilingual Plane.
    void manyCharactersTakeSeveralFonts() {
        NEED_POPPLER();
        QString title;
        for (char16_t c = 0x0100; c < 0x0180; ++c) title += QChar(c);  // Latin Extended-A
        for (char16_t c = 0x0391; c < 0x03CA; ++c)
            if (c != 0x03A2) title += QChar(c);                        // Greek
        for (char16_t c = 0x0400; c < 0x0460; ++c) title += QChar(c);  // Cyrillic
        for (char16_t c = 0x2200; c < 0x2270; ++c) title += QChar(c);  // mathematical operators
        title += QString::fromUtf8("\xf0\x9d\x90\x80");                // mathematical bold capital A
        const RiddleList riddles{Entry("Sun", "bright")};
        const QString pdf = writePdf("many.pdf", {title, "A", {}, &riddles});
        const ToolRun fontsRun = RunTool(QStringLiteral("pdffonts"), {pdf});
        QCOMPARE(fontsRun.exitCode, 0);
        QVERIFY2(fontsRun.out.count("DejaVuSans-Bold ") >= 2, fontsRun.out.constData());
        QString text = PdfText(pdf, false);
        text.remove(u'\n');
        QVERIFY2(text.startsWith(title), qPrintable(text.left(title.size() + 20)));
    }

    // Painted through Qt (as the printer gets it), the sheet is the PDF's: the same text on the same lines
    // of the same pages, and the same picture within a few pixels' anti-aliasing.
    void paintedIsThePdf() {
        NEED_POPPLER();
        RiddleList riddles;
        for (int i = 0; i < 70; ++i)
            riddles.push_back(
                Entry(QStringLiteral("Riddle%1").arg(i),
                      QString::fromUtf8("Caf\xc3\xa9 number %1 with a clue long enough to wrap over a second "
                                        "line of the clue column, \xe2\x82\xac %1")
                          .arg(i)));
        const SheetContent content{
            "same.rdz", QString::fromUtf8("J\xc3\xb6rg"), {false, true, false, true, false}, &riddles};
        const QString ours = writePdf("ours.pdf", content);
        const QString painted = dir.filePath(QStringLiteral("painted.pdf"));
        {
            QPdfWriter writer(painted);
            writer.setPageLayout(QPageLayout(
                QPageSize(QPageSize::A4), QPageLayout::Portrait,
                QMarginsF(kSheetMargin, kSheetMargin, kSheetMargin, kSheetMargin), QPageLayout::Point));
            QPainter painter(&writer);
            QVERIFY(PaintSheet(writer, painter, content, *fonts));
        }
        const QString text = PdfText(ours);
        QVERIFY(text.count(u'\f') >= 2);
        QCOMPARE(PdfText(painted), text);
        for (const QString& which : {QStringLiteral("ours"), QStringLiteral("painted")}) {
            const ToolRun render = RunTool(
                QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-gray"), QStringLiteral("-f"),
                 QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"),
                 QStringLiteral("-singlefile"), dir.filePath(which + ".pdf"), dir.filePath(which)});
            QCOMPARE(render.exitCode, 0);
        }
        const QImage a(dir.filePath(QStringLiteral("ours.png")));
        const QImage b(dir.filePath(QStringLiteral("painted.png")));
        QCOMPARE(a.size(), b.size());
        qint64 difference = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                difference += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
        const double mean = double(difference) / (a.width() * a.height());
        // Qt's advances are a few thousandths wider than the faces' own, which blurs the glyphs' edges
        // a little; half a point's shift of the whole page gives about 10.
        QVERIFY2(mean < 4.0, qPrintable(QString::number(mean)));
    }

    // Progress: steps that only grow, up to the whole; stopped, the sheet gives nothing.
    void progressAndCancel() {
        RiddleList riddles(5000, Entry("Sun", "bright and hot"));
        const SheetContent content{"p.rdz", "A", {}, &riddles};
        qint64 last = -1;
        qint64 total = 0;
        int calls = 0;
        const auto pdf =
            WriteSheetPdf(content, *fonts, QPageSize(QPageSize::A4), [&](qint64 done, qint64 all) {
                [&] { QVERIFY(done >= last); }();
                last = done;
                total = all;
                ++calls;
                return true;
            });
        QVERIFY(pdf.has_value());
        QVERIFY(calls >= 4);
        QCOMPARE(last, total);
        for (int stopAt : {1, 3}) {
            int seen = 0;
            QVERIFY(!WriteSheetPdf(content, *fonts, QPageSize(QPageSize::A4),
                                   [&](qint64, qint64) { return ++seen < stopAt; }));
            QCOMPARE(seen, stopAt);
        }
    }
};

QTEST_MAIN(TestAnswerSheet)
#include "test_answersheet.moc"
