// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstdio>
#include <vector>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "halvixbuild.h"
#include "inputfile.h"
#include "listing.h"
#include "password.h"
#include "riddledocument.h"
#include "riddleexchange.h"
#include "sourcetext.h"

namespace halvixdoc {

int ExitStatusOf(HalvixError::Kind kind) {
    switch (kind) {
        case HalvixError::Kind::WrongPassword:
            return kExitWrongPassword;
        case HalvixError::Kind::BadInput:
            return kExitUsage;
        default:
            return kExitDocument;
    }
}

std::optional<RuleFlags> ParseRuleDigits(const QString& digits) {
    if (digits.size() != 5) return std::nullopt;
    RuleFlags flags{};
    for (qsizetype k = 0; k < 5; ++k) {
        if (digits.at(k) != u'0' && digits.at(k) != u'1') return std::nullopt;
        flags[static_cast<std::size_t>(k)] = digits.at(k) == u'1';
    }
    return flags;
}

namespace {

// Wrong usage of the command line itself, as opposed to input the tool refuses: only this earns the
// hint to read the help.
struct UsageError {
    QString message;
};

[[noreturn]] void usage(const QString& message) { throw UsageError{message}; }

// --- The commands ------------------------------------------------------------------------------

struct Option {
    QCommandLineOption option;
    bool required = false;  // shown without brackets in the synopsis; its absence is refused by the command
};

class Invocation;

struct Command {
    QString name;
    QString summary;      // one line, in the program's help
    QString description;  // the command's help, after its synopsis
    std::vector<Option> options;
    int (*run)(const Invocation&);
    QString notes;  // after the options in the command's help
};

// Made when it is needed: a text worded before main() would miss the translation installed there.
QCommandLineOption HelpOption() {
    return QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                              QCoreApplication::translate("halvix-doc", "Shows this help."));
}
// Declared so that a password given on the command line can be refused by name; never in the help.
QCommandLineOption PasswordOption() {
    QCommandLineOption option({QStringLiteral("p"), QStringLiteral("password")}, QString(),
                              QStringLiteral("PASSWORD"));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    return option;
}
Option PasswordFileOption(const QString& withoutIt) {
    return {QCommandLineOption(
        QStringLiteral("password-file"),
        QCoreApplication::translate("halvix-doc",
                                    "Take the password from the first line of PATH (- for standard "
                                    "input); without it the password is %1.")
            .arg(withoutIt),
        QStringLiteral("PATH"))};
}

class Invocation {
public:
    Invocation(const QCommandLineParser& parser, QString file) : parser_(parser), file_(std::move(file)) {}

    const QString& file() const { return file_; }
    bool isSet(const QString& name) const { return parser_.isSet(name); }
    std::optional<QString> value(const QString& name) const {
        if (!parser_.isSet(name)) return std::nullopt;
        return parser_.value(name);
    }

private:
    const QCommandLineParser& parser_;
    QString file_;
};

void writeOut(const QByteArray& bytes) {
    if (std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout) !=
            static_cast<std::size_t>(bytes.size()) ||
        std::fflush(stdout) != 0)
        throw HalvixError(HalvixError::Kind::WriteFailed,
                          QCoreApplication::translate("halvix-doc", "cannot write to standard output"));
}

std::string passwordFor(const Invocation& in, bool creating) {
    // The prompt goes to the terminal as it is: a control character in the name must not.
    const QString name = Printable(FileNameWithoutFolder(in.file()));
    if (creating && in.isSet(QStringLiteral("no-password"))) {
        if (in.isSet(QStringLiteral("password-file")))
            usage(QCoreApplication::translate("halvix-doc",
                                              "--no-password and --password-file cannot go together"));
        return {};
    }
    const SourceText password =
        in.value(QStringLiteral("password-file"))
            ? ReadPasswordFile(*in.value(QStringLiteral("password-file")), name)
            : AskPassword(
                  creating ? QCoreApplication::translate("halvix-doc", "Password for the new document %1: ")
                                 .arg(name)
                           : QCoreApplication::translate("halvix-doc", "Password for %1: ").arg(name),
                  creating, name);
    std::string bytes = PasswordBytes(password);
    if (!creating) return bytes;
    // Without a password every text of the document is stored as it is: that must be asked for.
    if (bytes.empty())
        throw HalvixError(HalvixError::Kind::BadInput,
                          QCoreApplication::translate(
                              "halvix-doc",
                              "the password is empty, so anyone could read the riddles of the document; "
                              "give --no-password to create it so all the same"));
    if (const auto refusal = PasswordRefusal(bytes.size()))
        throw HalvixError(HalvixError::Kind::BadInput, *refusal);
    return bytes;
}

