// SPDX-License-Identifier: GPL-3.0-or-later
// The riddle list's cells: drawn as the style draws them, from only as much of a long text as can show.
#pragma once

#include <QFontMetrics>
#include <QString>
#include <QStyledItemDelegate>

// A start of `text` that, shaped in `metrics`' font, is wider than `width` pixels; the whole text when
// it may fit. Elided to `width` or less, the start gives what the whole text gives: a style lays out
// and shapes the text of a cell in full before eliding it, twice for every paint, and a clue may be long.
QString VisiblePart(const QString& text, const QFontMetrics& metrics, int width);

class VisibleTextDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
