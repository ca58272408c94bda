#include "pictures.h"

#include <QPainter>
#include <QSvgRenderer>

void InitPictures() { Q_INIT_RESOURCE(halvix); }

QPixmap SvgPixmap(const QString& source, QSize size, qreal devicePixelRatio) {
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(source);
    if (renderer.isValid()) {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
    }
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QIcon SvgIcon(const QString& source, std::initializer_list<int> sizes) {
    QIcon icon;
    for (int s : sizes) icon.addPixmap(SvgPixmap(source, QSize(s, s)));
    return icon;
}

QIcon ProgramIcon() {
    InitPictures();
    QIcon icon;
    // The small sizes have a drawing of their own with fewer, bolder strokes.
    for (int s : {16, 20, 24})
        icon.addPixmap(SvgPixmap(QString::fromLatin1(Pictures::kProgramIconSmall), QSize(s, s)));
    for (int s : {32, 40, 48, 64, 256})
        icon.addPixmap(SvgPixmap(QString::fromLatin1(Pictures::kProgramIcon), QSize(s, s)));
    return icon;
}
