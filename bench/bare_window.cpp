// SPDX-License-Identifier: GPL-3.0-or-later
// The least a Qt program can do to put a window on the screen: an application and one empty window of
// the size given (WIDTH HEIGHT), built with the same flags as the program. halvix_start_time measures
// how long it takes to be mapped, beside the program's own start.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    QWidget window;
    if (arguments.size() == 3) window.setFixedSize(arguments[1].toInt(), arguments[2].toInt());
    window.show();
    return QApplication::exec();
}
