// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "authorsettings.h"
#include "documentformat.h"
#include "filelock.h"
#include "halvixerror.h"
#include "platformfile.h"
#include "riddledocument.h"
#include "shiftcipher.h"
#include "testsupport.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

RiddleList SampleDocument(const std::string& settings = BuildAuthorSettings("Ann",
                                                                            {true, false, true, false, false},
                                                                            2)) {
    RiddleList list{AddedRiddle("Sun", "It shines\r\nby day"), AddedRiddle("Moon7", "By night", -5)};
    list.push_back(MakeTrailer(settings));
    return list;
}

std::string Le16(int v) { return std::string{char(v & 0xFF), char((v >> 8) & 0xFF)}; }

HalvixError::Kind KindOfLoad(const QString& path, const std::string& password, RiddleList& list) {
    try {
        LoadRiddleList(list, path, password);
    } catch (const HalvixError& e) {
        return e.kind();
    }
    return HalvixError::Kind::Other;
}

QStringList Entries(const QString& dir) {
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

}  // namespace

class TestDocumentFormat : public QObject {
    Q_OBJECT
private slots:
    // The whole file of one riddle under the empty password, byte for byte.
    void exactBytesEmptyPassword() {
        const std::string settings = "Al\r-1\r0\r0\r0\r0\r1";
        RiddleList list{AddedRiddle("abc", "x")};
        list.push_back(MakeTrailer(settings));
        const std::string expected =
            std::string("VORNEKRIDDLE") + Le16(2) +
            // riddle: one sub-item, image 0, caption "def" (display-scrambled "abc"), clue "x"
            Le16(1) + std::string(4, '\0') + Le16(3) + "def" + Le16(1) + "x" +
            // trailer: caption in the clear, then the settings text
            Le16(1) + std::string(4, '\0') + Le16(12) + "VORNEKRIDDLE" + Le16(15) + settings;
        QCOMPARE(SerializeRiddleList(list, ""), expected);

        QTemporaryDir dir;
        const QString path = dir.filePath("one.rdz");
        SaveRiddleList(list, path, "");
        QCOMPARE(ReadBytes(path), expected);
    }

    void textsAreEnciphered() {
        const RiddleList list = SampleDocument();
        const std::string bytes = SerializeRiddleList(list, "Key9");
        QCOMPARE(bytes.substr(0, 12), std::string("VORNEKRIDDLE"));
        QVERIFY(bytes.find("VORNEKRIDDLE", 12) == std::string::npos);
        const std::string caption = EncryptText(list[0].caption, "Key9", 4);
        QCOMPARE(bytes.substr(14 + 2 + 4 + 2, caption.size()), caption);
        RiddleList back;
        back = ParseRiddleDocument(bytes.data(), bytes.size(), "Key9", "x.rdz");
        QCOMPARE(back, list);
    }

    void roundTripThroughFile_data() {
        QTest::addColumn<QByteArray>("password");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("letters") << QByteArray("Secret");
        QTest::newRow("punctuation and high bytes") << QByteArray("p@ss\xE9\x88!");
        QTest::newRow("255 characters") << QByteArray(255, 'Z');
    }
    void roundTripThroughFile() {
        QFETCH(QByteArray, password);
        QTemporaryDir dir;
        const QString path = dir.filePath("doc.rdz");
        RiddleList list = SampleDocument();
        list.insert(list.begin(), RiddleEntry{"", {}, 7});                // no sub-item at all
        list.insert(list.begin(), RiddleEntry{"x", {"a", "b", ""}, -1});  // several, one empty
        SaveRiddleList(list, path, password.toStdString());
        RiddleList back{AddedRiddle("old", "old")};
        LoadRiddleList(back, path, password.toStdString());
        QCOMPARE(back, list);
        QVERIFY(HasValidTrailer(back));
        QCOMPARE(back[1].imageIndex, 7);
        QCOMPARE(back[3].imageIndex, -5);
    }

