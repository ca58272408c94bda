// SPDX-License-Identifier: GPL-3.0-or-later
// The program's pictures. Each is painted from its SVG source in resources/ at build time, at every
// size the program shows it at and at twice that size for high-density screens (src/CMakeLists.txt
// lists the sizes), and compiled in as PNG files: ":/halvix/<picture>/<width>x<height>.png". So the
// program draws bitmaps that need no scaling and no SVG renderer at run time, on every platform.
#pragma once

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStyle>
#include <functional>

namespace Pictures {
inline constexpr const char* kNotePad = ":/halvix/notepad";
inline constexpr const char* kOpenFolder = ":/halvix/openfolder";
inline constexpr const char* kSave = ":/halvix/save";
inline constexpr const char* kSaveAs = ":/halvix/saveas";
inline constexpr const char* kHelp = ":/halvix/help";
inline constexpr const char* kAbout = ":/halvix/about";
inline constexpr const char* kGallows = ":/halvix/gallows";
inline constexpr const char* kCheckMark = ":/halvix/checkmark";  // the OK buttons' glyph
inline constexpr const char* kNoEntry = ":/halvix/noentry";      // the No button's glyph
inline constexpr const char* kProgramIcon = ":/halvix/halvix";
inline constexpr const char* kProgramIconSmall = ":/halvix/halvix-small";  // drawn for 16 to 24 pixels
}  // namespace Pictures

// Makes the pictures compiled into the window library available (a static library's resources are
// not registered on their own).
void InitPictures();

// The pixel sizes a picture was painted at, smallest first; empty for an unknown picture.
QList<QSize> PictureSizes(const QString& picture);

// The picture for `size` device-independent pixels at `devicePixelRatio`: the painting of exactly
// that many device pixels when there is one, else the nearest larger one (or the largest) scaled
// smoothly. Null for an unknown picture.
QPixmap PicturePixmap(const QString& picture, QSize size, qreal devicePixelRatio = 1.0);
// An icon with a painting for each size, and for twice each size where painted, so that no size
// is scaled. Its paintings are decoded when the icon is first drawn (DeferredIcon).
QIcon PictureIcon(const QString& picture, std::initializer_list<int> sizes);
// The program's icon at 16, 20, 24, 32, 40, 48, 64 and 256 pixels, decoded at once: the window system
// takes every size as the window appears.
QIcon ProgramIcon();

// An icon that is made by `make` only when it is first asked for a picture, a size or whether it is
// null; until then it costs nothing. It then answers as the icon `make` gave would, in every mode
// (the disabled look included). The controls a window does not show at its start take their icons so,
// and the start decodes no picture and looks up no icon theme for them.
QIcon DeferredIcon(std::function<QIcon()> make);

// The `style`'s own icon `which`, as it gives it for `widget`, made once for each style: a style reads
// its icons from files and decodes them, size by size, every time it is asked.
QIcon StyleIcon(const QStyle* style, QStyle::StandardPixmap which, const QWidget* widget = nullptr);
