// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

#include "maskedfield.h"
#include "passwordedit.h"

namespace {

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

class QtDesktop final : public Desktop {
public:
    BoxAnswer messageBox(QWidget* owner, const QString& title, const QString& text, BoxIcon icon,
                         BoxButtons buttons) override {
        QMessageBox box(ToQtIcon(icon), title, text, QMessageBox::NoButton, owner);
        QAbstractButton* closeAnswerButton = nullptr;
        QAbstractButton* replace = nullptr;
        QAbstractButton* saveAs = nullptr;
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
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
        return dialog.selectedFiles().constFirst();
    }

    std::optional<QString> saveFileName(QWidget* parent, const QString& title, const QString& filter,
                                        QString* selectedFilter) override {
        QFileDialog dialog(parent, title, QString(), filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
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
            edit->setMaxLength(kFieldLength);
        }
        if (auto* label = dialog.findChild<QLabel*>()) {
            // Wrapped where a long file name needs it; a usual prompt stays on one line.
            label->setWordWrap(true);
            const QFontMetrics metrics = label->fontMetrics();
            label->setMinimumWidth(
                std::min(metrics.horizontalAdvance(prompt), 60 * metrics.averageCharWidth()));
        }
        // A box of one size, in the middle of the screen rather than over its owner.
        // QInputDialog lays itself out when first asked for its label (or shown); after that its
        // layout can be told to keep the box at one size.
        (void)dialog.labelText();
        if (QLayout* layout = dialog.layout()) layout->setSizeConstraint(QLayout::SetFixedSize);
        dialog.adjustSize();
        const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
        if (screen) dialog.move(screen->availableGeometry().center() - dialog.rect().center());
        if (dialog.exec() != QDialog::Accepted) return QString();
        return dialog.textValue();
    }

    bool launchDetached(const QString& program) override { return QProcess::startDetached(program, {}); }

    void quitApplication() override { QCoreApplication::exit(0); }

    bool openUrl(const QUrl& url) override { return QDesktopServices::openUrl(url); }

    void showErrorReport(const QString& message) override {
        QString title = QGuiApplication::applicationDisplayName();
        if (title.isEmpty()) title = QCoreApplication::applicationName();
        QMessageBox box(QMessageBox::Critical, title, WithFinalFullStop(message), QMessageBox::Ok);
        box.exec();
    }
};

QtDesktop& qtDesktop() {
    static QtDesktop instance;
    return instance;
}

Desktop* installedDesktop = nullptr;

}  // namespace

Desktop& desktop() { return installedDesktop ? *installedDesktop : qtDesktop(); }

void setDesktop(Desktop* d) { installedDesktop = d; }

QString WithFinalFullStop(const QString& message) {
    if (!message.isEmpty() && message.back().unicode() > u'.') return message + u'.';
    return message;
}
