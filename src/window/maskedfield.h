// SPDX-License-Identifier: GPL-3.0-or-later
// The look of a masked field: every character shows as one filled square (U+25A0), drawn from a
// font that has that character, on every platform. Used for the riddle field, the two password
// fields of the author box and the edit of the password prompt.
#pragma once

class QLineEdit;

inline constexpr char16_t kMaskCharacter = u'\u25A0';

void ApplyMaskedLook(QLineEdit* edit);
