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
    struct PasswordBox {
        QWidget* parent;
        QString caption;
        QString prompt;
    };
    struct Progress {
        QWidget* parent;
        QString title;
        QString label;
        QList<std::pair<qint64, qint64>> steps;  // each report: done, total
        bool cancelled = false;
        bool open = true;  // the task still holds its report
    };

    ScriptedDesktop();
    ~ScriptedDesktop() override;
    ScriptedDesktop(const ScriptedDesktop&) = delete;
    ScriptedDesktop& operator=(const ScriptedDesktop&) = delete;

    // The next answers, one per call, oldest first. A call with no answer left gives the "closed"
    // answer (Ok / No / Cancel, a cancelled dialog, the password box's empty text, a failed launch) and
    // counts in `unanswered`, so a test sees an unexpected box.
    std::deque<BoxAnswer> boxAnswers;
    std::deque<std::optional<QString>> openAnswers;  // nothing = the dialog cancelled
    std::deque<std::optional<QString>> saveAnswers;
    // The filter each save dialog leaves chosen; without one, its first.
    std::deque<QString> saveFilterAnswers;
    std::deque<std::optional<QString>> passwordAnswers;  // nothing = Cancel (the empty text comes back)
    std::deque<bool> launchAnswers;
    // The progress box's Cancel is pressed at this report of the next task (counted from 1); 0: never.
    int cancelProgressAt = 0;
    // The print dialog's answers: true prints, false cancels; none left cancels and counts as unanswered.
    std::deque<bool> printAnswers;
    // Run while the print dialog "is shown", before it answers: the author's choices in it (a page range).
    std::function<void(QPrinter&)> whilePrintDialogShown;
    // Where an accepted print dialog sends the pages when set: a PDF file, as the dialog's "Print to
    // file" does, so that a test reads what was printed.
    QString printToFile;
    // Run while the print preview "is shown", with the painting the preview asks for. Without it, the
    // preview has the pages painted once, as the real one does when it opens.
    std::function<void(QPrinter&, const std::function<void(QPrinter&)>&)> whilePreviewShown;

    // Run while a box or the password box "is shown", before it answers: a test can look at the window
    // in that modal moment (and, for the password box, process the events the real prompt's loop would).
    std::function<void(const Box&)> whileBoxShown;
    std::function<void(const PasswordBox&)> whilePasswordBoxShown;

    // What was shown, in order.
    QList<Box> boxes;
    QList<FileDialog> fileDialogs;
    QList<PasswordBox> passwordBoxes;
    std::deque<Progress> progresses;  // a deque: a report keeps its record while more are added
    QList<QPrinter*> printDialogs;
    QList<QPrinter*> printPreviews;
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
    QString passwordBox(QWidget* parent, const QString& caption, const QString& prompt) override;
    std::unique_ptr<ProgressReport> progress(QWidget* parent, const QString& title,
                                             const QString& label) override;
    bool printDialog(QWidget* parent, QPrinter& printer) override;
    void printPreview(QWidget* parent, QPrinter& printer,
                      const std::function<void(QPrinter&)>& paint) override;
    bool launchDetached(const QString& program) override;
    void quitApplication() override;
    bool openUrl(const QUrl& url) override;
    void showErrorReport(const QString& message) override;
};