// Standard output; the pieces a command writes go out as they come.
const RiddleSink& Out() {
    static const RiddleSink sink = [](const QByteArray& bytes) { writeOut(bytes); };
    return sink;
}

bool OutputIsTerminal() {
#ifdef _WIN32
    return _isatty(_fileno(stdout));
#else
    return isatty(STDOUT_FILENO);
#endif
}

int runShow(const Invocation& in) {
    const QString format = in.value(QStringLiteral("format")).value_or(QStringLiteral("text"));
    if (format != QLatin1String("text") && format != QLatin1String("json") && format != QLatin1String("csv"))
        usage(QCoreApplication::translate("halvix-doc", "--format must be text, json or csv, not '%1'")
                  .arg(format));
    const OpenedDocument doc = OpenRiddleDocument(in.file(), passwordFor(in, false));
    const ExportHeader header = ExportHeaderOf(doc.settings);
    if (format == QLatin1String("text")) {
        FormatListing(header, doc.riddles, Out());
    } else if (format == QLatin1String("json")) {
        WriteRiddles(ExchangeFormat::Json, header, doc.riddles, Out());  // control characters escaped
    } else if (OutputIsTerminal()) {
        // CSV has no escapes: on a terminal each record shows its control characters by their codes.
        WriteRiddles(ExchangeFormat::Csv, header, doc.riddles, [](const QByteArray& record) {
            writeOut(Printable(QString::fromUtf8(record.chopped(2))).toUtf8() + '\n');
        });
    } else {
        WriteRiddles(ExchangeFormat::Csv, header, doc.riddles, Out());
    }
    return kExitOk;
}

int runCheck(const Invocation& in) {
    OpenRiddleDocument(in.file(), passwordFor(in, false));
    writeOut(QCoreApplication::translate("halvix-doc", "The password opens %1\n")
                 .arg(Printable(FileNameWithoutFolder(in.file())))
                 .toUtf8());
    return kExitOk;
}

int runCreate(const Invocation& in) {
    const std::optional<QString> from = in.value(QStringLiteral("from"));
    if (!from) usage(QCoreApplication::translate("halvix-doc", "create needs --from INPUT"));
    if (!ExchangeFormatOf(*from))
        usage(QCoreApplication::translate("halvix-doc", "--from %1: the input must be a .json or a .csv file")
                  .arg(*from));
    std::optional<RuleFlags> rules;
    if (const auto digits = in.value(QStringLiteral("rules"))) {
        rules = ParseRuleDigits(*digits);
        if (!rules)
            usage(QCoreApplication::translate("halvix-doc",
                                              "--rules must be five digits 0 or 1, such as 10100, not '%1'")
                      .arg(*digits));
    }
    const bool force = in.isSet(QStringLiteral("force"));
    // Said early, before the input is read and a password asked for; the write itself checks again
    // at its very last step, for a file that appears meanwhile.
    if (QFileInfo::exists(in.file()) && !force)
        throw HalvixError(
            HalvixError::Kind::CannotCreate,
            QCoreApplication::translate("halvix-doc", "File %1 already exists; add --force to replace it")
                .arg(in.file()));

    ImportedRiddles input = ReadRiddlesFile(*from);
    if (input.rows() == 0)
        throw HalvixError(
            HalvixError::Kind::BadInput,
            QCoreApplication::translate("halvix-doc", "Please add at least one riddle to continue saving"));
    if (input.refusedRows > 0)
        throw HalvixError(HalvixError::Kind::BadInput, input.refusals.front().message(*from));

    std::string author;
    if (const auto name = in.value(QStringLiteral("author"))) {
        const SourceText text(QStringLiteral("--author"), *name);
        author = AuthorNameToStore(*name, [&](qsizetype i) { return text.where(i); });
    } else if (input.author) {
        // Checked where it stood when the file was read.
        if (!input.authorRefusal.isEmpty())
            throw HalvixError(HalvixError::Kind::BadInput, input.authorRefusal);
        author = AuthorNameToStore(*input.author, [](qsizetype) { return QString(); });
    }
    const std::string settings =
        BuildAuthorSettings(author, rules.value_or(input.rules.value_or(RuleFlags{})), input.entries.size());

    const std::string password = passwordFor(in, true);
    SaveRiddleDocument(in.file(), input.entries, settings, password,
                       force ? WriteMode::Replace : WriteMode::CreateNew);
    const std::size_t riddles = input.entries.size();
    // Whole sentences for one and for more: a language cannot build its plural by appending an "s".
    const QString created =
        (riddles == 1 ? QCoreApplication::translate("halvix-doc", "Created %1 with %2 riddle\n")
                      : QCoreApplication::translate("halvix-doc", "Created %1 with %2 riddles\n"))
            .arg(Printable(in.file()), QString::number(riddles));
    writeOut(created.toUtf8());
    return kExitOk;
}

