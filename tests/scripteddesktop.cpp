/*
 * Test double for the desktop services. While an instance lives it is the registered desktop. Each
 * dialog, launch, quit and error report is recorded in a public list or counter. Each dialog or
 * launch takes its reply from a queue for its kind, oldest first. When that queue is empty, the
 * call gets a cancel-like reply and the miss is counted in unanswered.
 */
#include "scripteddesktop.h"

namespace {

// Pops the oldest scripted answer, or returns nullopt once the script has run out so the caller
// can tell that the call was unscripted.
template <typename T>
std::optional<T> takeNext(std::deque<T>& queue) {
    if (queue.empty()) return std::nullopt;
    T next = std::move(queue.front());
    queue.pop_front();
    return next;
}

}  // namespace

// The destructor sets the registration to null rather than restoring any desktop registered before
// this one.
ScriptedDesktop::ScriptedDesktop() { setDesktop(this); }

ScriptedDesktop::~ScriptedDesktop() { setDesktop(nullptr); }

BoxAnswer ScriptedDesktop::messageBox(QWidget* owner, const QString& title, const QString& text, BoxIcon icon,
                                      BoxButtons buttons) {
    boxes.append({owner, title, text, icon, buttons});
    // The hook runs after the box is recorded and before an answer is taken, so it already finds
    // this box at the back of boxes.
    if (whileBoxShown) whileBoxShown(boxes.back());
    if (auto answer = takeNext(boxAnswers)) return *answer;
    ++unanswered;
    // An unscripted box gets the dismissing reply: Ok for an Ok box, No for Yes/No and Cancel for
    // Yes/No/Cancel. The final return covers button values outside these three.
    switch (buttons) {
        case BoxButtons::Ok: return BoxAnswer::Ok;
        case BoxButtons::YesNo: return BoxAnswer::No;
        case BoxButtons::YesNoCancel: return BoxAnswer::Cancel;
    }
    return BoxAnswer::Cancel;
}

std::optional<QString> ScriptedDesktop::openFileName(QWidget* parent, const QString& title, const QString& filter) {
    fileDialogs.append({parent, title, filter, false});
    if (auto answer = takeNext(openAnswers)) return *answer;
    ++unanswered;
    return std::nullopt;
}

std::optional<QString> ScriptedDesktop::saveFileName(QWidget* parent, const QString& title, const QString& filter) {
    fileDialogs.append({parent, title, filter, true});
    if (auto answer = takeNext(saveAnswers)) return *answer;
    ++unanswered;
    return std::nullopt;
}

QString ScriptedDesktop::inputBox(QWidget* parent, const QString& caption, const QString& prompt,
                                  const QString& defaultValue, int maxLength) {
    inputBoxes.append({parent, caption, prompt, defaultValue, maxLength});
    if (whileInputBoxShown) whileInputBoxShown(inputBoxes.back());
    // A scripted nullopt means accepting the box unchanged, so the default value comes back just
    // as it does when nothing is scripted, except that unanswered is not counted.
    if (auto answer = takeNext(inputAnswers)) return answer->value_or(defaultValue);
    ++unanswered;
    return defaultValue;
}

bool ScriptedDesktop::launchDetached(const QString& program) {
    launches.append(program);
    if (auto answer = takeNext(launchAnswers)) return *answer;
    ++unanswered;
    return false;
}

void ScriptedDesktop::quitApplication() { ++quits; }

void ScriptedDesktop::showErrorReport(const QString& message) { errorReports.append(message); }
