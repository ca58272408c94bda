// SPDX-License-Identifier: GPL-3.0-or-later
// halvix-doc's commands: show, check and create, each with its record.
#include "commands.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>
#include <vector>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "commandrecord.h"
#include "listing.h"
#include "nativepath.h"
#include "password.h"
#include "riddledocument.h"
#include "riddleexchange.h"
#include "safewrite.h"
#include "sourcetext.h"

namespace halvixdoc {

// Maps a failure's kind to the exit status the help promises. A wrong password gets
// kExitWrongPassword, and refused input shares kExitUsage with wrong usage. Every other kind, such
// as a document that cannot be read or written, falls to kExitDocument.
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

// Reads the --rules value: exactly five characters, each '0' or '1', with the k-th one setting
// rule k. For example "10100" gives true, false, true, false, false. "1010" (four characters) or
// "10120" gives nothing, which runCreate turns into a usage error.
std::optional<RuleFlags> ParseRuleDigits(const QString& digits) {
    if (digits.size() != 5) return std::nullopt;
    RuleFlags flags{};
    for (qsizetype k = 0; k < 5; ++k) {
        if (digits.at(k) != u'0' && digits.at(k) != u'1') return std::nullopt;
        flags[static_cast<std::size_t>(k)] = digits.at(k) == u'1';
    }
    return flags;
}

void writeOut(const QByteArray& bytes) {
    // The || stops at a short fwrite, so fflush is tried only after every byte went out. Flushing
    // each piece makes a closed pipe or full disk show up here as WriteFailed, at the piece that
    // failed, rather than unnoticed at exit.
    if (std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout) !=
            static_cast<std::size_t>(bytes.size()) ||
        std::fflush(stdout) != 0)
        throw HalvixError(HalvixError::Kind::WriteFailed,
                          QCoreApplication::translate("halvix-doc", "cannot write to standard output"));
}

