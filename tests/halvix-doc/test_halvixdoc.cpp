// SPDX-License-Identifier: GPL-3.0-or-later
// halvix-doc as a user runs it: the built program, started with QProcess.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>

#include "authorsettings.h"
#include "documentformat.h"
#include "filelock.h"
#include "riddlelist.h"
#include "testsupport.h"

#ifndef _WIN32
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#endif

namespace {

struct Result {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the tool in its own session, so that it never has a terminal to ask for a password on: a test
// must not wait for typing. `prepare` may change the process before it starts (its standard input).
Result RunTool(const QStringList& args, const QByteArray& input = {},
               const std::function<void(QProcess&)>& prepare = {}) {
    QProcess process;
    process.setProgram(QStringLiteral(HALVIXDOC_PATH));
    process.setArguments(args);
#ifndef _WIN32
    process.setChildProcessModifier([] { ::setsid(); });
#endif
    if (prepare) prepare(process);
    process.start();
    if (!process.waitForStarted(30000)) {
        qWarning("halvix-doc %s did not start: %s", qPrintable(args.join(u' ')),
                 qPrintable(process.errorString()));
        return {};
    }
    if (!input.isEmpty()) process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(120000)) {
        // Said, so that a run under wine that loses the tool can be told from one that waits for it.
        qWarning("halvix-doc %s did not finish: %s", qPrintable(args.join(u' ')),
                 qPrintable(process.errorString()));
        process.kill();
        process.waitForFinished();
        return {};
    }
    Result r;
    r.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    r.out = process.readAllStandardOutput();
    r.err = process.readAllStandardError();
    return r;
}

// The same, run in `workingFolder` (the Windows path forms relative to a drive's current folder).
[[maybe_unused]] Result RunTool(const QStringList& args, const QByteArray& input,
                                const QString& workingFolder) {
    return RunTool(args, input, [&](QProcess& process) { process.setWorkingDirectory(workingFolder); });
}

QByteArray Utf8(const char* text) { return QByteArray(text); }

// Whether `bytes` (UTF-8) hold a control character other than a line break or a tab, C1 ones included.
// A terminal's own line ends (CR LF) do not count.
bool HasControlCharacter(const QByteArray& bytes) {
    const QString text = QString::fromUtf8(bytes).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != u'\n' && u != u'\t') || (u >= 0x7F && u < 0xA0)) return true;
    }
    return false;
}

#ifndef _WIN32
// The tool on a terminal of its own (a pseudo-terminal whose other end the test holds), to type into
// its password prompt as the author would.
class OnTerminal {
public:
    explicit OnTerminal(const QStringList& args) {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
        const QByteArray slaveName(::ptsname(master_));
        QList<QByteArray> argv{QByteArrayLiteral(HALVIXDOC_PATH)};
        for (const QString& a : args) argv.append(a.toUtf8());
        pid_ = ::fork();
        if (pid_ == 0) {
            ::setsid();
            const int slave = ::open(slaveName.constData(), O_RDWR);
            ::ioctl(slave, TIOCSCTTY, 0);
            ::dup2(slave, 0);
            ::dup2(slave, 1);
            ::dup2(slave, 2);
            std::vector<char*> raw;
            for (QByteArray& a : argv) raw.push_back(a.data());
            raw.push_back(nullptr);
            ::execv(raw[0], raw.data());
            ::_exit(127);
        }
        slave_ = ::open(slaveName.constData(), O_RDWR | O_NOCTTY);
    }
    ~OnTerminal() {
        if (pid_ > 0 && status_ < 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (slave_ >= 0) ::close(slave_);
        if (master_ >= 0) ::close(master_);
    }

    // Everything the tool wrote to the terminal so far, once `text` appears (or 20 s pass).
    QByteArray readUntil(const QByteArray& text) {
        for (int waited = 0; !seen_.contains(text) && waited < 200; ++waited) drain(100);
        return seen_;
    }
    void type(const QByteArray& keys) { (void)!::write(master_, keys.constData(), std::size_t(keys.size())); }
    bool echoes() const {
        termios t{};
        return ::tcgetattr(slave_, &t) == 0 && (t.c_lflag & ECHO);
    }
    // Sends `sig` once the tool waits in read() for the typed line: a signal that came between the
    // prompt and the read would only be acted on after the next Enter.
    void signal(int sig) {
        const QString syscall = QStringLiteral("/proc/%1/syscall").arg(pid_);
        for (int waited = 0; waited < 500; ++waited) {
            QFile f(syscall);
            if (!f.open(QIODevice::ReadOnly) || f.readAll().startsWith("0 ")) break;  // 0: read on x86-64
            ::usleep(10000);
        }
        ::kill(pid_, sig);
    }
    // The exit status, or 128 + the signal that ended the tool; -1 when it does not end in 20 s.
    int finish() {
        for (int waited = 0; waited < 200 && status_ < 0; ++waited) {
            drain(100);
            int raw = 0;
            if (::waitpid(pid_, &raw, WNOHANG) == pid_)
                status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        }
        return status_;
    }
    bool started() const { return pid_ > 0 && slave_ >= 0; }

private:
    // Reads what the tool writes within `ms` milliseconds.
    void drain(int ms) {
        pollfd p{master_, POLLIN, 0};
        if (::poll(&p, 1, ms) > 0) {
            char buffer[256];
            const ssize_t n = ::read(master_, buffer, sizeof buffer);
            if (n > 0) seen_.append(buffer, n);
        }
    }

    int master_ = -1;
    int slave_ = -1;
    pid_t pid_ = -1;
    int status_ = -1;
    QByteArray seen_;
};
#endif

// The window's save: the riddles, then the trailer with the author settings saved for them.
RiddleList WindowList(RiddleList riddles, const std::string& author, const RuleFlags& rules) {
    const std::size_t count = riddles.size();
    riddles.push_back(MakeTrailer(BuildAuthorSettings(author, rules, count)));
    return riddles;
}

std::string Le16(std::size_t v) { return std::string{char(v & 0xFF), char((v >> 8) & 0xFF)}; }

QJsonObject JsonRiddle(const QString& riddle, const QString& clue) {
    return QJsonObject{{"riddle", riddle}, {"clue", clue}};
}

}  // namespace

class TestHalvixDoc : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString path(const QString& name) const { return dir_.filePath(name); }
    QString writeFile(const QString& name, const QByteArray& bytes) const {
        WriteBytes(path(name), bytes.toStdString());
        return path(name);
    }
    QString passwordFile(const QByteArray& password) const {
        return writeFile(QStringLiteral("pw-%1.txt").arg(QString::fromLatin1(password.toHex())),
                         password + "\n");
    }

