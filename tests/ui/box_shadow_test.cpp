#include "ui/assets/kit_assets.h"
#include "ui/theme/box_shadow.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zara;

namespace {

QImage canvas(qreal dpr)
{
    QImage image(QSize(160, 120) * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::white);
    return image;
}

// The largest difference of any channel between two images of one size.
int largestDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest =
                std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    }
    return largest;
}

} // namespace

// A shadow painted again (from the cache, wherever its shape now stands) is the shadow rendered
// for that place.
TEST(BoxShadowTest, paintedShadowIsTheRenderedOneAtEveryPlace)
{
    struct Case
    {
        const char *name;
        QRectF box;
        double corner;
        BoxShadow shadow;
        qreal dpr;
    };
    const BoxShadow soft{QColor(0, 0, 0, 120), QPointF(0, -8), 12, 0};
    const BoxShadow spread{QColor(20, 40, 200, 90), QPointF(3, 4), 4, 2};
    const Case cases[] = {
        {"card", QRectF(20, 30, 80, 50), 8, soft, 1},
        {"the same card elsewhere", QRectF(50, 40, 80, 50), 8, soft, 1},
        {"the same card at half a pixel", QRectF(30.5, 20.25, 80, 50), 8, soft, 1},
        {"a taller card", QRectF(20, 30, 80, 70), 8, soft, 1},
        {"spread and colour", QRectF(40, 30, 60, 40), 20, spread, 1},
        {"the same card on a sharper screen", QRectF(20, 30, 80, 50), 8, soft, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QPainterPath shape;
        shape.addRoundedRect(c.box, c.corner, c.corner);
        QImage painted = canvas(c.dpr);
        {
            QPainter p(&painted);
            c.shadow.paint(p, shape);
        }
        QImage rendered = canvas(c.dpr);
        {
            QPointF origin;
            const QImage image = c.shadow.render(shape, c.dpr, &origin);
            QPainter p(&rendered);
            p.drawImage(origin, image);
        }
        EXPECT_LE(largestDifference(painted, rendered), 1);
        EXPECT_NE(painted, canvas(c.dpr)) << "nothing painted";
    }
}

// A picture that covers an area is decoded to the area's pixels: scaled by the larger ratio,
// centred, the overflow cut off on both sides.
TEST(KitAssetsTest, coverImageFillsTheAreaWithTheCentreOfThePicture)
{
    QTemporaryDir dir;
    // 40 x 80: a red band at the top, a blue one at the bottom, green between.
    QImage picture(40, 80, QImage::Format_RGB32);
    picture.fill(Qt::green);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            picture.setPixel(x, y, qRgb(255, 0, 0));
            picture.setPixel(x, 79 - y, qRgb(0, 0, 255));
        }
    const QString path = dir.filePath(QStringLiteral("picture.png"));
    ASSERT_TRUE(picture.save(path));

    struct Case
    {
        QSize pixels;
        QRgb top;    // the centre of the top row
        QRgb bottom; // the centre of the bottom row
    };
    const Case cases[] = {
        {{20, 40}, qRgb(255, 0, 0), qRgb(0, 0, 255)},  // the whole picture, smaller
        {{80, 40}, qRgb(0, 255, 0), qRgb(0, 255, 0)},  // wide: only the green middle shows
        {{40, 120}, qRgb(255, 0, 0), qRgb(0, 0, 255)}, // tall: the sides are cut off
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.pixels.width() << " x " << c.pixels.height());
        const QImage image = KitAssets::coverImage(path, c.pixels);
        ASSERT_EQ(image.size(), c.pixels);
        EXPECT_EQ(image.pixel(c.pixels.width() / 2, 0) & 0xffffff, c.top & 0xffffff);
        EXPECT_EQ(image.pixel(c.pixels.width() / 2, c.pixels.height() - 1) & 0xffffff,
                  c.bottom & 0xffffff);
    }
    EXPECT_TRUE(KitAssets::coverImage(dir.filePath(QStringLiteral("none.png")), {20, 20}).isNull());
    EXPECT_TRUE(KitAssets::coverImage(path, {0, 20}).isNull());
}
