// Putting a document's bytes into its file: the checks before anything is written, the atomic
// replacement, and the messages the author sees when it fails.
#pragma once

#include <QString>
#include <string>

// Writes `bytes` to `path` atomically, with the checks and messages of SaveRiddleList.
void WriteDocumentFile(const QString& path, const std::string& bytes);
