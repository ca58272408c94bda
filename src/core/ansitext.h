// SPDX-License-Identifier: GPL-3.0-or-later
// The one conversion between the widgets' Unicode text and the program's 8-bit text
// (Windows-1252; the ANSI code page on Windows).
#pragma once

#include <QString>
#include <optional>
#include <string>

// The 8-bit form of `text`, or nothing when a character cannot be held by the code page. Nothing
// is ever replaced silently.
std::optional<std::string> ToAnsi(const QString& text);

// Like ToAnsi, but on failure tells the position (0-based, in UTF-16 units) of the first character
// that cannot be held.
std::optional<std::string> ToAnsi(const QString& text, qsizetype* badPosition);

QString FromAnsi(const std::string& text);