private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    // --- Round trips -----------------------------------------------------------------------------

    void roundTripOverJson_data() {
        QTest::addColumn<QJsonArray>("riddles");
        QTest::addColumn<QJsonArray>("shown");  // the riddles as show prints them back
        QTest::addColumn<QString>("author");
        QTest::addColumn<QJsonArray>("rules");
        const QJsonArray none{false, false, false, false, false};
        const QJsonArray accented{
            JsonRiddle("Cafe1", QString::fromUtf8("Kaffee mit Milch\nim Caf\xc3\xa9 an der Stra\xc3\x9f"
                                                  "e\nf\xc3\xbcr 3 \xe2\x82\xac")),
            JsonRiddle("Zeta", QString::fromUtf8("\xc2\xbfQu\xc3\xa9? \xe2\x80\x9e"
                                                 "Anf\xc3\xbchrung\xe2\x80\x9c \xe2\x80\x93 \xc5\x92uvre"))};
        QTest::newRow("multi-line Western accented")
            << accented << accented << QString::fromUtf8("J\xc3\xb6rg Gro\xc3\x9f")
            << QJsonArray{true, false, true, false, false};
        const QJsonArray marks{JsonRiddle("Q", "say \"hi\", then\ttab \\ slash"),
                               JsonRiddle("R2", "line\n\nafter an empty line\n")};
        QTest::newRow("quotes, commas, empty lines") << marks << marks << QString() << none;
        QTest::newRow("CR LF and CR in the input come back as LF")
            << QJsonArray{JsonRiddle("abc", "one\r\ntwo\rthree")}
            << QJsonArray{JsonRiddle("abc", "one\ntwo\nthree")} << QStringLiteral("Ann")
            << QJsonArray{true, true, true, true, true};
        QTest::newRow("a clue of only a line break")
            << QJsonArray{JsonRiddle("x", "\n")} << QJsonArray{JsonRiddle("x", "\n")} << QString() << none;
    }
    void roundTripOverJson() {
        QFETCH(QJsonArray, riddles);
        QFETCH(QJsonArray, shown);
        QFETCH(QString, author);
        QFETCH(QJsonArray, rules);
        const QJsonObject input{{"author", author}, {"rules", rules}, {"riddles", riddles}};
        const QString from = writeFile(QStringLiteral("rt.json"), QJsonDocument(input).toJson());
        const QString doc = path(QStringLiteral("rt-json.rdz"));
        const QString pw = passwordFile("p\xc3\xa4ss w0rd");
        const Result created = RunTool({"create", doc, "--from", from, "--password-file", pw, "--force"});
        QCOMPARE(created.status, 0);
        QVERIFY2(created.err.isEmpty(), created.err.constData());

        const Result show = RunTool({"show", doc, "--password-file", pw, "--format", "json"});
        QCOMPARE(show.status, 0);
        QJsonParseError error;
        const QJsonObject back = QJsonDocument::fromJson(show.out, &error).object();
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
        QCOMPARE(back.value("author").toString(), author);
        QCOMPARE(back.value("rules").toArray(), rules);
        QCOMPARE(back.value("riddleCount").toInt(-1), riddles.size());
        const QJsonArray got = back.value("riddles").toArray();
        QCOMPARE(got.size(), shown.size());
        for (qsizetype i = 0; i < got.size(); ++i) {
            const QJsonObject r = got.at(i).toObject();
            QCOMPARE(r.value("riddle").toString(), shown.at(i).toObject().value("riddle").toString());
            QCOMPARE(r.value("clue").toString(), shown.at(i).toObject().value("clue").toString());
            QCOMPARE(r.value("imageIndex").toInt(-1), 0);
            QCOMPARE(r.value("extraSubItems").toArray(), QJsonArray());
        }
    }

    void roundTripOverCsv_data() {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QByteArray>("shown");
        QTest::newRow("quotes, commas and line breaks inside a clue")
            << Utf8(
                   "riddle,clue\nabc,\"He said \"\"no, never\"\"\nand left, \"\"quietly\"\".\"\nxyz9,plain "
                   "clue\n")
            << Utf8(
                   "riddle,clue\r\nabc,\"He said \"\"no, never\"\"\nand left, "
                   "\"\"quietly\"\".\"\r\nxyz9,plain clue\r\n");
        QTest::newRow("accented, CR LF file without a final break")
            << Utf8(
                   "riddle,clue\r\nMotor,\"Stra\xc3\x9f"
                   "e\r\nf\xc3\xbcr \xe2\x82\xac und Caf\xc3\xa9\"\r\nB,\xc3\xa9t\xc3\xa9")
            << Utf8(
                   "riddle,clue\r\nMotor,\"Stra\xc3\x9f"
                   "e\nf\xc3\xbcr \xe2\x82\xac und Caf\xc3\xa9\"\r\nB,\xc3\xa9t\xc3\xa9\r\n");
        QTest::newRow("byte-order mark and header in capitals")
            << Utf8("\xef\xbb\xbfRIDDLE,Clue\nq1,a\n") << Utf8("riddle,clue\r\nq1,a\r\n");
    }
    void roundTripOverCsv() {
        QFETCH(QByteArray, csv);
        QFETCH(QByteArray, shown);
        const QString from = writeFile(QStringLiteral("rt.csv"), csv);
        const QString doc = path(QStringLiteral("rt-csv.rdz"));
        const QString pw = passwordFile("csv");
        const Result created = RunTool({"create", doc, "--from", from, "--password-file", pw, "--force"});
        QCOMPARE(created.status, 0);
        const Result show = RunTool({"show", doc, "--password-file", pw, "--format", "csv"});
        QCOMPARE(show.status, 0);
        QCOMPARE(show.out, shown);
        // and what show printed creates the same document again
        const QString again = writeFile(QStringLiteral("again.csv"), show.out);
        const QString doc2 = path(QStringLiteral("rt-csv2.rdz"));
        QCOMPARE(RunTool({"create", doc2, "--from", again, "--password-file", pw, "--force"}).status, 0);
        QCOMPARE(ReadBytes(doc2), ReadBytes(doc));
    }

    // --- The window's bytes ----------------------------------------------------------------------

    // Assembled by hand, independent of the writer: one riddle "abc" (display-scrambled "def") with
    // the clue "x" LF "y", stored as x CR ", " LF y; no password, so every text is stored plain.
    void createWritesTheDocumentByteForByte() {
        const QString from = writeFile(QStringLiteral("one.csv"), "riddle,clue\nabc,\"x\ny\"\n");
        const QString doc = path(QStringLiteral("one.rdz"));
        const Result r = RunTool(
            {"create", doc, "--from", from, "--no-password", "--author", "A", "--rules", "10100", "--force"});
        QCOMPARE(r.status, 0);
        const std::string settings = "A\r-1\r0\r-1\r0\r0\r1";
        const std::string expected = std::string("VORNEKRIDDLE") + Le16(2) + Le16(1) + std::string(4, '\0') +
                                     Le16(3) + "def" + Le16(6) + "x\r, \ny" + Le16(1) + std::string(4, '\0') +
                                     Le16(12) + "VORNEKRIDDLE" + Le16(settings.size()) + settings;
        QCOMPARE(ReadBytes(doc), expected);
    }

    void createMatchesTheWindowsSave_data() {
        QTest::addColumn<QByteArray>("password");         // UTF-8, as in the password file
        QTest::addColumn<std::string>("windowPassword");  // as the window holds it
        QTest::newRow("no password") << QByteArray() << std::string();
        QTest::newRow("letters") << QByteArray("lumtor") << std::string("lumtor");
        QTest::newRow("mixed with accents")
            << Utf8("Pa\xc3\x9fwort \xc3\xa9t\xc3\xa9!") << std::string("Pa\xdfwort \xe9t\xe9!");
    }
    void createMatchesTheWindowsSave() {
        QFETCH(QByteArray, password);
        QFETCH(std::string, windowPassword);
        const QJsonObject input{
            {"author", QString::fromUtf8("Ren\xc3\xa9 M\xc3\xbcller")},
            {"rules", QJsonArray{false, true, false, true, true}},
            {"riddles",
             QJsonArray{JsonRiddle("Sun", "It shines\nby day"),
                        JsonRiddle("Moon7", QString::fromUtf8("\xe2\x82\xac 5 \xe2\x80\x93 gro\xc3\x9f")),
                        JsonRiddle("Sun", "It shines\nby day")}}};
        const QString from = writeFile(QStringLiteral("window.json"), QJsonDocument(input).toJson());
        const QString doc = path(QStringLiteral("tool.rdz"));
        const QStringList howPassword = password.isEmpty()
                                            ? QStringList{"--no-password"}
                                            : QStringList{"--password-file", passwordFile(password)};
        const Result r = RunTool(QStringList{"create", doc, "--from", from, "--force"} + howPassword);
        QCOMPARE(r.status, 0);

        const RiddleList window = WindowList(
            {AddedRiddle("Sun", "It shines\r\nby day"), AddedRiddle("Moon7", "\x80 5 \x96 gro\xdf"),
             AddedRiddle("Sun", "It shines\r\nby day")},
            "Ren\xe9 M\xfcller", {false, true, false, true, true});
        const QString windowDoc = path(QStringLiteral("window.rdz"));
        SaveRiddleList(window, windowDoc, windowPassword);
        QCOMPARE(ReadBytes(doc), ReadBytes(windowDoc));
    }

    void theToolReadsWhatTheWindowWrote() {
        const RiddleList window =
            WindowList({AddedRiddle("Ab12", "Erste Zeile\r\nzweite \"Zeile\", mit Komma\r\n\xe9\xdf\x80"),
                        AddedRiddle("z", "kurz")},
                       "Fran\xe7oise", {true, true, false, false, true});
        const QString doc = path(QStringLiteral("from-window.rdz"));
        SaveRiddleList(window, doc, "geheim");
        const QString pw = passwordFile("geheim");

        const Result json = RunTool({"show", doc, "--password-file", pw, "--format", "json"});
        QCOMPARE(json.status, 0);
        const QJsonObject o = QJsonDocument::fromJson(json.out).object();
        QCOMPARE(o.value("author").toString(), QString::fromUtf8("Fran\xc3\xa7oise"));
        QCOMPARE(o.value("rules").toArray(), (QJsonArray{true, true, false, false, true}));
        QCOMPARE(o.value("riddleCount").toInt(), 2);
        const QJsonArray riddles = o.value("riddles").toArray();
        QCOMPARE(riddles.size(), 2);
        QCOMPARE(riddles[0].toObject().value("riddle").toString(), QStringLiteral("Ab12"));
        QCOMPARE(riddles[0].toObject().value("clue").toString(),
                 QString::fromUtf8("Erste Zeile\nzweite \"Zeile\", mit Komma\n\xc3\xa9\xc3\x9f\xe2\x82\xac"));
        QCOMPARE(riddles[1].toObject().value("riddle").toString(), QStringLiteral("z"));

        const Result text = RunTool({"show", doc, "--password-file", pw});
        QCOMPARE(text.status, 0);
        QCOMPARE(
            QString::fromUtf8(text.out),
            QString::fromUtf8(
                "Author: Fran\xc3\xa7oise\n"
                "Rules:\n"
                "  [x] Allow loader, to peek the riddle\n"
                "  [x] Allow loader, to choose depend clue\n"
                "  [ ] Allow Fifty-fifty helper\n"
                "  [ ] Allow One Letter helper\n"
                "  [x] Allow 1 UP helper\n"
                "Riddle count in the settings: 2\n"
                "Riddles: 2\n"
                "\n1. Ab12\n   Erste Zeile\n   zweite \"Zeile\", mit Komma\n   \xc3\xa9\xc3\x9f\xe2\x82\xac\n"
                "\n2. z\n   kurz\n"));
    }

    // Entries only a foreign file can bring (another image index, more sub-items) and a settings text
    // without the count survive show and create: the window would save them back unchanged.
    void foreignEntriesSurviveShowAndCreate() {
        RiddleEntry odd = AddedRiddle("abc", "c1", -7);
        odd.subItems.push_back("extra\rwith CR");
        odd.subItems.push_back("");
        RiddleList list{odd, AddedRiddle("d", "e", 3)};
        list.push_back(MakeTrailer(BuildAuthorSettings("Al", {true, false, false, false, false}, 2)));
        const QString doc = path(QStringLiteral("foreign.rdz"));
        SaveRiddleList(list, doc, "k");
        const QString pw = passwordFile("k");

        const Result json = RunTool({"show", doc, "--password-file", pw, "--format", "json"});
        QCOMPARE(json.status, 0);
        const QJsonObject first =
            QJsonDocument::fromJson(json.out).object().value("riddles").toArray().at(0).toObject();
        QCOMPARE(first.value("imageIndex").toInt(), -7);
        QCOMPARE(first.value("extraSubItems").toArray(), (QJsonArray{"extra\rwith CR", ""}));

        const QString from = writeFile(QStringLiteral("foreign.json"), json.out);
        const QString again = path(QStringLiteral("foreign-again.rdz"));
        QCOMPARE(RunTool({"create", again, "--from", from, "--password-file", pw}).status, 0);
        QCOMPARE(ReadBytes(again), ReadBytes(doc));
    }

    void entryWithoutClueShowsNull() {
        RiddleEntry bare;
        bare.caption = ScrambleRiddle("bare");
        RiddleList list{bare};
        list.push_back(MakeTrailer(BuildAuthorSettings("", {}, 1)));
        const QString doc = path(QStringLiteral("bare.rdz"));
        SaveRiddleList(list, doc, "");
        const Result json =
            RunTool({"show", doc, "--password-file", writeFile("empty.txt", ""), "--format", "json"});
        QCOMPARE(json.status, 0);
        const QJsonObject r =
            QJsonDocument::fromJson(json.out).object().value("riddles").toArray().at(0).toObject();
        QCOMPARE(r.value("riddle").toString(), QStringLiteral("bare"));
        QVERIFY(r.value("clue").isNull());
    }

    // --- Exit statuses and messages --------------------------------------------------------------

    void exitStatuses_data() {
        QTest::addColumn<QString>("fixture");  // the document prepared as {doc}
        QTest::addColumn<QStringList>(
            "args");  // {doc}, {pw} (the right password), {bad} (a wrong one), {dir}
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");  // on standard error, or standard output for status 0

        const QStringList showDoc{"show", "{doc}", "--password-file", "{pw}"};
        QTest::newRow("show") << "good" << showDoc << 0 << "Riddles: 1";
        QTest::newRow("check") << "good" << QStringList{"check", "{doc}", "--password-file", "{pw}"} << 0
                               << "The password opens doc.rdz";
        QTest::newRow("create") << "none" << QStringList{"create",       "{doc}",           "--from",
                                                         "{dir}/ok.csv", "--password-file", "{pw}"}
                                << 0 << "Created";

        QTest::newRow("check, wrong password")
            << "good" << QStringList{"check", "{doc}", "--password-file", "{bad}"} << 1
            << "halvix-doc: Password is incorrect\n";
        QTest::newRow("show, wrong password")
            << "good" << QStringList{"show", "{doc}", "--password-file", "{bad}"} << 1
            << "halvix-doc: Password is incorrect\n";

        QTest::newRow("missing")
            << "none" << showDoc << 2
            << "halvix-doc: File doc.rdz is probably not exist or the file is being used\n";
        QTest::newRow("a folder")
            << "folder" << showDoc << 2
            << "halvix-doc: File doc.rdz is probably not exist or the file is being used\n";
        QTest::newRow("bad signature")
            << "lowercase signature" << showDoc << 2
            << "halvix-doc: File doc.rdz has invalid signature, probably file is corrupted\n";
        QTest::newRow("shorter than the signature") << "7 bytes" << showDoc << 2 << "has invalid signature";
        QTest::newRow("truncated in the count")
            << "13 bytes" << showDoc << 2 << "halvix-doc: File doc.rdz ends in the middle of a record";
        QTest::newRow("truncated in the trailer")
            << "cut by one" << QStringList{"check", "{doc}", "--password-file", "{pw}"} << 2
            << "ends in the middle of a record";
        QTest::newRow("no records") << "no records" << showDoc << 2 << "holds no records";
        QTest::newRow("settings cannot be read")
            << "rule yes" << showDoc << 2
            << "halvix-doc: Line 3 of the author settings, \"yes\", is not a rule flag\n";
        QTest::newRow("held by another program") << "held" << showDoc << 2 << "being used by another program";
        QTest::newRow("create into a missing folder")
            << "none" << QStringList{"create",       "{dir}/no/such/x.rdz", "--from",
                                     "{dir}/ok.csv", "--password-file",     "{pw}"}
            << 2 << "halvix-doc: Cannot create file \"";
        QTest::newRow("create over an existing file")
            << "good" << QStringList{"create", "{doc}", "--from", "{dir}/ok.csv", "--password-file", "{pw}"}
            << 2 << "already exists; add --force to replace it";
        // The early check does not see a link that leads nowhere; the writer refuses it, --force or not.
        for (const bool force : {false, true}) {
            QStringList args{"create", "{doc}", "--from", "{dir}/ok.csv", "--password-file", "{pw}"};
            if (force) args << "--force";
            QTest::addRow("create over a link to a missing file%s", force ? ", forced" : "")
                << "dangling link" << args << 2
                << "halvix-doc: Cannot create file \"{doc}\". It is a symbolic link to \"{dir}/gone.rdz\", a "
                   "file that does not exist\n";
        }

        QTest::newRow("no command") << "none" << QStringList{} << 64 << "a command is needed";
        QTest::newRow("unknown command")
            << "none" << QStringList{"open", "{doc}"} << 64 << "unknown command 'open'";
        QTest::newRow("unknown option")
            << "good" << QStringList{"show", "{doc}", "--colour"} << 64
            << "unknown option '--colour' for show\nTry 'halvix-doc show --help'.";
        QTest::newRow("create option on show")
            << "good" << QStringList{"show", "{doc}", "--force"} << 64 << "unknown option '--force' for show";
        QTest::newRow("no FILE") << "none" << QStringList{"check", "--password-file", "{pw}"} << 64
                                 << "check needs the document FILE";
        QTest::newRow("two FILEs") << "good" << QStringList{"check", "{doc}", "{doc}"} << 64
                                   << "unexpected argument";
        QTest::newRow("option without value") << "good" << QStringList{"show", "{doc}", "--password-file"}
                                              << 64 << "--password-file needs a value";
        QTest::newRow("option twice")
            << "good" << QStringList{"show", "{doc}", "--format", "csv", "--format=json"} << 64
            << "--format is given twice";
        QTest::newRow("bad format") << "good" << QStringList{"show", "{doc}",    "--password-file",
                                                             "{pw}", "--format", "xml"}
                                    << 64 << "--format must be text, json or csv";
        QTest::newRow("bad rules") << "none" << QStringList{"create",       "{doc}",   "--from",
                                                            "{dir}/ok.csv", "--rules", "1010"}
                                   << 64 << "--rules must be five digits";
        QTest::newRow("password on the command line")
            << "good" << QStringList{"show", "{doc}", "--password=lumtor"} << 64
            << "never taken on the command line";
        QTest::newRow("create without --from")
            << "none" << QStringList{"create", "{doc}", "--password-file", "{pw}"} << 64
            << "create needs --from INPUT";
        QTest::newRow("input neither JSON nor CSV")
            << "none" << QStringList{"create", "{doc}", "--from", "{dir}/ok.txt", "--password-file", "{pw}"}
            << 64 << "must be a .json or a .csv file";
        QTest::newRow("input missing")
            << "none" << QStringList{"create", "{doc}", "--from", "{dir}/gone.csv", "--password-file", "{pw}"}
            << 64 << "cannot read";
        QTest::newRow("password file missing")
            << "good" << QStringList{"show", "{doc}", "--password-file", "{dir}/gone.txt"} << 64
            << "cannot read the password file";
        QTest::newRow("no terminal for the password")
            << "good" << QStringList{"show", "{doc}"} << 64
            << "no terminal to ask on for the password for doc.rdz; give it with --password-file";
        QTest::newRow("refused input row")
            << "none" << QStringList{"create", "{doc}", "--from", "{dir}/bad.csv", "--password-file", "{pw}"}
            << 64 << "bad.csv:3:1: row 2: Riddle or Clue cannot be empty";
        QTest::newRow("empty input") << "none" << QStringList{"create",          "{doc}",           "--from",
                                                              "{dir}/empty.csv", "--password-file", "{pw}"}
                                     << 64
                                     << "halvix-doc: Please add at least one riddle to continue saving\n";
    }
    void exitStatuses() {
        QFETCH(QString, fixture);
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, message);

        QTemporaryDir here;
        const QString doc = here.filePath("doc.rdz");
        const RiddleList list = WindowList({AddedRiddle("abc", "clue")}, "A", {});
        const std::string good = SerializeRiddleList(list, "right");
        WriteBytes(here.filePath("ok.csv"), "riddle,clue\nabc,clue\n");
        WriteBytes(here.filePath("ok.txt"), "riddle,clue\nabc,clue\n");
        WriteBytes(here.filePath("bad.csv"), "riddle,clue\nabc,clue\n\"\",x\n");
        WriteBytes(here.filePath("empty.csv"), "riddle,clue\n");
        WriteBytes(here.filePath("pw.txt"), "right\n");
        // The trailer tells passwords apart only where they map its upper-case letters differently:
        // "wrong" would open a document saved under "right" (same length, every key letter sorting
        // after the capitals), in the window as here. A password of another length does not.
        WriteBytes(here.filePath("bad.txt"), "wrong!\n");

        ExclusiveFile holder;
        if (fixture == "good" || fixture == "held") {
            WriteBytes(doc, good);
            QString reason;
            if (fixture == "held") QCOMPARE(holder.openForReading(doc, &reason), ExclusiveFile::Result::Ok);
        } else if (fixture == "folder") {
            QVERIFY(QDir(here.path()).mkdir("doc.rdz"));
        } else if (fixture == "dangling link") {
#ifdef _WIN32
            QSKIP("symbolic links");
#endif
            QVERIFY(QFile::link(here.filePath("gone.rdz"), doc));
        } else if (fixture == "lowercase signature") {
            WriteBytes(doc, "vornekriddle" + good.substr(12));
        } else if (fixture == "7 bytes") {
            WriteBytes(doc, "VORNEKR");
        } else if (fixture == "13 bytes") {
            WriteBytes(doc, good.substr(0, 13));
        } else if (fixture == "cut by one") {
            WriteBytes(doc, good.substr(0, good.size() - 1));
        } else if (fixture == "no records") {
            WriteBytes(doc, std::string("VORNEKRIDDLE") + Le16(0));
        } else if (fixture == "rule yes") {
            RiddleList bad{AddedRiddle("abc", "clue"), MakeTrailer("A\r-1\ryes\r0\r0\r0\r1")};
            WriteBytes(doc, SerializeRiddleList(bad, "right"));
        } else {
            QCOMPARE(fixture, QStringLiteral("none"));
        }

        QStringList expanded;
        for (QString a : args)
            expanded << a.replace("{doc}", doc)
                            .replace("{pw}", here.filePath("pw.txt"))
                            .replace("{bad}", here.filePath("bad.txt"))
                            .replace("{dir}", here.path());
        message.replace("{doc}", doc).replace("{dir}", here.path());
        const Result r = RunTool(expanded);
        QCOMPARE(r.status, status);
        const QString shown = QString::fromUtf8(status == 0 ? r.out : r.err);
        QVERIFY2(shown.contains(message), qPrintable(QStringLiteral("got: ") + shown));
        if (status != 0) QVERIFY2(r.out.isEmpty(), r.out.constData());
        if (status == 0) QVERIFY2(r.err.isEmpty(), r.err.constData());
        if (fixture == "none" && status != 0) QVERIFY(!QFileInfo::exists(doc));
        if (fixture == "dangling link") {
            QVERIFY(!QFileInfo::exists(here.filePath("gone.rdz")));
            QVERIFY(QFileInfo(doc).isSymbolicLink());
        }
    }

    // A value given to an option with "=" may be a secret typed in the wrong place: a refusal names the
    // option and never repeats the value, wherever the option stands.
    void optionValuesAreNeverRepeated_data() {
        QTest::addColumn<QStringList>("args");  // {doc}, {from}
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("secret");
        const QString password =
            "a password is never taken on the command line, where others can see it; use --password-file "
            "PATH or let the tool ask";
        const QStringList create{"create", "{doc}", "--from", "{from}"};
        QTest::newRow("unknown, show")
            << QStringList{"show", "{doc}", "--colour=secretvalue"} << "unknown option '--colour' for show\n"
            << "secretvalue";
        QTest::newRow("unknown, check") << QStringList{"check", "--colour=secretvalue", "{doc}"}
                                        << "unknown option '--colour' for check\n"
                                        << "secretvalue";
        QTest::newRow("unknown, create")
            << create + QStringList{"--colour=secretvalue"} << "unknown option '--colour' for create\n"
            << "secretvalue";
        QTest::newRow("unknown, empty value")
            << QStringList{"show", "{doc}", "--colour="} << "unknown option '--colour' for show\n"
            << "=";
        QTest::newRow("unknown short, with =")
            << QStringList{"show", "{doc}", "-x=secretvalue"} << "unknown option '-x' for show\n"
            << "secretvalue";
        QTest::newRow("unknown short, joined")
            << QStringList{"show", "{doc}", "-xsecretvalue"} << "unknown option '-x' for show\n"
            << "secretvalue";
        QTest::newRow("known, takes no value")
            << create + QStringList{"--force=secretvalue"} << "unexpected value after '--force'\n"
            << "secretvalue";
        QTest::newRow("help, with a value")
            << QStringList{"show", "{doc}", "--help=secretvalue"} << "unexpected value after '--help'\n"
            << "secretvalue";
        for (const QStringList& given :
             {QStringList{"--password=lumtor"}, QStringList{"--password", "lumtor"},
              QStringList{"-p", "lumtor"}, QStringList{"-plumtor"}, QStringList{"-p=lumtor"},
              QStringList{"--p=lumtor"}})
            QTest::addRow("password %s", qPrintable(given.join(u' ')))
                << QStringList{"check", "{doc}"} + given << password << "lumtor";
        // Before the command.
        QTest::newRow("unknown, before the command")
            << QStringList{"--colour=secretvalue", "show", "{doc}"}
            << "unknown option '--colour'; the command comes first: show, check or create\n"
            << "secretvalue";
        QTest::newRow("unknown short, before the command")
            << QStringList{"-xsecretvalue", "show", "{doc}"}
            << "unknown option '-x'; the command comes first: show, check or create\n"
            << "secretvalue";
        for (const char* given : {"--password=lumtor", "-plumtor", "--p=lumtor"})
            QTest::addRow("password %s, before the command", given)
                << QStringList{given, "check", "{doc}"} << password << "lumtor";
    }
    void optionValuesAreNeverRepeated() {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        QFETCH(QString, secret);
        args.replaceInStrings("{doc}", path(QStringLiteral("secret.rdz")));
        args.replaceInStrings("{from}", writeFile(QStringLiteral("secret.csv"), "riddle,clue\nabc,x\n"));
        const Result r = RunTool(args);
        QCOMPARE(r.status, 64);
        QVERIFY2(QString::fromUtf8(r.err).startsWith(QStringLiteral("halvix-doc: ") + message),
                 r.err.constData());
        QVERIFY2(!QString::fromUtf8(r.out + r.err).contains(secret), r.err.constData());
    }

    void existingDocumentIsReplacedOnlyWithForce() {
        const QString doc = writeFile(QStringLiteral("keep.rdz"), "not a document");
        const QString from = writeFile(QStringLiteral("keep.csv"), "riddle,clue\nabc,x\n");
        const QString pw = passwordFile("k");
        QCOMPARE(RunTool({"create", doc, "--from", from, "--password-file", pw}).status, 2);
        QCOMPARE(ReadBytes(doc), std::string("not a document"));
        QCOMPARE(RunTool({"create", doc, "--force", "--from", from, "--password-file", pw}).status, 0);
        QCOMPARE(RunTool({"check", doc, "--password-file", pw}).status, 0);
    }

    // Paths as Windows writes them, on a drive of its own: backslashes after a drive letter, the
    // extended-length prefix, a path relative to the drive's current folder, and a path longer than
    // MAX_PATH (which the writer reaches through that prefix). The document, the input and the
    // password file are all named so for create, show, check and a forced replacement. A message
    // about the document names the file alone, or repeats the path as it was given.
    void windowsPaths_data() {
        QTest::addColumn<QString>("form");
        QTest::newRow("drive letter and backslashes") << "absolute";
        QTest::newRow("extended-length prefix") << "prefixed";
        QTest::newRow("relative to the drive's current folder") << "drive-relative";
        QTest::newRow("longer than MAX_PATH") << "long";
    }
    void windowsPaths() {
#ifndef _WIN32
        QSKIP("drive letters and backslashes are Windows' own");
#else
        QFETCH(QString, form);
        // A folder of the row's own in the test's, which goes only when the test program ends: Windows
        // cannot remove a folder that is a process's current folder, and under wine the tool's was at
        // times still held just after the tool had ended.
        const QString own = path(QStringLiteral("paths-") + form);
        QVERIFY(QDir().mkpath(own));
        QString folder = QDir::toNativeSeparators(own);
        QVERIFY2(QRegularExpression(QStringLiteral(R"(^[A-Za-z]:\\[^/]+$)")).match(folder).hasMatch(),
                 qPrintable(folder));
        if (form == QLatin1String("long")) {
            for (int i = 1; folder.size() < 300; ++i)
                folder += QStringLiteral("\\a-folder-with-a-long-name-%1").arg(i);
            QVERIFY(QDir().mkpath(folder));
        }
        const auto named = [&](const QString& name) {
            if (form == QLatin1String("prefixed")) return QStringLiteral("\\\\?\\") + folder + u'\\' + name;
            if (form == QLatin1String("drive-relative")) return folder.left(2) + name;
            return folder + u'\\' + name;
        };
        const QString cwd = form == QLatin1String("drive-relative") ? folder : QString();
        QVERIFY(WriteBytes(folder + QStringLiteral("\\first.csv"), "riddle,clue\nabc,x\n"));
        QVERIFY(WriteBytes(folder + QStringLiteral("\\second.csv"), "riddle,clue\nabc,y\ndef,z\n"));
        QVERIFY(WriteBytes(folder + QStringLiteral("\\pw.txt"), "s\xc3\xa9same\n"));
        const QString doc = named(QStringLiteral("doc.rdz"));
        const QStringList password{"--password-file", named(QStringLiteral("pw.txt"))};

        Result r = RunTool(
            QStringList{"create", doc, "--from", named(QStringLiteral("first.csv"))} + password, {}, cwd);
        QCOMPARE(QString::fromUtf8(r.err), QString());
        QCOMPARE(r.status, 0);
        QCOMPARE(QString::fromUtf8(r.out), QStringLiteral("Created %1 with 1 riddle\n").arg(doc));
        r = RunTool(QStringList{"show", doc, "--format", "csv"} + password, {}, cwd);
        QCOMPARE(QString::fromUtf8(r.err), QString());
        QCOMPARE(r.out, QByteArray("riddle,clue\r\nabc,x\r\n"));
        r = RunTool(QStringList{"check", doc} + password, {}, cwd);
        QCOMPARE(r.status, 0);
        QCOMPARE(QString::fromUtf8(r.out), QStringLiteral("The password opens doc.rdz\n"));

        r = RunTool(QStringList{"create", doc, "--from", named(QStringLiteral("second.csv"))} + password, {},
                    cwd);
        QCOMPARE(r.status, 2);
        QCOMPARE(QString::fromUtf8(r.err),
                 QStringLiteral("halvix-doc: File %1 already exists; add --force to replace it\n").arg(doc));
        r = RunTool(
            QStringList{"create", doc, "--force", "--from", named(QStringLiteral("second.csv"))} + password,
            {}, cwd);
        QCOMPARE(QString::fromUtf8(r.err), QString());
        QCOMPARE(QString::fromUtf8(r.out), QStringLiteral("Created %1 with 2 riddles\n").arg(doc));
        r = RunTool(QStringList{"show", doc, "--format", "csv"} + password, {}, cwd);
        QCOMPARE(r.out, QByteArray("riddle,clue\r\nabc,y\r\ndef,z\r\n"));
        // The replacement took the document's place: nothing of the writer's own is left beside it.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name),
                 (QStringList{"doc.rdz", "first.csv", "pw.txt", "second.csv"}));

        r = RunTool(QStringList{"show", named(QStringLiteral("gone.rdz"))} + password, {}, cwd);
        QCOMPARE(r.status, 2);
        QCOMPARE(
            QString::fromUtf8(r.err),
            QStringLiteral("halvix-doc: File gone.rdz is probably not exist or the file is being used\n"));
        // A document that cannot be made is named whole, the folders in Windows' way.
        r = RunTool(QStringList{"create", named(QStringLiteral("no\\such\\x.rdz")), "--from",
                                named(QStringLiteral("first.csv"))} +
                        password,
                    {}, cwd);
        QCOMPARE(r.status, 2);
        const QString cannot = QStringLiteral("Cannot create file \"%1\\no\\such\\x.rdz\". ").arg(folder);
        QVERIFY2(QString::fromUtf8(r.err).contains(cannot), r.err.constData());
