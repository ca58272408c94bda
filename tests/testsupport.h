// SPDX-License-Identifier: GPL-3.0-or-later
// Small helpers shared by the tests.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <string>

#include "riddlelist.h"

#ifndef _WIN32
#include <unistd.h>
#endif

inline std::string ReadBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray data = f.readAll();
    return std::string(data.constData(), static_cast<std::size_t>(data.size()));
}

inline bool WriteBytes(const QString& path, const std::string& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return f.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

// An entry as a document stores it for `riddle` with `clue` (8-bit texts, line breaks as CR LF, as the
// clue field hands them out). Unlike MakeRiddleEntry it takes any text, as a file may hold it.
inline RiddleEntry AddedRiddle(const std::string& riddle, const std::string& clue, std::int32_t image = 0) {
    return RiddleEntry{ScrambleRiddle(riddle), {ToStoredClue(clue)}, image};
}

// Runs a block as an ordinary user. The tests also run as root, who may write anywhere; a folder
// without write permission only means something to an ordinary user.
class AsOrdinaryUser {
public:
    AsOrdinaryUser() {
#ifndef _WIN32
        if (::geteuid() == 0) dropped_ = ::seteuid(65534) == 0;
#endif
    }
    ~AsOrdinaryUser() {
#ifndef _WIN32
        if (dropped_) (void)!::seteuid(0);
#endif
    }
    AsOrdinaryUser(const AsOrdinaryUser&) = delete;
    AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

private:
    bool dropped_ = false;
};
