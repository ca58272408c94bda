// SPDX-License-Identifier: GPL-3.0-or-later
#include "scripteddesktop.h"

#include <QUrl>

#ifdef HALVIX_HAS_PRINTING
#include <QPrinter>
#endif

namespace {

// Moves the oldest answer into `answer`; false when none is left.
template <typename T>
bool takeNext(std::deque<T>& queue, T& answer) {
    // Leaves `answer` untouched when the queue is empty, so a caller's preset value survives as
    // the default.
    if (queue.empty()) return false;
    answer = std::move(queue.front());
    queue.pop_front();
    return true;
}

// Records a task's reports; Cancel at the report the test chose.
class ScriptedProgress final : public ProgressReport {
public:
    ScriptedProgress(ScriptedDesktop::Progress& record, int cancelAt)
        : record_(record), cancelAt_(cancelAt) {}
    // Marks the record closed once the task lets go of its report, so a test can see that the
    // progress display ended.
    ~ScriptedProgress() override { record_.open = false; }
    bool advance(qint64 done, qint64 total) override {
        record_.steps.append({done, total});
        // A `cancelAt_` of 0 never cancels; with 3, the third report returns false, and so does
        // every later one, since `cancelled` stays set.
        if (cancelAt_ > 0 && record_.steps.size() >= cancelAt_) record_.cancelled = true;
        return !record_.cancelled;
    }

private:
    ScriptedDesktop::Progress& record_;
    int cancelAt_;
};

}  // namespace

// Makes itself the desktop the program talks to for as long as it lives; the destructor takes that
// back.
ScriptedDesktop::ScriptedDesktop() { setDesktop(this); }

ScriptedDesktop::~ScriptedDesktop() { setDesktop(nullptr); }

BoxAnswer ScriptedDesktop::messageBox(QWidget* owner, const QString& title, const QString& text, BoxIcon icon,
                                      BoxButtons buttons) {
    boxes.append({owner, title, text, icon, buttons});
    // The hook sees the box already recorded, before any answer is taken, so it can inspect the
    // window while the box is up.
    if (whileBoxShown) whileBoxShown(boxes.back());
    if (BoxAnswer answer{}; takeNext(boxAnswers, answer)) return answer;
    ++unanswered;
    // With no scripted answer the box counts as unanswered and gets its most cautious button: Ok
    // for a lone Ok, No for Yes/No, Cancel otherwise.
    switch (buttons) {
        case BoxButtons::Ok:
            return BoxAnswer::Ok;
        case BoxButtons::YesNo:
            return BoxAnswer::No;
        case BoxButtons::YesNoCancel:
        case BoxButtons::ReplaceSaveAsCancel:
            return BoxAnswer::Cancel;
    }
    return BoxAnswer::Cancel;
}

std::optional<QString> ScriptedDesktop::openFileName(QWidget* parent, const QString& title,
                                                     const QString& filter) {
    fileDialogs.append({parent, title, filter, false});
    // A queued `nullopt` is a scripted cancel and is not counted as unanswered.
    if (std::optional<QString> answer; takeNext(openAnswers, answer)) return answer;
    ++unanswered;
    return std::nullopt;
}

std::optional<QString> ScriptedDesktop::saveFileName(QWidget* parent, const QString& title,
                                                     const QString& filter, QString* selectedFilter) {
    fileDialogs.append({parent, title, filter, true});
    // The default filter is the first of the `;;`-separated list, e.g. "A (*.a);;B (*.b)" gives "A
    // (*.a)"; a queued filter answer replaces it, and a missing one is not counted.
    QString chosenFilter = filter.section(QStringLiteral(";;"), 0, 0);
    takeNext(saveFilterAnswers, chosenFilter);
    if (selectedFilter) *selectedFilter = chosenFilter;
    if (std::optional<QString> answer; takeNext(saveAnswers, answer)) return answer;
    ++unanswered;
    return std::nullopt;
}

QString ScriptedDesktop::passwordBox(QWidget* parent, const QString& caption, const QString& prompt) {
    passwordBoxes.append({parent, caption, prompt});
    if (whilePasswordBoxShown) whilePasswordBoxShown(passwordBoxes.back());
    // A queued `nullopt` comes back as an empty string, the same as dismissing the box.
    if (std::optional<QString> answer; takeNext(passwordAnswers, answer)) return answer.value_or(QString());
    ++unanswered;
    return QString();
}

std::unique_ptr<ProgressReport> ScriptedDesktop::progress(QWidget* parent, const QString& title,
                                                          const QString& label) {
    progresses.push_back({parent, title, label, {}});
    // `cancelProgressAt` applies to the next task only and is reset here.
    const int cancelAt = cancelProgressAt;
    cancelProgressAt = 0;
    return std::make_unique<ScriptedProgress>(progresses.back(), cancelAt);
}

bool ScriptedDesktop::printDialog(QWidget*, QPrinter& printer) {
    printDialogs.append(&printer);
    if (whilePrintDialogShown) whilePrintDialogShown(printer);
    bool answer = false;
    // Without a queued answer the dialog is refused.
    if (!takeNext(printAnswers, answer)) ++unanswered;
#ifdef HALVIX_HAS_PRINTING
    // An accepted dialog with `printToFile` set sends the print job into that PDF file.
    if (answer && !printToFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printToFile);
    }
#endif
    return answer;
}

void ScriptedDesktop::printPreview(QWidget*, QPrinter& printer, const std::function<void(QPrinter&)>& paint) {
    printPreviews.append(&printer);
    // The hook receives the paint function and decides itself whether and when to paint.
    if (whilePreviewShown)
        whilePreviewShown(printer, paint);
    else
        paint(printer);
}

bool ScriptedDesktop::launchDetached(const QString& program) {
    launches.append(program);
    if (bool answer = false; takeNext(launchAnswers, answer)) return answer;
    ++unanswered;
    return false;
}

void ScriptedDesktop::quitApplication() { ++quits; }

// Records the address and always reports success.
bool ScriptedDesktop::openUrl(const QUrl& url) {
    openedUrls.append(url.toString());
    return true;
}

void ScriptedDesktop::showErrorReport(const QString& message) { errorReports.append(message); }
