// SPDX-License-Identifier: GPL-3.0-or-later
// The program's texts in the language of the system's locale. The translations are compiled into the
// program; under an English or C locale there is none to load, and every text stays as written.
#pragma once

#include <QLocale>

// Installs the translation of the program's own texts (the window, its messages, halvix-doc) and of
// Qt's (the buttons of its boxes and dialogs) for `locale`, where there is one. Call once the
// application object exists. Returns whether the program's translation was found.
bool InstallTranslations(const QLocale& locale = QLocale::system());