    void wrongPasswordFailsTrailerCheck() {
        const std::string bytes = SerializeRiddleList(SampleDocument(), "Right1");
        for (const char* wrong : {"right1", "Right", "", "Right12", "RIGHT1"}) {
            const RiddleList back = ParseRiddleDocument(bytes.data(), bytes.size(), wrong, "x.rdz");
            QCOMPARE(back.size(), std::size_t(3));
            QVERIFY2(!HasValidTrailer(back), wrong);
        }
        QVERIFY(HasValidTrailer(ParseRiddleDocument(bytes.data(), bytes.size(), "Right1", "x.rdz")));
    }

    // A byte 0 inside a field ends its text; the next field starts after the whole length.
    void byteZeroInField() {
        std::string bytes = std::string("VORNEKRIDDLE") + Le16(1) + Le16(2) + std::string(4, '\0') + Le16(5) +
                            std::string("ab\0cd", 5) + Le16(3) + "xyz" + Le16(0);
        const RiddleList list = ParseRiddleDocument(bytes.data(), bytes.size(), "", "z.rdz");
        QCOMPARE(list.size(), std::size_t(1));
        QCOMPARE(list[0].caption, std::string("ab"));
        QCOMPARE(list[0].subItems.toVector(), (std::vector<std::string>{"xyz", ""}));
    }

    // Where a record ends does not depend on the password: records that do not fill the file exactly
    // show it damaged, and that is what the author is told, under the right password or a wrong one,
    // not that the password is incorrect.
    void recordsThatDoNotFillTheFile_data() {
        QTest::addColumn<int>("countChange");   // added to the record count
        QTest::addColumn<QByteArray>("added");  // appended to the file
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("bytes after the trailer")
            << 0 << QByteArray("trailing garbage \x01\x02") << int(HalvixError::Kind::Damaged)
            << "File a.rdz goes on after its last record, probably file is corrupted";
        QTest::newRow("a count one short")
            << -1 << QByteArray() << int(HalvixError::Kind::Damaged)
            << "File a.rdz goes on after its last record, probably file is corrupted";
        QTest::newRow("a count one over")
            << 1 << QByteArray() << int(HalvixError::Kind::Truncated)
            << "File a.rdz holds 3 records where its count says 4, probably file is corrupted";
        QTest::newRow("a count one over, a record cut")
            << 1 << QByteArray("\x01\x00\x00") << int(HalvixError::Kind::Truncated)
            << "File a.rdz ends in the middle of a record, probably file is corrupted";
    }
    void recordsThatDoNotFillTheFile() {
        QFETCH(int, countChange);
        QFETCH(QByteArray, added);
        QFETCH(int, kind);
        QFETCH(QString, message);
        std::string bytes = SerializeRiddleList(SampleDocument(), "pw");
        QCOMPARE(SampleDocument().size(), std::size_t(3));
        const int count = static_cast<unsigned char>(bytes[12]) + countChange;
        bytes[12] = static_cast<char>(count);
        bytes += added.toStdString();
        for (const char* password : {"pw", "wrong"}) {
            try {
                OpenRiddleDocument(bytes.data(), bytes.size(), password, "a.rdz");
                QFAIL("opened");
            } catch (const HalvixError& e) {
                QCOMPARE(int(e.kind()), kind);
                QCOMPARE(e.message(), message);
            }
        }
    }

    void badSignature_data() {
        QTest::addColumn<QByteArray>("head");
        QTest::newRow("lower case") << QByteArray("vornekriddle");
        QTest::newRow("one letter") << QByteArray("VORNEKRIDDLe");
        QTest::newRow("zero inside") << QByteArray("VORNEKRIDDL\0", 12);
        QTest::newRow("short") << QByteArray("VORNEK");
        QTest::newRow("empty") << QByteArray();
    }
    void badSignature() {
        QFETCH(QByteArray, head);
        QTemporaryDir dir;
        const QString path = dir.filePath("bad.rdz");
        std::string bytes = SerializeRiddleList(SampleDocument(), "");
        bytes.replace(0, 12, head.toStdString());
        QVERIFY(WriteBytes(path, bytes));
        RiddleList list{AddedRiddle("keep", "me")};
        const RiddleList before = list;
        try {
            LoadRiddleList(list, path, "");
            QFAIL("a bad signature was accepted");
        } catch (const HalvixError& e) {
            QCOMPARE(e.kind(), HalvixError::Kind::BadSignature);
            QCOMPARE(e.message(),
                     QStringLiteral("File bad.rdz has invalid signature, probably file is corrupted"));
        }
        QCOMPARE(list, before);
        // The file was closed: it can be overwritten and read again in the same run.
        SaveRiddleList(SampleDocument(), path, "");
        LoadRiddleList(list, path, "");
        QCOMPARE(list, SampleDocument());
    }