#endif
    }

    void refusedInputWritesNothing() {
        const QString doc = writeFile(QStringLiteral("kept.rdz"), "old");
        const QString from = writeFile(QStringLiteral("broken.csv"), "riddle,clue\nabc,x\nab-c,y\n");
        const Result r =
            RunTool({"create", doc, "--force", "--from", from, "--password-file", passwordFile("k")});
        QCOMPARE(r.status, 64);
        QCOMPARE(QString::fromUtf8(r.err),
                 "halvix-doc: " + from +
                     QStringLiteral(":3:3: row 2: the riddle holds \"-\" (U+002D); a riddle is made of "
                                    "the letters A to Z, a to z and the digits 0 to 9 only\n"));
        QCOMPARE(ReadBytes(doc), std::string("old"));
    }

    // A character the code page cannot hold is refused with the line and column where it stands in
    // the author's file, however it is written there.
    void characterOutsideTheCodePageIsRefusedWithLineAndColumn_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("where");
        QTest::newRow("CSV, in a quoted multi-line clue")
            << "cp.csv" << Utf8("riddle,clue\nabc,ok\nabd,\"first line\n\xc3\xa9t\xc3\xa9 \xe2\x98\x83\"\n")
            << ":4:5: row 2: the clue holds \"\u2603\"";
        QTest::newRow("JSON, written as the character")
            << "cp.json"
            << Utf8(
                   "{\"riddles\": [\n  {\"riddle\": \"a\", \"clue\": \"\xc3\xa9\xe2\x80\x94\xe2\x98\x83\"}]}")
            << ":2:30: riddles[0].clue: the clue holds \"\u2603\"";
        QTest::newRow("JSON, written as an escape")
            << "cp.json" << Utf8("{\"riddles\": [\n  {\"riddle\": \"a\", \"clue\": \"x\\n\\u2603\"}]}")
            << ":2:31: riddles[0].clue: the clue holds \"\u2603\"";
        QTest::newRow("JSON author")
            << "cp.json"
            << Utf8("{\"author\": \"\xce\xa9mega\", \"riddles\": [{\"riddle\": \"a\", \"clue\": \"b\"}]}")
            << ":1:13: the author name holds \"\u03a9\"";
    }
    void characterOutsideTheCodePageIsRefusedWithLineAndColumn() {
        QFETCH(QString, name);
        QFETCH(QByteArray, input);
        QFETCH(QString, where);
        const QString from = writeFile(name, input);
        const Result r =
            RunTool({"create", path("cp.rdz"), "--from", from, "--password-file", passwordFile("k")});
        QCOMPARE(r.status, 64);
        QVERIFY2(QString::fromUtf8(r.err).startsWith("halvix-doc: " + from + where), r.err.constData());
        QVERIFY(!QFileInfo::exists(path("cp.rdz")));
    }

    void authorOptionIsCheckedToo() {
        const QString from = writeFile(QStringLiteral("a.csv"), "riddle,clue\nabc,x\n");
        const Result r =
            RunTool({"create", path("a.rdz"), "--from", from, "--password-file", passwordFile("k"),
                     "--author", QString::fromUtf8("Zo\xc3\xab \xe2\x98\x83")});
        QCOMPARE(r.status, 64);
        QCOMPARE(QString::fromUtf8(r.err),
                 QStringLiteral("halvix-doc: --author:1:5: the author name holds \"\u2603\" (U+2603), which "
                                "the document's code page cannot hold\n"));
    }

    // File names outside the system's 8-bit code page (the input, the password file, the document)
    // reach the tool whole, as do accented letters in the author's name. On Windows argv carries the
    // arguments in the ANSI code page, with "?" for the snowman; the tool reads the wide command line
    // and opens files by their wide names.
    void argumentsBeyondTheCodePage() {
        const QString from =
            writeFile(QString::fromUtf8("R\xc3\xa4tsel \xe2\x98\x83.csv"), "riddle,clue\nabc,x\n");
        const QString doc = path(QString::fromUtf8("Dokument \xe2\x98\x83 \xc3\xa9t\xc3\xa9.rdz"));
        const QString pw = writeFile(QString::fromUtf8("Passwort \xe2\x98\x83.txt"), "s\xc3\xa9same\n");
        const Result made = RunTool({"create", doc, "--from", from, "--password-file", pw, "--author",
                                     QString::fromUtf8("Fran\xc3\xa7oise \xc5\x92uvre")});
        QCOMPARE(made.err, QByteArray());
        QCOMPARE(made.status, 0);
        QCOMPARE(QString::fromUtf8(made.out), QStringLiteral("Created %1 with 1 riddle\n").arg(doc));
        QVERIFY(QFileInfo::exists(doc));
        const Result shown = RunTool({"show", doc, "--password-file", pw, "--format", "csv"});
        QCOMPARE(shown.err, QByteArray());
        QCOMPARE(shown.out, QByteArray("riddle,clue\r\nabc,x\r\n"));
        const Result text = RunTool({"show", doc, "--password-file", pw});
        QVERIFY2(text.out.startsWith("Author: Fran\xc3\xa7oise \xc5\x92uvre\n"), text.out.constData());
    }

    // --- Passwords --------------------------------------------------------------------------------

    void passwordSources_data() {
        QTest::addColumn<bool>("fromStdin");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("status");
        QTest::newRow("file, LF") << false << Utf8("s\xc3\xa9same\n") << 0;
        QTest::newRow("file, CR LF") << false << Utf8("s\xc3\xa9same\r\n") << 0;
        QTest::newRow("file, no line break") << false << Utf8("s\xc3\xa9same") << 0;
        QTest::newRow("file, only the first line counts") << false << Utf8("s\xc3\xa9same\nother\n") << 0;
        QTest::newRow("file, byte-order mark") << false << Utf8("\xef\xbb\xbfs\xc3\xa9same\n") << 0;
        QTest::newRow("file, trailing blank is part of it") << false << Utf8("s\xc3\xa9same \n") << 1;
        QTest::newRow("stdin, LF") << true << Utf8("s\xc3\xa9same\n") << 0;
        QTest::newRow("stdin, CR LF") << true << Utf8("s\xc3\xa9same\r\nmore") << 0;
        QTest::newRow("stdin, wrong") << true << Utf8("sesam\n") << 1;
        // The longest line taken is 65,536 bytes without its line break, wherever it comes from.
        for (const bool stdinToo : {false, true}) {
            const char* from = stdinToo ? "stdin" : "file";
            const QByteArray longest(64 * 1024, 'k');
            QTest::addRow("%s, the longest line, LF", from) << stdinToo << longest + "\n" << 1;
            QTest::addRow("%s, the longest line, CR LF", from) << stdinToo << longest + "\r\n" << 1;
            QTest::addRow("%s, the longest line, no line break", from) << stdinToo << longest << 1;
            QTest::addRow("%s, one byte too long, LF", from) << stdinToo << longest + "k\n" << 64;
            QTest::addRow("%s, one byte too long, CR LF", from) << stdinToo << longest + "k\r\n" << 64;
            QTest::addRow("%s, far too long", from) << stdinToo << QByteArray(200 * 1024, 'k') << 64;
        }
    }
    void passwordSources() {
        QFETCH(bool, fromStdin);
        QFETCH(QByteArray, content);
        QFETCH(int, status);
        const QString doc = path(QStringLiteral("sesame.rdz"));
        SaveRiddleList(WindowList({AddedRiddle("abc", "x")}, "", {}), doc, "s\xe9same");
        const Result r = fromStdin
                             ? RunTool({"check", doc, "--password-file", "-"}, content)
                             : RunTool({"check", doc, "--password-file", writeFile("sesame.txt", content)});
        QCOMPARE(r.status, status);
    }

    // A new document's password: at most 255 characters, and not of a length that leaves every text as
    // it is; none at all only when asked for.
    void passwordsForANewDocument_data() {
        QTest::addColumn<QStringList>("how");  // {pw} stands for a password file holding `password`
        QTest::addColumn<QByteArray>("password");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("254 characters")
            << QStringList{"--password-file", "{pw}"} << QByteArray(254, 'k') << 0 << "";
        QTest::newRow("255 characters, enciphering nothing")
            << QStringList{"--password-file", "{pw}"} << QByteArray(255, 'k') << 64
            << "A password of 255 characters would leave the document unenciphered";
        QTest::newRow("256 characters") << QStringList{"--password-file", "{pw}"} << QByteArray(256, 'k')
                                        << 64 << "longer than 255 characters";
        QTest::newRow("empty")
            << QStringList{"--password-file", "{pw}"} << QByteArray() << 64
            << "the password is empty, so anyone could read the riddles of the document; give "
               "--no-password to create it so all the same";
        QTest::newRow("none, as asked") << QStringList{"--no-password"} << QByteArray() << 0 << "";
        QTest::newRow("none, and a password file")
            << QStringList{"--no-password", "--password-file", "{pw}"} << QByteArray("k") << 64
            << "--no-password and --password-file cannot go together";
    }
    void passwordsForANewDocument() {
        QFETCH(QStringList, how);
        QFETCH(QByteArray, password);
        QFETCH(int, status);
        QFETCH(QString, message);
        const QString from = writeFile(QStringLiteral("long.csv"), "riddle,clue\nabc,x\n");
        const QString doc = path(QStringLiteral("long.rdz"));
        QFile::remove(doc);
        how.replaceInStrings(QStringLiteral("{pw}"), writeFile(QStringLiteral("pw.txt"), password + "\n"));
        const Result r = RunTool(QStringList{"create", doc, "--from", from} + how);
        QCOMPARE(r.status, status);
        QVERIFY2(QString::fromUtf8(r.err).contains(message), r.err.constData());
        QCOMPARE(QFileInfo::exists(doc), status == 0);
        if (status == 0) {
            const QStringList open = password.isEmpty()
                                         ? QStringList{"--password-file", writeFile("e.txt", "")}
                                         : QStringList{"--password-file", writeFile("p.txt", password)};
            QCOMPARE(RunTool(QStringList{"check", doc} + open).status, 0);
        }
    }

    // Every refusal to read a password names the document it was for.
    void passwordReadFailuresNameTheDocument_data() {
        QTest::addColumn<QStringList>("args");  // {doc} the document (a full path), {from} an input
        QTest::addColumn<QString>("input");     // standard input: "closed", "folder", or the text it holds
        QTest::addColumn<QString>("message");
        const QStringList check{"check", "{doc}", "--password-file", "-"};
        const QStringList create{"create", "{doc}", "--force", "--from", "{from}", "--password-file", "-"};
        const QString tooLong = QString(64 * 1024 + 1, u'k');
        // Closed, it is not read in place of a file the tool opened meanwhile.
        QTest::newRow("check, standard input closed")
            << check << "closed"
            << "cannot read the password for doc.rdz from standard input: Bad file descriptor\n";
        QTest::newRow("create, standard input closed")
            << create << "closed"
            << "cannot read the password for doc.rdz from standard input: Bad file descriptor\n";
        QTest::newRow("check, standard input a folder")
            << check << "folder"
            << "cannot read the password for doc.rdz from standard input: ";
        QTest::newRow("create, standard input a folder")
            << create << "folder"
            << "cannot read the password for doc.rdz from standard input: ";
        QTest::newRow("check, too long on standard input")
            << check << tooLong << "the password for doc.rdz on standard input is longer than 65536 bytes";
        QTest::newRow("create, too long on standard input")
            << create << tooLong << "the password for doc.rdz on standard input is longer than 65536 bytes";
        for (const char* command : {"show", "check"})
            QTest::addRow("%s, no terminal", command)
                << QStringList{command, "{doc}"} << ""
                << "no terminal to ask on for the password for doc.rdz; give it with --password-file";
        QTest::newRow("create, no terminal")
            << QStringList{"create", "{doc}", "--force", "--from", "{from}"} << ""
            << "no terminal to ask on for the password for doc.rdz; give it with --password-file";
    }
    void passwordReadFailuresNameTheDocument() {
        QFETCH(QStringList, args);
        QFETCH(QString, input);
        QFETCH(QString, message);
#ifdef _WIN32
        if (input == "closed" || input == "folder") QSKIP("POSIX standard input");
#endif
        QTemporaryDir here;
        QVERIFY(here.isValid());
        const QString doc = here.filePath("doc.rdz");
        SaveRiddleList(WindowList({AddedRiddle("abc", "x")}, "", {}), doc, "k");
        WriteBytes(here.filePath("one.csv"), "riddle,clue\nabc,x\n");
        args.replaceInStrings("{doc}", doc);
        args.replaceInStrings("{from}", here.filePath("one.csv"));
        const std::string before = ReadBytes(doc);

        const auto prepare = [&](QProcess& process) {
            if (input == "folder") process.setStandardInputFile(here.path());
#ifndef _WIN32
            if (input == "closed")
                process.setChildProcessModifier([] {
                    ::setsid();
                    ::close(STDIN_FILENO);
                });
#endif
        };
        const bool text = input != "closed" && input != "folder";
        const Result r = RunTool(args, text ? input.toUtf8() : QByteArray(), prepare);
        QCOMPARE(r.status, 64);
        QVERIFY2(QString::fromUtf8(r.err).contains(QStringLiteral("halvix-doc: ") + message),
                 r.err.constData());
        QVERIFY(r.out.isEmpty());
        QCOMPARE(ReadBytes(doc), before);
    }

    // A document saved before under a password of 255 characters (which leaves it unenciphered) still
    // opens.
    void anExistingDocumentUnderA255CharacterPasswordOpens() {
        const QString doc = path(QStringLiteral("old255.rdz"));
        SaveRiddleList(WindowList({AddedRiddle("abc", "x")}, "", {}), doc, std::string(255, 'k'));
        QCOMPARE(
            RunTool({"check", doc, "--password-file", writeFile("k255.txt", QByteArray(255, 'k'))}).status,
            0);
    }

    void passwordOutsideTheCodePageIsRefusedWithoutShowingIt() {
        const QString doc = path(QStringLiteral("secret.rdz"));
        SaveRiddleList(WindowList({AddedRiddle("abc", "x")}, "", {}), doc, "k");
        const QString pw = writeFile(QStringLiteral("snow.txt"), Utf8("ab\xe2\x98\x83"
                                                                      "cd\n"));
        const Result r = RunTool({"check", doc, "--password-file", pw});
        QCOMPARE(r.status, 64);
        QVERIFY2(r.err.contains(":1:3: the password holds a character"), r.err.constData());
        // The file's own name is said; it may hold anything, "ab" too (the temporary folder's name is
        // random).
        const QByteArray said = QByteArray(r.err).replace(pw.toUtf8(), "<file>");
        QVERIFY2(said.startsWith("halvix-doc: <file>:1:3: "), said.constData());
        QVERIFY(!said.contains("\xe2\x98\x83"));
        QVERIFY(!said.contains("2603"));
        QVERIFY(!said.contains("ab"));
    }

