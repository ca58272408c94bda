// SPDX-License-Identifier: GPL-3.0-or-later
#include "picturebox.h"

#include <QPainter>

#include "pictures.h"

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

void PictureBox::setSource(const QString& source) {
    source_ = source;
    const QList<QSize> sizes = PictureSizes(source);
    natural_ = sizes.isEmpty() ? QSize() : sizes.back();
    cached_ = QPixmap();
    update();
}

void PictureBox::setCentered(bool centered) {
    centered_ = centered;
    update();
}

void PictureBox::setMirrored(bool mirrored) {
    mirrored_ = mirrored;
    update();
}

QRectF PictureBox::pictureRect() const {
    if (natural_.isEmpty()) return {};
    QSizeF size = natural_;
    size.scale(QSizeF(width(), height()), Qt::KeepAspectRatio);
    QPointF topLeft(0, 0);
    if (centered_) topLeft = QPointF((width() - size.width()) / 2, (height() - size.height()) / 2);
    return QRectF(topLeft, size);
}

void PictureBox::paintEvent(QPaintEvent*) {
    const QRectF target = pictureRect();
    if (target.isEmpty()) return;
    QPainter painter(this);
    // The painting made for exactly this many device pixels, where the build made one.
    const qreal ratio = devicePixelRatioF();
    const QSize logical = target.size().toSize();
    if (cached_.isNull() || cached_.deviceIndependentSize().toSize() != logical ||
        cached_.devicePixelRatio() != ratio)
        cached_ = PicturePixmap(source_, logical, ratio);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (mirrored_) {
        // Mirror about the picture's own vertical axis, so it stays where an unmirrored one would be.
        painter.translate(target.left() + target.right(), 0);
        painter.scale(-1, 1);
    }
    painter.drawPixmap(target, cached_, QRectF(QPointF(0, 0), QSizeF(cached_.size())));
}
