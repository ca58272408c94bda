// SPDX-License-Identifier: GPL-3.0-or-later
#include <QProcess>
#include <QTest>
#include <memory>
#include <set>

#include "collation.h"
#include "shiftcipher.h"
#include "shiftcipher_kernels.h"

using Availability = std::array<bool, kCipherPathCount>;  // which paths can run, indexed by CipherPath
// Registering CipherPath and Availability as metatypes lets QTest::addColumn and QFETCH carry them
// as data columns; without these declarations the data-driven tests below would not compile.
Q_DECLARE_METATYPE(CipherPath)
Q_DECLARE_METATYPE(Availability)

namespace {

// Builds the 255 bytes 1 through 255 in ascending order, leaving out byte 0; keyAlphabetDetails
// expects exactly this string as the alphabet of an empty key.
std::string AllBytes() {
    std::string s;
    for (int c = 1; c < 256; ++c) s.push_back(static_cast<char>(c));
    return s;
}

// Compares as space-separated hex so that a failed QCOMPARE prints control bytes and embedded
// zeros readably; the explicit size keeps bytes after a zero, so "a\0b" becomes "61 00 62".
QByteArray Hex(const std::string& s) {
    return QByteArray(s.data(), static_cast<qsizetype>(s.size())).toHex(' ');
}

// The mapping worked out from the alphabet alone, one byte at a time: each byte moves `shift` places
// along it (backward to decrypt); byte 0 stays.
std::string Expected(const std::string& text, const std::string& key, int shift, bool decrypt) {
    // Expected relies on the alphabet holding every nonzero byte exactly once (checked by
    // keyAlphabetIsPermutation), so find below always succeeds for c != 0.
    const std::string alphabet = KeyAlphabet(key);
    // A shift of 0 stands for the key length, and any shift is reduced modulo the 255 alphabet
    // places: key "secret" with shift 0 gives 6, shift 509 gives 254 and shift 255 gives 0.
    long long s = (shift == 0 ? static_cast<long long>(key.size()) : shift) % 255;
    if (decrypt) s = -s;
    std::string out = text;
    for (char& c : out) {
        // Byte 0 has no place in the alphabet, so it is passed through as is.
        if (c == 0) continue;
        const long long at = static_cast<long long>(alphabet.find(c));
        // C++ % keeps the sign of the left side, so the extra +255 and second % bring a negative
        // sum back into 0..254: at 1 with s -3 gives -2, then 253.
        c = alphabet[static_cast<std::size_t>(((at + s) % 255 + 255) % 255)];
    }
    return out;
}

// Pins a path for one test function and puts back the one before.
class PinnedPath {
public:
    // previous_ is declared before pinned_, so the active path is read before SetCipherPath can
    // change it; swapping the field order would record the pinned path instead.
    explicit PinnedPath(CipherPath path) : previous_(ActiveCipherPath()), pinned_(SetCipherPath(path)) {}
    // Restoring on destruction keeps a pinned path from carrying over into later test functions,
    // including when a QVERIFY returns early.
    ~PinnedPath() { SetCipherPath(previous_); }
    // Copying is deleted so that only one object restores the saved path.
    PinnedPath(const PinnedPath&) = delete;
    PinnedPath& operator=(const PinnedPath&) = delete;
    bool pinned() const { return pinned_; }

private:
    CipherPath previous_;
    bool pinned_;
};

// Adds one row for each path, key and shift, named by path name, key index and shift; with three
// keys and three shifts that is 27 rows.
void AddPathRows(const QList<QByteArray>& keys, const QList<int>& shifts) {
    for (const CipherPath path : {CipherPath::Scalar, CipherPath::Avx2, CipherPath::Vbmi}) {
        for (int k = 0; k < keys.size(); ++k) {
            for (const int shift : shifts) {
                QTest::addRow("%s key %d shift %d", CipherPathName(path), k, shift)
                    << path << keys[k] << shift;
            }
        }
    }
}

// Entries follow CipherPath order, with Vbmi third, as the choosePath rows show: kNoVbmi yields
// Avx2 and kScalarOnly yields Scalar.
constexpr Availability kAll = {true, true, true};
constexpr Availability kNoVbmi = {true, true, false};
constexpr Availability kScalarOnly = {true, false, false};

}  // namespace

