// SPDX-License-Identifier: GPL-3.0-or-later
// The one failure type of the program. It carries the text the user will see; the window and the
// command-line tool only present it (the tool turns its kind into an exit status).
#pragma once

#include <QByteArray>
#include <QString>
#include <exception>
#include <string>

class HalvixError : public std::exception {
public:
    enum class Kind {
        FileMissing,    // no file at the path
        BadSignature,   // the first 12 bytes are not the signature
        WrongPassword,  // the trailer does not decipher to the signature
        Truncated,      // the file ends inside the record count or a record, or before its count's records
        Damaged,        // the file goes on after its last record
        NoRecords,      // the document holds no record, not even its trailer
        CannotCreate,   // the target cannot be created or replaced
        CannotOpen,     // the file exists but cannot be opened for reading (held, no right to read)
        WriteFailed,    // writing or flushing failed part way; the old file stays
        TooLarge,       // more riddles, sub-items or bytes than the format can hold
        BadSettings,    // the author settings text cannot be applied
        BadInput,       // riddles, a password or settings given to be stored that cannot be used
        Other,
    };

    // A message may name a file or quote a text from a document; its control characters are shown by
    // their codes (Printable), so that no box or terminal ever gets one.
    HalvixError(Kind kind, const QString& message);

    Kind kind() const noexcept { return kind_; }
    const QString& message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    Kind kind_;
    QString message_;
    std::string utf8_;
};

// `text` with every control character but LF and TAB shown as <U+001B>, so that a file name or a text
// from a document cannot put an escape sequence on the author's terminal or garble a message.
QString Printable(const QString& text);

// A file's name or path as a message shows it: like Printable, and line breaks and tabs by their codes
// too. A name never holds one for a reason, and one shown as it is would break the message's line (or
// the password prompt's) where the name has none.
QString PrintableName(const QString& name);

// Bytes that should be UTF-8 (a name as Linux hands it over) as a message shows them: each byte that
// is not part of a UTF-8 character as \xE4, the way a shell writes it, the rest as PrintableName.
QString PrintableBytes(const QByteArray& bytes);

// A system's description of a failure as it goes into a sentence: without its trailing blanks and
// full stop.
QString TrimReason(QString reason);
// The system's description of an error number, trimmed the same way.
QString SystemReason(int error);
