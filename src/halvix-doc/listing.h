// SPDX-License-Identifier: GPL-3.0-or-later
// halvix-doc show: a document's author settings and riddles as a listing for people to read.
#pragma once

#include <QByteArray>
#include <QString>

#include "halvixerror.h"
#include "riddleexchange.h"
#include "riddlelist.h"

namespace halvixdoc {

// The listing: the author, the five rules, the stored riddle count, then each riddle with its clue
// (indented, line by line), its image index when not 0 and any further sub-items. UTF-8.
QByteArray FormatListing(const ExportHeader& header, const RiddleList& riddles);
// The same, handed out a riddle at a time.
void FormatListing(const ExportHeader& header, const RiddleList& riddles, const RiddleSink& sink);

}  // namespace halvixdoc
