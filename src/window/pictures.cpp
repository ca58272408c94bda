// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures.h"

#include <QDir>
#include <QRegularExpression>
#include <algorithm>

void InitPictures() { Q_INIT_RESOURCE(halvix); }

QList<QSize> PictureSizes(const QString& picture) {
    InitPictures();
    static const QRegularExpression name(QStringLiteral("^(\\d+)x(\\d+)\\.png$"));
    QList<QSize> sizes;
    for (const QString& file : QDir(picture).entryList(QDir::Files)) {
        const QRegularExpressionMatch m = name.match(file);
        if (m.hasMatch()) sizes.append(QSize(m.captured(1).toInt(), m.captured(2).toInt()));
    }
    std::sort(sizes.begin(), sizes.end(),
              [](QSize a, QSize b) { return a.width() * a.height() < b.width() * b.height(); });
    return sizes;
}

namespace {

QString PictureFile(const QString& picture, QSize pixels) {
    return QStringLiteral("%1/%2x%3.png").arg(picture).arg(pixels.width()).arg(pixels.height());
}

}  // namespace

QPixmap PicturePixmap(const QString& picture, QSize size, qreal devicePixelRatio) {
    const QSize wanted = (QSizeF(size) * devicePixelRatio).toSize();
    const QList<QSize> sizes = PictureSizes(picture);
    if (sizes.isEmpty() || wanted.isEmpty()) return {};
    QPixmap pixmap;
    if (sizes.contains(wanted)) {
        pixmap.load(PictureFile(picture, wanted));
    } else {
        // Not painted at this size (a scale such as 1.5, or a box resized at run time).
        const auto larger = std::find_if(sizes.begin(), sizes.end(), [&](QSize s) {
            return s.width() >= wanted.width() && s.height() >= wanted.height();
        });
        pixmap.load(PictureFile(picture, larger != sizes.end() ? *larger : sizes.back()));
        pixmap = pixmap.scaled(wanted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QIcon PictureIcon(const QString& picture, std::initializer_list<int> sizes) {
    const QList<QSize> painted = PictureSizes(picture);
    QList<int> pixels;
    for (int s : sizes) {
        pixels.append(s);
        // QIcon chooses by device pixels: the 2x painting serves high-density screens.
        if (painted.contains(QSize(2 * s, 2 * s))) pixels.append(2 * s);
    }
    std::sort(pixels.begin(), pixels.end());
    pixels.erase(std::unique(pixels.begin(), pixels.end()), pixels.end());
    QIcon icon;
    for (int p : pixels) icon.addPixmap(PicturePixmap(picture, QSize(p, p)));
    return icon;
}

QIcon ProgramIcon() {
    QIcon icon;
    // The small sizes have a drawing of their own with fewer, bolder strokes.
    for (const char* picture : {Pictures::kProgramIconSmall, Pictures::kProgramIcon}) {
        for (QSize s : PictureSizes(QString::fromLatin1(picture)))
            icon.addPixmap(PicturePixmap(QString::fromLatin1(picture), s));
    }
    return icon;
}