// Each private slot runs as a test function; a slot ending in _data supplies the rows that QFETCH
// reads in the slot of the same name.
class TestShiftCipher : public QObject {
    Q_OBJECT
private slots:
    void uniqueChars_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        QTest::newRow("display key sorted") << QByteArray("lumtor") << QByteArray("lmortu");
        // Case forms share one class and the first form met is kept: 'b' comes before 'B' would,
        // so "b" stays, and 'A' is kept over the later 'a'; collation then puts A before b.
        QTest::newRow("first case form met stays") << QByteArray("bAab") << QByteArray("Ab");
        QTest::newRow("lower first") << QByteArray("aA") << QByteArray("a");
        QTest::newRow("space before digits before letters") << QByteArray("b1 ") << QByteArray(" 1b");
        QTest::newRow("caret and 0x88 are one class") << QByteArray("\x88^") << QByteArray("\x88");
        QTest::newRow("soft hyphen first") << QByteArray("a\xAD")
                                           << QByteArray(
                                                  "\xAD"
                                                  "a");
        // Both control bytes are kept, and LF collates before CR.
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
        // QByteArray::toStdString copies by size, so the embedded zero in the "byte 0 skipped" row
        // reaches UniqueChars.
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
    // Checks that the alphabet has 255 entries, all distinct and none zero, that it begins with
    // UniqueChars of the key, and that the rest rises by byte value.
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
        // "Aa" keeps only 'A' as its prefix, so 'a' stays in the ascending part: one prefix entry
        // plus the 95 bytes 1..96 other than 'A' put it at index 96, which is 'a' - 1.
        QCOMPARE(a.find('a'), std::size_t('a' - 1));
        const std::string b = KeyAlphabet("aA");
        QCOMPARE(b[0], 'a');
        // "aA" puts 'a' at index 0, and bytes 1..64 fill indices 1..64, so 'A' (65) lands at index
        // 65.
        QCOMPARE(b.find('A'), std::size_t('A'));  // after 'a' moved to the front, 'A' is one place later
    }

    // Vectors worked out by hand from the collation table.
    void fixedVectors_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<int>("shift");
        QTest::addColumn<QByteArray>("expected");
        // The alphabet is "lmortu" followed by every other byte in ascending order. None of the
        // key letters falls below 'f', so a, b and c each move three places to d, e and f.
        QTest::newRow("display key, plain letters")
            << QByteArray("abc") << QByteArray("lumtor") << 3 << QByteArray("def");
        // After 'k' the ascending part skips l, m and o, so three places from 'k' are n, p and q.
        QTest::newRow("display key, skips key letters")
            << QByteArray("k") << QByteArray("lumtor") << 3 << QByteArray("q");
        // 'l' sits at index 0 and moves to index 3, 'r'. 'u' sits at index 5 and moves to index 8,
        // which is the third byte of the ascending remainder, byte 3.
        QTest::newRow("display key, key letters move within")
            << QByteArray("lu") << QByteArray("lumtor") << 3 << QByteArray("r\x03");
        // 0xFF is last, at index 254; 254 + 3 = 257, and 257 % 255 = 2, which is 'o'.
        QTest::newRow("display key, wraps at the end")
            << QByteArray("\xFF") << QByteArray("lumtor") << 3 << QByteArray("o");
        QTest::newRow("empty key shift 0 unchanged")
            << QByteArray("Hello\r\n") << QByteArray() << 0 << QByteArray("Hello\r\n");
        // With an empty key the alphabet is bytes 1..255 in order, so shift 1 maps 'z' to '{' and
        // wraps 0xFF to byte 1.
        QTest::newRow("empty key shift 1")
            << QByteArray("az\xFF") << QByteArray() << 1 << QByteArray("b{\x01");
        // Key "xy" gives shift 2. Both key bytes sort above 'a', so 'a' stays at index 97 and
        // moves to index 99, which holds 'c'.
        QTest::newRow("shift 0 is key length") << QByteArray("a") << QByteArray("xy") << 0 << QByteArray("c");
        QTest::newRow("shift 255 maps onto itself")
            << QByteArray("any\x01\xFF") << QByteArray("key") << 255 << QByteArray("any\x01\xFF");
        QTest::newRow("byte 0 maps to itself")
            << QByteArray("a\0b", 3) << QByteArray("lumtor") << 3 << QByteArray("d\0e", 3);
    }
    // Each vector is checked in both directions: encryption must give the hand-worked bytes, and
    // decryption of that result must give back the input.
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
        // The 300-byte key counts as shift 45 when shift is 0 (300 % 255). The 1001-byte key has
        // one byte beyond its repeated run.
        const QList<QByteArray> keys = {QByteArray(),
                                        QByteArray("lumtor"),
                                        QByteArray("Secret"),
                                        QByteArray("aAbBcC"),
                                        QByteArray("pass\r\nword"),
                                        QByteArray("!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~\x88\xAD"),
                                        QByteArray::fromStdString(AllBytes()),
                                        QByteArray(300, 'k'),
                                        QByteArray(1000, '\xE9') + "x"};
        // Shifts past 255 wrap in Expected's model: 256 acts as 1, 509 as 254 and 100000 as 40.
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
        // The text has exactly one zero byte, at position 0, since AllBytes and the literal
        // contain none.
        const std::string text = std::string(1, '\0') + AllBytes() + "Riddle\r, \nclue" + AllBytes();
        const std::string enc = EncryptText(text, key.toStdString(), shift);
        QCOMPARE(enc.size(), text.size());
        // Because the only zero is at the front, these two checks fail if any nonzero byte is ever
        // mapped to 0.
        QVERIFY(enc.find('\0') == 0);  // only the leading byte 0 stays 0
        QVERIFY(enc.find('\0', 1) == std::string::npos);
        QCOMPARE(DecryptText(enc, key.toStdString(), shift), text);
    }

    // A shift of 0 and the key's length give the same result; shifts up to 255 are used unchanged.
    void shiftRules() {
        const std::string text = AllBytes();
        // "secret" has six characters, so shift 0 must equal shift 6, and shift 3 must differ from
        // both.
        QCOMPARE(EncryptText(text, "secret", 0), EncryptText(text, "secret", 6));
        QVERIFY(EncryptText(text, "secret", 3) != EncryptText(text, "secret", 6));
        const std::string longKey(300, 'q');
        // 300 % 255 = 45, so a 300-character key with shift 0 acts as shift 45.
        QCOMPARE(EncryptText(text, longKey, 0), EncryptText(text, longKey, 45));
        // 256 wraps to 1, matching the modulo-255 rule.
        QCOMPARE(EncryptText(text, "k", 256), EncryptText(text, "k", 1));
    }

    // Every path against the byte-by-byte mapping, for the sizes around its block lengths (8, 32 and
    // 64 bytes), from starts off any alignment, into another buffer and in place. The buffers are
    // allocated to the byte, with guard bytes on either side that must stay as they were.
    void pathsAgree_data() {
        QTest::addColumn<CipherPath>("path");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<int>("shift");
        // Three paths times three keys times three shifts give 27 rows; the empty key with shift 0
        // covers the identity mapping.
        AddPathRows({QByteArray("lumtor"), QByteArray::fromStdString(AllBytes()), QByteArray()}, {0, 3, 254});
    }
    void pathsAgree() {
        QFETCH(CipherPath, path);
        QFETCH(QByteArray, key);
        QFETCH(int, shift);
        const PinnedPath pin(path);
        // A path the processor lacks is skipped rather than failed, so the suite passes on any
        // machine.
        if (!pin.pinned()) QSKIP("this processor cannot run the path");
        const ShiftCipher cipher(key.toStdString(), shift);
        const std::size_t sizes[] = {0,  1,  7,  8,  9,  15,  16,  17,  31,  32,
                                     33, 63, 64, 65, 95, 127, 128, 129, 255, 4096 + 7};
        const std::size_t starts[] = {0, 1, 3, 17, 33};
        constexpr std::size_t kGuard = 64;
        constexpr char kGuardByte = '\x5A';
        for (const std::size_t size : sizes) {
            for (const std::size_t start : starts) {
                std::string text(size, '\0');
                for (std::size_t i = 0; i < size; ++i)
                    text[i] = static_cast<char>((i * 37 + start * 11 + size) & 0xFF);
                for (const bool decrypt : {false, true}) {
                    const std::string want = Expected(text, key.toStdString(), shift, decrypt);
                    auto run = [&](const char* in, char* out) {
                        decrypt ? cipher.decrypt(in, out, size) : cipher.encrypt(in, out, size);
                    };
                    // Each buffer holds the start offset, the data and kGuard trailing bytes, so
                    // start shifts the data pointer's alignment relative to the allocation.
                    const std::size_t total = start + size + kGuard;
                    const auto input = std::make_unique<char[]>(total);
                    const auto output = std::make_unique<char[]>(total);
                    std::fill_n(input.get(), total, kGuardByte);
                    std::fill_n(output.get(), total, kGuardByte);
                    std::copy(text.begin(), text.end(), input.get() + start);
                    // Runs from input to output first; the input copy is checked afterwards to
                    // stay unchanged.
                    run(input.get() + start, output.get() + start);
                    const std::string context = QStringLiteral("size %1 start %2 %3")
                                                    .arg(size)
                                                    .arg(start)
                                                    .arg(decrypt ? "decrypt" : "encrypt")
                                                    .toStdString();
                    QVERIFY2(std::string(output.get() + start, size) == want, context.c_str());
                    QVERIFY2(std::string(input.get() + start, size) == text, context.c_str());
                    // Every byte before the data must still be the guard byte, which catches
                    // writes before the start.
                    QVERIFY2(
                        std::count(output.get(), output.get() + start, kGuardByte) == std::ptrdiff_t(start),
                        context.c_str());
                    QVERIFY2(
                        std::count(output.get() + start + size, output.get() + total, kGuardByte) == kGuard,
                        context.c_str());
                    // In place: the same bytes, and nothing around them touched.
                    run(input.get() + start, input.get() + start);
                    QVERIFY2(std::string(input.get() + start, size) == want, (context + " in place").c_str());
                    QVERIFY2(
                        std::count(input.get() + start + size, input.get() + total, kGuardByte) == kGuard,
                        (context + " in place").c_str());
                }
            }
        }
    }

    // Every byte value 0..255 at every position of a 64-byte block, through every path.
    void pathsMapEveryByteEverywhere_data() {
        QTest::addColumn<CipherPath>("path");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<int>("shift");
        // Three paths times two keys times three shifts give 18 rows; the second key mixes high
        // bytes, byte 1, a space and both cases of z.
        AddPathRows({QByteArray("Tr0ub4dor&3x"), QByteArray("\xFF\x80\x7F\x01 zZ")}, {0, 1, 128});
    }
    void pathsMapEveryByteEverywhere() {
        QFETCH(CipherPath, path);
        QFETCH(QByteArray, key);
        QFETCH(int, shift);
        const PinnedPath pin(path);
        if (!pin.pinned()) QSKIP("this processor cannot run the path");
        // Byte value v sits at index (v - rotation) mod 256, so across 64 rotations each value
        // lands at every offset within a 64-byte block.
        for (int rotation = 0; rotation < 64; ++rotation) {
            std::string text(256, '\0');
            for (int i = 0; i < 256; ++i)
                text[static_cast<std::size_t>(i)] = static_cast<char>((i + rotation) & 0xFF);
            const std::string enc = EncryptText(text, key.toStdString(), shift);
            QCOMPARE(Hex(enc), Hex(Expected(text, key.toStdString(), shift, false)));
            // Byte 0 sits at index (256 - rotation) % 256: index 0 for rotation 0, index 251 for
            // rotation 5.
            QCOMPARE(enc[static_cast<std::size_t>((256 - rotation) % 256)], '\0');  // byte 0 stays itself
            QCOMPARE(Hex(DecryptText(enc, key.toStdString(), shift)), Hex(text));
        }
    }

    // A path the processor has can be pinned, and then is the one in use; one it lacks is refused.
    void pinPath_data() {
        QTest::addColumn<CipherPath>("path");
        for (const CipherPath path : {CipherPath::Scalar, CipherPath::Avx2, CipherPath::Vbmi})
            QTest::newRow(CipherPathName(path)) << path;
    }
    void pinPath() {
        QFETCH(CipherPath, path);
        // Scalar must always be available, and so must whatever BestCipherPath reports.
        QVERIFY(CipherPathAvailable(CipherPath::Scalar));
        QVERIFY(CipherPathAvailable(BestCipherPath()));
        // A path whose enumerator value exceeds the best path's must be unavailable, so
        // enumerators rise with preference.
        QVERIFY(static_cast<int>(path) <= static_cast<int>(BestCipherPath()) || !CipherPathAvailable(path));
        // The active path is read before pinning so that a refused pin can be shown to leave it
        // unchanged.
        const CipherPath before = ActiveCipherPath();
        const PinnedPath pin(path);
        QCOMPARE(pin.pinned(), CipherPathAvailable(path));
        QCOMPARE(ActiveCipherPath(), pin.pinned() ? path : before);
    }

    // What HALVIX_CIPHER_PATH asks for against what the processor has.
    void choosePath_data() {
        // A null array stands for an unset variable and becomes nullptr below; the "empty" row
        // instead passes a set but empty value.
        QTest::addColumn<QByteArray>("requested");  // a null QByteArray: not set
        QTest::addColumn<Availability>("available");
        QTest::addColumn<CipherPath>("expected");
        QTest::addColumn<QString>("note");  // a part of the note, or empty for none
        QTest::newRow("unset") << QByteArray() << kAll << CipherPath::Vbmi << QString();
        QTest::newRow("unset, no VBMI") << QByteArray() << kNoVbmi << CipherPath::Avx2 << QString();
        QTest::newRow("unset, plain") << QByteArray() << kScalarOnly << CipherPath::Scalar << QString();
        // A set but empty value behaves like an unset one: the best available path and no note.
        QTest::newRow("empty") << QByteArray("") << kAll << CipherPath::Vbmi << QString();
        QTest::newRow("scalar") << QByteArray("scalar") << kAll << CipherPath::Scalar << QString();
        QTest::newRow("avx2") << QByteArray("avx2") << kAll << CipherPath::Avx2 << QString();
        QTest::newRow("vbmi") << QByteArray("vbmi") << kAll << CipherPath::Vbmi << QString();
        // Names match regardless of case.
        QTest::newRow("any case") << QByteArray("AVX2") << kNoVbmi << CipherPath::Avx2 << QString();
        // A named path that cannot run falls back to the best available one, and the note names
        // both.
        QTest::newRow("vbmi lacking") << QByteArray("vbmi") << kNoVbmi << CipherPath::Avx2
                                      << QStringLiteral(
                                             "asks for vbmi, which this processor or build cannot "
                                             "run; the cipher uses avx2");
        QTest::newRow("avx2 lacking")
            << QByteArray("avx2") << kScalarOnly << CipherPath::Scalar << QStringLiteral("asks for avx2");
        QTest::newRow("unknown") << QByteArray("fast") << kAll << CipherPath::Vbmi
                                 << QStringLiteral(
                                        "names none of scalar, avx2 and vbmi; the cipher uses vbmi");
        // Only whole names match; neither a longer string nor a prefix selects avx2.
        QTest::newRow("a name with more")
            << QByteArray("avx2x") << kAll << CipherPath::Vbmi << QStringLiteral("names none");
        QTest::newRow("a prefix") << QByteArray("avx") << kAll << CipherPath::Vbmi
                                  << QStringLiteral("names none");
    }
    void choosePath() {
        QFETCH(QByteArray, requested);
        QFETCH(Availability, available);
        QFETCH(CipherPath, expected);
        QFETCH(QString, note);
        const CipherPathChoice choice =
            ChooseCipherPath(requested.isNull() ? nullptr : requested.constData(), available);
        QCOMPARE(choice.path, expected);
        // An empty expected note requires no note at all; otherwise the expected text only needs
        // to appear somewhere within the note.
        if (note.isEmpty()) {
            QCOMPARE(QString::fromStdString(choice.note), QString());
        } else {
            QVERIFY2(QString::fromStdString(choice.note).contains(note), choice.note.c_str());
        }
    }

    // A note never repeats what the variable holds: it may carry a terminal's control codes.
    void choosePathKeepsValueOut() {
        // The value begins with an escape byte and ends with a bell byte; since it names no path,
        // the best path is chosen and a note is made, which must quote neither the control bytes
        // nor the text.
        const CipherPathChoice choice = ChooseCipherPath("\x1b]0;owned\x07", kAll);
        QCOMPARE(choice.path, CipherPath::Vbmi);
        QVERIFY(!choice.note.empty());
        QVERIFY(choice.note.find('\x1b') == std::string::npos);
        QVERIFY(choice.note.find("owned") == std::string::npos);
    }

    // HALVIX_CIPHER_PATH in a fresh process: this program runs itself with it set, and the child
    // (activePathFromEnvironment) checks the path it starts with.
    void environmentPinsPath_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<CipherPath>("expected");
        QTest::addColumn<bool>("noted");
        // A name the processor can run is expected as is and without a note; otherwise the best
        // path is expected, with a note.
        for (const CipherPath path : {CipherPath::Scalar, CipherPath::Avx2, CipherPath::Vbmi}) {
            const bool available = CipherPathAvailable(path);
            QTest::newRow(CipherPathName(path))
                << QByteArray(CipherPathName(path)) << (available ? path : BestCipherPath()) << !available;
        }
        QTest::newRow("unknown") << QByteArray("fastest") << BestCipherPath() << true;
    }
    void environmentPinsPath() {
        QFETCH(QByteArray, value);
        QFETCH(CipherPath, expected);
        QFETCH(bool, noted);
        QProcess child;
        // Starting from the system environment keeps the child's other variables; only the two
        // below are added.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HALVIX_CIPHER_PATH"), QString::fromLatin1(value));
        env.insert(QStringLiteral("HALVIX_TEST_EXPECTED_CIPHER_PATH"),
                   QString::fromLatin1(CipherPathName(expected)));
        child.setProcessEnvironment(env);
        // The child is this same binary, and the argument tells QTest to run only
        // activePathFromEnvironment.
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("activePathFromEnvironment")});
        QVERIFY(child.waitForFinished(60000));
        const QByteArray out = child.readAllStandardOutput();
        const QByteArray err = child.readAllStandardError();
        // QTest exits with 0 only when no test function failed, so a nonzero code means the child
        // saw a different path.
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 (out + err).constData());
        // A skipped function also exits with 0, so the PASS line is required as proof that the
        // check actually ran.
        QVERIFY2(out.contains("PASS   : TestShiftCipher::activePathFromEnvironment()"), out.constData());
        // Whether the note was printed to stderr must match noted, for named and unknown values
        // alike.
        QCOMPARE(err.contains("halvix: HALVIX_CIPHER_PATH"), noted);
    }
    void activePathFromEnvironment() {
        const QByteArray expected = qgetenv("HALVIX_TEST_EXPECTED_CIPHER_PATH");
        // In an ordinary run the variable is unset, so the function skips.
        if (expected.isEmpty()) QSKIP("run by environmentPinsPath in a process of its own");
        // Compares by name, since the expected path reaches the child only as text.
        QCOMPARE(QByteArray(CipherPathName(ActiveCipherPath())), expected);
    }

    // The cached tables of one key must never leak into another key or shift.
    void cacheDoesNotLeak() {
        const std::string text = AllBytes();
        // Encrypting with different keys and shifts in between makes any table kept from an
        // earlier call show up as a wrong result.
        const std::string a1 = EncryptText(text, "alpha", 0);
        const std::string b1 = EncryptText(text, "beta", 0);
        const std::string a3 = EncryptText(text, "alpha", 3);
        // Repeating the first two calls after the others must give the same bytes: results may
        // depend only on key and shift.
        QCOMPARE(EncryptText(text, "alpha", 0), a1);
        QCOMPARE(EncryptText(text, "beta", 0), b1);
        QVERIFY(a1 != b1);
        // "alpha" with shift 0 acts as shift 5, so it must differ from shift 3.
        QVERIFY(a1 != a3);
        QCOMPARE(DecryptText(a3, "alpha", 3), text);
    }
};

// Generates a main that runs without a GUI application and accepts a test function name as an
// argument, which environmentPinsPath uses to start the child.
QTEST_GUILESS_MAIN(TestShiftCipher)
#include "test_shiftcipher.moc"
