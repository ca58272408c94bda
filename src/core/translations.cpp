// SPDX-License-Identifier: GPL-3.0-or-later
#include "translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#ifdef HALVIX_HAVE_TRANSLATIONS
// The compiled translations live in this static library's resources (qt_add_lrelease, prefix /i18n).
static void InitTranslations() { Q_INIT_RESOURCE(halvix_translations); }
#endif

// Qt's own translation is loaded from the Qt installation, and the program's from its compiled-in
// resources. Each translator is parented to the application object, so one that loads lives as
// long as the application, and one that fails is deleted at once.
bool InstallTranslations(const QLocale& locale) {
    auto* qt = new QTranslator(QCoreApplication::instance());
    if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
#ifdef HALVIX_HAVE_TRANSLATIONS
    InitTranslations();
    auto* own = new QTranslator(QCoreApplication::instance());
    if (own->load(locale, QStringLiteral("halvix"), QStringLiteral("_"), QStringLiteral(":/i18n"))) {
        QCoreApplication::installTranslator(own);
        // Only the program's own translation decides the result; Qt's may load or not without
        // changing it.
        return true;
    }
    delete own;
#endif
    return false;
}