const std::vector<Command>& Commands() {
    static const std::vector<Command> commands = [] {
        std::vector<Command> list;
        list.push_back(Command{
            QStringLiteral("show"),
            QCoreApplication::translate("halvix-doc",
                                        "print the author settings and every riddle with its clue"),
            QCoreApplication::translate(
                "halvix-doc",
                "Prints the document FILE: the author name, the five rules, the riddle count stored in "
                "the author settings, and each riddle in plain text with its clue."),
            {PasswordFileOption(QCoreApplication::translate("halvix-doc", "asked on the terminal")),
             {QCommandLineOption(
                 QStringLiteral("format"),
                 QCoreApplication::translate(
                     "halvix-doc", "text (a listing, the default), json, or csv (riddle,clue rows)."),
                 QStringLiteral("text|json|csv"))}},
            runShow,
            QCoreApplication::translate(
                "halvix-doc",
                "JSON: {\"author\": \"...\", \"riddleCount\": 3, \"riddles\": [{\"clue\": \"...\", "
                "\"extraSubItems\": [], \"imageIndex\": 0, \"riddle\": \"...\"}], \"rules\": [true, false, "
                "true, false, false]}, keys in alphabetical order.\nLine breaks in clues are written as "
                "\\n. Output is UTF-8.")});
        list.push_back(Command{
            QStringLiteral("check"),
            QCoreApplication::translate("halvix-doc", "tell whether the password opens the document"),
            QCoreApplication::translate(
                "halvix-doc",
                "Tells whether the password opens the document FILE: exit status 0 when it does, 1 when "
                "it does not, 2 when the document cannot be read."),
            {PasswordFileOption(QCoreApplication::translate("halvix-doc", "asked on the terminal"))},
            runCheck,
            QString()});

        QString ruleList;
        for (std::size_t k = 0; k < RuleTexts().size(); ++k)
            ruleList += QStringLiteral("\n  %1 %2").arg(k + 1).arg(RuleTexts()[k]);
        list.push_back(Command{
            QStringLiteral("create"),
            QCoreApplication::translate("halvix-doc", "build a document from a JSON or CSV file"),
            QCoreApplication::translate(
                "halvix-doc",
                "Builds the document FILE from INPUT, byte for byte as the window saves the same riddles, "
                "author settings and password."),
            {{QCommandLineOption(QStringLiteral("from"),
                                 QCoreApplication::translate(
                                     "halvix-doc",
                                     "A .json file in the shape that show --format json prints (its author "
                                     "and rules are used unless the options give them; riddleCount is not "
                                     "read: the count is that of the riddles), or a .csv file with the "
                                     "header riddle,clue and one row per riddle."),
                                 QStringLiteral("INPUT")),
              true},
             PasswordFileOption(QCoreApplication::translate("halvix-doc", "asked twice on the terminal")),
             {QCommandLineOption(QStringLiteral("no-password"),
                                 QCoreApplication::translate(
                                     "halvix-doc",
                                     "Create the document without a password: its riddles are then "
                                     "stored readable by anyone. An empty password is refused without "
                                     "it."))},
             {QCommandLineOption(QStringLiteral("author"),
                                 QCoreApplication::translate(
                                     "halvix-doc", "The author name (default: from the JSON, else empty)."),
                                 QStringLiteral("NAME"))},
             {QCommandLineOption(QStringLiteral("rules"),
                                 QCoreApplication::translate(
                                     "halvix-doc",
                                     "Five digits 0 or 1, one per rule in the window's order (default: "
                                     "from the JSON, else 00000)."),
                                 QStringLiteral("DIGITS"))},
             {QCommandLineOption(QStringLiteral("force"),
                                 QCoreApplication::translate("halvix-doc", "Replace FILE if it exists."))}},
            runCreate,
            QCoreApplication::translate("halvix-doc", "Rules:") + ruleList +
                QCoreApplication::translate(
                    "halvix-doc",
                    "\n\nA riddle is made of the letters A to Z, a to z and the digits 0 to 9; a clue is "
                    "not empty and may span lines. Texts are UTF-8 and must fit the document's code page "
                    "(Windows-1252); a character that does not is refused with its line and column.")});
        return list;
    }();
    return commands;
}

