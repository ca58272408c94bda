// SPDX-License-Identifier: GPL-3.0-or-later
#include "visibletextdelegate.h"

#include <QStyleOptionViewItem>

QString VisiblePart(const QString& text, const QFontMetrics& metrics, int width) {
    // Where the characters' own advances add up to past `width`: a guess, since shaping (kerning,
    // ligatures, joining, characters that draw nothing) changes them, and only then a few more
    // characters, so that the last of those that show are shaped in the context they have in the whole
    // text. The start is taken only when, shaped, it is wider than `width`: eliding it then keeps what
    // eliding the whole text keeps. Else the guess goes further.
    constexpr qsizetype kContext = 8;
    qint64 advance = 0;
    qsizetype i = 0;
    qint64 goal = width;
    for (int tries = 0; tries < 4; ++tries) {
        while (i < text.size() && advance <= goal) {
            const QChar c = text.at(i);
            if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
                advance += metrics.horizontalAdvance(text.mid(i, 2));
                i += 2;
            } else {
                advance += metrics.horizontalAdvance(c);
                ++i;
            }
        }
        qsizetype cut = i + kContext;
        if (cut >= text.size()) return text;
        if (text.at(cut - 1).isHighSurrogate()) ++cut;
        QString start = text.left(cut);
        if (metrics.horizontalAdvance(start) > width) return start;
        goal = 2 * goal + metrics.maxWidth();
    }
    return text;
}

void VisibleTextDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (!option->features.testFlag(QStyleOptionViewItem::HasDisplay) ||
        option->features.testFlag(QStyleOptionViewItem::WrapText) || option->rect.width() <= 0)
        return;
    option->text = VisiblePart(option->text, option->fontMetrics, option->rect.width());
}
