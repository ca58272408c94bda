// SPDX-License-Identifier: GPL-3.0-or-later
#include "hinttracker.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QWidget>

// On the application, so moves over any widget in any window reach eventFilter.
HintTracker::HintTracker(QObject* parent) : QObject(parent) {
    qApp->installEventFilter(this);
    // The dispatcher is about to wait for events: the application has turned idle.
    if (auto* dispatcher = QAbstractEventDispatcher::instance(thread())) {
        // Without a dispatcher for this thread, only pointer events refresh the hint.
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &HintTracker::refresh);
    }
}

HintTracker::~HintTracker() { qApp->removeEventFilter(this); }

QString HintTracker::HintAt(const QWidget* widget) {
    // From `widget` up through its parents; a null widget, or no hint anywhere on the chain, gives
    // empty.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QString hint = w->property(kHintProperty).toString();
        if (!hint.isEmpty()) return hint;
    }
    return {};
}

void HintTracker::refresh() {
    const QString hint = HintAt(QApplication::widgetAt(QCursor::pos()));
    // Idle and each move both call this, so the signal fires only on a real change.
    if (hint == current_) return;
    current_ = hint;
    emit hintChanged(current_);
}

bool HintTracker::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::HoverMove:
        case QEvent::Enter:
        case QEvent::Leave:
            if (watched->isWidgetType()) refresh();
            break;
        default:
            break;
    }
    // Never consumes: every event still reaches its target.
    return false;
}