const Command* FindCommand(const QString& name) {
    for (const Command& command : Commands())
        if (command.name == name) return &command;
    return nullptr;
}

// --- Help --------------------------------------------------------------------------------------

QString Synopsis(const Command& command) {
    QString line = QStringLiteral("halvix-doc %1 FILE").arg(command.name);
    for (const Option& o : command.options) {
        QString text = QStringLiteral("--") + o.option.names().constLast();
        if (!o.option.valueName().isEmpty()) text += u' ' + o.option.valueName();
        line += o.required ? u' ' + text : QStringLiteral(" [%1]").arg(text);
    }
    return line;
}

void AddOptions(QCommandLineParser& parser, const Command& command) {
    parser.addOption(HelpOption());
    parser.addOption(PasswordOption());
    for (const Option& o : command.options) parser.addOption(o.option);
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QCoreApplication::translate("halvix-doc", "The document."));
}

QString CommandHelp(const Command& command) {
    QCommandLineParser parser;
    parser.setApplicationDescription(command.description);
    AddOptions(parser, command);
    // Qt's first line names the program's file and "[options]"; the synopsis says more.
    QString help = parser.helpText();
    help = help.mid(help.indexOf(u'\n') + 1);
    QString out = QCoreApplication::translate("halvix-doc", "Usage: ") + Synopsis(command) + u'\n' + help;
    if (!command.notes.isEmpty()) out += u'\n' + command.notes + u'\n';
    return out;
}

QString ProgramHelp() {
    QString out = QCoreApplication::translate("halvix-doc",
                                              "Usage: halvix-doc COMMAND [OPTIONS]\n"
                                              "Reads, checks and creates Halvix riddle documents (.rdz).\n"
                                              "\n"
                                              "Commands:\n");
    for (const Command& command : Commands())
        out += QStringLiteral("  %1  %2\n").arg(command.name.leftJustified(8), command.summary);
    out += QCoreApplication::translate(
        "halvix-doc",
        "\n"
        "  halvix-doc COMMAND --help   describes a command\n"
        "  halvix-doc --version        prints the version\n"
        "\n"
        "The password is read from --password-file PATH (its first line; - for standard input) or asked\n"
        "on the terminal without echo. It is never taken on the command line.\n"
        "\n"
        "Exit status: 0 success, 1 the password does not open the document, 2 the document cannot be\n"
        "read or written, 64 wrong usage or input that cannot be used.\n");
    return out;
}

// --- Parsing -----------------------------------------------------------------------------------

