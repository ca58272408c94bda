// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>

#include "ansitext.h"
#include "riddlelist.h"

class TestAnsiText : public QObject {
    Q_OBJECT
private slots:
    void everyByteRoundTrips() {
        std::string all;
        for (int c = 1; c < 256; ++c) all.push_back(static_cast<char>(c));
        const QString unicode = FromAnsi(all);
        QCOMPARE(unicode.size(), qsizetype(255));
        QCOMPARE(ToAnsi(unicode).value(), all);
    }

    void westernText() {
        QCOMPARE(ToAnsi(QStringLiteral("Café € – “quoted” ß Œ")).value(),
                 std::string("Caf\xE9 \x80 \x96 \x93quoted\x94 \xDF \x8C"));
        QCOMPARE(FromAnsi("\x80\x9F\xFF"), QStringLiteral("€Ÿÿ"));
    }

    void refusesWhatTheCodePageCannotHold_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");
        QTest::newRow("cyrillic") << QStringLiteral("abcЖ") << 3;
        QTest::newRow("emoji") << QStringLiteral("x😀") << 1;
        QTest::newRow("greek first") << QStringLiteral("λx") << 0;
    }
    void refusesWhatTheCodePageCannotHold() {
        QFETCH(QString, text);
        QFETCH(int, position);
        qsizetype bad = -1;
        QVERIFY(!ToAnsi(text, &bad).has_value());
        QCOMPARE(bad, qsizetype(position));
    }

    void storedClueForm() {
        QCOMPARE(ToStoredClue("one\r\ntwo"), std::string("one\r, \ntwo"));
        QCOMPARE(FromStoredClue("one\r, \ntwo"), std::string("one\r\ntwo"));
        QCOMPARE(ToStoredClue("a\rb\r"), std::string("a\r, b\r, "));
        QCOMPARE(FromStoredClue("a\r, , b"), std::string("a\r, b"));  // left to right, once
        QCOMPARE(ToStoredClue("no breaks"), std::string("no breaks"));
        QCOMPARE(FromStoredClue(ToStoredClue("x\r\n\r\ny, z\r")), std::string("x\r\n\r\ny, z\r"));
        QCOMPARE(UnscrambleRiddle(ScrambleRiddle("Riddle42")), std::string("Riddle42"));
        QCOMPARE(ScrambleRiddle("abc"), std::string("def"));
    }
};

QTEST_APPLESS_MAIN(TestAnsiText)
#include "test_ansitext.moc"