#ifndef _WIN32
    // The prompt on the author's terminal: nothing typed is echoed, create asks twice, and a signal
    // that ends the tool mid-prompt leaves the terminal echoing again.
    void terminalPrompt() {
        const QString from = writeFile(QStringLiteral("t.csv"), "riddle,clue\nabc,x\n");
        const QString doc = path(QStringLiteral("t.rdz"));
        {
            OnTerminal tty({"create", doc, "--from", from});
            QVERIFY(tty.started());
            QVERIFY(tty.readUntil("Password for the new document t.rdz: ")
                        .contains("Password for the new document"));
            QVERIFY(!tty.echoes());
            tty.type("s\xc3\xa9same\n");
            QVERIFY(tty.readUntil("Type the password again: ").contains("again"));
            tty.type("s\xc3\xa9same\n");
            QCOMPARE(tty.finish(), 0);
            QVERIFY(tty.echoes());
            QVERIFY2(!tty.readUntil("Created").contains("same"), "the password was echoed");
        }
        QCOMPARE(RunTool({"check", doc, "--password-file", passwordFile("s\xc3\xa9same")}).status, 0);
        {
            OnTerminal tty({"create", doc, "--force", "--from", from});
            tty.readUntil("Password for the new document t.rdz: ");
            tty.type("one\n");
            tty.readUntil("again: ");
            tty.type("two\n");
            QCOMPARE(tty.finish(), 64);
            QVERIFY(tty.readUntil("differ").contains("the two passwords typed differ"));
        }
        for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
            OnTerminal tty({"check", doc});
            QVERIFY(tty.readUntil("Password for t.rdz: ").contains("Password for t.rdz: "));
            QVERIFY(!tty.echoes());
            tty.type("half");
            tty.signal(sig);
            QCOMPARE(tty.finish(), 128 + sig);
            QVERIFY2(tty.echoes(), qPrintable(QStringLiteral("no echo after signal %1").arg(sig)));
        }
    }
