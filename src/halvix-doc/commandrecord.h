// SPDX-License-Identifier: GPL-3.0-or-later
// halvix-doc inside: a command as one record (its name, its help, its options and what it runs), shared
// by the commands themselves (commands.cpp) and the command line that parses and explains them
// (commandline.cpp).
#pragma once

#include <QByteArray>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <optional>
#include <vector>

namespace halvixdoc {

// Wrong usage of the command line itself, as opposed to input the tool refuses: only this earns the
// hint to read the help.
struct UsageError {
    QString message;
};

[[noreturn]] inline void usage(const QString& message) { throw UsageError{message}; }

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

// Every command, in the order the help lists them.
const std::vector<Command>& Commands();
// The command called `name`; nothing for any other.
const Command* FindCommand(const QString& name);

// Writes to standard output at once; a failure is thrown (HalvixError WriteFailed).
void writeOut(const QByteArray& bytes);

// Tells the author something on standard error that is no failure ("halvix-doc: ..."), its control
// characters shown by their codes.
void Notice(const QString& message);

}  // namespace halvixdoc
