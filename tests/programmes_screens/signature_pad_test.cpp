// The signature pad: strokes drawn with the mouse, the PNG cropped to the strokes + 3 px, black
// on white, and nothing when nothing was drawn.
#include "programmes/screens/signature_pad.h"
#include "stroke_input.h"
#include "support/async.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace zara;
using namespace zara::programmes;

TEST(SignaturePadTest, OneStrokeGivesAPngCroppedToItPlusThreePixels)
{
    SignaturePad pad;
    pad.resize(300, 200);
    pad.show();
    EXPECT_FALSE(pad.toPng()) << "nothing drawn, nothing exported";

    test::drawStroke(&pad, {QPoint(40, 50), QPoint(100, 50), QPoint(140, 90)});
    ASSERT_EQ(pad.strokes().size(), 1);

    const auto png = pad.toPng();
    ASSERT_TRUE(png);
    EXPECT_TRUE(png->startsWith("\x89PNG"));
    const QImage image = QImage::fromData(*png, "PNG");
    ASSERT_FALSE(image.isNull());
    // From (40, 50) to (140, 90), widened by 3 on each side.
    EXPECT_EQ(image.size(), QSize(106, 46));
    EXPECT_EQ(QColor(image.pixel(0, 0)), QColor(Qt::white)) << "the corner is background";
    EXPECT_EQ(QColor(image.pixel(30, 3)), QColor(Qt::black)) << "the stroke at y 50";
    // The flat cap ends the line at its first point: nothing to the left of it.
    EXPECT_EQ(QColor(image.pixel(1, 3)), QColor(Qt::white));

    pad.clear();
    EXPECT_TRUE(pad.isEmpty());
    EXPECT_FALSE(pad.toPng());
}
