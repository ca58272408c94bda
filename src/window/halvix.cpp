// The program block: the application, its title, the one window, the event loop.
#include <QApplication>

#include "pictures.h"
#include "uutama.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // The name alone: the display name falls back to it, and a display name set explicitly would be
    // appended to every box's title (" — Halvix" after "Delete Riddle").
    QApplication::setApplicationName(QStringLiteral("Halvix"));
    QApplication::setWindowIcon(ProgramIcon());

    Tfutama window;  // the first window made: `futama`, the main window
    window.show();
    return QApplication::exec();
}
