// SPDX-License-Identifier: GPL-3.0-or-later
// halvix-doc's command line: the help made from the command records, the parsing of a command's options
// and arguments, and the one place that turns a failure into a message and an exit status.
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>
#include <cstdio>
#include <new>

#include "commandrecord.h"
#include "commands.h"
#include "halvixbuild.h"
#include "halvixerror.h"

namespace halvixdoc {

namespace {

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

// On Linux a name is bytes, and one that is not UTF-8 reaches the program's text only with its odd
// bytes replaced: the tool would then read, write or replace a file of another name. Such an argument
// is refused before anything is done. The value of a password option is never shown.
void RefuseArgumentsNotInUtf8(const QList<QByteArray>& raw) {
    for (qsizetype i = 1; i < raw.size(); ++i) {
        const QByteArray& argument = raw.at(i);
        if (QString::fromUtf8(argument).toUtf8() == argument) continue;
        const QByteArray before = raw.at(i - 1);
        const bool secret = before == "-p" || before == "--password" || before == "--p" ||
                            argument.startsWith("--password=") || argument.startsWith("--p=") ||
                            (argument.startsWith("-p") && !argument.startsWith("--"));
        if (secret) usage(PasswordOnTheCommandLine());
        throw HalvixError(
            HalvixError::Kind::BadInput,
            QCoreApplication::translate("halvix-doc",
                                        "'%1' is not valid UTF-8: halvix-doc takes file names and "
                                        "texts in UTF-8 only, so that it never reads or writes "
                                        "a file of another name; rename the file")
                .arg(PrintableBytes(argument)));
    }
}

}  // namespace

void Notice(const QString& message) { Complain(message); }

int Run(const QStringList& arguments, const QList<QByteArray>& raw) {
    try {
        RefuseArgumentsNotInUtf8(raw);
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
    } catch (const std::bad_alloc&) {
        Complain(QCoreApplication::translate("halvix-doc", "there is not enough memory to finish this"));
        return kExitDocument;
    } catch (const std::exception& e) {
        Complain(QString::fromLocal8Bit(e.what()));
        return kExitDocument;
    }
}

}  // namespace halvixdoc
