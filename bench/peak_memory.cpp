// SPDX-License-Identifier: GPL-3.0-or-later
// Peak memory against the size of what is read, on large documents and inputs: halvix-doc check, show
// and create, and the window's open; inputs of every shape the readers meet (ordinary ones, a CSV row
// of twenty million fields, JSON of small values, of empty strings, of numbers, of millions of keys).
// Each case runs in a process of its own, whose peak resident set the kernel reports when it ends
// (getrusage of the children); the same command on a tiny file gives the fixed part (program,
// libraries, Qt), which is taken off before the ratio to the file's size. Then the time of refusing
// large inputs whose last 100 rows are bad, against accepting the same inputs without them.
//
//   halvix_peak_memory            writes the cases into a temporary folder and prints the table
//   halvix_peak_memory --measure DIR          (the measuring, started afresh once the cases are written,
//                                              so that its children start small)
//   halvix_peak_memory --open FILE PASSWORD   (what the window case runs in its own process)
//   halvix_peak_memory --import FILE history|none   (the window's import, with or without its undo history)
//   halvix_peak_memory --sheet FILE PASSWORD OUT  (the same, then the answer sheet written as PDF to OUT)
//
// Not a test: it prints figures and asserts nothing; the goal is at most 3 times the size.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "document.h"
#include "exportchoices.h"
#include "halvixerror.h"
#include "mainwindow.h"
#include "riddledocument.h"
#include "riddleexchange.h"
#include "riddlemodel.h"

