// SPDX-License-Identifier: GPL-3.0-or-later
// A masked single-line field: every character shows as one filled square, from the first key on. Its
// PEEK button shows the text in plain only while it is held down, by any mouse button or by Space, and
// masks it again the moment it comes up (or the button loses the focus, or is hidden).
#pragma once

#include <QLineEdit>
#include <QPointer>
#include <limits>

class QAbstractButton;

// What the window's line edits take: everything, so that nothing typed or pasted is ever cut without a
// word. What a document cannot store is refused with a message where it is used.
inline constexpr int kFieldLength = std::numeric_limits<int>::max();

class PasswordEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit PasswordEdit(QWidget* parent = nullptr);

    // The button that shows the text while it is held.
    void setPeekButton(QAbstractButton* button);
    bool isPeeking() const { return echoMode() == QLineEdit::Normal; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setPeeking(bool peeking);

    QPointer<QAbstractButton> peekButton_;
    bool spaceHeld_ = false;
};
