// SPDX-License-Identifier: GPL-3.0-or-later
// The one document API: entries made from what the author typed, and documents opened with a password
// and saved with their author settings.
#include <QTemporaryDir>
#include <QTest>

#include "halvixerror.h"
#include "riddledocument.h"
#include "shiftcipher.h"
#include "testsupport.h"

// Registers the refusal and error enums with Qt's meta-type system so that QTest::addColumn and
// QFETCH can carry them in data rows; without these declarations the column types below would not
// compile.
Q_DECLARE_METATYPE(EntryRefusal::Reason)
Q_DECLARE_METATYPE(EntryRefusal::Field)
Q_DECLARE_METATYPE(HalvixError::Kind)

namespace {

// Builds an entry that the test expects to be accepted. A refusal ends the whole test process
// through qFatal rather than failing only the current row, and the message describes the refusal
// against the clue text.
RiddleEntry Made(const QString& riddle, const QString& clue) {
    auto made = MakeRiddleEntry(riddle, clue);
    if (!std::holds_alternative<RiddleEntry>(made))
        qFatal("refused: %s", qPrintable(std::get<EntryRefusal>(made).describe(clue)));
    // Moves the entry out of the variant, because the variant is a local that is about to go away.
    return std::get<RiddleEntry>(std::move(made));
}

}  // namespace

// Tests entries built from typed riddles and clues, how a stored clue reads back, the sub-item
// list, and documents saved and opened with a password, from a file and from memory.
class TestRiddleDocument : public QObject {
    Q_OBJECT
private slots:
    // --- Entries -------------------------------------------------------------------------------------

    void entriesAsTheWindowStoresThem_data() {
        // Here storedClue is the byte form the entry keeps. Every line break, of whatever kind,
        // becomes the four bytes CR, comma, blank, LF.
        QTest::addColumn<QString>("riddle");
        QTest::addColumn<QString>("clue");
        QTest::addColumn<QByteArray>("storedClue");
        QTest::newRow("one line") << "Sun7"
                                  << "It shines" << QByteArray("It shines");
        QTest::newRow("LF, as the clue field hands it out") << "abc"
                                                            << "one\ntwo" << QByteArray("one\r, \ntwo");
        // A CR LF pair is one break, not two, so it yields a single stored break.
        QTest::newRow("CR LF") << "abc"
                               << "one\r\ntwo" << QByteArray("one\r, \ntwo");
        QTest::newRow("lone CR") << "abc"
                                 << "one\rtwo" << QByteArray("one\r, \ntwo");
        QTest::newRow("a break alone") << "abc"
                                       << "\n"
                                       << QByteArray("\r, \n");
        // A lone CR at the very end still counts as a break, even though no LF follows it to pair
        // with.
        QTest::newRow("a lone CR at the very end") << "abc"
                                                   << "x\r" << QByteArray("x\r, \n");
        QTest::newRow("CR LF at the very end") << "abc"
                                               << "x\r\n"
                                               << QByteArray("x\r, \n");
        // CR, CR LF, LF, LF, CR are five breaks, because the CR LF pair counts once, so five
        // stored breaks come out.
        QTest::newRow("breaks of every kind in a row")
            << "abc"
            << "\r\r\n\n\n\r" << QByteArray("\r, \n\r, \n\r, \n\r, \n\r, \n");
        // The stored clue is in a one-byte code page. In it é is the byte 0xE9 and € is the byte
        // 0x80, as the expected bytes show.
        QTest::newRow("Western European")
            << "Z9" << QString::fromUtf8("\xc3\xa9t\xc3\xa9 \xe2\x82\xac") << QByteArray("\xe9t\xe9 \x80");
    }
    void entriesAsTheWindowStoresThem() {
        QFETCH(QString, riddle);
        QFETCH(QString, clue);
        QFETCH(QByteArray, storedClue);
        const RiddleEntry entry = Made(riddle, clue);
        // The caption is the riddle passed through EncryptText with fixed arguments, so this row
        // pins the exact scrambled form.
        QCOMPARE(entry.caption, EncryptText(riddle.toStdString(), "lumtor", 3));
        // A fresh entry holds exactly one sub-item, the stored clue.
        QCOMPARE(entry.subItems.toVector(), std::vector<std::string>{storedClue.toStdString()});
        // Entries made from typed text always start with image index 0.
        QCOMPARE(entry.imageIndex, 0);
        // And back as typed, every line break as LF.
        QCOMPARE(RiddleOf(entry), riddle);
        QString typed = clue;
        // CR LF must be replaced before lone CRs. In the other order, "one\r\ntwo" would become
        // "one\n\ntwo", which has two breaks.
        typed.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        QCOMPARE(ClueOf(entry), typed);
    }