#endif

    // Files handed to the tool that are no regular files are refused at once, whatever they are; none
    // blocks the tool or feeds it for ever.
    void inputsThatAreNoRegularFile_data() {
        QTest::addColumn<QString>("what");  // fifo, zero
        QTest::addColumn<QString>("as");    // the input, the password file
        QTest::newRow("input, named pipe") << "fifo"
                                           << "input";
        QTest::newRow("input, link to /dev/zero") << "zero"
                                                  << "input";
        QTest::newRow("password file, named pipe") << "fifo"
                                                   << "password";
        QTest::newRow("password file, link to /dev/urandom") << "urandom"
                                                             << "password";
    }
    void inputsThatAreNoRegularFile() {
#ifdef _WIN32
        QSKIP("no named pipes or device links in the file system");
#else
        QFETCH(QString, what);
        QFETCH(QString, as);
        const QString odd = path(QStringLiteral("odd-%1.csv").arg(what));
        QFile::remove(odd);
        if (what == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(odd).constData(), 0600), 0);
        else
            QVERIFY(QFile::link(QStringLiteral("/dev/") + what, odd));
        const QString doc = path(QStringLiteral("odd.rdz"));
        QFile::remove(doc);
        const QString from =
            as == "input" ? odd : writeFile(QStringLiteral("fine.csv"), "riddle,clue\na,b\n");
        const QString pw = as == "password" ? odd : passwordFile("k");
        QElapsedTimer timer;
        timer.start();
        const Result r = RunTool({"create", doc, "--from", from, "--password-file", pw});
        QCOMPARE(r.status, 64);
        QVERIFY2(QString::fromUtf8(r.err).contains(
                     QStringLiteral("cannot read the %1 %2: it is not a regular file")
                         .arg(as == "input" ? "input" : "password file", odd)),
                 r.err.constData());
        QVERIFY(timer.elapsed() < 10000);
        QVERIFY(!QFileInfo::exists(doc));
