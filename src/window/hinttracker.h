// SPDX-License-Identifier: GPL-3.0-or-later
// The hint display: each control carries its hint text as the dynamic property "hint" (never as a
// tooltip). Whenever the application turns idle or the pointer moves, the control under the pointer
// and then its parents are searched for the first non-empty hint; when that text differs from the
// last one found, hintChanged tells the window, which shows it in its status bar.
#pragma once

#include <QObject>
#include <QString>

class QWidget;

inline constexpr const char* kHintProperty = "hint";

class HintTracker : public QObject {
    Q_OBJECT
public:
    explicit HintTracker(QObject* parent = nullptr);
    ~HintTracker() override;

    // The hint of `widget` or, when it has none, of its nearest parent that has one; empty for none.
    static QString HintAt(const QWidget* widget);

    const QString& currentHint() const { return current_; }
    // Looks at the control under the pointer now.
    void refresh();

signals:
    void hintChanged(const QString& hint);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString current_;
};
