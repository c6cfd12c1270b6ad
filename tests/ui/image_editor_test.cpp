/*
 * Checks picture editing at two levels: the ImageEdits functions on plain images, then the editor
 * page driven by clicks and drags on a test stage. Both start from seeded noise, so a shifted or
 * stray pixel shows up in a comparison. The page test opens the editor as a coroutine, spins the
 * event loop until the page exists, works its controls and waits for the result to be handed over.
 * Its edits build on one another, so reordering them changes the expected sizes and pixels.
 */
#include "sheet_test_stage.h"
#include "support/screenshots.h"
#include "ui/image_editor/image_editor_page.h"
#include "ui/image_editor/image_editor_style.h"
#include "ui/image_editor/image_edits.h"
#include "ui_test_support.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

using namespace zara;
using zara::test::click;
using zara::test::SheetStage;
using zara::test::unitSx;
using zara::test::unitSy;

namespace {

// A picture whose every pixel differs from its neighbours, so that a pixel in the wrong place
// shows.
QImage noisePicture(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    // The fixed seed gives the same picture on each run, so a failure can be repeated.
    QRandomGenerator random(7);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, random.generate() | 0xFF000000u);
    return image;
}

// The pixels that differ between two pictures of one size.
QList<QPoint> changedPixels(const QImage &before, const QImage &after)
{
    QList<QPoint> changed;
    // Both pictures are brought to one format first, so that only colours are compared. The loops
    // run over the size of the first, so the second must be no smaller.
    const QImage a = before.convertToFormat(QImage::Format_ARGB32);
    const QImage b = after.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                changed << QPoint(x, y);
    return changed;
}

// Projects p onto the line through a and b and clamps the result to the segment, so a point past
// an end is measured to that end. With a (0,0), b (10,0) and p (13,4), t is 1.3, clamped to 1, and
// the distance is 5. The ends must differ, or the division is by zero.
double distanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double t = qBound(0.0, QPointF::dotProduct(p - a, ab) / QPointF::dotProduct(ab, ab), 1.0);
    const QPointF d = p - (a + t * ab);
    return std::hypot(d.x(), d.y());
}

