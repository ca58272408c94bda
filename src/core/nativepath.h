// SPDX-License-Identifier: GPL-3.0-or-later
// Inside the core: paths as the system takes them, in messages (a file the author may have to find,
// such as one that cannot be opened, read or written) and, on Windows, in its wide file calls.
#pragma once

#include <QDir>
#include <QFileInfo>
#include <QString>

#include "halvixerror.h"

// The absolute path of `path` with the system's own separators, as a message shows it (PrintableName).
inline QString NativeAbsolute(const QString& path) {
    return PrintableName(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
}

#ifdef _WIN32
#include <string>

// The path for Windows' wide calls (CreateFileW, _wsopen_s). One of MAX_PATH (260) characters or more
// gets the extended-length prefix, made absolute and clean as that prefix requires, as Qt's own file
// engine does; without it the system refuses a document that QFile reads and writes, and one that
// this program saved could not be opened again.
inline std::wstring WindowsPath(const QString& path) {
    constexpr qsizetype kMaxPath = 260;
    QString native = QDir::toNativeSeparators(QDir::cleanPath(path));
    if (native.size() >= kMaxPath && !native.startsWith(QLatin1String("\\\\?\\"))) {
        native = QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
        native = native.startsWith(QLatin1String("\\\\")) ? QLatin1String("\\\\?\\UNC\\") + native.mid(2)
                                                          : QLatin1String("\\\\?\\") + native;
    }
    return native.toStdWString();
}
#endif