    void missingFile() {
        QTemporaryDir dir;
        RiddleList list{AddedRiddle("keep", "me")};
        const RiddleList before = list;
        for (const QString& path : {dir.filePath("nothing.rdz"), dir.path()}) {
            try {
                LoadRiddleList(list, path, "");
                QFAIL("a missing file was read");
            } catch (const HalvixError& e) {
                QCOMPARE(e.kind(), HalvixError::Kind::FileMissing);
                QCOMPARE(e.message(),
                         QStringLiteral("File %1 is probably not exist or the file is being used")
                             .arg(QFileInfo(path).fileName()));
            }
            QCOMPARE(list, before);
        }
    }

    // A name is shown as given when it ends in a separator, and with its line breaks as codes; a name
    // the system cannot take is told as the system words it, not as a missing file.
    void namesInMessages_data() {
        QTest::addColumn<QString>("name");  // in the test's folder
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");  // {path}: the absolute native path, {given}: the path given
#ifndef _WIN32
        // (Windows' paths lose a separator at their end before the system sees them.)
        QTest::newRow("a file named as a folder")
            << "doc.rdz/" << int(HalvixError::Kind::FileMissing)
            << "File {given} is probably not exist or the file is being used";
#endif
        QTest::newRow("a line break in the name")
            << "two\nlines.rdz" << int(HalvixError::Kind::FileMissing)
            << "File two<U+000A>lines.rdz is probably not exist or the file is being used";
#ifndef _WIN32
        QTest::newRow("a name of 300 characters")
            << QString(296, u'n') + ".rdz" << int(HalvixError::Kind::CannotOpen)
            << "Cannot open file \"{path}\". File name too long";
#endif
    }
    void namesInMessages() {
        QFETCH(QString, name);
        QFETCH(int, kind);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QVERIFY(WriteBytes(dir.filePath("doc.rdz"), SerializeRiddleList(SampleDocument(), "")));
        const QString path = dir.filePath(name);
        RiddleList list;
        try {
            LoadRiddleList(list, path, "");
            QFAIL("read");
        } catch (const HalvixError& e) {
            QCOMPARE(int(e.kind()), kind);
            QCOMPARE(e.message(),
                     QString(message)
                         .replace("{path}", QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()))
                         .replace("{given}", path));
        }
    }

    // Readers share a document: many may read it at once. A writer needs it to itself, so neither a
    // reader meets a document half-written nor a writer one being read.
    void readersShareWritersDoNot() {
        QTemporaryDir dir;
        const QString path = dir.filePath("shared.rdz");
        SaveRiddleList(SampleDocument(), path, "");
        std::vector<std::unique_ptr<SharedReadFile>> readers;
        for (int i = 0; i < 10; ++i) {
            readers.push_back(std::make_unique<SharedReadFile>());
            QString reason;
            QCOMPARE(readers.back()->openForReading(path, &reason), SharedReadFile::Result::Ok);
        }
        RiddleList list;
        LoadRiddleList(list, path, "");
        QCOMPARE(list, SampleDocument());
        try {
            SaveRiddleList(SampleDocument(), path, "other");
            QFAIL("wrote a document being read");
        } catch (const HalvixError& e) {
            QCOMPARE(e.kind(), HalvixError::Kind::CannotCreate);
            QVERIFY(e.message().contains("being used"));
        }
        readers.clear();

        // A write in place has it to itself.
        PlatformFile writer;
        QVERIFY(writer.openToUpdate(path, nullptr));
        QVERIFY(writer.lock(nullptr));
        SharedReadFile reader;
        QString reason;
        QCOMPARE(reader.openForReading(path, &reason), SharedReadFile::Result::Held);
        writer.close();
        QCOMPARE(reader.openForReading(path, &reason), SharedReadFile::Result::Ok);
    }

    // What is no regular file holds no document, and is refused at once: a named pipe without a writer
    // would block the reader for ever, a device would be read until memory runs out.
    void notARegularFile_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("named pipe") << "fifo";
        QTest::newRow("link to /dev/zero") << "zero";
        QTest::newRow("link to /dev/urandom") << "urandom";
    }
    void notARegularFile() {
#ifdef _WIN32
        QSKIP("no named pipes or device links in the file system");
#else
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath("x.rdz");
        if (kind == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else
            QVERIFY(QFile::link(QStringLiteral("/dev/") + kind, path));
        RiddleList list{AddedRiddle("keep", "me")};
        const RiddleList before = list;
        try {
            LoadRiddleList(list, path, "");
            QFAIL("read a document from something that is no file");
        } catch (const HalvixError& e) {
            QCOMPARE(e.kind(), HalvixError::Kind::CannotOpen);
            QVERIFY2(e.message().endsWith(
                         "It is not a regular file (a named pipe, a device or a socket), so it holds "
                         "no document"),
                     qPrintable(e.message()));
        }
        QCOMPARE(list, before);
#endif
    }

    // A file too large to open is refused before anything is read beyond its head: after the signature,
    // so that a large file that is no document at all is still called that.
    void tooLargeToOpen_data() {
        QTest::addColumn<bool>("signature");
        QTest::addColumn<bool>("inMemory");  // the same bytes handed to the reader in memory
        for (const bool inMemory : {false, true}) {
            const char* where = inMemory ? "in memory" : "a file";
            QTest::addRow("%s, a document's head", where) << true << inMemory;
            QTest::addRow("%s, no document", where) << false << inMemory;
        }
    }
    void tooLargeToOpen() {
        QFETCH(bool, signature);
        QFETCH(bool, inMemory);
        const std::size_t size = std::size_t(kMaxOpenBytes) + 1;
        QTemporaryDir dir;
        const QString path = dir.filePath("huge.rdz");
        // In memory: zeroed pages that are never touched take no room either.
        std::unique_ptr<char, decltype(&std::free)> bytes(nullptr, &std::free);
        if (inMemory) {
            bytes.reset(static_cast<char*>(std::calloc(size, 1)));
            if (!bytes) QSKIP("no address space for a buffer beyond the limit");
            if (signature) std::memcpy(bytes.get(), "VORNEKRIDDLE\x02\x00", 14);
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            if (signature) file.write("VORNEKRIDDLE\x02\x00");
            QVERIFY(file.resize(qint64(size)));  // sparse: takes no room on disk
        }
        QElapsedTimer timer;
        timer.start();
        try {
            RiddleList list;
            if (inMemory)
                list = ParseRiddleDocument(bytes.get(), size, "", "huge.rdz");
            else
                LoadRiddleList(list, path, "");
            QFAIL("a document larger than the limit was read");
        } catch (const HalvixError& e) {
            QCOMPARE(e.kind(), signature ? HalvixError::Kind::TooLarge : HalvixError::Kind::BadSignature);
            if (signature)
                QCOMPARE(e.message(),
                         QStringLiteral("File huge.rdz is too large to open: 1024.0 MB, where a document "
                                        "Halvix opens has at most 1024 MB"));
        }
        QVERIFY2(timer.elapsed() < 2000, "the refusal read the file");
    }

    // The reader takes a file in pieces: fields that straddle two of them, and texts of every length up
    // to the largest, read back exactly; past ten megabytes, so that the reading runs well ahead of the
    // records taken apart and waits for them.
    void largeDocumentReadInPieces() {
        QTemporaryDir dir;
        const QString path = dir.filePath("large.rdz");
        RiddleList list;
        for (int i = 0; i < 6000; ++i) {
            RiddleEntry e = AddedRiddle("R" + std::to_string(i),
                                        std::string(std::size_t(i * 97 % 4001), char('a' + i % 26)), i);
            for (int k = 0; k < i % 5; ++k) e.subItems.push_back(std::string(std::size_t(k * 13), 'x'));
            list.push_back(std::move(e));
        }
        list[350].subItems.setFront(std::string(kMaxTextBytes, 'q'));
        list.push_back(MakeTrailer("A\r0\r0\r0\r0\r0\r6000"));
        SaveRiddleList(list, path, "Long key, 17 ch!");
        QVERIFY(QFileInfo(path).size() > 10 * 1024 * 1024);
        RiddleList back;
        LoadRiddleList(back, path, "Long key, 17 ch!");
        QCOMPARE(back, list);
    }

    // Texts so short and so many that taking them apart is slower than reading them: the reading runs
    // its four megabytes ahead and waits for room again and again, and every text comes back. (Four
    // bytes each: with their lengths between them still under half their bytes, they are not moved
    // down, and the reading goes on ahead to the end.)
    void shortTextsOutrunTheReading() {
        QTemporaryDir dir;
        const QString path = dir.filePath("short.rdz");
        RiddleList list;
        for (int i = 0; i < 40; ++i) {
            RiddleEntry e = AddedRiddle("R" + std::to_string(i), "clue", i);
            for (std::size_t k = 1; k < kMaxSubItems; ++k)
                e.subItems.push_back(
                    std::string{char('a' + k % 26), char('a' + i % 26), char('a' + k / 26 % 26), 'z'});
            list.push_back(std::move(e));
        }
        list.push_back(MakeTrailer("A\r0\r0\r0\r0\r0\r40"));
        SaveRiddleList(list, path, "short key");
        QVERIFY(QFileInfo(path).size() > 12 * 1024 * 1024);
        RiddleList back;
        LoadRiddleList(back, path, "short key");
        QCOMPARE(back, list);
    }

    // Texts stored with bytes past their byte 0 (as a file from elsewhere may hold them), between
    // entries of no texts, several texts and empty ones: the texts are moved down over what lies between
    // them as the reader goes, and read back exactly, from a file and from memory.
    void paddedTextsReadBack() {
        const std::string password = "Pad key 9";
        const auto field = [&](const std::string& text, std::size_t padding) {
            std::string stored = EncryptText(text, password, int(password.size()));
            if (padding > 0) stored += '\0' + std::string(padding - 1, 'z');
            return Le16(int(stored.size())) + stored;
        };
        std::string bytes = std::string("VORNEKRIDDLE") + Le16(601);
        RiddleList expected;
        for (int i = 0; i < 600; ++i) {
            RiddleEntry e;
            e.caption = "caption" + std::to_string(i);
            e.imageIndex = i - 300;
            const int texts = i % 4;
            std::string record = Le16(texts);
            const auto index = static_cast<std::uint32_t>(e.imageIndex);
            for (int b = 0; b < 4; ++b) record += char((index >> (8 * b)) & 0xFF);
            record += field(e.caption, i % 5 == 0 ? 7 : 0);
            for (int k = 0; k < texts; ++k) {
                const std::string text =
                    k == 1 ? std::string() : std::string(std::size_t(i % 50 + k), char('a' + k));
                e.subItems.push_back(text);
                record += field(text, i % 3 == 0 ? 9000 : k);
            }
            bytes += record;
            expected.push_back(std::move(e));
        }
        RiddleEntry trailer = MakeTrailer("A\r0\r0\r0\r0\r0\r600");
        bytes += Le16(1) + std::string(4, '\0') + field(trailer.caption, 0) +
                 field(std::string(trailer.subItems.front()), 40000);
        expected.push_back(trailer);
        QVERIFY(bytes.size() > 2 * 1024 * 1024);

        QCOMPARE(ParseRiddleDocument(bytes.data(), bytes.size(), password, "padded.rdz"), expected);
        QTemporaryDir dir;
        const QString path = dir.filePath("padded.rdz");
        QVERIFY(WriteBytes(path, bytes));
        RiddleList back;
        LoadRiddleList(back, path, password);
        QCOMPARE(back, expected);
        // The lists read stand alone: one changed, the others keep their texts.
        back[3].subItems.setFront("changed");
        back.erase(back.begin(), back.begin() + 3);
        QCOMPARE(back[0].subItems.front(), std::string_view("changed"));
        QCOMPARE(back[1].subItems.toVector(), expected[4].subItems.toVector());
        QCOMPARE(back[596], expected[599]);
    }

    // Every cut of a valid file is refused cleanly and leaves the list as it was.
    void truncatedAtEveryOffset() {
        const std::string bytes = SerializeRiddleList(SampleDocument(), "pw");
        QTemporaryDir dir;
        const QString path = dir.filePath("cut.rdz");
        const RiddleList before{AddedRiddle("keep", "me")};
        for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
            QVERIFY(WriteBytes(path, bytes.substr(0, cut)));
            RiddleList list = before;
            const HalvixError::Kind kind = KindOfLoad(path, "pw", list);
            QCOMPARE(kind, cut < 12 ? HalvixError::Kind::BadSignature : HalvixError::Kind::Truncated);
            QCOMPARE(list, before);
        }
        try {
            (void)ParseRiddleDocument(bytes.data(), 20, "pw", "cut.rdz");
            QFAIL("a cut file was accepted");
        } catch (const HalvixError& e) {
            QVERIFY(e.message().contains("cut.rdz"));
        }
    }

    void limitsRefusedBeforeWriting() {
        QTemporaryDir dir;
        const QString path = dir.filePath("big.rdz");
        QVERIFY(WriteBytes(path, "old contents"));

        RiddleList tooMany(kMaxRiddles + 1, AddedRiddle("a", "b"));
        tooMany.push_back(MakeTrailer(""));
        try {
            SaveRiddleList(tooMany, path, "");
            QFAIL("65,535 riddles were written");
        } catch (const HalvixError& e) {
            QCOMPARE(e.kind(), HalvixError::Kind::TooLarge);
            QVERIFY(e.message().contains("65534"));
        }
        RiddleList longText{AddedRiddle("a", std::string(kMaxTextBytes + 1, 'x'))};
        longText.push_back(MakeTrailer(""));
        try {
            SaveRiddleList(longText, path, "");
            QFAIL("a 65,536-byte text was written");
        } catch (const HalvixError& e) {
            QCOMPARE(e.kind(), HalvixError::Kind::TooLarge);
            QVERIFY(e.message().contains("65535"));
        }
        QCOMPARE(ReadBytes(path), std::string("old contents"));
        QCOMPARE(Entries(dir.path()), QStringList{"big.rdz"});

        // Exactly at the limits is fine.
        RiddleList full(kMaxRiddles, AddedRiddle("a", "b"));
        full[0].subItems.setFront(std::string(kMaxTextBytes, 'y'));
        full.push_back(MakeTrailer(""));
        SaveRiddleList(full, path, "k");
        RiddleList back;
        LoadRiddleList(back, path, "k");
        QCOMPARE(back.size(), kMaxRiddles + 1);
        QCOMPARE(back[0].subItems[0].size(), kMaxTextBytes);
    }

    void cannotCreate() {
        QTemporaryDir dir;
        const QString missingFolder = dir.filePath("no/such/folder/x.rdz");
        const QString readOnly = dir.filePath("ro.rdz");
        QVERIFY(WriteBytes(readOnly, "old"));
        QVERIFY(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup));
        for (const QString& path : {missingFolder, readOnly, dir.path()}) {
            try {
                SaveRiddleList(SampleDocument(), path, "");
                QFAIL(qPrintable("created " + path));
            } catch (const HalvixError& e) {
                QCOMPARE(e.kind(), HalvixError::Kind::CannotCreate);
                const QString prefix = QStringLiteral("Cannot create file \"%1\". ")
                                           .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
                QVERIFY2(e.message().startsWith(prefix), qPrintable(e.message()));
                QVERIFY(e.message().size() > prefix.size());
                QVERIFY(!e.message().endsWith(u'.'));
            }
        }
        QCOMPARE(ReadBytes(readOnly), std::string("old"));
        QCOMPARE(Entries(dir.path()), QStringList{"ro.rdz"});
    }

    void folderWithoutWritePermission() {
#ifdef _WIN32
        QSKIP("POSIX permissions");
#else
        QTemporaryDir dir;
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                                      QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup));
        const QString path = dir.filePath("x.rdz");
        bool refused = false;
        QString message;
        {
            AsOrdinaryUser user;
            try {
                SaveRiddleList(SampleDocument(), path, "");
            } catch (const HalvixError& e) {
                refused = e.kind() == HalvixError::Kind::CannotCreate;
                message = e.message();
            }
        }
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY2(refused, qPrintable(message));
        QVERIFY2(message.contains("Permission denied"), qPrintable(message));
        QVERIFY(Entries(dir.path()).isEmpty());