    void refusals_data() {
        QTest::addColumn<QString>("riddle");
        QTest::addColumn<QString>("clue");
        QTest::addColumn<EntryRefusal::Field>("field");
        QTest::addColumn<EntryRefusal::Reason>("reason");
        // Here index is a position in UTF-16 code units. Rows whose refusal is not about one
        // character (empty, too long) expect -1.
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("described");
        using F = EntryRefusal::Field;
        using R = EntryRefusal::Reason;
        QTest::newRow("empty riddle")
            << ""
            << "c" << F::Riddle << R::Empty << -1 << "Riddle or Clue cannot be empty";
        QTest::newRow("empty clue") << "abc"
                                    << "" << F::Clue << R::Empty << -1 << "Riddle or Clue cannot be empty";
        // The blank in "ab c" sits at index 2, which is the position reported.
        QTest::newRow("blank in the riddle") << "ab c"
                                             << "c" << F::Riddle << R::NotRiddleCharacter << 2
                                             << "the riddle holds \" \" (U+0020); a riddle is made of the "
                                                "letters A to Z, a to z and the digits 0 to 9 only";
        QTest::newRow("accented riddle")
            << QString::fromUtf8("caf\xc3\xa9") << "c" << F::Riddle << R::NotRiddleCharacter << 3
            << QString::fromUtf8(
                   "the riddle holds \"\xc3\xa9\" (U+00E9); a riddle is made of "
                   "the letters A to Z, a to z and the digits 0 to 9 only");
        // A control character is named only by its code point, without the quoted glyph that
        // printable characters get.
        QTest::newRow("control character in the riddle")
            << "a\tb"
            << "c" << F::Riddle << R::NotRiddleCharacter << 1
            << "the riddle holds U+0009; a riddle is made of the letters A to Z, a to z and the digits 0 to "
               "9 only";
        // In "one\ntwo ☃" the snowman is at index 8: o, n, e, LF, t, w, o and the blank take
        // indices 0 to 7.
        QTest::newRow("clue outside the code page")
            << "abc"
            << "one\ntwo \u2603" << F::Clue << R::NotInCodePage << 8
            << "the clue holds \"\u2603\" (U+2603), which the document's code page cannot hold";
        // An emoji outside the BMP is a surrogate pair. Its index is that of its first code unit,
        // 1, and the message shows the whole code point U+1F600.
        QTest::newRow("emoji, a surrogate pair")
            << "abc" << QString::fromUtf8("x\xf0\x9f\x98\x80") << F::Clue << R::NotInCodePage << 1
            << QString::fromUtf8(
                   "the clue holds \"\xf0\x9f\x98\x80\" (U+1F600), which "
                   "the document's code page cannot hold");
        // The clue holds NUL at index 1 and, after it, a snowman that the code page also refuses.
        // The NUL is the refusal reported.
        QTest::newRow("NUL in the clue")
            << "abc" << QString(QStringLiteral("a") + QChar(0) + QStringLiteral("\u2603")) << F::Clue
            << R::NulCharacter << 1 << "the clue holds U+0000, which a document cannot store";
        // One ASCII letter takes one byte, so 65536 letters exceed the 65535-byte limit by one.
        QTest::newRow("riddle too long")
            << QString(65536, u'a') << "c" << F::Riddle << R::TooLong << -1
            << "the riddle takes 65536 bytes in the document, more than the 65535 a text can hold";
        // 16,384 line breaks take 65,536 bytes in stored clue form.
        QTest::newRow("clue too long once stored")
            << "abc" << QString(16384, u'\n') << F::Clue << R::TooLong << -1
            << "the clue takes 65536 bytes in the document, more than the 65535 a "
               "text can hold";
        // A clue too long as typed is measured at 70000 bytes. No line breaks are involved, so its
        // typed and stored sizes are the same.
        QTest::newRow("clue too long as typed")
            << "abc" << QString(70000, u'x') << F::Clue << R::TooLong << -1
            << "the clue takes 70000 bytes in the document, more than the 65535 a text "
               "can hold";
    }
    // Checks every part of a refusal. The text passed to describe is the text of the refused
    // field, because the quoted character comes from it.
    void refusals() {
        QFETCH(QString, riddle);
        QFETCH(QString, clue);
        QFETCH(EntryRefusal::Field, field);
        QFETCH(EntryRefusal::Reason, reason);
        QFETCH(int, index);
        QFETCH(QString, described);
        const auto made = MakeRiddleEntry(riddle, clue);
        QVERIFY(std::holds_alternative<EntryRefusal>(made));
        const EntryRefusal& refusal = std::get<EntryRefusal>(made);
        QCOMPARE(refusal.field, field);
        QCOMPARE(refusal.reason, reason);
        // The index column is an int, widened here to qsizetype to match the refusal's field.
        QCOMPARE(refusal.index, qsizetype(index));
        QCOMPARE(refusal.describe(field == EntryRefusal::Field::Riddle ? riddle : clue), described);
    }

