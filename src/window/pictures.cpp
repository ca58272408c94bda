// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures.h"

#include <QDir>
#include <QGuiApplication>
#include <QHash>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmapCache>
#include <QPointer>
#include <QRegularExpression>
#include <algorithm>
#include <optional>

void InitPictures() { Q_INIT_RESOURCE(halvix); }

QList<QSize> PictureSizes(const QString& picture) {
    InitPictures();
    // Asked for every size of every icon: the compiled-in folders are listed once.
    static QHash<QString, QList<QSize>> known;
    if (const auto found = known.constFind(picture); found != known.cend()) return *found;
    static const QRegularExpression name(QStringLiteral("^(\\d+)x(\\d+)\\.png$"));
    QList<QSize> sizes;
    for (const QString& file : QDir(picture).entryList(QDir::Files)) {
        const QRegularExpressionMatch m = name.match(file);
        if (m.hasMatch()) sizes.append(QSize(m.captured(1).toInt(), m.captured(2).toInt()));
    }
    std::sort(sizes.begin(), sizes.end(),
              [](QSize a, QSize b) { return a.width() * a.height() < b.width() * b.height(); });
    known.insert(picture, sizes);
    return sizes;
}

namespace {

QString PictureFile(const QString& picture, QSize pixels) {
    return QStringLiteral("%1/%2x%3.png").arg(picture).arg(pixels.width()).arg(pixels.height());
}

// The painting in `file`, decoded once. Every painting is a PNG file: read as one, without asking the
// image format plugins whether they know the bytes (which loads them all, the SVG renderer among them).
QPixmap Painting(const QString& file) {
    QPixmap pixmap;
    if (QPixmapCache::find(file, &pixmap)) return pixmap;
    QImageReader reader(file, "png");
    reader.setAutoDetectImageFormat(false);
    pixmap = QPixmap::fromImage(reader.read());
    if (!pixmap.isNull()) QPixmapCache::insert(file, pixmap);
    return pixmap;
}

}  // namespace

QPixmap PicturePixmap(const QString& picture, QSize size, qreal devicePixelRatio) {
    const QSize wanted = (QSizeF(size) * devicePixelRatio).toSize();
    const QList<QSize> sizes = PictureSizes(picture);
    if (sizes.isEmpty() || wanted.isEmpty()) return {};
    QPixmap pixmap;
    if (sizes.contains(wanted)) {
        pixmap = Painting(PictureFile(picture, wanted));
    } else {
        // Not painted at this size (a scale such as 1.5, or a box resized at run time).
        const auto larger = std::find_if(sizes.begin(), sizes.end(), [&](QSize s) {
            return s.width() >= wanted.width() && s.height() >= wanted.height();
        });
        pixmap = Painting(PictureFile(picture, larger != sizes.end() ? *larger : sizes.back()));
        pixmap = pixmap.scaled(wanted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QIcon PictureIcon(const QString& picture, std::initializer_list<int> sizes) {
    return DeferredIcon([picture, wanted = QList<int>(sizes)] {
        const QList<QSize> painted = PictureSizes(picture);
        QList<int> pixels;
        for (int s : wanted) {
            pixels.append(s);
            // QIcon chooses by device pixels: the 2x painting serves high-density screens.
            if (painted.contains(QSize(2 * s, 2 * s))) pixels.append(2 * s);
        }
        std::sort(pixels.begin(), pixels.end());
        pixels.erase(std::unique(pixels.begin(), pixels.end()), pixels.end());
        QIcon icon;
        for (int p : pixels) icon.addPixmap(PicturePixmap(picture, QSize(p, p)));
        return icon;
    });
}

QIcon StyleIcon(const QStyle* style, QStyle::StandardPixmap which, const QWidget* widget) {
    static QPointer<const QStyle> madeFor;
    static QHash<int, QIcon> made;
    if (madeFor != style) {
        made.clear();
        madeFor = style;
    }
    if (const auto found = made.constFind(which); found != made.cend()) return *found;
    const QIcon icon = style->standardIcon(which, nullptr, widget);
    made.insert(which, icon);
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

namespace {

// Stands in for the icon `make` gives until that is needed, then hands every question to it. The
// questions come as QIcon's own functions ask them of its engine: sizes in device pixels, so the
// answers come from the made icon at a device pixel ratio of 1.
class DeferredIconEngine : public QIconEngine {
public:
    explicit DeferredIconEngine(std::function<QIcon()> make) : make_(std::move(make)) {}

    QIconEngine* clone() const override {
        auto* copy = new DeferredIconEngine(make_);
        copy->made_ = made_;
        return copy;
    }
    QString key() const override { return QStringLiteral("DeferredIconEngine"); }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return made().pixmap(size, 1.0, mode, state);
    }
    // A painting is drawn at its actual size: the size of the pixmap given for `size`.
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const QPixmap drawn = pixmap(size, mode, state);
        return drawn.isNull() ? QSize() : drawn.size();
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const QPaintDevice* device = painter->device();
        const qreal ratio = device ? device->devicePixelRatio() : qApp->devicePixelRatio();
        painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return made().availableSizes(mode, state);
    }
    QString iconName() override { return made().name(); }
    bool isNull() override { return made().isNull(); }

private:
    const QIcon& made() {
        if (!made_) made_ = make_();
        return *made_;
    }

    std::function<QIcon()> make_;
    std::optional<QIcon> made_;
};

}  // namespace

QIcon DeferredIcon(std::function<QIcon()> make) { return QIcon(new DeferredIconEngine(std::move(make))); }
