// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>
#include <set>

#include "collation.h"
#include "shiftcipher.h"

namespace {

std::string AllBytes() {
    std::string s;
    for (int c = 1; c < 256; ++c) s.push_back(static_cast<char>(c));
    return s;
}

QByteArray Hex(const std::string& s) {
    return QByteArray(s.data(), static_cast<qsizetype>(s.size())).toHex(' ');
}

}  // namespace

class TestShiftCipher : public QObject {
    Q_OBJECT
private slots:
    void uniqueChars_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        QTest::newRow("display key sorted") << QByteArray("lumtor") << QByteArray("lmortu");
        QTest::newRow("first case form met stays") << QByteArray("bAab") << QByteArray("Ab");
        QTest::newRow("lower first") << QByteArray("aA") << QByteArray("a");
        QTest::newRow("space before digits before letters") << QByteArray("b1 ") << QByteArray(" 1b");
        QTest::newRow("caret and 0x88 are one class") << QByteArray("\x88^") << QByteArray("\x88");
        QTest::newRow("soft hyphen first") << QByteArray("a\xAD")
                                           << QByteArray(
                                                  "\xAD"
                                                  "a");
        QTest::newRow("CR and LF take part") << QByteArray("a\r\nb") << QByteArray("\n\rab");
        QTest::newRow("accented letters sort among letters") << QByteArray(
                                                                    "z\xE9"
                                                                    "e")
                                                             << QByteArray("e\xE9z");
        QTest::newRow("byte 0 skipped") << QByteArray("a\0b", 3) << QByteArray("ab");
        QTest::newRow("repeats") << QByteArray("aaaa") << QByteArray("a");
    }
    void uniqueChars() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, expected);
        const std::string got = UniqueChars(text.toStdString());
        QCOMPARE(Hex(got), Hex(expected.toStdString()));
    }

    // Whatever the key, the alphabet is a permutation of 1..255 starting with the key's distinct characters.
    void keyAlphabetIsPermutation_data() {
        QTest::addColumn<QByteArray>("key");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("repeats") << QByteArray("aaabbbccc");
        QTest::newRow("both cases") << QByteArray("PassWORDpassword");
        QTest::newRow("CR LF") << QByteArray("line\r\nbreak");
        QTest::newRow("punctuation and high bytes") << QByteArray("!@#$%^&*()\x80\x88\xAD\xFF");
        QTest::newRow("all bytes") << QByteArray::fromStdString(AllBytes());
        QTest::newRow("longer than the alphabet")
            << QByteArray(600, 'x') + QByteArray::fromStdString(AllBytes());
        QTest::newRow("with byte 0") << QByteArray("k\0y", 3);
    }
    void keyAlphabetIsPermutation() {
        QFETCH(QByteArray, key);
        const std::string alphabet = KeyAlphabet(key.toStdString());
        QCOMPARE(alphabet.size(), std::size_t(255));
        std::set<unsigned char> seen(alphabet.begin(), alphabet.end());
        QCOMPARE(seen.size(), std::size_t(255));
        QVERIFY(!seen.count(0));
        const std::string unique = UniqueChars(key.toStdString());
        QCOMPARE(alphabet.substr(0, unique.size()), unique);
        // The rest ascends by byte value.
        for (std::size_t i = unique.size() + 1; i < alphabet.size(); ++i) {
            QVERIFY(static_cast<unsigned char>(alphabet[i - 1]) < static_cast<unsigned char>(alphabet[i]));
        }
    }

    void keyAlphabetDetails() {
        std::string plain = AllBytes();
        QCOMPARE(KeyAlphabet(""), plain);
        // The dropped case form takes its place by byte value among the others.
        const std::string a = KeyAlphabet("Aa");
        QCOMPARE(a[0], 'A');
        QCOMPARE(a.find('a'), std::size_t('a' - 1));
        const std::string b = KeyAlphabet("aA");
        QCOMPARE(b[0], 'a');
        QCOMPARE(b.find('A'), std::size_t('A'));  // after 'a' moved to the front, 'A' is one place later
    }

    // Vectors worked out by hand from the collation table.
    void fixedVectors_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<int>("shift");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("display key, plain letters")
            << QByteArray("abc") << QByteArray("lumtor") << 3 << QByteArray("def");
        QTest::newRow("display key, skips key letters")
            << QByteArray("k") << QByteArray("lumtor") << 3 << QByteArray("q");
        QTest::newRow("display key, key letters move within")
            << QByteArray("lu") << QByteArray("lumtor") << 3 << QByteArray("r\x03");
        QTest::newRow("display key, wraps at the end")
            << QByteArray("\xFF") << QByteArray("lumtor") << 3 << QByteArray("o");
        QTest::newRow("empty key shift 0 unchanged")
            << QByteArray("Hello\r\n") << QByteArray() << 0 << QByteArray("Hello\r\n");
        QTest::newRow("empty key shift 1")
            << QByteArray("az\xFF") << QByteArray() << 1 << QByteArray("b{\x01");
        QTest::newRow("shift 0 is key length") << QByteArray("a") << QByteArray("xy") << 0 << QByteArray("c");
        QTest::newRow("shift 255 maps onto itself")
            << QByteArray("any\x01\xFF") << QByteArray("key") << 255 << QByteArray("any\x01\xFF");
        QTest::newRow("byte 0 maps to itself")
            << QByteArray("a\0b", 3) << QByteArray("lumtor") << 3 << QByteArray("d\0e", 3);
    }
    void fixedVectors() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, key);
        QFETCH(int, shift);
        QFETCH(QByteArray, expected);
        const std::string enc = EncryptText(text.toStdString(), key.toStdString(), shift);
        QCOMPARE(Hex(enc), Hex(expected.toStdString()));
        QCOMPARE(Hex(DecryptText(enc, key.toStdString(), shift)), Hex(text.toStdString()));
    }

    void roundTrip_data() {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<int>("shift");
        const QList<QByteArray> keys = {QByteArray(),
                                        QByteArray("lumtor"),
                                        QByteArray("Secret"),
                                        QByteArray("aAbBcC"),
                                        QByteArray("pass\r\nword"),
                                        QByteArray("!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~\x88\xAD"),
                                        QByteArray::fromStdString(AllBytes()),
                                        QByteArray(300, 'k'),
                                        QByteArray(1000, '\xE9') + "x"};
        const QList<int> shifts = {0, 1, 3, 254, 255, 256, 509, 100000};
        for (int k = 0; k < keys.size(); ++k) {
            for (int s : shifts) {
                QTest::addRow("key %d shift %d", k, s) << keys[k] << s;
            }
        }
    }
    void roundTrip() {
        QFETCH(QByteArray, key);
        QFETCH(int, shift);
        const std::string text = std::string(1, '\0') + AllBytes() + "Riddle\r, \nclue" + AllBytes();
        const std::string enc = EncryptText(text, key.toStdString(), shift);
        QCOMPARE(enc.size(), text.size());
        QVERIFY(enc.find('\0') == 0);  // only the leading byte 0 stays 0
        QVERIFY(enc.find('\0', 1) == std::string::npos);
        QCOMPARE(DecryptText(enc, key.toStdString(), shift), text);
    }

    // A shift of 0 and the key's length give the same result; shifts up to 255 are used unchanged.
    void shiftRules() {
        const std::string text = AllBytes();
        QCOMPARE(EncryptText(text, "secret", 0), EncryptText(text, "secret", 6));
        QVERIFY(EncryptText(text, "secret", 3) != EncryptText(text, "secret", 6));
        const std::string longKey(300, 'q');
        QCOMPARE(EncryptText(text, longKey, 0), EncryptText(text, longKey, 45));
        QCOMPARE(EncryptText(text, "k", 256), EncryptText(text, "k", 1));
    }

    // The cached tables of one key must never leak into another key or shift.
    void cacheDoesNotLeak() {
        const std::string text = AllBytes();
        const std::string a1 = EncryptText(text, "alpha", 0);
        const std::string b1 = EncryptText(text, "beta", 0);
        const std::string a3 = EncryptText(text, "alpha", 3);
        QCOMPARE(EncryptText(text, "alpha", 0), a1);
        QCOMPARE(EncryptText(text, "beta", 0), b1);
        QVERIFY(a1 != b1);
        QVERIFY(a1 != a3);
        QCOMPARE(DecryptText(a3, "alpha", 3), text);
    }
};

QTEST_APPLESS_MAIN(TestShiftCipher)
#include "test_shiftcipher.moc"