    // Text known to be ASCII takes a shorter way (an import's rows): it must make exactly what the
    // typed text makes, entry or refusal.
    void asciiBytesMakeWhatTextMakes_data() {
        // These columns are raw bytes, because the shorter way takes byte views instead of
        // QString.
        QTest::addColumn<QByteArray>("riddle");
        QTest::addColumn<QByteArray>("clue");
        QTest::newRow("plain") << QByteArray("Sun42") << QByteArray("It shines, by day");
        QTest::newRow("line breaks of every kind") << QByteArray("x") << QByteArray("a\r\nb\nc\rd\r");
        QTest::newRow("only a line break") << QByteArray("x") << QByteArray("\n");
        QTest::newRow("empty riddle") << QByteArray() << QByteArray("c");
        QTest::newRow("empty clue") << QByteArray("abc") << QByteArray();
        QTest::newRow("both empty") << QByteArray() << QByteArray();
        QTest::newRow("space in the riddle") << QByteArray("ab c") << QByteArray("c");
        QTest::newRow("control character in the riddle") << QByteArray("a\tb") << QByteArray("c");
        // The explicit length keeps the embedded NUL; a plain C-string constructor would stop at
        // it.
        QTest::newRow("NUL in the riddle") << QByteArray("a\0b", 3) << QByteArray("c");
        QTest::newRow("NUL in the clue") << QByteArray("abc") << QByteArray("ab\0c", 4);
        QTest::newRow("control characters in the clue") << QByteArray("abc") << QByteArray("\x01\x1b[0m\x7f");
        // Exactly 65535 bytes is still accepted, so this row must yield an entry on both ways.
        QTest::newRow("riddle at the limit") << QByteArray(65535, 'a') << QByteArray("c");
        QTest::newRow("riddle too long") << QByteArray(65536, 'a') << QByteArray("c");
        QTest::newRow("clue too long as typed") << QByteArray("abc") << QByteArray(70000, 'x');
        QTest::newRow("clue too long once stored") << QByteArray("abc") << QByteArray(16384, '\n');
        // 16383 breaks of four stored bytes each make 65532, and "abc" adds 3, giving exactly
        // 65535.
        QTest::newRow("clue at the limit once stored")
            << QByteArray("abc") << QByteArray(16383, '\n') + QByteArray("abc");
    }
    void asciiBytesMakeWhatTextMakes() {
        QFETCH(QByteArray, riddle);
        QFETCH(QByteArray, clue);
        // fromLatin1 turns each byte into the code point of the same value. For ASCII input the
        // typed way therefore sees the very characters the byte way sees.
        const auto fromText = MakeRiddleEntry(QString::fromLatin1(riddle), QString::fromLatin1(clue));
        const auto fromBytes = MakeRiddleEntryFromAscii(std::string_view(riddle.constData(), riddle.size()),
                                                        std::string_view(clue.constData(), clue.size()));
        // Comparing the variant indices first checks that both ways agreed on an entry or a
        // refusal before their contents are compared.
        QCOMPARE(fromBytes.index(), fromText.index());
        if (const auto* entry = std::get_if<RiddleEntry>(&fromText)) {
            QVERIFY(std::get<RiddleEntry>(fromBytes) == *entry);
        } else {
            const EntryRefusal& expected = std::get<EntryRefusal>(fromText);
            const EntryRefusal& refusal = std::get<EntryRefusal>(fromBytes);
            QCOMPARE(refusal.field, expected.field);
            QCOMPARE(refusal.reason, expected.reason);
            QCOMPARE(refusal.index, expected.index);
            // The refusal's bytes field must match too, so both ways must count stored size the
            // same way for the too-long rows.
            QCOMPARE(refusal.bytes, expected.bytes);
        }
    }