#endif
    }

    void tooLargeAnInputIsRefusedBeforeItIsRead() {
        const QString big = path(QStringLiteral("big.csv"));
        {
            QFile file(big);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.resize(qint64(1024) * 1024 * 1024 + 1));  // sparse
        }
        QElapsedTimer timer;
        timer.start();
        const Result r = RunTool(
            {"create", path(QStringLiteral("big.rdz")), "--from", big, "--password-file", passwordFile("k")});
        QCOMPARE(r.status, 64);
        QVERIFY2(r.err.contains("is too large: 1024.0 MB, where at most 1024.0 MB is read"),
                 r.err.constData());
        QVERIFY(timer.elapsed() < 10000);
        QFile::remove(big);
    }

    // Control characters in a file name or a document never reach the terminal as they are.
    void controlCharactersNeverReachTheTerminal() {
        const QString odd = path(QString::fromUtf8("a\x1b]0;x\x07\xc2\x9b.rdz"));
        const Result missing = RunTool({"check", odd, "--password-file", passwordFile("k")});
        QCOMPARE(missing.status, 2);
        QVERIFY2(!missing.err.contains('\x1b') && !missing.err.contains('\x07') &&
                     !missing.err.contains("\xc2\x9b"),
                 missing.err.constData());
        QVERIFY2(missing.err.contains("a<U+001B>]0;x<U+0007><U+009B>.rdz"), missing.err.constData());

        const QString doc = path(QStringLiteral("esc.rdz"));
        SaveRiddleList(WindowList({AddedRiddle("abc", "red \x1b[31m text\x81")}, "A\x1b", {}), doc, "k");
        for (const char* format : {"json", "text"}) {
            const Result shown =
                RunTool({"show", doc, "--password-file", passwordFile("k"), "--format", format});
            QCOMPARE(shown.status, 0);
            QVERIFY2(!shown.out.contains('\x1b') && !shown.out.contains("\xc2\x81"), shown.out.constData());
        }
#ifndef _WIN32
        // CSV has no escapes of its own: only on a terminal are the codes shown.
        OnTerminal tty({"show", doc, "--password-file", passwordFile("k"), "--format", "csv"});
        QCOMPARE(tty.finish(), 0);
        const QByteArray seen = tty.readUntil("");
        QVERIFY2(!seen.contains('\x1b') && seen.contains("red <U+001B>[31m text<U+0081>"), seen.constData());
        const Result piped = RunTool({"show", doc, "--password-file", passwordFile("k"), "--format", "csv"});
        QVERIFY(piped.out.contains("red \x1b[31m text\xc2\x81\r\n"));
#endif
    }

    // A document's name in what check and create print, and in the prompts for its password.
    void fileNamesReachTheTerminalAsCodes_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("escape sequence, BEL and CSI") << QString::fromUtf8("a\x1b]0;x\x07\xc2\x9b.rdz")
                                                      << QStringLiteral("a<U+001B>]0;x<U+0007><U+009B>.rdz");
        QTest::newRow("colour sequence")
            << QStringLiteral("\x1b[31mred.rdz") << QStringLiteral("<U+001B>[31mred.rdz");
        QTest::newRow("CR, backspace and DEL") << QStringLiteral("over\rwrite\x08\x7f.rdz")
                                               << QStringLiteral("over<U+000D>write<U+0008><U+007F>.rdz");
        QTest::newRow("a tab stays") << QStringLiteral("tab\there.rdz") << QStringLiteral("tab\there.rdz");
        // Not a placeholder of the message the name goes into.
        QTest::newRow("percent signs") << QStringLiteral("50%2 %1.rdz") << QStringLiteral("50%2 %1.rdz");
    }
    void fileNamesReachTheTerminalAsCodes() {
        QFETCH(QString, name);
        QFETCH(QString, shown);
#ifdef _WIN32
        if (std::any_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x20; }))
            QSKIP("Windows file names cannot hold the characters U+0001 to U+001F");
