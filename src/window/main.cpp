// SPDX-License-Identifier: GPL-3.0-or-later
// The program block: the application, its title, the one window, the event loop; and the command line,
// which may name a document to open as Load Riddle would.
#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>

#include "halvixbuild.h"
#include "halvixerror.h"
#include "mainwindow.h"
#include "termination.h"
#include "translations.h"

namespace {

constexpr int kExitUsage = 64;

QString Usage() {
    return QCoreApplication::translate(
        "halvix",
        "Usage: halvix [FILE.rdz]\n"
        "Prepares riddle documents for the loader, a word-guessing game.\n"
        "\n"
        "  FILE.rdz     open this document, asking for its password, as Load Riddle does\n"
        "  --help       show this help\n"
        "  --version    show the version\n"
        "\n"
        "Qt's own options (such as -platform or -style) are taken by Qt before these.\n");
}

void Print(std::FILE* to, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), to);
    std::fflush(to);
}

}  // namespace

int main(int argc, char* argv[]) {
#ifndef _WIN32
    // On Linux a name is bytes, and one that is not UTF-8 would reach the program with its odd bytes
    // replaced: the window would then open, and save over, a file of another name. Refused before
    // anything starts.
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (QString::fromUtf8(arg).toUtf8() == arg) continue;
        QCoreApplication core(argc, argv);
        InstallTranslations();
        Print(stderr,
              QCoreApplication::translate("halvix",
                                          "halvix: '%1' is not valid UTF-8: Halvix opens files by UTF-8 "
                                          "names only, so that it never opens or saves over a file of "
                                          "another name; rename the file\n")
                  .arg(PrintableBytes(arg)));
        return kExitUsage;
    }
#endif
    // --help and --version answer before the application starts, so that they need no display.
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--") break;
        if (arg == "--help" || arg == "-h") {
            QCoreApplication core(argc, argv);
            InstallTranslations();
            Print(stdout, Usage());
            return 0;
        }
        if (arg == "--version") {
            Print(stdout, QStringLiteral("halvix " HALVIX_VERSION "\n"));
            return 0;
        }
    }

    QApplication application(argc, argv);
    // The name alone: the display name falls back to it, and a display name set explicitly would be
    // appended to every box's title (" — Halvix" after "Delete Riddle").
    QApplication::setApplicationName(QStringLiteral("Halvix"));
    InstallTranslations();

    // What Qt left of the command line: one document at most, --help and --version; nothing else.
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("FILE.rdz"), QString());
    if (!parser.parse(QApplication::arguments())) {
        // Only the option's name: what follows "=" is not repeated.
        const QString what = parser.unknownOptionNames().isEmpty()
                                 ? parser.errorText()
                                 : QCoreApplication::translate("halvix", "unknown option '%1'")
                                       .arg(parser.unknownOptionNames().constFirst());
        Print(stderr, QCoreApplication::translate("halvix", "halvix: %1\nTry 'halvix --help'.\n").arg(what));
        return kExitUsage;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        Print(stderr, QCoreApplication::translate("halvix",
                                                  "halvix: one document at a time\nTry 'halvix --help'.\n"));
        return kExitUsage;
    }

    MainWindow window;  // the program's one window
    // Told to end (a logout, a shutdown, Ctrl+C in a terminal): unsaved changes are kept as a recovery
    // copy, then the program ends as the signal says. The session ending on a desktop that asks first
    // (Windows among them) is the same moment.
    TerminationWatcher termination;
    QObject::connect(&termination, &TerminationWatcher::received, &window, [&window](int signal) {
        window.keepChangesForRecovery();
        TerminationWatcher::EndAs(signal);
    });
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &window,
                     [&window] { window.keepChangesForRecovery(); });
    window.show();
    if (!files.isEmpty()) {
        // Once the window is up, as if the author had chosen the file in the open dialog.
        const QString path = QFileInfo(files.constFirst()).absoluteFilePath();
        QTimer::singleShot(0, &window, [&window, path] { window.openGivenDocument(path); });
    } else {
        // Changes a window left unsaved when it ended without asking.
        QTimer::singleShot(0, &window, [&window] { window.offerRecovery(); });
    }
    return QApplication::exec();
}