    // Both limits accept a text of exactly 65535 bytes. The clue reaches that size by 16383 × 4 +
    // 3.
    void limitsAreInclusive() {
        QCOMPARE(Made(QString(65535, u'a'), QStringLiteral("c")).caption.size(), std::size_t(65535));
        QCOMPARE(Made(QStringLiteral("a"), QString(16383, u'\n') + QStringLiteral("abc")).subItems[0].size(),
                 std::size_t(65535));
    }

    void entriesFromFilesShowWhatTheyHold() {
        // Only a foreign file holds an entry without a clue, or one whose clue breaks lines with a lone CR.
        QCOMPARE(ClueOf(RiddleEntry{ScrambleRiddle("abc"), {}, 0}), QString());
        // The lone CR and the CR LF in this clue each read back as one LF.
        QCOMPARE(ClueOf(RiddleEntry{ScrambleRiddle("abc"), {"one\rtwo\r\nthree"}, 0}),
                 QStringLiteral("one\ntwo\nthree"));
    }

    // A clue as the author reads it again, whatever breaks its lines: each break one LF, and the stored
    // form's ", " after a CR taken off once, as the loader takes it off.
    void cluesShowOneLfPerBreak_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("one line") << QByteArray("It shines") << QStringLiteral("It shines");
        QTest::newRow("stored form") << QByteArray("one\r, \ntwo") << QStringLiteral("one\ntwo");
        QTest::newRow("two breaks in a row") << QByteArray("a\r, \n\r, \nb") << QStringLiteral("a\n\nb");
        QTest::newRow("CR LF of a foreign file") << QByteArray("a\r\nb") << QStringLiteral("a\nb");
        QTest::newRow("lone CR") << QByteArray("a\rb\r") << QStringLiteral("a\nb\n");
        QTest::newRow("lone LF") << QByteArray("a\nb") << QStringLiteral("a\nb");
        // The ", " after a CR is dropped even when no LF follows it.
        QTest::newRow("stored CR without LF") << QByteArray("a\r, b") << QStringLiteral("a\nb");
        // Only one ", " is taken off, so the second comma and blank stay in the text.
        QTest::newRow("comma and blank once") << QByteArray("a\r, , b") << QStringLiteral("a\n, b");
        // A comma without a following blank is not part of the stored break and is kept.
        QTest::newRow("a comma alone stays") << QByteArray("a\r,b") << QStringLiteral("a\n,b");
        // The first CR is a break on its own, and the second CR with its ", \n" is another, giving
        // two LFs.
        QTest::newRow("CR before a stored break") << QByteArray("\r\r, \n") << QStringLiteral("\n\n");
        // The stored break "\r, " ends at the next CR, which starts a CR LF break, again two LFs
        // in all.
        QTest::newRow("stored break before CR LF") << QByteArray("\r, \r\n") << QStringLiteral("\n\n");
        // A CR followed by a comma at the very end has no blank, so the comma stays.
        QTest::newRow("ends in CR and comma") << QByteArray("a\r,") << QStringLiteral("a\n,");
        // Bytes above 0x7F go back through the same code page: 0x80 to €, 0xE9 to é, 0x9F to Ÿ.
        QTest::newRow("code page") << QByteArray("\x80 \xe9\r, \n\x9f")
                                   << QString::fromUtf8("\u20ac \u00e9\n\u0178");
    }
    void cluesShowOneLfPerBreak() {
        QFETCH(QByteArray, stored);
        QFETCH(QString, shown);
        const RiddleEntry entry{
            ScrambleRiddle("abc"), {std::string_view(stored.constData(), stored.size())}, 0};
        QCOMPARE(ClueOf(entry), shown);
    }

    // An entry's sub-items share one buffer; replacing the clue keeps the texts after it as they were.
    void subItemsBackToBack() {
        // TextList keeps its texts in one buffer. Empty texts and texts holding CR are kept as
        // given.
        TextList texts{"clue", "", "x\ry"};
        QCOMPARE(texts.size(), std::size_t(3));
        QCOMPARE(texts.toVector(), (std::vector<std::string>{"clue", "", "x\ry"}));
        // Growing the first text must not disturb the texts stored after it.
        texts.setFront("a much longer clue than before");
        QCOMPARE(texts.toVector(), (std::vector<std::string>{"a much longer clue than before", "", "x\ry"}));
        texts.setFront("");
        QCOMPARE(texts.toVector(), (std::vector<std::string>{"", "", "x\ry"}));
        // TextList itself puts no 65535-byte limit on a text; that limit is checked only when
        // entries are made.
        texts.push_back(std::string(70000, 'z'));
        QCOMPARE(texts.back().size(), std::size_t(70000));
        QCOMPARE(texts[2], std::string_view("x\ry"));
        TextList empty;
        QVERIFY(empty.empty());
        // setFront on an empty list creates the first text rather than failing.
        empty.setFront("first");
        QCOMPARE(empty, TextList{"first"});
        // A trailing empty text counts as a text, so a one-text list differs from the same text
        // followed by "".
        QVERIFY(!(empty == TextList{"first", ""}));
        // However a list came to be, the same texts make equal lists.
        texts.clear();
        QVERIFY(texts.empty());
        QCOMPARE(texts, TextList());
        texts.push_back("one");
        QCOMPARE(texts, TextList::of(std::string("one")));
        texts.setFront("two");
        texts.push_back("three");
        QCOMPARE(texts, (TextList{"two", "three"}));
    }

    void riddleCharacters() {
        // Every code unit up to 0x17F is checked, covering ASCII, Latin-1 and Latin Extended-A.
        // Only the ASCII digits and letters may pass.
        for (char16_t c = 0; c < 0x180; ++c) {
            const bool expected =
                (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
            QCOMPARE(IsRiddleCharacter(QChar(c)), expected);
        }
    }

    // --- Documents -----------------------------------------------------------------------------------

    // The riddles and a trailer carrying the settings, written by the file format's writer: nothing
    // more, nothing less, and the caller's list untouched.
    void savedBytesAreTheListWithItsTrailer() {
        // The author settings are seven CR-separated lines, passed here as the exact text to be
        // stored.
        const std::string settings = "Al\r-1\r0\r0\r0\r0\r1";
        const RiddleList riddles{Made(QStringLiteral("abc"), QStringLiteral("x")),
                                 AddedRiddle("Zz9", "y", -3)};
        // The expected list is built on a copy, so that the caller's riddles can be checked
        // afterwards for an appended trailer.
        RiddleList withTrailer = riddles;
        withTrailer.push_back(MakeTrailer(settings));
        QTemporaryDir dir;
        const QString path = dir.filePath("one.rdz");
        // The saved file, and the bytes from SerializeRiddleDocument, must both equal the list
        // with the trailer appended, serialized with the same password.
        SaveRiddleDocument(path, riddles, settings, "Key9");
        QCOMPARE(ReadBytes(path), SerializeRiddleList(withTrailer, "Key9"));
        QCOMPARE(SerializeRiddleDocument(riddles, settings, "Key9"),
                 SerializeRiddleList(withTrailer, "Key9"));
        // Saving must not append the trailer to the caller's list.
        QCOMPARE(riddles.size(), std::size_t(2));
    }

    void savedDocumentOpensAsItWasSaved() {
        QTemporaryDir dir;
        const QString path = dir.filePath("doc.rdz");
        RiddleList riddles{Made(QStringLiteral("Sun7"), QStringLiteral("It shines\nby day")),
                           Made(QStringLiteral("Moon"), QString::fromUtf8("n\xc3\xa1"
                                                                          "cht"))};
        // A negative image index must survive the save and the open unchanged.
        riddles[1].imageIndex = -5;
        // The author name is passed in the code page's byte form (0xF6), along with five rule
        // flags and a count of 2.
        const std::string settings = BuildAuthorSettings("J\xf6rg", {true, false, true, false, true}, 2);
        // The password holds a byte above 0x7F, so opening must match it byte for byte.
        SaveRiddleDocument(path, riddles, settings, "p@ss\xe9");

        const std::string bytes = ReadBytes(path);
        // The same saved bytes are opened once from the file and once from memory, and each way
        // must give identical results.
        for (const bool inMemory : {false, true}) {
            const OpenedDocument opened = inMemory ? OpenRiddleDocument(bytes.data(), bytes.size(),
                                                                        "p@ss\xe9", QStringLiteral("doc.rdz"))
                                                   : OpenRiddleDocument(path, "p@ss\xe9");
            QCOMPARE(opened.riddles, riddles);
            QCOMPARE(opened.settingsText, settings);
            QCOMPARE(opened.settings.authorName, std::string("J\xf6rg"));
            QCOMPARE(opened.settings.rules, (RuleFlags{true, false, true, false, true}));
            // The count given when building the settings comes back as the text of its line.
            QCOMPARE(opened.settings.riddleCountLine, std::optional<std::string>("2"));
        }
    }

    // Every row is opened from the file and from its bytes in memory, with the same failure.
    void openFailures_data() {
        QTest::addColumn<QByteArray>("file");  // empty: no file at all (the file only)
        QTest::addColumn<QByteArray>("password");
        QTest::addColumn<HalvixError::Kind>("kind");
        QTest::addColumn<QString>("message");
        // Builds the raw bytes of a document whose password is "k", so rows can damage or shorten
        // it.
        const auto document = [](const RiddleList& list) {
            const std::string bytes = SerializeRiddleList(list, "k");
            return QByteArray(bytes.data(), qsizetype(bytes.size()));
        };
        const RiddleList good{AddedRiddle("abc", "x"), MakeTrailer("N\r-1\r0\r0\r0\r0\r1")};
        using K = HalvixError::Kind;
        // No file is written for this row, so only opening from a path can meet it.
        QTest::newRow("missing") << QByteArray() << QByteArray("k") << K::FileMissing
                                 << "File doc.rdz is probably not exist or the file is being used";
        // A signature differing only in letter case is refused.
        QTest::newRow("bad signature")
            << QByteArray("vornekriddle\0\0", 14) << QByteArray("k") << K::BadSignature
            << "File doc.rdz has invalid signature, probably file is corrupted";
        // Dropping the last byte of a valid document leaves its final record incomplete.
        QTest::newRow("cut short")
            << document(good).chopped(1) << QByteArray("k") << K::Truncated
            << "File doc.rdz ends in the middle of a record, probably file is corrupted";
        // A correct signature with nothing after it is a distinct failure from a cut-short record.
        QTest::newRow("no records") << QByteArray("VORNEKRIDDLE\0\0", 14) << QByteArray("k") << K::NoRecords
                                    << "File doc.rdz holds no records, probably file is corrupted";
        QTest::newRow("wrong password")
            << document(good) << QByteArray("other") << K::WrongPassword << "Password is incorrect";
        // A document whose last record is not a trailer is reported as a wrong password, the same
        // as a real password mismatch.
        QTest::newRow("last record no trailer") << document({AddedRiddle("abc", "x")}) << QByteArray("k")
                                                << K::WrongPassword << "Password is incorrect";
        // Here the last record has a caption equal to the signature text but no sub-items, so
        // there are no settings to read.
        QTest::newRow("trailer without settings")
            << document({AddedRiddle("abc", "x"), RiddleEntry{"VORNEKRIDDLE", {}, 0}}) << QByteArray("k")
            << K::BadSettings << "File doc.rdz carries no author settings, probably file is corrupted";
        // Five settings lines are refused; the message names six as the least that the author name
        // and five rules need.
        QTest::newRow("five lines")
            << document({AddedRiddle("abc", "x"), MakeTrailer("N\r-1\r0\r0\r0")}) << QByteArray("k")
            << K::BadSettings
            << "File doc.rdz cannot be opened: its author settings are damaged. The author settings have 5 "
               "line(s), but the author name and five rules need 6";
        QTest::newRow("rule line yes")
            << document({AddedRiddle("abc", "x"), MakeTrailer("N\r-1\ryes\r0\r0\r0\r1")}) << QByteArray("k")
            << K::BadSettings
            << "File doc.rdz cannot be opened: its author settings are damaged. Line 3 of the author "
               "settings, "
               "\"yes\", is not a rule flag";
    }
    void openFailures() {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, password);
        QFETCH(HalvixError::Kind, kind);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = dir.filePath("doc.rdz");
        // A row with empty bytes leaves no file at the path, which produces the missing-file
        // failure.
        if (!file.isEmpty()) QVERIFY(WriteBytes(path, file.toStdString()));
        for (const bool inMemory : {false, true}) {
            // The missing-file row has no bytes to open from memory, so only the file route runs
            // for it.
            if (inMemory && file.isEmpty()) continue;
            try {
                if (inMemory)
                    OpenRiddleDocument(file.constData(), std::size_t(file.size()), password.toStdString(),
                                       QStringLiteral("doc.rdz"));
                else
                    OpenRiddleDocument(path, password.toStdString());
                // Reaching this line means the open succeeded where it should have thrown, so the
                // row fails.
                QFAIL(inMemory ? "the document opened from memory" : "the document opened");
            } catch (const HalvixError& e) {
                // The kind and the message must both match. The message names "doc.rdz" on both
                // routes because the in-memory open is given that name.
                QCOMPARE(e.kind(), kind);
                QCOMPARE(e.message(), message);
            }
        }
    }

    void fileNamesWithoutFolder_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        // Backslash separators are handled even outside Windows, and the dot in the folder name
        // does not split anything.
        QTest::newRow("Windows path") << "C:\\my.dir\\notes"
                                      << "notes";
        // A drive prefix with no separator is taken off along with the folder.
        QTest::newRow("drive only") << "C:notes.txt"
                                    << "notes.txt";
        QTest::newRow("Qt path") << "/home/my.dir/week1.rdz"
                                 << "week1.rdz";
        QTest::newRow("bare") << "week1.rdz"
                              << "week1.rdz";
        // Naming no file, it is named whole: a message must name what was given.
        QTest::newRow("ends in a separator") << "week1.rdz/"
                                             << "week1.rdz/";
    }
    void fileNamesWithoutFolder() {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QCOMPARE(FileNameWithoutFolder(path), name);
    }
};

// Runs the tests under QCoreApplication, without a GUI application. The moc include that follows
// is required because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestRiddleDocument)
#include "test_riddledocument.moc"
