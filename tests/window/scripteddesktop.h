// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop double for tests: told the next answers, it records every box, dialog, launch, quit
// and error report the program would have shown. Installed for its lifetime.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>

#include "desktop.h"

class ScriptedDesktop : public Desktop {
public:
    struct Box {
        QWidget* owner;
        QString title;
        QString text;
        BoxIcon icon;
        BoxButtons buttons;
    };
    struct FileDialog {
        QWidget* parent;
        QString title;
        QString filter;
        bool save;
    };
    struct InputBox {
        QWidget* parent;
        QString caption;
        QString prompt;
        QString defaultValue;
        int maxLength;
    };

    ScriptedDesktop();
    ~ScriptedDesktop() override;
    ScriptedDesktop(const ScriptedDesktop&) = delete;
    ScriptedDesktop& operator=(const ScriptedDesktop&) = delete;

    // The next answers, one per call, oldest first. A call with no answer left gives the "closed"
    // answer (Ok / No / Cancel, a cancelled dialog, the input box's default, a failed launch) and
    // counts in `unanswered`, so a test sees an unexpected box.
    std::deque<BoxAnswer> boxAnswers;
    std::deque<std::optional<QString>> openAnswers;  // nothing = the dialog cancelled
    std::deque<std::optional<QString>> saveAnswers;
    // The filter each save dialog leaves chosen; without one, its first.
    std::deque<QString> saveFilterAnswers;
    std::deque<std::optional<QString>> inputAnswers;  // nothing = Cancel (the default value comes back)
    std::deque<bool> launchAnswers;

    // Run while a box or the input box "is shown", before it answers: a test can look at the window
    // in that modal moment (and, for the input box, process the events the real prompt's loop would).
    std::function<void(const Box&)> whileBoxShown;
    std::function<void(const InputBox&)> whileInputBoxShown;

    // What was shown, in order.
    QList<Box> boxes;
    QList<FileDialog> fileDialogs;
    QList<InputBox> inputBoxes;
    QStringList launches;
    QStringList openedUrls;
    int quits = 0;
    QStringList errorReports;
    int unanswered = 0;

    BoxAnswer messageBox(QWidget* owner, const QString& title, const QString& text, BoxIcon icon,
                         BoxButtons buttons) override;
    std::optional<QString> openFileName(QWidget* parent, const QString& title,
                                        const QString& filter) override;
    std::optional<QString> saveFileName(QWidget* parent, const QString& title, const QString& filter,
                                        QString* selectedFilter = nullptr) override;
    QString inputBox(QWidget* parent, const QString& caption, const QString& prompt,
                     const QString& defaultValue, int maxLength) override;
    bool launchDetached(const QString& program) override;
    void quitApplication() override;
    bool openUrl(const QUrl& url) override;
    void showErrorReport(const QString& message) override;
};
