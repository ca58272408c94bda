// SPDX-License-Identifier: GPL-3.0-or-later
// Putting a document's bytes into its file: the checks before anything is written, the atomic
// replacement, and the messages the author sees when it fails.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <string_view>

enum class WriteMode {
    Replace,    // a document under the name is replaced
    CreateNew,  // the name must be free, up to the very last step; a file that took it is left alone
};

// Writes `bytes` to `path`.
//
// Refused before anything is written, as CannotCreate: a missing folder, a folder, a read-only
// document, one held by another Halvix process, and a symbolic link whose target does not exist
// (writing through it would make a file the author never named). A link to a document writes the
// document it leads to; the link stays.
//
// The bytes go to a temporary file beside the document, which is flushed to the disk and then
// takes the document's name, so that the name always holds a whole document. A replaced document's
// owner, group and permissions pass to the new file as far as the system lets the writer give them.
//
// Two documents are written in place instead: one with other names (hard links), which must all
// show the new bytes, after a backup copy beside it; and a document the author may write in a
// folder they may not, after its bytes are kept in memory. If the write fails the old bytes are put
// back; if even that fails the message says so and names the backup, which is kept.
//
// With CreateNew a name that is taken, when the write starts or by the time the new file would take
// it, is refused as CannotCreate ("The file already exists") and what has the name stays as it is.
//
// A failure part way is WriteFailed, with the system's reason; no temporary file remains, an old
// document is unchanged ("The previous file is unchanged") and a new one is not left behind.
//
// A request to end the program (Ctrl+C, SIGTERM, SIGHUP; Windows' console events) that comes during
// the write is held back (terminationhold.h): before the point of no return the write gives up, after
// it the write completes; either way the program then ends as the request said, with no temporary
// file left and the document whole, old or new. A save also removes the temporary files that earlier
// saves of the same document left when they were killed outright (their own naming only, and only
// those no running save has in use). A backup of a write in place that was killed outright is kept;
// LeftBackups finds it.
void WriteDocumentFile(const QString& path, std::string_view bytes, WriteMode mode = WriteMode::Replace);

// The backups beside the document at `path` that writes in place left when they were killed outright
// (or the machine stopped) before they could remove them: each holds the document as it was before
// that write. A write running now keeps its own, which are not among them.
QStringList LeftBackups(const QString& path);

// The moments of a write that a test can step into.
enum class WriteStep {
    WritingNewFile,  // a piece of the new bytes is in the temporary file; the document is untouched
    WritingBackup,   // a piece of the old bytes is in the backup of a write in place; nothing else changed
    FinalStep,       // next the new file takes the document's name, or the bytes are written in place
    WritingInPlace,  // a piece of the new bytes is in the document itself (a write in place)
    PuttingBack,     // a write in place failed; next the old bytes are put back
};
// WriteDocumentFile calling `hook` at each of those moments, so that a test can change the world
// exactly there (make a file under the name, say) without waiting for it to happen by chance.
void WriteDocumentFile(const QString& path, std::string_view bytes, WriteMode mode,
                       const std::function<void(WriteStep)>& hook);

// The last step of a CreateNew write: `from` takes the name `to` unless something has that name.
// On POSIX renameat2 with RENAME_NOREPLACE, or link and unlink where the file system cannot do
// that (LinkThenUnlink asks for this way directly, so that it is tested everywhere); on Windows
// MoveFileExW without MOVEFILE_REPLACE_EXISTING. On Failed, `reason` holds the system's words.
enum class MoveResult { Moved, NameTaken, Failed };
enum class NoReplaceWay { Best, LinkThenUnlink };
MoveResult MoveWithoutReplacing(const QString& from, const QString& to, QString* reason,
                                NoReplaceWay way = NoReplaceWay::Best);
