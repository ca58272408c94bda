// halvix-doc's entry point; the commands are in commands.cpp.
#include <QCoreApplication>

#include "commands.h"
#include "translations.h"

int main(int argc, char** argv) {
    // The parser words its help with the application's name.
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("halvix-doc"));
    InstallTranslations();
    return halvixdoc::Run(QCoreApplication::arguments());
}
