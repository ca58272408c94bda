// The program block: the application, its title, the one window, the event loop.
#include <QApplication>

#include "pictures.h"
#include "uutama.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Halvix"));
    QApplication::setApplicationDisplayName(QStringLiteral("Halvix"));
    QApplication::setWindowIcon(ProgramIcon());

    Tfutama window;  // the first window made: `futama`, the main window
    window.show();
    return QApplication::exec();
}
