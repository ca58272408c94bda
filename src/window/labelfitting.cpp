// SPDX-License-Identifier: GPL-3.0-or-later
#include "labelfitting.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QSet>
#include <algorithm>

#include "picturebox.h"

namespace {

// How far a label's text may run: to its parent's edge, or to the first control with a window of
// its own that starts to its right on the same line, since that control lies above the label.
int RoomOf(const QLabel* label) {
    const QWidget* parent = label->parentWidget();
    int right = parent->contentsRect().right() + 1;
    const QRect mine = label->geometry();
    for (const QWidget* sibling : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (sibling == label || qobject_cast<const QLabel*>(sibling) ||
            qobject_cast<const PictureBox*>(sibling))
            continue;
        const QRect other = sibling->geometry();
        if (other.left() > mine.left() && other.top() <= mine.bottom() && other.bottom() >= mine.top())
            right = std::min(right, other.left());
    }
    return right - label->x();
}

bool RunsOutOfRoom(const QLabel* label) {
    // A trailing blank needs no room of its own.
    return label->fontMetrics().horizontalAdvance(label->text().trimmed()) > RoomOf(label);
}

void Condense(QLabel* label) {
    QFont condensed = label->font();
    condensed.setStretch(QFont::Condensed);
    label->setFont(condensed);
}

}  // namespace

// The largest size of the label's font, down to 6 pixels, at which its text fits the label's own width.
void FitToWidth(QLabel* label) {
    QFont font = label->font();
    const QString text = label->text().trimmed();
    const int room = label->width();
    const int natural = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    const int width = QFontMetrics(font).horizontalAdvance(text);
    if (natural > 6 && width > room) {
        // Every size is a font of its own to load, so the sizes are not tried one by one from the top:
        // text grows with its size, and the room over the width tells about where the size that fits
        // is; from there a size or two up or down settles it.
        const auto fits = [&](int size) {
            QFont sized = font;
            sized.setPixelSize(size);
            return QFontMetrics(sized).horizontalAdvance(text) <= room;
        };
        int size = std::clamp(natural * room / width, 6, natural - 1);
        if (fits(size)) {
            while (size + 1 < natural && fits(size + 1)) ++size;
        } else {
            while (size > 6 && !fits(size)) --size;
        }
        font.setPixelSize(size);
    }
    label->setFont(font);
}

// The layout's label sizes fit its own font. Where the platform falls back to a wider font, a
// label grows to the right instead of cutting its text off, and takes a condensed face where even
// that would run under the control beside it or past its parent's edge. Labels of one font condense
// together (the field labels, the big buttons' captions), so that they keep one look.
void WidenClippedLabels(QWidget* root) {
    const QList<QLabel*> labels = root->findChildren<QLabel*>();
    QHash<QString, QList<QLabel*>> byFont;
    QSet<QString> tooWide;
    for (QLabel* label : labels) {
        const QString font = label->font().toString();
        byFont[font].append(label);
        if (RunsOutOfRoom(label)) tooWide.insert(font);
    }
    for (const QString& font : tooWide) {
        for (QLabel* label : byFont.value(font)) Condense(label);
    }
    for (QLabel* label : labels) {
        const int needed = label->sizeHint().width();
        if (needed > label->width()) label->resize(needed, label->height());
    }
}
