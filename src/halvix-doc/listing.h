// halvix-doc show: a document's author settings and riddles as a listing for people to read.
#pragma once

#include <QByteArray>
#include <QString>

#include "riddleexchange.h"
#include "riddlelist.h"

namespace halvixdoc {

// The listing: the author, the five rules, the stored riddle count, then each riddle with its clue
// (indented, line by line), its image index when not 0 and any further sub-items. UTF-8.
QByteArray FormatListing(const ExportHeader& header, const RiddleList& riddles);

// `text` with every control character but LF and TAB shown as <U+001B>, so that a document cannot put
// an escape sequence on the author's terminal.
QString Printable(const QString& text);

}  // namespace halvixdoc
