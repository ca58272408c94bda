// SPDX-License-Identifier: GPL-3.0-or-later
// The answer sheet painted through Qt: on a printer, in the print preview, or on any other paged device
// (Qt's own PDF writer in the tests). The same layout as the PDF writer's, each line at the place the
// layout gives it, in the face it chose.
#pragma once

#include "sheetlayout.h"

class QPagedPaintDevice;
class QPainter;

// Paints the pages from `first` to `last` (counted from 0, and clamped to the sheet) of the sheet of
// `content` with `painter`, which is active on `device`: its page layout gives the paper and the margins,
// and a new page is started between two pages. False when `progress` stopped it.
bool PaintSheet(QPagedPaintDevice& device, QPainter& painter, const SheetContent& content, SheetFonts& fonts,
                int first = 0, int last = -1, const SheetProgress& progress = {});
