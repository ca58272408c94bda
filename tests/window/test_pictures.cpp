// SPDX-License-Identifier: GPL-3.0-or-later
// Icons made when first drawn: nothing is decoded before a picture is asked for, and then every answer
// is the one the icon they stand for gives, in every mode, at every size and pixel ratio.
#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QTest>

#include "pictures.h"

Q_DECLARE_METATYPE(QIcon::Mode)

namespace {

// The check mark's paintings added one by one, as a window's icon would be made at once.
QIcon MadeAtOnce() {
    QIcon icon;
    for (int size : {16, 32})
        icon.addPixmap(PicturePixmap(QString::fromLatin1(Pictures::kCheckMark), {size, size}));
    return icon;
}

QImage Painted(const QIcon& icon, QSize canvas, QIcon::Mode mode) {
    QImage image(canvas, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter, QRect(QPoint(0, 0), canvas), Qt::AlignCenter, mode);
    return image;
}

}  // namespace

class TestPictures : public QObject {
    Q_OBJECT
private slots:
    void deferredIconAnswersAsItsIcon_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QIcon::Mode>("mode");
        for (const int size : {8, 16, 20, 32, 48})
            for (const qreal ratio : {1.0, 2.0})
                for (const auto& [name, mode] :
                     {std::pair{"normal", QIcon::Normal}, std::pair{"disabled", QIcon::Disabled},
                      std::pair{"active", QIcon::Active}, std::pair{"selected", QIcon::Selected}})
                    QTest::addRow("%d px at %gx, %s", size, ratio, name) << size << ratio << mode;
    }
    void deferredIconAnswersAsItsIcon() {
        QFETCH(int, size);
        QFETCH(qreal, ratio);
        QFETCH(QIcon::Mode, mode);
        int made = 0;
        const QIcon deferred = DeferredIcon([&made] {
            ++made;
            return MadeAtOnce();
        });
        const QIcon copy = deferred;
        QCOMPARE(made, 0);

        const QIcon eager = MadeAtOnce();
        const QPixmap expected = eager.pixmap(QSize(size, size), ratio, mode);
        const QPixmap got = copy.pixmap(QSize(size, size), ratio, mode);
        QCOMPARE(got.size(), expected.size());
        QCOMPARE(got.devicePixelRatio(), expected.devicePixelRatio());
        QCOMPARE(got.toImage(), expected.toImage());
        QCOMPARE(copy.actualSize(QSize(size, size), mode), eager.actualSize(QSize(size, size), mode));
        QCOMPARE(copy.availableSizes(mode), eager.availableSizes(mode));
        QCOMPARE(Painted(copy, QSize(size, size + 3), mode), Painted(eager, QSize(size, size + 3), mode));
        QVERIFY(!copy.isNull());
        QCOMPARE(made, 1);
    }

    // An icon that turns out to have no picture is null, as that icon is.
    void deferredNullIcon() {
        const QIcon deferred = DeferredIcon([] { return QIcon(); });
        QVERIFY(deferred.isNull());
        QVERIFY(deferred.pixmap(QSize(16, 16)).isNull());
        QVERIFY(!PictureIcon(QString::fromLatin1(Pictures::kHelp), {32}).isNull());
        QVERIFY(PictureIcon(QStringLiteral(":/halvix/no-such-picture"), {32}).isNull());
    }

    // A style's icon is made once for the style, and made anew for another style, also one that takes
    // the place of a style that is gone.
    void styleIconsMadeOncePerStyle() {
        std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        std::unique_ptr<QStyle> windows(QStyleFactory::create(QStringLiteral("Windows")));
        QVERIFY(fusion && windows);
        const QIcon first = StyleIcon(fusion.get(), QStyle::SP_DialogCancelButton);
        QVERIFY(!first.isNull());
        QCOMPARE(StyleIcon(fusion.get(), QStyle::SP_DialogCancelButton).cacheKey(), first.cacheKey());
        QVERIFY(StyleIcon(fusion.get(), QStyle::SP_DialogOkButton).cacheKey() != first.cacheKey());
        QVERIFY(StyleIcon(windows.get(), QStyle::SP_DialogCancelButton).cacheKey() != first.cacheKey());
        const QIcon again = StyleIcon(fusion.get(), QStyle::SP_DialogCancelButton);
        QVERIFY(again.cacheKey() != first.cacheKey());
        QCOMPARE(again.pixmap(16).toImage(), first.pixmap(16).toImage());
        fusion.reset();
        std::unique_ptr<QStyle> another(QStyleFactory::create(QStringLiteral("Fusion")));
        QVERIFY(StyleIcon(another.get(), QStyle::SP_DialogCancelButton).cacheKey() != again.cacheKey());
    }
};

QTEST_MAIN(TestPictures)
#include "test_pictures.moc"
