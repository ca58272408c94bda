// SPDX-License-Identifier: GPL-3.0-or-later
// One of the program's pictures (pictures.h), scaled in proportion to the box: centred in it, or from its
// top-left corner; optionally mirrored left to right. Takes no mouse input of its own, so a press on
// it reaches whatever watches it (the start panel's buttons).
#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>
#include <QWidget>

class PictureBox : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString source READ source WRITE setSource)
    Q_PROPERTY(bool centered READ centered WRITE setCentered)
    Q_PROPERTY(bool mirrored READ mirrored WRITE setMirrored)
public:
    explicit PictureBox(QWidget* parent = nullptr);

    QString source() const { return source_; }
    void setSource(const QString& source);
    bool centered() const { return centered_; }
    void setCentered(bool centered);
    bool mirrored() const { return mirrored_; }
    void setMirrored(bool mirrored);

    // Where the picture lands inside the box.
    QRectF pictureRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString source_;
    QSize natural_;   // the picture's proportions: its largest painting
    QPixmap cached_;  // the painting for the last size and pixel ratio drawn
    bool centered_ = true;
    bool mirrored_ = false;
};
