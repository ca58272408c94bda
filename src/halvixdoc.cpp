// halvix-doc: reads, checks and creates riddle documents from the command line, for authors who
// keep their riddles in spreadsheets and for whoever needs to see what a document holds.
//
// It links only the core, so everything it writes is exactly what the window writes for the same
// riddles, author settings and password.
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <optional>

#include "halvixdoc_input.h"
#include "halvixdoc_password.h"
#include "halvixdoc_show.h"
#include "halvixdoc_text.h"
#include "halvixerror.h"
#include "riddlefile.h"

#ifndef HALVIX_VERSION
// The fallback applies when the build defines no version. --version pastes this next to other
// string literals, so it must stay a literal.
#define HALVIX_VERSION "unknown"
#endif

namespace halvixdoc {
namespace {

// The window's password prompt takes at most 255 characters, so a document under a longer password
// could never be opened there.
constexpr std::size_t kMaxCreatePassword = 255;

// Printed for --help, -h and help, and for "help" followed by anything other than show, check or
// create.
const char* const kProgramHelp =
    "Usage: halvix-doc COMMAND [OPTIONS]\n"
    "Reads, checks and creates Halvix riddle documents (.rdz).\n"
    "\n"
    "Commands:\n"
    "  show FILE      print the author settings and every riddle with its clue\n"
    "  check FILE     tell whether the password opens the document\n"
    "  create FILE    build a document from a JSON or CSV file\n"
    "\n"
    "  halvix-doc COMMAND --help   describes a command\n"
    "  halvix-doc --version        prints the version\n"
    "\n"
    "The password is read from --password-file PATH (its first line; - for standard input) or asked\n"
    "on the terminal without echo. It is never taken on the command line.\n"
    "\n"
    "Exit status: 0 success, 1 the password does not open the document, 2 the document cannot be\n"
    "read or written, 64 wrong usage or input that cannot be used.\n";

// Printed for "show --help" and for "help show"; the JSON shape described here is the one create
// --from reads back.
const char* const kShowHelp =
    "Usage: halvix-doc show FILE [--password-file PATH] [--format text|json|csv]\n"
    "Prints the document FILE: the author name, the five rules, the riddle count stored in the author\n"
    "settings, and each riddle in plain text with its clue.\n"
    "\n"
    "  --password-file PATH   take the password from the first line of PATH (- for standard input);\n"
    "                         without it the password is asked on the terminal\n"
    "  --format FORMAT        text (a listing, the default), json, or csv (riddle,clue rows)\n"
    "\n"
    "JSON: {\"author\": \"...\", \"rules\": [true, false, true, false, false], \"riddleCount\": 3,\n"
    "       \"riddles\": [{\"riddle\": \"...\", \"clue\": \"...\", \"imageIndex\": 0, \"extraSubItems\": "
    "[]}]}\n"
    "Line breaks in clues are written as \\n. Output is UTF-8.\n";

// Printed for "check --help" and for "help check".
const char* const kCheckHelp =
    "Usage: halvix-doc check FILE [--password-file PATH]\n"
    "Tells whether the password opens the document FILE: exit status 0 when it does, 1 when it does not,\n"
    "2 when the document cannot be read.\n"
    "\n"
    "  --password-file PATH   take the password from the first line of PATH (- for standard input);\n"
    "                         without it the password is asked on the terminal\n";

// Printed for "create --help" and for "help create"; the rule order listed here is the order
// ParseRuleDigits reads the digits in.
const char* const kCreateHelp =
    "Usage: halvix-doc create FILE --from INPUT [--password-file PATH] [--author NAME] [--rules 10100]\n"
    "                          [--force]\n"
    "Builds the document FILE from INPUT, byte for byte as the window saves the same riddles, author\n"
    "settings and password.\n"
    "\n"
    "  --from INPUT           a .json file in the shape that show --format json prints (its author and\n"
    "                         rules are used unless the options give them; riddleCount is not read:\n"
    "                         the count is that of the riddles), or a .csv file with the header\n"
    "                         riddle,clue and one row per riddle\n"
    "  --password-file PATH   take the password from the first line of PATH (- for standard input);\n"
    "                         without it the password is asked twice on the terminal\n"
    "  --author NAME          the author name (default: from the JSON, else empty)\n"
    "  --rules DIGITS         five digits 0 or 1, one per rule in the window's order (default: from the\n"
    "                         JSON, else 00000):\n"
    "                           1 Allow loader, to peek the riddle\n"
    "                           2 Allow loader, to choose depend clue\n"
    "                           3 Allow Fifty-fifty helper\n"
    "                           4 Allow One Letter helper\n"
    "                           5 Allow 1 UP helper\n"
    "  --force                replace FILE if it exists\n"
    "\n"
    "A riddle is made of the letters A to Z, a to z and the digits 0 to 9; a clue is not empty and may\n"
    "span lines. Texts are UTF-8 and must fit the document's code page (Windows-1252); a character that\n"
    "does not is refused with its line and column.\n";

// Filled by parseCommand. The optionals tell "not given" from "given empty", which is how a
// repeated option is caught and how create falls back to the JSON's author and rules.
struct Arguments {
    QString command;
    QString file;
    bool help = false;
    std::optional<QString> passwordFile;
    std::optional<QString> format;
    std::optional<QString> from;
    std::optional<QByteArray> author;  // raw bytes: decoded with positions later
    std::optional<QString> rules;
    bool force = false;
};

// Wrong usage of the command line itself, as opposed to input the tool refuses: only this earns the
// hint to read the help.
class ArgumentError : public ToolError {
public:
    // It derives from ToolError, so main must catch it first or the help hint would be lost.
    explicit ArgumentError(const QString& message) : ToolError(kExitUsage, message) {}
};

[[noreturn]] void usage(const QString& message) { throw ArgumentError(message); }

// Decodes with the local 8-bit encoding of file names, as the system gave them.
QString argText(const char* arg) { return QFile::decodeName(arg); }

// argv[1] is the command, so options and the file are read from argv[2] on.
Arguments parseCommand(const QString& command, int argc, char** argv) {
    Arguments args;
    args.command = command;
    const bool isCreate = command == QLatin1String("create");
    const bool isShow = command == QLatin1String("show");

    // --help wins over anything else on the line, so that a half-written command can still ask.
    for (int i = 2; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        // An argument after "--" is a file name even when it reads "--help".
        if (arg == "--") break;
        if (arg == "--help" || arg == "-h") {
            args.help = true;
            return args;
        }
    }

    bool optionsEnded = false;
    for (int i = 2; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        // Anything after "--", a bare "-", or an argument not starting with '-' is the FILE. Only
        // one is allowed: "show a.rdz b.rdz" is refused at b.rdz.
        if (optionsEnded || arg == "-" || !arg.startsWith('-')) {
            if (!args.file.isEmpty()) usage(QStringLiteral("unexpected argument '%1'").arg(argText(argv[i])));
            args.file = argText(argv[i]);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        QByteArray name = arg;
        std::optional<QByteArray> value;
        // Only long options split at '=': "--format=json" gives name "--format" and value "json",
        // and "--author=" gives an empty value that still counts as given. "-p=x" stays whole and
        // is refused as unknown.
        if (const qsizetype eq = arg.indexOf('='); eq > 0 && arg.startsWith("--")) {
            name = arg.left(eq);
            value = arg.mid(eq + 1);
        }
        // A value written after '=' wins; otherwise the next argument is taken even when it starts
        // with '-' ("--author -x"), and i moves past it so it is not parsed again.
        const auto takeValue = [&]() -> QByteArray {
            if (value) return *value;
            if (i + 1 >= argc) usage(QStringLiteral("%1 needs a value").arg(QString::fromUtf8(name)));
            return QByteArray(argv[++i]);
        };
        const auto once = [&](bool alreadyGiven) {
            if (alreadyGiven) usage(QStringLiteral("%1 is given twice").arg(QString::fromUtf8(name)));
        };

        // Refused before any other check, wherever it appears on the line.
        if (name == "--password" || name == "-p") {
            usage(
                QStringLiteral("a password is never taken on the command line, where others can see it; "
                               "use --password-file PATH or let the tool ask"));
        } else if (name == "--password-file") {
            once(args.passwordFile.has_value());
            args.passwordFile = QFile::decodeName(takeValue());
        } else if (name == "--format" && isShow) {
            once(args.format.has_value());
            args.format = QString::fromUtf8(takeValue());
        } else if (name == "--from" && isCreate) {
            once(args.from.has_value());
            args.from = QFile::decodeName(takeValue());
        } else if (name == "--author" && isCreate) {
            once(args.author.has_value());
            args.author = takeValue();
        } else if (name == "--rules" && isCreate) {
            once(args.rules.has_value());
            args.rules = QString::fromUtf8(takeValue());
        } else if (name == "--force" && isCreate && !value) {
            args.force = true;
        } else {
            usage(QStringLiteral("unknown option '%1' for %2").arg(argText(argv[i]), command));
        }
    }
    // Checked after the loop, so the --help pass above returns before a missing FILE is refused.
    if (args.file.isEmpty()) usage(QStringLiteral("%1 needs the document FILE").arg(command));
    return args;
}

// Flushing each time makes a failed write show up here, with exit status kExitDocument, rather
// than go unreported at exit.
void writeOut(const QByteArray& bytes) {
    if (std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout) !=
            static_cast<std::size_t>(bytes.size()) ||
        std::fflush(stdout) != 0)
        throw ToolError(kExitDocument, QStringLiteral("cannot write to standard output"));
}

// Prompts and the check message name the document without its folder.
QString fileName(const QString& path) { return QFileInfo(path).fileName(); }

// A --password-file is used when given; otherwise the terminal is asked, twice when creating. The
// limit is checked on the converted code-page bytes, after conversion, and only when creating, so
// an existing document under a longer password can still be shown.
std::string passwordFor(const Arguments& args, bool creating) {
    const LocatedText password =
        args.passwordFile ? ReadPasswordFile(*args.passwordFile)
        : creating
            ? AskPassword(QStringLiteral("Password for the new document %1: ").arg(fileName(args.file)), true)
            : AskPassword(QStringLiteral("Password for %1: ").arg(fileName(args.file)), false);
    std::string bytes = PasswordBytes(password);
    if (creating && bytes.size() > kMaxCreatePassword)
        throw ToolError(kExitUsage,
                        QStringLiteral("the password is longer than %1 characters; the window's password "
                                       "prompt could not open the document")
                            .arg(kMaxCreatePassword));
    return bytes;
}

// The format is validated before the password is asked, so a wrong --format never prompts.
int runShow(const Arguments& args) {
    const QString format = args.format.value_or(QStringLiteral("text"));
    if (format != QLatin1String("text") && format != QLatin1String("json") && format != QLatin1String("csv"))
        usage(QStringLiteral("--format must be text, json or csv, not '%1'").arg(format));
    const ShownDocument doc = OpenDocumentForShow(args.file, passwordFor(args, false));
    writeOut(format == QLatin1String("json")  ? FormatJson(doc)
             : format == QLatin1String("csv") ? FormatCsv(doc)
                                              : FormatText(doc));
    return kExitOk;
}

// Any failure to open the document leaves by an exception that main turns into the exit status;
// reaching the message means the password worked.
int runCheck(const Arguments& args) {
    OpenDocumentForShow(args.file, passwordFor(args, false));
    writeOut(QStringLiteral("The password opens %1\n").arg(fileName(args.file)).toUtf8());
    return kExitOk;
}

// The suffix picks the parser, ignoring case, so "IN.JSON" is read as JSON. Failures to read the
// input exit with the usage status, not the document one.
InputDocument readInput(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QLatin1String("json") && suffix != QLatin1String("csv"))
        usage(QStringLiteral("--from %1: the input must be a .json or a .csv file").arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        usage(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        usage(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    const LocatedText text = DecodeUtf8(bytes, path);
    return suffix == QLatin1String("json") ? ReadInputJson(text) : ReadInputCsv(text);
}

// Everything that can be refused without the password (--from, --rules, an existing FILE, the
// input) is checked before asking, so bad input never prompts.
int runCreate(const Arguments& args) {
    if (!args.from) usage(QStringLiteral("create needs --from INPUT"));
    std::optional<RuleFlags> rules;
    if (args.rules) {
        rules = ParseRuleDigits(*args.rules);
        if (!rules)
            usage(QStringLiteral("--rules must be five digits 0 or 1, such as 10100, not '%1'")
                      .arg(*args.rules));
    }
    // Tested before the input is read; --force skips it.
    if (QFileInfo::exists(args.file) && !args.force)
        throw ToolError(kExitDocument,
                        QStringLiteral("File %1 already exists; add --force to replace it").arg(args.file));

    const InputDocument input = readInput(*args.from);
    // The author comes from --author, else from the JSON, else stays empty.
    LocatedText author;
    if (args.author)
        author = DecodeUtf8(*args.author, QStringLiteral("--author"));
    else if (input.author)
        author = *input.author;
    // The rules come from --rules, else from the JSON, else all off (RuleFlags{}, shown in the
    // help as 00000).
    const RiddleList list = BuildRiddleList(input, author, rules.value_or(input.rules.value_or(RuleFlags{})));

    const std::string password = passwordFor(args, true);
    try {
        SaveRiddleList(list, args.file, password);
    } catch (const HalvixError& e) {
        // A failed save becomes a document error rather than the HalvixError path in main.
        throw ToolError(kExitDocument, e.message());
    }
    // The count printed is one less than the list's size: a list of size 2 prints "1 riddle", with
    // no "s".
    const std::size_t riddles = list.size() - 1;
    writeOut(QStringLiteral("Created %1 with %2 riddle%3\n")
                 .arg(args.file)
                 .arg(riddles)
                 .arg(riddles == 1 ? "" : "s")
                 .toUtf8());
    return kExitOk;
}

int run(int argc, char** argv) {
    if (argc < 2) usage(QStringLiteral("a command is needed: show, check or create"));
    const QByteArray first(argv[1]);
    // Only "help" takes a topic: "help show" prints the show help, while "--help show" prints the
    // program help.
    if (first == "--help" || first == "-h" || first == "help") {
        const QByteArray topic = argc > 2 && first == "help" ? QByteArray(argv[2]) : QByteArray();
        writeOut(topic == "show"     ? kShowHelp
                 : topic == "check"  ? kCheckHelp
                 : topic == "create" ? kCreateHelp
                                     : kProgramHelp);
        return kExitOk;
    }
    if (first == "--version") {
        writeOut("halvix-doc " HALVIX_VERSION "\n");
        return kExitOk;
    }
    // The command is checked before its options are parsed, so an unknown command is named as such
    // rather than as a bad option.
    const QString command = argText(argv[1]);
    if (command != QLatin1String("show") && command != QLatin1String("check") &&
        command != QLatin1String("create"))
        usage(QStringLiteral("unknown command '%1'; the commands are show, check and create").arg(command));

    const Arguments args = parseCommand(command, argc, argv);
    if (args.help) {
        writeOut(command == QLatin1String("show")    ? kShowHelp
                 : command == QLatin1String("check") ? kCheckHelp
                                                     : kCreateHelp);
        return kExitOk;
    }
    if (command == QLatin1String("show")) return runShow(args);
    if (command == QLatin1String("check")) return runCheck(args);
    return runCreate(args);
}

}  // namespace
}  // namespace halvixdoc

// Catch order matters: ArgumentError before ToolError, which it derives from. A HalvixError or
// std::exception that reaches here exits with kExitDocument.
int main(int argc, char** argv) {
    using namespace halvixdoc;
    try {
        return run(argc, argv);
    } catch (const ArgumentError& e) {
        const QByteArray command = argc > 1 ? QByteArray(argv[1]) : QByteArray();
        // The hint names the command only when it is one of the three: "Try 'halvix-doc show
        // --help'."
        const bool known = command == "show" || command == "check" || command == "create";
        std::fprintf(stderr, "halvix-doc: %s\nTry 'halvix-doc %s--help'.\n", e.message().toUtf8().constData(),
                     known ? (command + ' ').constData() : "");
        return e.exitStatus();
    } catch (const ToolError& e) {
        std::fprintf(stderr, "halvix-doc: %s\n", e.message().toUtf8().constData());
        return e.exitStatus();
    } catch (const HalvixError& e) {
        std::fprintf(stderr, "halvix-doc: %s\n", e.message().toUtf8().constData());
        return kExitDocument;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "halvix-doc: %s\n", e.what());
        return kExitDocument;
    }
}
