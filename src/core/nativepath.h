// SPDX-License-Identifier: GPL-3.0-or-later
// Inside the core: how a message names a file that the author may have to find, such as one that
// cannot be opened, read or written.
#pragma once

#include <QDir>
#include <QFileInfo>
#include <QString>

// The absolute path of `path` with the system's own separators.
inline QString NativeAbsolute(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}