namespace {

// --- The commands ------------------------------------------------------------------------------

Option PasswordFileOption(const QString& withoutIt) {
    // The braces leave Option::required false. `withoutIt` completes the help's sentence with what
    // happens when the option is absent.
    return {QCommandLineOption(
        QStringLiteral("password-file"),
        QCoreApplication::translate("halvix-doc",
                                    "Take the password from the first line of PATH (- for standard "
                                    "input); without it the password is %1.")
            .arg(withoutIt),
        QStringLiteral("PATH"))};
}

// When creating with --no-password, this returns an empty password without reading any. Otherwise
// the password comes from --password-file or the terminal. Opening returns the bytes unchecked, so
// the document alone decides whether they open it. Creating refuses an empty password and whatever
// PasswordRefusal refuses for its length.
std::string passwordFor(const Invocation& in, bool creating) {
    // The prompt goes to the terminal as it is: a control character in the name must not.
    const QString name = PrintableName(FileNameWithoutFolder(in.file()));
    // `creating` is tested first, so isSet is never asked about "no-password" on the parser of
    // show or check, which do not declare that option.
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
    // From here on only bytes are handled; their length is what PasswordRefusal judges.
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
    // One static sink, so every caller of Out() gets the same callable. Each piece goes straight
    // to writeOut, so a failed write stops the command at that piece.
    static const RiddleSink sink = [](const QByteArray& bytes) { writeOut(bytes); };
    return sink;
}

// Decides in runShow whether a format without escapes has its control characters shown by their
// codes; a file or pipe gets the records unchanged.
bool OutputIsTerminal() {
#ifdef _WIN32
    return _isatty(_fileno(stdout));
#else
    return isatty(STDOUT_FILENO);
#endif
}

// A write in place of the document that was killed outright left the document as it was before in a
// backup beside it: said on every run that names the document, until the author has dealt with it.
void TellOfLeftBackups(const QString& file) {
    // Each backup left beside the document gets a notice of its own on standard error, naming it
    // by its absolute native path. Nothing is thrown, so the command goes on.
    for (const QString& backup : LeftBackups(file))
        Notice(QCoreApplication::translate(
                   "halvix-doc",
                   "a save of %1 was cut short; the document as it was before that save is kept in \"%2\"")
                   .arg(PrintableName(file), NativeAbsolute(backup)));
}

int runShow(const Invocation& in) {
    // The format is checked before any backup is reported, any document read or any password asked
    // for, so a mistyped --format costs nothing. "text" is the default.
    const QString name = in.value(QStringLiteral("format")).value_or(QStringLiteral("text"));
    // "text" is the listing; any other name is that of a format the riddles are written in.
    const ExchangeFormat* format = nullptr;
    if (name != QLatin1String("text")) {
        format = ExchangeFormatNamed(name);
        // A name that is known but whose format can only read is refused the same way as an
        // unknown name.
        if (!format || !format->write)
            usage(QCoreApplication::translate("halvix-doc", "--format must be text, json or csv, not '%1'")
                      .arg(name));
    }
    TellOfLeftBackups(in.file());
    // A wrong password or unreadable document throws from here, and Run turns that into the exit
    // status; nothing has been written to standard output by then.
    const OpenedDocument doc = OpenRiddleDocument(in.file(), passwordFor(in, false));
    const ExportHeader header = ExportHeaderOf(doc.settings);
    if (!format) {
        FormatListing(header, doc.riddles, Out());
    } else if (format->escapesControlCharacters || !OutputIsTerminal()) {
        WriteRiddles(*format, header, doc.riddles, Out());
    } else {
        // A format without escapes (CSV): on a terminal each record shows its control characters by
        // their codes, on a line of its own.
        WriteRiddles(*format, header, doc.riddles, [](const QByteArray& record) {
            // A CR LF ending is cut off before Printable and a plain LF put back after it, so the
            // line break itself is not shown as codes. For example, "a,b\r\n" comes out as
            // "a,b\n". A record without that ending goes through Printable whole.
            if (record.endsWith("\r\n"))
                writeOut(Printable(QString::fromUtf8(record.chopped(2))).toUtf8() + '\n');
            else
                writeOut(Printable(QString::fromUtf8(record)).toUtf8());
        });
    }
    return kExitOk;
}

int runCheck(const Invocation& in) {
    TellOfLeftBackups(in.file());
    // Opening the document is the whole check; the opened document is dropped at once.
    OpenRiddleDocument(in.file(), passwordFor(in, false));
    writeOut(QCoreApplication::translate("halvix-doc", "The password opens %1\n")
                 .arg(PrintableName(FileNameWithoutFolder(in.file())))
                 .toUtf8());
    return kExitOk;
}

// The order keeps the cheap checks first: the command line (--from, its format, --rules), then an
// existing FILE, then the input and the author name. The password is asked for last, so nobody
// types one for input that is then refused.
int runCreate(const Invocation& in) {
    const std::optional<QString> from = in.value(QStringLiteral("from"));
    if (!from) usage(QCoreApplication::translate("halvix-doc", "create needs --from INPUT"));
    // A path for which ExchangeFormatOf finds no format, or finds one that cannot read, is a usage
    // error.
    if (const ExchangeFormat* format = ExchangeFormatOf(*from); !format || !format->read)
        usage(QCoreApplication::translate("halvix-doc", "--from %1: the input must be a .json or a .csv file")
                  .arg(PrintableName(*from)));
    std::optional<RuleFlags> rules;
    if (const auto digits = in.value(QStringLiteral("rules"))) {
        rules = ParseRuleDigits(*digits);
        if (!rules)
            usage(QCoreApplication::translate("halvix-doc",
                                              "--rules must be five digits 0 or 1, such as 10100, not '%1'")
                      .arg(*digits));
    }
    const bool force = in.isSet(QStringLiteral("force"));
    TellOfLeftBackups(in.file());
    // Said early, before the input is read and a password asked for; the write itself checks again
    // at its very last step, for a file that appears meanwhile.
    if (QFileInfo::exists(in.file()) && !force)
        throw HalvixError(
            HalvixError::Kind::CannotCreate,
            QCoreApplication::translate("halvix-doc", "File %1 already exists; add --force to replace it")
                .arg(PrintableName(in.file())));

    ImportedRiddles input = ReadRiddlesFile(*from);
    // An input with no riddles is refused. When rows were refused, only the first refusal is
    // reported, worded with the input's path by its message().
    if (input.rows() == 0)
        throw HalvixError(
            HalvixError::Kind::BadInput,
            QCoreApplication::translate("halvix-doc", "Please add at least one riddle to continue saving"));
    if (input.refusedRows > 0)
        throw HalvixError(HalvixError::Kind::BadInput, input.refusals.front().message(*from));

    std::string author;
    // --author wins over the JSON's author. Wrapping it in a SourceText named "--author" lets a
    // refused character be placed as "--author:1:column: ".
    if (const auto name = in.value(QStringLiteral("author"))) {
        const SourceText text(QStringLiteral("--author"), *name);
        author = AuthorNameToStore(*name, [&](qsizetype i) { return text.where(i); });
    } else if (input.author) {
        // Checked where it stood when the file was read.
        if (!input.authorRefusal.isEmpty())
            throw HalvixError(HalvixError::Kind::BadInput, input.authorRefusal);
        // The JSON's author was already checked, with its position, when the file was read, and
        // its refusal thrown just above. So the locator here has nothing to add and returns an
        // empty text.
        author = AuthorNameToStore(*input.author, [](qsizetype) { return QString(); });
    }
    // Rules are taken from --rules, else from the JSON, else all false (00000). The count stored
    // in the settings is the number of entries read, never the JSON's riddleCount.
    const std::string settings =
        BuildAuthorSettings(author, rules.value_or(input.rules.value_or(RuleFlags{})), input.entries.size());

    const std::string password = passwordFor(in, true);
    // Only --force allows Replace. CreateNew is what checks again at the last step for a file that
    // appeared since the early check.
    SaveRiddleDocument(in.file(), input.entries, settings, password,
                       force ? WriteMode::Replace : WriteMode::CreateNew);
    const std::size_t riddles = input.entries.size();
    // Whole sentences for one and for more: a language cannot build its plural by appending an "s".
    const QString created =
        (riddles == 1 ? QCoreApplication::translate("halvix-doc", "Created %1 with %2 riddle\n")
                      : QCoreApplication::translate("halvix-doc", "Created %1 with %2 riddles\n"))
            .arg(PrintableName(in.file()), QString::number(riddles));
    writeOut(created.toUtf8());
    return kExitOk;
}

}  // namespace

// Built once, on the first call, which comes after main() has installed the translation, so every
// text here is already translated. FindCommand hands out pointers into this static vector, which
// stay valid for the rest of the program.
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

        // The rules are numbered from 1 in the create help, one per line: "\n  1 text".
        QString ruleList;
        for (std::size_t k = 0; k < RuleTexts().size(); ++k)
            ruleList += QStringLiteral("\n  %1 %2").arg(k + 1).arg(RuleTexts()[k]);
        // --from is the only Option marked required (the `true` after it). The synopsis shows it
        // without brackets, and runCreate itself refuses its absence.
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

// A linear search by exact, case-sensitive name. Anything else, including an option such as
// "--help", gives nullptr.
const Command* FindCommand(const QString& name) {
    for (const Command& command : Commands())
        if (command.name == name) return &command;
    return nullptr;
}

}  // namespace halvixdoc
