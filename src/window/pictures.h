// The program's pictures, drawn from the SVG sources in resources/.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace Pictures {
inline constexpr const char* kNotePad = ":/halvix/notepad.svg";
inline constexpr const char* kOpenFolder = ":/halvix/openfolder.svg";
inline constexpr const char* kSave = ":/halvix/save.svg";
inline constexpr const char* kSaveAs = ":/halvix/saveas.svg";
inline constexpr const char* kHelp = ":/halvix/help.svg";
inline constexpr const char* kAbout = ":/halvix/about.svg";
inline constexpr const char* kGallows = ":/halvix/gallows.svg";
inline constexpr const char* kCheckMark = ":/halvix/checkmark.svg";  // the OK buttons' glyph
inline constexpr const char* kNoEntry = ":/halvix/noentry.svg";      // the No button's glyph
inline constexpr const char* kProgramIcon = ":/halvix/halvix.svg";
inline constexpr const char* kProgramIconSmall = ":/halvix/halvix-small.svg";
}  // namespace Pictures

// Makes the pictures compiled into the window library available (a static library's resources are
// not registered on their own).
void InitPictures();

QPixmap SvgPixmap(const QString& source, QSize size, qreal devicePixelRatio = 1.0);
// An icon with one rendering per size, so that every size is drawn for itself, not scaled.
QIcon SvgIcon(const QString& source, std::initializer_list<int> sizes);
// The program's icon at 16, 20, 24, 32, 40, 48, 64 and 256 pixels.
QIcon ProgramIcon();
