// SPDX-License-Identifier: GPL-3.0-or-later
// Riddles in bulk written: the JSON and CSV shapes of halvix-doc show and the window's export.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include "exchangesupport.h"

class TestRiddleExport : public QObject {
    Q_OBJECT
private slots:
    // --- Writing riddles -----------------------------------------------------------------------------

    void writtenJsonHasTheDocumentsShape() {
        RiddleList riddles{Typed(QStringLiteral("Sun7"), QStringLiteral("two\nlines")),
                           Typed(QStringLiteral("abc"), QString::fromUtf8("caf\xc3\xa9 \x1b[31m \xc2\x81"))};
        riddles[0].imageIndex = -7;
        riddles[0].subItems.push_back("extra\rwith CR");
        riddles.push_back(RiddleEntry{ScrambleRiddle("bare"), {}, 0});
        const ExportHeader header{QStringLiteral("Ann"), {true, false, true, false, false}, 3};
        const QByteArray written = WriteRiddles(Json(), header, riddles);

        // No raw control character, C1 ones included, so a terminal never takes one for a command.
        for (const char c : written)
            QVERIFY2(static_cast<unsigned char>(c) >= 0x20 || c == '\n', "raw control byte");
        QVERIFY(!written.contains("\xc2\x81"));
        QVERIFY(written.contains("\\u0081"));

        const QJsonObject o = QJsonDocument::fromJson(written).object();
        QCOMPARE(o.keys(), (QStringList{"author", "riddleCount", "riddles", "rules"}));
        QCOMPARE(o.value("author").toString(), QStringLiteral("Ann"));
        QCOMPARE(o.value("rules").toArray(), (QJsonArray{true, false, true, false, false}));
        QCOMPARE(o.value("riddleCount").toInt(), 3);
        const QJsonArray list = o.value("riddles").toArray();
        QCOMPARE(list.size(), 3);
        QCOMPARE(list[0].toObject().keys(), (QStringList{"clue", "extraSubItems", "imageIndex", "riddle"}));
        QCOMPARE(list[0].toObject().value("clue").toString(), QStringLiteral("two\nlines"));
        QCOMPARE(list[0].toObject().value("imageIndex").toInt(), -7);
        QCOMPARE(list[0].toObject().value("extraSubItems").toArray(), (QJsonArray{"extra\rwith CR"}));
        QCOMPARE(list[1].toObject().value("clue").toString(),
                 QString::fromUtf8("caf\xc3\xa9 \x1b[31m \xc2\x81"));
        QVERIFY(list[2].toObject().value("clue").isNull());

        // Read back, every riddle with a clue comes back as it was.
        const ImportedRiddles back = Read(written, Json());
        QCOMPARE(back.refusedRows, std::size_t(1));  // the riddle without a clue
        QCOMPARE(back.entries, RiddleList(riddles.begin(), riddles.begin() + 2));
        QCOMPARE(back.author, std::optional<QString>(QStringLiteral("Ann")));
    }

    // Written a riddle at a time, the JSON is byte for byte what Qt writes for the whole document.
    void jsonWrittenInPiecesIsQtsOwn_data() {
        QTest::addColumn<int>("riddles");
        QTest::newRow("none") << 0;
        QTest::newRow("one") << 1;
        QTest::newRow("three") << 3;
    }
    void jsonWrittenInPiecesIsQtsOwn() {
        QFETCH(int, riddles);
        RiddleList list;
        for (int i = 0; i < riddles; ++i) {
            list.push_back(
                Typed(QStringLiteral("R%1").arg(i), QStringLiteral("clue %1\nline \"two\"").arg(i)));
            for (int k = 0; k < i; ++k) list.back().subItems.push_back(std::string(std::size_t(k), 'x'));
            list.back().imageIndex = -i;
        }
        const ExportHeader header{QStringLiteral("Ann"), {true, false, true, false, false}, 7};
        QJsonArray all;
        for (const RiddleEntry& e : list) {
            QJsonArray extras;
            for (std::size_t k = 1; k < e.subItems.size(); ++k)
                extras.append(QString::fromLatin1(e.subItems[k]));
            all.append(QJsonObject{{"riddle", RiddleOf(e)},
                                   {"clue", ClueOf(e)},
                                   {"imageIndex", e.imageIndex},
                                   {"extraSubItems", extras}});
        }
        const QJsonObject whole{{"author", "Ann"},
                                {"rules", QJsonArray{true, false, true, false, false}},
                                {"riddleCount", 7},
                                {"riddles", all}};
        QCOMPARE(WriteRiddles(Json(), header, list), QJsonDocument(whole).toJson(QJsonDocument::Indented));
        int pieces = 0;
        WriteRiddles(Json(), header, list, [&](const QByteArray&) { ++pieces; });
        QCOMPARE(pieces, riddles == 0 ? 1 : riddles + 2);
    }

    void writtenCsvReadsBack() {
        const RiddleList riddles{Typed(QStringLiteral("Sun7"), QStringLiteral("say \"hi\",\nthen go")),
                                 Typed(QStringLiteral("z"), QString::fromUtf8("\xe2\x82\xac"))};
        const QByteArray written = WriteRiddles(Csv(), ExportHeader{}, riddles);
        QCOMPARE(written,
                 QByteArray("riddle,clue\r\nSun7,\"say \"\"hi\"\",\nthen go\"\r\nz,\xe2\x82\xac\r\n"));
        QCOMPARE(Read(written, Csv()).entries, riddles);
    }

    // Read from a file, a JSON text is let go while the riddles are built and read again for the places
};

QTEST_GUILESS_MAIN(TestRiddleExport)
#include "test_riddleexport.moc"