// Plays a whole left-button drag in the widget's own coordinates. The moves pass the button as
// held and the release passes none; the stop halfway gives the widget more than one move to
// follow.
void sendDrag(QWidget *widget, QPoint from, QPoint to)
{
    zara::test::sendMouse(widget, QEvent::MouseButtonPress, from);
    zara::test::sendMouse(widget, QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
    zara::test::sendMouse(widget, QEvent::MouseMove, to, Qt::LeftButton);
    zara::test::sendMouse(widget, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

} // namespace

TEST(ImageEdits, CropPresetsAreExactCentredAndAsLargeAsPossible)
{
    struct Case
    {
        CropRatio ratio;
        int w, h;
    };
    const QSize sizes[] = {{640, 480}, {481, 1003}, {1920, 1080}, {37, 29}, {1000, 1000}};
    const CropRatio ratios[] = {CropRatio::square, CropRatio::fourThree, CropRatio::fiveFour,
                                CropRatio::sevenFive, CropRatio::sixteenNine};
    for (const QSize size : sizes) {
        EXPECT_EQ(ImageEdits::presetRect(size, CropRatio::free), QRect(QPoint(0, 0), size));
        for (const CropRatio ratio : ratios) {
            const QSize parts = cropRatioParts(ratio);
            const QRect r = ImageEdits::presetRect(size, ratio);
            SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << " "
                                            << parts.width() << ":" << parts.height());
            ASSERT_FALSE(r.isEmpty());
            // Cross-multiplying in integers tests the ratio without rounding: 37x29 at 4:3 gives
            // 36x27, and 36 * 3 equals 27 * 4.
            EXPECT_EQ(qint64(r.width()) * parts.height(), qint64(r.height()) * parts.width());
            EXPECT_TRUE(QRect(QPoint(0, 0), size).contains(r));
            // One more step of the ratio would not fit.
            EXPECT_TRUE(r.width() + parts.width() > size.width() ||
                        r.height() + parts.height() > size.height());
            // QRect::right() is left + width - 1, hence the extra 1 in the right margin. An odd
            // remainder can't be split evenly, so the two margins may differ by one pixel.
            EXPECT_LE(std::abs(r.left() - (size.width() - r.right() - 1)), 1);
            EXPECT_LE(std::abs(r.top() - (size.height() - r.bottom() - 1)), 1);
            EXPECT_EQ(ImageEdits::crop(QImage(size, QImage::Format_ARGB32), r).size(), r.size());
        }
    }
    // 10x5 can't hold even a single 16x9 step, so there is no exact rectangle to offer and the
    // result is empty.
    EXPECT_TRUE(ImageEdits::presetRect({10, 5}, CropRatio::sixteenNine).isEmpty());
    EXPECT_TRUE(ImageEdits::presetRect({}, CropRatio::square).isEmpty());
}

TEST(ImageEdits, TurnsAndMirrorsRoundTripPixelForPixel)
{
    // Unequal sides make a turn that forgets to swap width and height fail on the size alone.
    const QImage original = noisePicture(37, 23);
    const QImage cw = ImageEdits::rotated(original, true);
    ASSERT_EQ(cw.size(), QSize(23, 37));
    // The top-left pixel goes to the top-right corner, the bottom-left to the top-left.
    EXPECT_EQ(cw.pixel(22, 0), original.pixel(0, 0));
    EXPECT_EQ(cw.pixel(0, 0), original.pixel(0, 22));
    EXPECT_EQ(ImageEdits::rotated(cw, false), original);
    QImage four = original;
    for (int i = 0; i < 4; ++i)
        four = ImageEdits::rotated(four, true);
    EXPECT_EQ(four, original);

    for (const Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
        const QImage once = ImageEdits::flipped(original, o);
        // Without this check a flip that does nothing would pass the round trip below.
        EXPECT_NE(once, original);
        EXPECT_EQ(ImageEdits::flipped(once, o), original);
    }
    EXPECT_EQ(ImageEdits::flipped(original, Qt::Horizontal).pixel(36, 5), original.pixel(0, 5));
    EXPECT_EQ(ImageEdits::flipped(original, Qt::Vertical).pixel(3, 22), original.pixel(3, 0));
}

TEST(ImageEdits, BrushAndTextChangeOnlyTheMarkedPixels)
{
    const QImage original = noisePicture(120, 80);
    QImage brushed = original;
    const QPointF a(20, 30), b(90, 50);
    const double width = 6;
    ImageEdits::drawStroke(brushed, {a, b}, Qt::red, width);
    const QList<QPoint> changed = changedPixels(original, brushed);
    ASSERT_FALSE(changed.isEmpty());
    // Distances are taken from pixel centres, hence the added 0.5. The limit is half the width, 3,
    // plus one pixel for softened edges.
    for (const QPoint p : changed)
        ASSERT_LE(distanceToSegment(QPointF(p) + QPointF(0.5, 0.5), a, b), width / 2 + 1.0)
            << p.x() << "," << p.y();
    EXPECT_EQ(brushed.pixel(55, 40), QColor(Qt::red).rgba()); // on the line's middle

    QImage written = original;
    const QString text = QStringLiteral("Xin chào");
    ImageEdits::drawText(written, QPointF(10, 10), text, Qt::blue, 20);
    // The bounds must be asked for with the same position, text and size as the drawing, or the
    // containment check means nothing.
    const QRect bounds = ImageEdits::textBounds(QPointF(10, 10), text, 20);
    const QList<QPoint> inked = changedPixels(original, written);
    EXPECT_GT(inked.size(), 20);
    for (const QPoint p : inked)
        ASSERT_TRUE(bounds.contains(p)) << p.x() << "," << p.y();
}

// The page as a person uses it: tools by their buttons, the picture by the pointer, the result
// handed back by "Xong" and nothing by "Hủy".
TEST(ImageEditorPage, EditsByItsControlsAndHandsBackThePicture)
{
    SheetStage stage(QLocale::Vietnamese, {500, 700});
    const QImage original = noisePicture(400, 300);
    // The outer optional tells whether the editor has closed, the inner one whether it gave a
    // picture back. A cancel therefore ends as a set outer value holding an empty inner one.
    std::optional<std::optional<QImage>> result;
    // The captures live in this closure and not in the coroutine's frame, so the closure must
    // outlive each coroutine started from it.
    auto opening = [&]() -> QCoro::Task<> {
        auto task = ImageEditorPage::open(stage.navigator, original, unitSy(), unitSx());
        auto edited = co_await task;
        result = edited;
    };
    auto running = opening();
    zara::test::spin(20);
    auto *page = stage.window.findChild<ImageEditorPage *>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(zara::test::showsText(page, QStringLiteral("Chỉnh sửa ảnh")));
    for (const char *label : {"Cắt", "Xoay", "Lật", "Bút vẽ", "Chữ", "Xong", "Hủy"})
        EXPECT_TRUE(zara::test::showsText(page, QString::fromUtf8(label))) << label;

    click(page->toolButton(ImageEditorPage::Tool::crop));
    zara::test::spin(5);
    for (const char *label : {"Tự do", "1:1", "4:3", "5:4", "7:5", "16:9", "Áp dụng"})
        EXPECT_TRUE(zara::test::showsText(page, QString::fromUtf8(label))) << label;
    click(page->ratioButton(CropRatio::sixteenNine));
    // 400x300 holds 25 steps of 16x9, which is 400x225; the 75 spare rows put the top at 37 after
    // integer division.
    EXPECT_EQ(page->cropRect(), QRect(0, 37, 400, 225));
    zara::test::saveScreenshot(&stage.window, QStringLiteral("image_editor_crop"));
    // A drag moves a fixed-ratio rectangle, never out of the picture.
    const QPoint mid = page->toCanvas(QPointF(200, 150)).toPoint();
    // The drag goes far past the lower edge, so the rectangle stops at 300 - 225 = 75.
    sendDrag(page->canvas(), mid, mid + QPoint(0, 400));
    EXPECT_EQ(page->cropRect(), QRect(0, 75, 400, 225));
    click(page->applyButton());
    EXPECT_EQ(page->image().size(), QSize(400, 225));
    EXPECT_EQ(page->image(), original.copy(0, 75, 400, 225));

    click(page->rotateButton());
    EXPECT_EQ(page->image().size(), QSize(225, 400));
    click(page->flipButton());

    click(page->toolButton(ImageEditorPage::Tool::brush));
    click(page->paintButton(6)); // blue
    const QImage beforeBrush = page->image();
    // The picture is now 225x400. The stroke runs along row 100, so (110, 100) is its middle and
    // row 300 lies well clear of it.
    sendDrag(page->canvas(), page->toCanvas(QPointF(20, 100)).toPoint(),
             page->toCanvas(QPointF(200, 100)).toPoint());
    const QImage afterBrush = page->image();
    EXPECT_EQ(afterBrush.pixel(110, 100), AppColors::of(ImageEditorStyle::paints[6]).rgba());
    EXPECT_EQ(afterBrush.pixel(110, 300), beforeBrush.pixel(110, 300));

    click(page->toolButton(ImageEditorPage::Tool::text));
    // The text has to be in the field before the click on the canvas, which places it.
    page->textField()->setText(QStringLiteral("Giá 50k"));
    click(page->canvas(), page->toCanvas(QPointF(20, 20)).toPoint());
    EXPECT_FALSE(changedPixels(afterBrush, page->image()).isEmpty());
    zara::test::saveScreenshot(&stage.window, QStringLiteral("image_editor_text"));

    // Kept before the click on done, because the page is closed by the time the result is
    // compared.
    const QImage shown = page->image();
    click(page->doneButton());
    zara::test::waitUntil([&] { return result.has_value(); }, 2000);
    ASSERT_TRUE(result.has_value() && result->has_value());
    EXPECT_EQ(**result, shown);
    EXPECT_EQ(stage.routeCount(), 1);

    // Cancel gives nothing back.
    result.reset();
    auto again = opening();
    zara::test::spin(20);
    page = stage.window.findChild<ImageEditorPage *>();
    ASSERT_NE(page, nullptr);
    // An edit is made first so that cancelling has a change to discard.
    page->rotate();
    click(page->cancelButton());
    zara::test::waitUntil([&] { return result.has_value(); }, 2000);
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->has_value());
}

TEST(ImageEditorPage, OpensNothingWithoutAPictureOrNavigator)
{
    SheetStage stage;
    // With no picture the task finishes without a value and pushes no page, which the route count
    // at the end confirms for both calls.
    auto none =
        QCoro::waitFor(ImageEditorPage::open(stage.navigator, QImage(), unitSy(), unitSx()));
    EXPECT_FALSE(none.has_value());
    auto noNavigator =
        QCoro::waitFor(ImageEditorPage::open(nullptr, noisePicture(4, 4), unitSy(), unitSx()));
    EXPECT_FALSE(noNavigator.has_value());
    EXPECT_EQ(stage.routeCount(), 1);
}