#endif
        QTemporaryDir here;
        QVERIFY(here.isValid());
        const QString doc = here.filePath(name);
        const QString from = writeFile(QStringLiteral("names.csv"), "riddle,clue\nabc,x\n");
        const QString pw = passwordFile("k");

        const Result created = RunTool({"create", doc, "--from", from, "--password-file", pw});
        QCOMPARE(created.status, 0);
        QVERIFY2(QFileInfo::exists(doc), qPrintable(doc));
        QCOMPARE(QString::fromUtf8(created.out),
                 QStringLiteral("Created %1/%2 with 1 riddle\n").arg(here.path(), shown));
        QVERIFY2(!HasControlCharacter(created.out + created.err), created.out.constData());

        const Result checked = RunTool({"check", doc, "--password-file", pw});
        QCOMPARE(checked.status, 0);
        QCOMPARE(QString::fromUtf8(checked.out), QStringLiteral("The password opens %1\n").arg(shown));
        QVERIFY2(!HasControlCharacter(checked.out + checked.err), checked.out.constData());

        // Refusals name it the same way.
        const Result wrongUse = RunTool({"check", doc});
        QCOMPARE(wrongUse.status, 64);
        QVERIFY2(QString::fromUtf8(wrongUse.err).contains(QStringLiteral("the password for %1;").arg(shown)),
                 wrongUse.err.constData());
        QVERIFY2(!HasControlCharacter(wrongUse.out + wrongUse.err), wrongUse.err.constData());

