// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QTest>
#include <map>

#include "collation.h"

class TestCollation : public QObject {
    Q_OBJECT
private slots:
    // The built-in table must say exactly what the measurement file says.
    void tableMatchesMeasurement() {
        // The data file is read as Latin-1 text, one pair per line: a byte written in hex, then
        // the rank the table must give that byte. Blank lines and lines that start with '#' are
        // skipped.
        QFile f(QStringLiteral(HALVIX_TEST_DATA "/collation-1252-en-us.txt"));
        QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
        int rows = 0;
        while (!f.atEnd()) {
            const QString line = QString::fromLatin1(f.readLine()).trimmed();
            if (line.isEmpty() || line.startsWith(u'#')) continue;
            const QStringList parts = line.split(u' ', Qt::SkipEmptyParts);
            QCOMPARE(parts.size(), 2);
            bool ok1 = false, ok2 = false;
            // The byte is parsed in base 16 and the rank in base 10, so a line "41 12" would check
            // that byte 0x41 has rank 12.
            const int byte = parts[0].toInt(&ok1, 16);
            const int rank = parts[1].toInt(&ok2);
            QVERIFY(ok1 && ok2);
            QCOMPARE(CollationRank(static_cast<unsigned char>(byte)), rank);
            ++rows;
        }
        // Exactly 255 rows, which covers bytes 1 to 255. Byte 0 is not in the file; has194Classes
        // checks it separately.
        QCOMPARE(rows, 255);
    }

    void knownFacts_data() {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("sign");
        QTest::newRow("A equals a") << int('A') << int('a') << 0;
        QTest::newRow("^ equals 0x88") << int('^') << int(0x88) << 0;
        QTest::newRow("Z equals z") << int('Z') << int('z') << 0;
        QTest::newRow("e-acute equals E-acute") << int(0xE9) << int(0xC9) << 0;
        QTest::newRow("S-caron equals s-caron") << int(0x8A) << int(0x9A) << 0;
        QTest::newRow("soft hyphen before control 01") << int(0xAD) << int(0x01) << -1;
        QTest::newRow("space before digits") << int(' ') << int('0') << -1;
        QTest::newRow("digits before letters") << int('9') << int('A') << -1;
        QTest::newRow("a before B") << int('a') << int('B') << -1;
        QTest::newRow("apostrophe before hyphen") << int('\'') << int('-') << -1;
        QTest::newRow("tab after space-like controls") << int('\t') << int(0x1F) << 1;
        QTest::newRow("a-acute before a-grave") << int(0xE1) << int(0xE0) << -1;
        QTest::newRow("thorn sorts after t, before z") << int(0xFE) << int(0x7A) << -1;
    }
    void knownFacts() {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, sign);
        const int cmp = CompareCharsIgnoreCase(static_cast<unsigned char>(a), static_cast<unsigned char>(b));
        // (cmp > 0) - (cmp < 0) turns any result into -1, 0 or 1, so the comparer only has to get
        // the sign right. A result of -7, for example, gives 0 - 1 = -1.
        QCOMPARE((cmp > 0) - (cmp < 0), sign);
        const int back = CompareCharsIgnoreCase(static_cast<unsigned char>(b), static_cast<unsigned char>(a));
        // Swapping the arguments must flip the sign, and a pair that compares equal must stay at 0
        // both ways.
        QCOMPARE((back > 0) - (back < 0), -sign);
    }

    void has194Classes() {
        std::map<int, int> classes;
        // Each distinct rank among bytes 1 to 255 is one map key. With 255 bytes and 194 keys, 61
        // bytes share their rank with some other byte.
        for (int c = 1; c < 256; ++c) classes[CollationRank(static_cast<unsigned char>(c))]++;
        QCOMPARE(int(classes.size()), 194);
        // Byte 0 has no place in the order: its rank is negative.
        QVERIFY(CollationRank(0) < 0);
    }
};

QTEST_APPLESS_MAIN(TestCollation)
#include "test_collation.moc"
