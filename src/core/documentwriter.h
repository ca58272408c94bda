// Putting a document's bytes into its file: the checks before anything is written, the atomic
// replacement, and the messages the author sees when it fails.
#pragma once

#include <QString>
#include <string>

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
// A failure part way is WriteFailed, with the system's reason; no temporary file remains, an old
// document is unchanged ("The previous file is unchanged") and a new one is not left behind.
void WriteDocumentFile(const QString& path, const std::string& bytes);
