// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop.h"

#include <QApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

#include "maskedfield.h"
#include "passwordedit.h"

#ifdef HALVIX_HAS_PRINTING
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#endif

namespace {

// An icon value outside the four listed falls through to no icon.
QMessageBox::Icon ToQtIcon(BoxIcon icon) {
    switch (icon) {
        case BoxIcon::Error:
            return QMessageBox::Critical;
        case BoxIcon::Warning:
            return QMessageBox::Warning;
        case BoxIcon::Question:
            return QMessageBox::Question;
        case BoxIcon::Information:
            return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

// Qt's progress dialog, shown once the task has taken half a second.
class DialogProgress final : public ProgressReport {
public:
    DialogProgress(QWidget* parent, const QString& title, const QString& label) : dialog_(parent) {
        dialog_.setWindowTitle(title);
        dialog_.setLabelText(label);
        dialog_.setWindowModality(Qt::WindowModal);
        dialog_.setMinimumDuration(500);
        // With auto-reset and auto-close off, reaching the maximum neither hides nor resets the
        // dialog; it stays until this report is destroyed.
        dialog_.setAutoReset(false);
        dialog_.setAutoClose(false);
        // A fixed 0 to 1000 range lets 64-bit step counts of any size map onto the dialog's int
        // value.
        dialog_.setRange(0, kScale);
        dialog_.setValue(0);
        clock_.start();
    }

    // Cancel is checked on every call, not only on the throttled updates; a false result tells the
    // task to stop.
    bool advance(qint64 done, qint64 total) override {
        // The dialog takes its events (its bar, Cancel) a few times a second: often enough to answer at
        // once, and rarely enough that a task of a few hundred thousand steps does not wait for it.
        if (clock_.elapsed() >= shownAt_ + 40) {
            shownAt_ = clock_.elapsed();
            // The done count is clamped to total and scaled: 150000 of 600000 steps gives 150000 *
            // 1000 / 600000 = 250; a total of zero shows an empty bar.
            dialog_.setValue(total > 0 ? static_cast<int>(qMin(done, total) * kScale / total) : 0);
        }
        return !dialog_.wasCanceled();
    }

private:
    static constexpr int kScale = 1000;
    QProgressDialog dialog_;
    QElapsedTimer clock_;
    qint64 shownAt_ = 0;
};

// The default Desktop, used whenever no other implementation has been installed with setDesktop.
class QtDesktop final : public Desktop {
public:
    BoxAnswer messageBox(QWidget* owner, const QString& title, const QString& text, BoxIcon icon,
                         BoxButtons buttons) override {
        QMessageBox box(ToQtIcon(icon), title, text, QMessageBox::NoButton, owner);
        QAbstractButton* closeAnswerButton = nullptr;
        QAbstractButton* replace = nullptr;
        QAbstractButton* saveAs = nullptr;
        // This answer is returned when the box closes without any button being clicked.
        BoxAnswer closeAnswer = BoxAnswer::Ok;
        switch (buttons) {
            case BoxButtons::Ok:
                box.setStandardButtons(QMessageBox::Ok);
                box.setDefaultButton(QMessageBox::Ok);
                closeAnswerButton = box.button(QMessageBox::Ok);
                closeAnswer = BoxAnswer::Ok;
                break;
            case BoxButtons::YesNo:
                box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
                box.setDefaultButton(QMessageBox::Yes);
                closeAnswerButton = box.button(QMessageBox::No);
                closeAnswer = BoxAnswer::No;
                break;
            case BoxButtons::YesNoCancel:
                box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
                box.setDefaultButton(QMessageBox::Yes);
                closeAnswerButton = box.button(QMessageBox::Cancel);
                closeAnswer = BoxAnswer::Cancel;
                break;
            case BoxButtons::ReplaceSaveAsCancel:
                // Replace carries the destructive role and Save As the accept role, so the
                // platform's button order places them as it places such choices.
                replace = box.addButton(QCoreApplication::translate("MainWindow", "Replace"),
                                        QMessageBox::DestructiveRole);
                saveAs = box.addButton(QCoreApplication::translate("MainWindow", "Save As…"),
                                       QMessageBox::AcceptRole);
                box.setStandardButtons(box.standardButtons() | QMessageBox::Cancel);
                // The safe choice is the one Enter takes.
                box.setDefaultButton(qobject_cast<QPushButton*>(saveAs));
                closeAnswerButton = box.button(QMessageBox::Cancel);
                closeAnswer = BoxAnswer::Cancel;
                break;
        }
        // Esc and the title bar's close button give the same answer as the box's "way out" button.
        box.setEscapeButton(closeAnswerButton);
        box.exec();
        QAbstractButton* clicked = box.clickedButton();
        if (!clicked) return closeAnswer;
        // The two custom buttons are compared first, because standardButton reports no standard
        // button for them.
        if (clicked == replace) return BoxAnswer::Replace;
        if (clicked == saveAs) return BoxAnswer::SaveAs;
        switch (box.standardButton(clicked)) {
            case QMessageBox::Ok:
                return BoxAnswer::Ok;
            case QMessageBox::Yes:
                return BoxAnswer::Yes;
            case QMessageBox::No:
                return BoxAnswer::No;
            case QMessageBox::Cancel:
                return BoxAnswer::Cancel;
            // A standard button outside the chosen set counts as the way out.
            default:
                return closeAnswer;
        }
    }

    std::optional<QString> openFileName(QWidget* parent, const QString& title,
                                        const QString& filter) override {
        QFileDialog dialog(parent, title, QString(), filter);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // A typed name of a file that does not exist is accepted; the open reports the missing file.
        dialog.setFileMode(QFileDialog::AnyFile);
        // Cancel and an empty selection both give nothing; otherwise only the first selected file
        // is returned.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
        return dialog.selectedFiles().constFirst();
    }

    std::optional<QString> saveFileName(QWidget* parent, const QString& title, const QString& filter,
                                        QString* selectedFilter) override {
        QFileDialog dialog(parent, title, QString(), filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // The dialog returns the name of an existing file without asking; any question about
        // replacing it is up to the caller.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
        // The chosen filter is written only when the dialog is accepted; on cancel the caller's
        // string is left as it was.
        if (selectedFilter) *selectedFilter = dialog.selectedNameFilter();
        return dialog.selectedFiles().constFirst();
    }

    QString passwordBox(QWidget* parent, const QString& caption, const QString& prompt) override {
        QInputDialog dialog(parent);
        dialog.setWindowTitle(caption);
        dialog.setLabelText(prompt);
        dialog.setInputMode(QInputDialog::TextInput);
        dialog.setTextEchoMode(QLineEdit::Password);
        if (auto* edit = dialog.findChild<QLineEdit*>()) {
            ApplyMaskedLook(edit);
            // Typed passwords are capped at kFieldLength characters.
            edit->setMaxLength(kFieldLength);
        }
        if (auto* label = dialog.findChild<QLabel*>()) {
            // Wrapped where a long file name needs it; a usual prompt stays on one line.
            label->setWordWrap(true);
            const QFontMetrics metrics = label->fontMetrics();
            // The label's width is the prompt's width, capped at 60 average characters: a
            // 30-character prompt stays on one line, while a longer one wraps near 60.
            label->setMinimumWidth(
                std::min(metrics.horizontalAdvance(prompt), 60 * metrics.averageCharWidth()));
        }
        // A box of one size, in the middle of the screen rather than over its owner.
        // QInputDialog lays itself out when first asked for its label (or shown); after that its
        // layout can be told to keep the box at one size.
        (void)dialog.labelText();
        if (QLayout* layout = dialog.layout()) layout->setSizeConstraint(QLayout::SetFixedSize);
        dialog.adjustSize();
        // The parent's screen is used when there is one, otherwise the primary screen; with no
        // screen at all, Qt places the box itself.
        const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
        if (screen) dialog.move(screen->availableGeometry().center() - dialog.rect().center());
        // Cancel returns an empty string, so the caller cannot tell a cancelled prompt from an
        // empty password.
        if (dialog.exec() != QDialog::Accepted) return QString();
        return dialog.textValue();
    }

    std::unique_ptr<ProgressReport> progress(QWidget* parent, const QString& title,
                                             const QString& label) override {
        // The dialog lives exactly as long as the returned report.
        return std::make_unique<DialogProgress>(parent, title, label);
    }

#ifdef HALVIX_HAS_PRINTING
    bool printDialog(QWidget* parent, QPrinter& printer) override {
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }

    void printPreview(QWidget* parent, QPrinter& printer,
                      const std::function<void(QPrinter&)>& paint) override {
        QPrintPreviewDialog dialog(&printer, parent);
        // The lambda holds paint by reference; this is sound because exec runs the whole preview
        // before this call returns.
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                         [&paint](QPrinter* onto) { paint(*onto); });
        dialog.exec();
    }
#else
    // Without printing support, the print dialog always reports no and the preview does nothing.
    bool printDialog(QWidget*, QPrinter&) override { return false; }
    void printPreview(QWidget*, QPrinter&, const std::function<void(QPrinter&)>&) override {}
#endif

    // Starts the program with no arguments, not attached to this process; the result says whether
    // it started.
    bool launchDetached(const QString& program) override { return QProcess::startDetached(program, {}); }

    // Asks the event loop to end with code 0 and returns at once; the quit happens once control
    // goes back to the loop.
    void quitApplication() override { QCoreApplication::exit(0); }

    bool openUrl(const QUrl& url) override { return QDesktopServices::openUrl(url); }

    void showErrorReport(const QString& message) override {
        QString title = QGuiApplication::applicationDisplayName();
        if (title.isEmpty()) title = QCoreApplication::applicationName();
        // The box has no owner window, so it can still be shown when no window of the program is
        // open.
        QMessageBox box(QMessageBox::Critical, title, WithFinalFullStop(message), QMessageBox::Ok);
        box.exec();
    }
};

QtDesktop& qtDesktop() {
    // Created on first use only, so a program that installs its own Desktop first never builds
    // one.
    static QtDesktop instance;
    return instance;
}

// Null until setDesktop is called; setting it back to null restores the Qt implementation.
Desktop* installedDesktop = nullptr;

}  // namespace

Desktop& desktop() { return installedDesktop ? *installedDesktop : qtDesktop(); }

// Only the pointer is stored: the caller keeps the object alive while it is installed, and nothing
// here deletes it.
void setDesktop(Desktop* d) { installedDesktop = d; }

QString WithFinalFullStop(const QString& message) {
    // A full stop is added only when the last character's code is above that of '.': "Disk full"
    // becomes "Disk full.", while "Done." or a message ending in '!' stays as it is, and an empty
    // message is returned unchanged.
    if (!message.isEmpty() && message.back().unicode() > u'.') return message + u'.';
    return message;
}
