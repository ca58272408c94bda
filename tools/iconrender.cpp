// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the program icon from its SVG source into the bitmaps that the desktops want, and the
// program's pictures into the bitmaps it compiles in.
//
//   halvix_iconrender png SVG SMALL_SVG OUTDIR SIZE...   OUTDIR/<SIZE>x<SIZE>/halvix.png for each size
//   halvix_iconrender ico SVG SMALL_SVG OUT.ico SIZE...  one Windows icon holding every size
//   halvix_iconrender picture SVG OUTDIR SIZE...         OUTDIR/<W>x<H>.png for each size, given as
//                                                        N (square) or WxH; the drawing keeps its
//                                                        proportions, centred
//
// Sizes up to 24 pixels are painted from SMALL_SVG, the drawing with fewer and bolder strokes that
// stays legible there; larger ones from SVG.
//
// The icon entries are stored PNG-compressed, which every Windows since Vista reads at any size;
// the resource compiler copies them unchanged. Runs on the build machine only.
#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>
#include <QtEndian>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

int fail(const QString& message) {
    std::fprintf(stderr, "halvix_iconrender: %s\n", qPrintable(message));
    return 1;
}

QImage render(QSvgRenderer& renderer, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

QByteArray toPng(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

template <typename T>
void appendLittleEndian(QByteArray& out, T value) {
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof(T));
}

// ICONDIR, then one ICONDIRENTRY per image, then the images. A width or height of 256 is written as 0.
QByteArray makeIco(const std::vector<std::pair<int, QByteArray>>& images) {
    QByteArray out;
    appendLittleEndian<quint16>(out, 0);  // reserved
    appendLittleEndian<quint16>(out, 1);  // type: icon
    appendLittleEndian<quint16>(out, quint16(images.size()));
    quint32 offset = quint32(6 + 16 * images.size());
    for (const auto& [size, png] : images) {
        const auto side = quint8(size >= 256 ? 0 : size);
        out.append(char(side));
        out.append(char(side));
        out.append(char(0));                   // no palette
        out.append(char(0));                   // reserved
        appendLittleEndian<quint16>(out, 1);   // colour planes
        appendLittleEndian<quint16>(out, 32);  // bits per pixel
        appendLittleEndian<quint32>(out, quint32(png.size()));
        appendLittleEndian<quint32>(out, offset);
        offset += quint32(png.size());
    }
    for (const auto& image : images) out.append(image.second);
    return out;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// N or WxH, each from 1 to 4096.
QSize parseSize(const QString& text) {
    const QStringList parts = text.split(u'x');
    if (parts.size() > 2) return {};
    bool okW = false;
    bool okH = true;
    const int w = parts[0].toInt(&okW);
    const int h = parts.size() == 2 ? parts[1].toInt(&okH) : w;
    if (!okW || !okH || w < 1 || h < 1 || w > 4096 || h > 4096) return {};
    return QSize(w, h);
}

int renderPictures(const QStringList& args) {
    QSvgRenderer renderer(args[2]);
    if (!renderer.isValid()) return fail("cannot read " + args[2]);
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    const QDir outDir(args[3]);
    if (!outDir.mkpath(".")) return fail("cannot create " + args[3]);
    for (qsizetype i = 4; i < args.size(); ++i) {
        const QSize size = parseSize(args[i]);
        if (size.isEmpty()) return fail("not a picture size: " + args[i]);
        const QString path = outDir.filePath(QString("%1x%2.png").arg(size.width()).arg(size.height()));
        if (!writeFile(path, toPng(render(renderer, size)))) return fail("cannot write " + path);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Painting into an image needs no display, and the icon holds no text that would need fonts.
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 5 && args[1] == "picture") return renderPictures(args);
    if (args.size() < 6 || (args[1] != "png" && args[1] != "ico"))
        return fail(
            "usage: halvix_iconrender png SVG SMALL_SVG OUTDIR SIZE... | ico SVG SMALL_SVG OUT.ico SIZE... | "
            "picture SVG OUTDIR SIZE...");

    constexpr int kLargestSmallSize = 24;
    QSvgRenderer large(args[2]);
    QSvgRenderer small(args[3]);
    for (QSvgRenderer* renderer : {&large, &small}) {
        if (!renderer->isValid()) return fail("cannot read " + args[renderer == &large ? 2 : 3]);
        renderer->setAspectRatioMode(Qt::KeepAspectRatio);
    }
    const auto paint = [&](int size) {
        return render(size <= kLargestSmallSize ? small : large, QSize(size, size));
    };

    std::vector<int> sizes;
    for (qsizetype i = 5; i < args.size(); ++i) {
        bool ok = false;
        const int size = args[i].toInt(&ok);
        if (!ok || size < 1 || size > 256) return fail("not an icon size: " + args[i]);
        sizes.push_back(size);
    }

    if (args[1] == "png") {
        const QDir outDir(args[4]);
        for (int size : sizes) {
            const QString sub = QString("%1x%1").arg(size);
            if (!outDir.mkpath(sub)) return fail("cannot create " + outDir.filePath(sub));
            const QString path = outDir.filePath(sub + "/halvix.png");
            if (!writeFile(path, toPng(paint(size)))) return fail("cannot write " + path);
        }
        return 0;
    }

    std::sort(sizes.begin(), sizes.end());
    std::vector<std::pair<int, QByteArray>> images;
    for (int size : sizes) images.emplace_back(size, toPng(paint(size)));
    if (!writeFile(args[4], makeIco(images))) return fail("cannot write " + args[4]);
    return 0;
}
