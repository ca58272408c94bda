#include "picturebox.h"

#include <QPainter>
#include <QSvgRenderer>

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

void PictureBox::setSource(const QString& source) {
    source_ = source;
    delete renderer_;
    renderer_ = new QSvgRenderer(source, this);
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
    if (!renderer_ || !renderer_->isValid()) return {};
    QSizeF size = renderer_->defaultSize();
    if (size.isEmpty()) return {};
    size.scale(QSizeF(width(), height()), Qt::KeepAspectRatio);
    QPointF topLeft(0, 0);
    if (centered_) topLeft = QPointF((width() - size.width()) / 2, (height() - size.height()) / 2);
    return QRectF(topLeft, size);
}

void PictureBox::paintEvent(QPaintEvent*) {
    const QRectF target = pictureRect();
    if (target.isEmpty()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (mirrored_) {
        // Mirror about the picture's own vertical axis, so it stays where an unmirrored one would be.
        painter.translate(target.left() + target.right(), 0);
        painter.scale(-1, 1);
    }
    renderer_->render(&painter, target);
}