#endif
    }

    void replacingKeepsPermissions() {
#ifdef _WIN32
        QSKIP("POSIX permissions");
#else
        QTemporaryDir dir;
        const QString path = dir.filePath("p.rdz");
        QVERIFY(WriteBytes(path, "old"));
        const auto perms = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
        QVERIFY(QFile::setPermissions(path, perms));
        SaveRiddleList(SampleDocument(), path, "");
        QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser), perms);
        QCOMPARE(ReadBytes(path), SerializeRiddleList(SampleDocument(), ""));
#endif
    }

    // A write that fails part way (here: the file size limit) keeps the old document, whole.
    void failedWriteKeepsOldFile() {
#ifdef _WIN32
        QSKIP("POSIX resource limits");
#else
        QTemporaryDir dir;
        const QString path = dir.filePath("doc.rdz");
        const RiddleList old = SampleDocument();
        SaveRiddleList(old, path, "pw");
        const std::string oldBytes = ReadBytes(path);

        RiddleList big(2000, AddedRiddle("Longriddle", std::string(300, 'c')));
        big.push_back(MakeTrailer(""));
        const std::size_t bigSize = SerializeRiddleList(big, "pw").size();

        struct sigaction ignore {
        }, previous{};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGXFSZ, &ignore, &previous);
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        for (const std::size_t allowed :
             {std::size_t(0), std::size_t(1), std::size_t(4096), bigSize / 2, bigSize - 1}) {
            rlimit limited = saved;
            limited.rlim_cur = allowed;
            QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
            HalvixError::Kind kind = HalvixError::Kind::Other;
            try {
                SaveRiddleList(big, path, "pw");
            } catch (const HalvixError& e) {
                kind = e.kind();
            }
            setrlimit(RLIMIT_FSIZE, &saved);
            QVERIFY2(kind == HalvixError::Kind::WriteFailed || kind == HalvixError::Kind::CannotCreate,
                     qPrintable(QString("after %1 bytes").arg(allowed)));
            QCOMPARE(ReadBytes(path), oldBytes);
            QCOMPARE(Entries(dir.path()), QStringList{"doc.rdz"});
        }
        sigaction(SIGXFSZ, &previous, nullptr);
        SaveRiddleList(big, path, "pw");
        QCOMPARE(ReadBytes(path).size(), bigSize);
