// SPDX-License-Identifier: GPL-3.0-or-later
// The platform layer: everything the window asks of the desktop that is modal or leaves the
// program (message boxes, file dialogs, the one-line input box, the progress of a long task, the print
// dialog and the print preview, launching a program, ending the event loop, the application's error
// report). The program uses the Qt implementation; tests install
// a scripted double that is told the next answers and records what would have been shown.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QPrinter;
class QUrl;
class QWidget;

enum class BoxIcon { Error, Warning, Question, Information };
// ReplaceSaveAsCancel: "Replace", "Save As…" and "Cancel", for a document someone else changed.
enum class BoxButtons { Ok, YesNo, YesNoCancel, ReplaceSaveAsCancel };
enum class BoxAnswer { Ok, Yes, No, Cancel, Replace, SaveAs };

// How far a long task has come. Nothing shows for its first moment; then a box with a bar and Cancel,
// modal to the window, until the report goes.
class ProgressReport {
public:
    virtual ~ProgressReport() = default;
    // `done` of `total` steps are done. False once the author pressed Cancel: the task stops then.
    virtual bool advance(qint64 done, qint64 total) = 0;
};

class Desktop {
public:
    virtual ~Desktop() = default;

    // A modal message box. `owner` is the window that owns it, or nullptr for a box owned by the
    // application. Closing the box without a button answers Cancel (or No where there is no Cancel,
    // Ok for a box with only OK).
    virtual BoxAnswer messageBox(QWidget* owner, const QString& title, const QString& text, BoxIcon icon,
                                 BoxButtons buttons) = 0;

    // File dialogs; `filter` is in Qt's form ("Halvix Document (*.rdz)"). Nothing when cancelled.
    // The open dialog accepts a typed name of a file that does not exist; the save dialog adds no
    // extension and does not ask before overwriting (the caller settles the final name first). With
    // several filters, `selectedFilter` receives the one the author left chosen.
    virtual std::optional<QString> openFileName(QWidget* parent, const QString& title,
                                                const QString& filter) = 0;
    virtual std::optional<QString> saveFileName(QWidget* parent, const QString& title, const QString& filter,
                                                QString* selectedFilter = nullptr) = 0;

    // The password prompt: a one-line box whose edit is masked before the box is shown, so the typed
    // password shows as squares from the first key on. It takes everything typed or pasted (the caller
    // refuses what is too long). OK returns the typed text; Cancel or closing returns the empty text.
    virtual QString passwordBox(QWidget* parent, const QString& caption, const QString& prompt) = 0;

    // The progress of a long task, told to the author as `label` in a box titled `title`.
    virtual std::unique_ptr<ProgressReport> progress(QWidget* parent, const QString& title,
                                                     const QString& label) = 0;

    // Qt's print dialog for `printer`, which it sets up as the author chooses; true when they chose to
    // print. Qt's print preview of `printer`, modal: `paint` paints the pages on the printer it is given
    // whenever the preview needs them; the preview's own Print button prints them. (A build whose Qt
    // has no print support answers false and shows nothing.)
    virtual bool printDialog(QWidget* parent, QPrinter& printer) = 0;
    virtual void printPreview(QWidget* parent, QPrinter& printer,
                              const std::function<void(QPrinter&)>& paint) = 0;

    // Starts `program` as an independent process without arguments, inheriting the working folder.
    virtual bool launchDetached(const QString& program) = 0;
    // Asks the event loop to end.
    virtual void quitApplication() = 0;

    // Opens `url` in the system's browser (or whatever the system opens it with). False when it could not.
    virtual bool openUrl(const QUrl& url) = 0;

    // The application's error report for a failure no command handled: a box titled with the
    // application title, the message (with the full-stop rule of WithFinalFullStop), an error icon
    // and OK.
    virtual void showErrorReport(const QString& message) = 0;
};

// The desktop in use. Until one is installed, the Qt implementation.
Desktop& desktop();
// Installs `d` (not owned); nullptr goes back to the Qt implementation.
void setDesktop(Desktop* d);

// A full stop is appended when the last character's code is above that of the full stop (a letter,
// a digit), as the error report does.
QString WithFinalFullStop(const QString& message);