namespace {

// Runs `argv` with standard output and error thrown away; its peak resident set in bytes, and in
// `seconds` how long it ran.
long long PeakOf(const std::vector<std::string>& argv, int* status, double* seconds = nullptr) {
    const auto started = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        std::vector<char*> raw;
        for (const std::string& a : argv) raw.push_back(const_cast<char*>(a.c_str()));
        raw.push_back(nullptr);
        ::execv(raw[0], raw.data());
        ::_exit(127);
    }
    int raw = 0;
    rusage usage{};
    ::wait4(pid, &raw, 0, &usage);
    if (seconds) *seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return static_cast<long long>(usage.ru_maxrss) * 1024;
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

std::string Text(std::size_t size, unsigned seed) {
    std::string s(size, 'a');
    for (std::size_t i = 0; i < size; ++i) s[i] = static_cast<char>('a' + (i * 7 + seed) % 26);
    return s;
}

// 150 records of 65,535 empty sub-items each: two bytes in the file for every text.
RiddleList Padded() {
    RiddleList list;
    for (int r = 0; r < 150; ++r) {
        RiddleEntry e{ScrambleRiddle("pad" + std::to_string(r)), {}, 0};
        for (int k = 0; k < 65535; ++k) e.subItems.push_back({});
        list.push_back(std::move(e));
    }
    return list;
}

// 65,534 riddles with clues of about 1,300 bytes.
RiddleList Normal() {
    RiddleList list;
    for (std::size_t i = 0; i < kMaxRiddles; ++i)
        list.push_back(RiddleEntry{
            ScrambleRiddle("Riddle" + std::to_string(i)), {Text(1250 + i % 100, unsigned(i))}, 0});
    return list;
}

// The riddle of row `i`, or from the 100th last row on, with `badTail`, one of a blank, which is refused.
QByteArray RiddleAt(const RiddleList& list, std::size_t i, bool badTail) {
    const QByteArray riddle = RiddleOf(list[i]).toUtf8();
    return badTail && i + 100 >= list.size() ? "r " + riddle : riddle;
}

QByteArray CsvOf(const RiddleList& list, bool badTail = false) {
    QByteArray out("riddle,clue\n");
    for (std::size_t i = 0; i < list.size(); ++i)
        out += RiddleAt(list, i, badTail) + ",\"" +
               QByteArray::fromStdString(std::string(list[i].subItems.front())) + "\"\n";
    return out;
}

QByteArray JsonOf(const RiddleList& list, bool badTail = false) {
    QByteArray out("{\"riddles\": [\n");
    for (std::size_t i = 0; i < list.size(); ++i) {
        out += "{\"riddle\": \"" + RiddleAt(list, i, badTail) + "\", \"clue\": \"" +
               QByteArray::fromStdString(std::string(list[i].subItems.front())) + "\"}";
        out += i + 1 < list.size() ? ",\n" : "\n";
    }
    return out + "]}\n";
}

// About 100 MB of riddles whose extra sub-items are all `item`: as many values as fit.
QByteArray JsonOfExtraItems(const QByteArray& item) {
    const QByteArray items = (item + ", ").repeated(65533) + item;
    QByteArray out("{\"riddles\": [\n");
    for (int i = 0; out.size() < 100 * 1000 * 1000; ++i)
        out += QByteArray(i ? ",\n" : "") + "{\"riddle\": \"r" + QByteArray::number(i) +
               "\", \"clue\": \"c\", \"extraSubItems\": [" + items + "]}";
    return out + "]}\n";
}

int OpenInWindow(int argc, char** argv) {
    const bool sheet = std::string(argv[1]) == "--sheet";
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MainWindow window;
    window.show();
    QCoreApplication::processEvents();
    if (argc < 4) return 0;  // the window alone: the fixed part
    try {
        window.document().open(QString::fromLocal8Bit(argv[2]), argv[3]);
    } catch (const HalvixError&) {
        return 1;
    }
    QCoreApplication::processEvents();
    if (sheet && argc >= 5) {
        try {
            WriteAnswerSheetFile(window.document(), QString::fromLocal8Bit(argv[4]), {});
        } catch (const HalvixError&) {
            return 1;
        }
    }
    return 0;
}

// The riddles of a CSV file imported into the window: into its document, kept in the undo history, or
// (`history` not "history") handed to the list alone, for the cost of keeping the history.
int ImportInWindow(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MainWindow window;
    window.show();
    QCoreApplication::processEvents();
    if (argc < 4) return 0;
    try {
        ImportedRiddles read = ReadRiddlesFile(QString::fromLocal8Bit(argv[2]));
        if (std::string(argv[3]) == "history")
            window.document().importRiddles(std::move(read.entries));
        else
            window.riddleModel()->appendEntries(std::move(read.entries));
    } catch (const HalvixError&) {
        return 1;
    }
    QCoreApplication::processEvents();
    return 0;
}

void WriteCases(const QDir& dir) {
    Write(dir.filePath("pw"), "Secret12\n");
    const std::string settings = BuildAuthorSettings("Author", {true, false, true, false, true}, 1);

    SaveRiddleDocument(dir.filePath("tiny.rdz"), {RiddleEntry{ScrambleRiddle("a"), {"b"}, 0}}, settings,
                       "Secret12");
    SaveRiddleDocument(dir.filePath("padded.rdz"), Padded(), settings, "Secret12");
    const RiddleList normal = Normal();
    SaveRiddleDocument(dir.filePath("normal.rdz"), normal, settings, "Secret12");
    Write(dir.filePath("tiny.csv"), "riddle,clue\na,b\n");
    Write(dir.filePath("normal.csv"), CsvOf(normal));
    Write(dir.filePath("normal.json"), JsonOf(normal));
    const QByteArray clue(100 * 1024 * 1024, 'c');
    Write(dir.filePath("bigclue.csv"), "riddle,clue\nabc,\"" + clue + "\"\n");
    Write(dir.filePath("bigclue.json"),
          "{\"riddles\": [{\"riddle\": \"abc\", \"clue\": \"" + clue + "\"}]}\n");

    // Shapes that cost a reader more than their size: a row of many fields, many small values, many
    // keys; and the ordinary inputs with their last 100 rows refused.
    Write(dir.filePath("manyfields.csv"), "riddle,clue\nsun" + QByteArray(20 * 1000 * 1000, ',') + "\n");
    Write(dir.filePath("emptystrings.json"), JsonOfExtraItems("\"\""));
    Write(dir.filePath("smallstrings.json"), JsonOfExtraItems("\"x\""));
    QByteArray numbers("{\"riddles\": [], \"numbers\": [");
    numbers += QByteArray("1, ").repeated(100 * 1000 * 1000 / 3) + "1]}\n";
    Write(dir.filePath("numbers.json"), numbers);
    QByteArray keys("{\"riddles\": []");
    for (int i = 0; keys.size() < 100 * 1000 * 1000; ++i)
        keys += ", \"k" + QByteArray::number(i, 36) + "\": 0";
    Write(dir.filePath("manykeys.json"), keys + "}\n");
    Write(dir.filePath("latebad.csv"), CsvOf(normal, true));
    Write(dir.filePath("latebad.json"), JsonOf(normal, true));
}

int Measure(const QDir& dir) {
    const std::string self = QCoreApplication::applicationFilePath().toStdString();
    const std::string tool = HALVIXDOC_PATH;
    const auto at = [&](const char* name) { return dir.filePath(QString::fromLatin1(name)).toStdString(); };
    const std::string pw = at("pw");

    struct Case {
        const char* what;
        std::vector<std::string> argv;  // {file} and {out} filled in
        const char* file;
        const char* tinyFile;
    };
    const std::vector<std::string> create{tool,     "create",          "{out}", "--from",
                                          "{file}", "--password-file", pw,      "--force"};
    const std::vector<Case> cases = {
        {"check, padded document",
         {tool, "check", "{file}", "--password-file", pw},
         "padded.rdz",
         "tiny.rdz"},
        {"show, padded document", {tool, "show", "{file}", "--password-file", pw}, "padded.rdz", "tiny.rdz"},
        {"show json, padded document",
         {tool, "show", "{file}", "--password-file", pw, "--format", "json"},
         "padded.rdz",
         "tiny.rdz"},
        {"window open, padded document", {self, "--open", "{file}", "Secret12"}, "padded.rdz", "tiny.rdz"},
        {"check, normal document",
         {tool, "check", "{file}", "--password-file", pw},
         "normal.rdz",
         "tiny.rdz"},
        {"show, normal document", {tool, "show", "{file}", "--password-file", pw}, "normal.rdz", "tiny.rdz"},
        {"show json, normal document",
         {tool, "show", "{file}", "--password-file", pw, "--format", "json"},
         "normal.rdz",
         "tiny.rdz"},
        {"window open, normal document", {self, "--open", "{file}", "Secret12"}, "normal.rdz", "tiny.rdz"},
        {"window import, normal CSV, undo history",
         {self, "--import", "{file}", "history"},
         "normal.csv",
         "tiny.csv"},
        {"window import, normal CSV, no history",
         {self, "--import", "{file}", "none"},
         "normal.csv",
         "tiny.csv"},
        {"create, normal CSV", create, "normal.csv", "tiny.csv"},
        {"create, normal JSON", create, "normal.json", "tiny.csv"},
        {"create, 100 MB clue in CSV (refused)", create, "bigclue.csv", "tiny.csv"},
        {"create, 100 MB clue in JSON (refused)", create, "bigclue.json", "tiny.csv"},
        {"create, CSV row of 20M fields (refused)", create, "manyfields.csv", "tiny.csv"},
        {"create, JSON of empty strings", create, "emptystrings.json", "tiny.csv"},
        {"create, JSON of one-letter strings", create, "smallstrings.json", "tiny.csv"},
        {"create, JSON of numbers (refused)", create, "numbers.json", "tiny.csv"},
        {"create, JSON of many keys (refused)", create, "manykeys.json", "tiny.csv"},
    };
    const auto run = [&](const std::vector<std::string>& command, const char* file, double* seconds) {
        std::vector<std::string> argv = command;
        for (std::string& a : argv) {
            if (a == "{file}") a = at(file);
            if (a == "{out}") a = at("out.rdz");
        }
        int status = 0;
        const long long peak = PeakOf(argv, &status, seconds);
        return std::pair{peak, status};
    };
    const double mb = 1024.0 * 1024.0;
    std::printf("%-40s %10s %10s %10s %8s %8s %6s\n", "case", "file MB", "peak MB", "fixed MB", "ratio",
                "seconds", "exit");
    for (const Case& c : cases) {
        const auto [fixed, fixedStatus] = run(c.argv, c.tinyFile, nullptr);
        double seconds = 0;
        const auto [peak, status] = run(c.argv, c.file, &seconds);
        const double size = static_cast<double>(QFileInfo(dir.filePath(QString::fromLatin1(c.file))).size());
        std::printf("%-40s %10.1f %10.1f %10.1f %8.2f %8.2f %6d\n", c.what, size / mb, double(peak) / mb,
                    double(fixed) / mb, double(peak - fixed) / size, seconds, status);
        (void)fixedStatus;
    }

    // Refusing the last 100 rows against accepting the whole: the best of three runs each.
    struct Late {
        const char* what;
        const char* accepted;
        const char* refused;
    };
    const std::vector<Late> late = {{"create, CSV, last 100 rows refused", "normal.csv", "latebad.csv"},
                                    {"create, JSON, last 100 rows refused", "normal.json", "latebad.json"}};
    std::printf("\n%-40s %10s %10s %10s %8s %6s\n", "late refusal", "file MB", "accept s", "refuse s",
                "ratio", "exit");
    for (const Late& l : late) {
        double accept = 1e9;
        double refuse = 1e9;
        int status = 0;
        for (int round = 0; round < 3; ++round) {
            double seconds = 0;
            run(create, l.accepted, &seconds);
            accept = std::min(accept, seconds);
            status = run(create, l.refused, &seconds).second;
            refuse = std::min(refuse, seconds);
        }
        const double size =
            static_cast<double>(QFileInfo(dir.filePath(QString::fromLatin1(l.refused))).size());
        std::printf("%-40s %10.1f %10.2f %10.2f %8.2f %6d\n", l.what, size / mb, accept, refuse,
                    refuse / accept, status);
    }

    // The answer sheet of the normal document as PDF: the window's open and the sheet, against the open
    // alone and the PDF's size.
    int status = 0;
    const std::string sheet = at("sheet.pdf");
    const long long open = PeakOf({self, "--open", at("normal.rdz"), "Secret12"}, &status);
    const long long both = PeakOf({self, "--sheet", at("normal.rdz"), "Secret12", sheet}, &status);
    const double pdf = static_cast<double>(QFileInfo(QString::fromStdString(sheet)).size());
    std::printf("\n%-40s %10s %10s %10s %8s %6s\n", "answer sheet", "PDF MB", "peak MB", "open MB", "ratio",
                "exit");
    std::printf("%-40s %10.1f %10.1f %10.1f %8.2f %6d\n", "window open + PDF, normal document", pdf / mb,
                double(both) / mb, double(open) / mb, double(both - open) / pdf, status);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && (std::string(argv[1]) == "--open" || std::string(argv[1]) == "--sheet"))
        return OpenInWindow(argc, argv);
    if (argc >= 2 && std::string(argv[1]) == "--import") return ImportInWindow(argc, argv);
    QCoreApplication app(argc, argv);
    if (argc >= 3 && std::string(argv[1]) == "--measure") {
        QDir dir(QString::fromLocal8Bit(argv[2]));
        const int status = Measure(dir);
        dir.removeRecursively();
        return status;
    }
    QTemporaryDir dir;
    dir.setAutoRemove(false);  // the measuring process removes it
    std::fprintf(stderr, "writing the cases into %s ...\n", qPrintable(dir.path()));
    WriteCases(QDir(dir.path()));
    const std::string self = QCoreApplication::applicationFilePath().toStdString();
    const std::string path = dir.path().toStdString();
    ::execl(self.c_str(), self.c_str(), "--measure", path.c_str(), static_cast<char*>(nullptr));
    return 127;
}
