// SPDX-License-Identifier: GPL-3.0-or-later
// The answer sheet as a PDF file, written here rather than through Qt's PDF engine: that engine
// places every glyph with an operator of its own, which for a sheet of 65,534 riddles (some fifteen
// million characters) takes some twenty seconds. Here a line is one string of one-byte codes, the
// faces are embedded as subsets (truetypesubset.h) with a map back to the characters, so the text can
// be searched and copied, and the whole sheet takes well under a second (BM_AnswerSheetPdf).
#pragma once

#include <QPageSize>
#include <optional>
#include <string>

#include "sheetlayout.h"

// The PDF of `content` on paper of `pageSize`, with kSheetMargin on every side; nothing when `progress`
// stopped it.
std::optional<std::string> WriteSheetPdf(const SheetContent& content, SheetFonts& fonts,
                                         const QPageSize& pageSize, const SheetProgress& progress = {});
