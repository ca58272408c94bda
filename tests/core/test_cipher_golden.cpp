// SPDX-License-Identifier: GPL-3.0-or-later
// Holds the cipher against the bytes recorded in data/cipher_golden.h. The Windows test holds the
// Windows build against the same file, so documents enciphered on one system open on the other.
#include <QTest>
#include <string>

#include "cipher_golden.h"
#include "shiftcipher.h"

Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(CipherPath)

namespace {

std::string allBytes() {
    std::string s;
    for (int i = 1; i <= 255; ++i) s += static_cast<char>(i);
    return s;
}

}  // namespace

class TestCipherGolden : public QObject {
    Q_OBJECT
private slots:
    void alphabet_data() {
        QTest::addColumn<std::string>("key");
        QTest::addColumn<std::string>("expected");
        for (const auto& row : golden::kAlphabets)
            QTest::newRow(row.name) << std::string(row.key) << std::string(row.alphabet);
    }
    void alphabet() {
        QFETCH(std::string, key);
        QFETCH(std::string, expected);
        QCOMPARE(expected.size(), std::size_t(255));
        QCOMPARE(KeyAlphabet(key), expected);
    }

    // Every row through every way of mapping the processor has, each pinned in turn.
    void cipher_data() {
        QTest::addColumn<CipherPath>("path");
        QTest::addColumn<std::string>("key");
        QTest::addColumn<int>("shift");
        QTest::addColumn<std::string>("expected");
        for (const CipherPath path : {CipherPath::Scalar, CipherPath::Avx2, CipherPath::Vbmi}) {
            for (const auto& row : golden::kCiphers)
                QTest::addRow("%s, %s", CipherPathName(path), row.name)
                    << path << std::string(row.key) << row.shift << std::string(row.cipher);
        }
    }
    void cipher() {
        QFETCH(CipherPath, path);
        QFETCH(std::string, key);
        QFETCH(int, shift);
        QFETCH(std::string, expected);
        if (!SetCipherPath(path)) QSKIP("this processor cannot run the path");
        QCOMPARE(ActiveCipherPath(), path);
        const std::string plain = allBytes();
        QCOMPARE(EncryptText(plain, key, shift), expected);
        QCOMPARE(DecryptText(expected, key, shift), plain);

        // The tables that the document reader and writer use must say the same.
        const ShiftCipher tables(key, shift);
        std::string buffer = plain;
        tables.encrypt(buffer.data(), buffer.data(), buffer.size());
        QCOMPARE(buffer, expected);
        tables.decrypt(buffer.data(), buffer.data(), buffer.size());
        QCOMPARE(buffer, plain);
    }

    void initTestCase() { startPath_ = ActiveCipherPath(); }
    void cleanup() { SetCipherPath(startPath_); }

private:
    CipherPath startPath_ = CipherPath::Scalar;
};

QTEST_GUILESS_MAIN(TestCipherGolden)
#include "test_cipher_golden.moc"