QString Dashed(const QString& name) {
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

QString PasswordOnTheCommandLine() {
    return QCoreApplication::translate("halvix-doc",
                                       "a password is never taken on the command line, where others can see "
                                       "it; use --password-file PATH or let the tool ask");
}

// An option written where the command belongs, refused by its name alone: "--name" without what
// follows "=", and a short option by its letter, without the letters joined to it. Either may carry a
// secret typed in the wrong place.
[[noreturn]] void RefuseOptionBeforeCommand(const QString& argument) {
    const QString name =
        argument.startsWith(QLatin1String("--")) ? argument.section(u'=', 0, 0) : argument.left(2);
    // As the command's parser takes the password option: --password, -p and --p.
    if (name == QLatin1String("--password") || name == QLatin1String("-p") || name == QLatin1String("--p"))
        usage(PasswordOnTheCommandLine());
    usage(QCoreApplication::translate("halvix-doc",
                                      "unknown option '%1'; the command comes first: show, check or create")
              .arg(name));
}

int RunCommand(const Command& command, const QStringList& rest) {
    // --help wins over anything else on the line, so that a half-written command can still ask.
    for (const QString& arg : rest) {
        if (arg == QLatin1String("--")) break;
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            writeOut(CommandHelp(command).toUtf8());
            return kExitOk;
        }
    }
    QCommandLineParser parser;
    AddOptions(parser, command);
    if (!parser.parse(QStringList{QStringLiteral("halvix-doc")} + rest)) {
        // Only the names: a value given with "=" may be a secret typed in the wrong place.
        if (!parser.unknownOptionNames().isEmpty())
            usage(QCoreApplication::translate("halvix-doc", "unknown option '%1' for %2")
                      .arg(Dashed(parser.unknownOptionNames().constFirst()), command.name));
        static const QRegularExpression missing(QStringLiteral("^Missing value after '(.*)'\\.?$"));
        if (const auto match = missing.match(parser.errorText()); match.hasMatch())
            usage(QCoreApplication::translate("halvix-doc", "%1 needs a value").arg(match.captured(1)));
        QString text = TrimReason(parser.errorText());
        if (!text.isEmpty()) text[0] = text[0].toLower();
        usage(text);
    }
    if (parser.isSet(QStringLiteral("password"))) usage(PasswordOnTheCommandLine());
    for (const Option& o : command.options) {
        if (!o.option.valueName().isEmpty() && parser.values(o.option).size() > 1)
            usage(QCoreApplication::translate("halvix-doc", "%1 is given twice")
                      .arg(Dashed(o.option.names().constLast())));
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        usage(QCoreApplication::translate("halvix-doc", "%1 needs the document FILE").arg(command.name));
    if (positional.size() > 1)
        usage(QCoreApplication::translate("halvix-doc", "unexpected argument '%1'").arg(positional.at(1)));
    return command.run(Invocation(parser, positional.constFirst()));
}

int Dispatch(const QStringList& arguments) {
    if (arguments.size() < 2)
        usage(QCoreApplication::translate("halvix-doc", "a command is needed: show, check or create"));
    const QString first = arguments.at(1);
    if (first == QLatin1String("--help") || first == QLatin1String("-h") || first == QLatin1String("help")) {
        const Command* topic =
            first == QLatin1String("help") && arguments.size() > 2 ? FindCommand(arguments.at(2)) : nullptr;
        writeOut((topic ? CommandHelp(*topic) : ProgramHelp()).toUtf8());
        return kExitOk;
    }
    if (first == QLatin1String("--version")) {
        writeOut(QByteArrayLiteral("halvix-doc " HALVIX_VERSION "\n"));
        return kExitOk;
    }
    const Command* command = FindCommand(first);
    if (!command && first.startsWith(u'-') && first != QLatin1String("-") && first != QLatin1String("--"))
        RefuseOptionBeforeCommand(first);
    if (!command)
        usage(QCoreApplication::translate("halvix-doc",
                                          "unknown command '%1'; the commands are show, check and create")
                  .arg(first));
    return RunCommand(*command, arguments.mid(2));
}

// A message may name a file or quote a text from a document: its control characters are shown by their
// codes, never sent to the terminal.
void Complain(const QString& message) {
    std::fprintf(stderr, "halvix-doc: %s\n", Printable(message).toUtf8().constData());
}

}  // namespace

int Run(const QStringList& arguments) {
    try {
        return Dispatch(arguments);
    } catch (const UsageError& e) {
        const QString command =
            arguments.size() > 1 && FindCommand(arguments.at(1)) ? arguments.at(1) + u' ' : QString();
        Complain(e.message);
        std::fputs(QCoreApplication::translate("halvix-doc", "Try 'halvix-doc %1--help'.\n")
                       .arg(command)
                       .toUtf8()
                       .constData(),
                   stderr);
        return kExitUsage;
    } catch (const HalvixError& e) {
        Complain(e.message());
        return ExitStatusOf(e.kind());
    } catch (const std::exception& e) {
        Complain(QString::fromLocal8Bit(e.what()));
        return kExitDocument;
    }
}

}  // namespace halvixdoc