#endif
    }

    // Another process holding the file (its lock) makes both reading and writing fail.
    void heldFileRefused() {
        QTemporaryDir dir;
        const QString path = dir.filePath("held.rdz");
        SaveRiddleList(SampleDocument(), path, "");
        const std::string before = ReadBytes(path);
#ifdef _WIN32
        // Held the way programs on Windows hold their files: opened without sharing.
        int fd = -1;
        QCOMPARE(_wsopen_s(&fd, reinterpret_cast<const wchar_t*>(path.utf16()), _O_RDONLY | _O_BINARY,
                           _SH_DENYRW, _S_IREAD),
                 0);
#else
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        QVERIFY(fd >= 0);
        QCOMPARE(::flock(fd, LOCK_EX | LOCK_NB), 0);
#endif

        RiddleList list{AddedRiddle("keep", "me")};
        const RiddleList listBefore = list;
        QCOMPARE(KindOfLoad(path, "", list), HalvixError::Kind::CannotOpen);
        QCOMPARE(list, listBefore);
        try {
            SaveRiddleList(RiddleList{MakeTrailer("")}, path, "");
            QFAIL("wrote a held file");
        } catch (const HalvixError& e) {
            QCOMPARE(e.kind(), HalvixError::Kind::CannotCreate);
            QVERIFY(e.message().contains("being used"));
        }
#ifdef _WIN32
        _close(fd);
#else
        ::close(fd);
#endif
        QCOMPARE(ReadBytes(path), before);
        LoadRiddleList(list, path, "");
        QCOMPARE(list, SampleDocument());
    }
};

QTEST_APPLESS_MAIN(TestDocumentFormat)
#include "test_documentformat.moc"