#ifndef _WIN32
        {
            OnTerminal tty({"check", doc});
            QVERIFY(tty.started());
            const QByteArray prompt = QStringLiteral("Password for %1: ").arg(shown).toUtf8();
            QVERIFY2(tty.readUntil(prompt).contains(prompt), tty.readUntil(prompt).constData());
            tty.type("k\n");
            QCOMPARE(tty.finish(), 0);
            const QByteArray opens = QStringLiteral("The password opens %1").arg(shown).toUtf8();
            const QByteArray seen = tty.readUntil(opens);
            QVERIFY2(seen.contains(opens), seen.constData());
            QVERIFY2(!HasControlCharacter(seen), seen.constData());
        }
        {
            OnTerminal tty({"create", doc, "--force", "--from", from});
            QVERIFY(tty.started());
            const QByteArray prompt =
                QStringLiteral("Password for the new document %1: ").arg(shown).toUtf8();
            QVERIFY2(tty.readUntil(prompt).contains(prompt), tty.readUntil(prompt).constData());
            tty.type("k\n");
            tty.readUntil("again: ");
            tty.type("k\n");
            QCOMPARE(tty.finish(), 0);
            const QByteArray done =
                QStringLiteral("Created %1/%2 with 1 riddle").arg(here.path(), shown).toUtf8();
            const QByteArray seen = tty.readUntil(done);
            QVERIFY2(seen.contains(done), seen.constData());
            QVERIFY2(!HasControlCharacter(seen), seen.constData());
        }
#endif
    }

    // --- Help and version ---------------------------------------------------------------------------

    void help_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("first");
        QTest::newRow("program") << QStringList{"--help"} << "Usage: halvix-doc COMMAND [OPTIONS]\n";
        QTest::newRow("program, -h") << QStringList{"-h"} << "Usage: halvix-doc COMMAND [OPTIONS]\n";
        QTest::newRow("show")
            << QStringList{"show", "--help"}
            << "Usage: halvix-doc show FILE [--password-file PATH] [--format text|json|csv]\n";
        QTest::newRow("check") << QStringList{"check", "-h"}
                               << "Usage: halvix-doc check FILE [--password-file PATH]\n";
        QTest::newRow("create") << QStringList{"create", "x.rdz", "--bogus", "--help"}
                                << "Usage: halvix-doc create FILE --from INPUT";
        QTest::newRow("help create") << QStringList{"help", "create"}
                                     << "Usage: halvix-doc create FILE --from INPUT";
    }
    void help() {
        QFETCH(QStringList, args);
        QFETCH(QString, first);
        const Result r = RunTool(args);
        QCOMPARE(r.status, 0);
        QVERIFY2(QString::fromUtf8(r.out).startsWith(first), r.out.constData());
        QVERIFY(r.err.isEmpty());
    }

    void version() {
        const Result r = RunTool({"--version"});
        QCOMPARE(r.status, 0);
        QVERIFY2(QRegularExpression("^halvix-doc \\d+\\.\\d+\\.\\d+\n$")
                     .match(QString::fromUtf8(r.out))
                     .hasMatch(),
                 r.out.constData());
    }
};

QTEST_GUILESS_MAIN(TestHalvixDoc)
#include "test_halvixdoc.moc"
