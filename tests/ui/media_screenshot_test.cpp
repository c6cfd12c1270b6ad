// Renders the kit's pictures, HTML view, viewers and audio player, and the form field's area and
// compact view, to PNG files for a person to look at, beside the kit's other screenshots.

#include "image_test_support.h"
#include "manual_ui_clock.h"
#include "sheet_test_stage.h"
#include "support/screenshots.h"
#include "ui/forms/normal_text_field.h"
#include "ui/forms/normal_text_field_cs_view.h"
#include "ui/html/html_picture.h"
#include "ui/html/my_html_widget.h"
#include "ui/images/my_network_avatar.h"
#include "ui/images/my_network_image.h"
#include "ui/images/shimmer_image_card.h"
#include "ui/media/my_audio_player.h"
#include "ui/media/video_controls.h"
#include "ui/media/video_page.h"
#include "ui/navigation/page_route.h"
#include "ui/sheets/my_bottom_sheet.h"
#include "ui/theme/app_fonts.h"
#include "ui/viewer/multi_image_view.h"
#include "ui/viewer/zoomable_image.h"
#include "ui_test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace zara;
using zara::test::unitSx;
using zara::test::unitSy;

namespace {

// Returns the rendered picture, so a test can check pixels in the same image that it saves under
// the name.
QImage shootMedia(QWidget *widget, const QString &name)
{
    return zara::test::saveScreenshot(widget, name, 40);
}

// A white column of controls.
QWidget *mediaBoard(QList<QWidget *> controls, int width = 420)
{
    // The board is made without a parent, so the caller owns it. The layout makes the controls its
    // children, and deleting the board deletes them too.
    auto *board = new QWidget;
    board->setAutoFillBackground(true);
    QPalette palette = board->palette();
    palette.setColor(QPalette::Window, Qt::white);
    board->setPalette(palette);
    auto *column = new QVBoxLayout(board);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);
    for (QWidget *w : controls)
        column->addWidget(w);
    // The stretch takes up any spare height, which keeps the controls together at the top instead
    // of spread over the board.
    column->addStretch(1);
    // Only the width is fixed; the height follows from the controls. With the 16 pixel margins on
    // both sides, a board of 420 leaves 388 for each control.
    board->setFixedWidth(width);
    return board;
}

// A player paused on one frame of a made-up scene, 0:42 into 2:15.
class StillVideoPlayer final : public MediaPlayerPort
{
public:
    // The transport calls do nothing, so state and position stay as they are whatever the page
    // asks for, and the shot looks the same on every run.
    void setSource(const QUrl &) override {}
    void play() override {}
    void pause() override {}
    void stop() override {}
    void seek(qint64) override {}
    // In milliseconds: 42000 is 42 seconds, which the controls must show as 00:42.
    qint64 position() const override { return 42000; }
    State state() const override { return State::paused; }
    // 135000 ms is 135 seconds, or two minutes and 15 seconds, which gives the 02:15 in the label.
    qint64 duration() const override { return 135000; }
    float volume() const override { return 0.7f; }
    // The single frame is sent from inside this call. Whoever wants it must be connected to
    // videoFrameChanged before switching the output on, because nothing sends it again later.
    void setVideoOutput(bool on) override
    {
        if (!on)
            return;
        // A new QImage holds undefined pixels. The gradient fills the whole rectangle, so none of
        // them show.
        QImage scene(640, 360, QImage::Format_ARGB32);
        QPainter painter(&scene);
        QLinearGradient sky(0, 0, 0, 360);
        sky.setColorAt(0, QColor(0x4F, 0x8F, 0xD8));
        sky.setColorAt(1, QColor(0xF6, 0xC1, 0x7A));
        painter.fillRect(scene.rect(), sky);
        painter.setBrush(QColor(0x2E, 0x6B, 0x3A));
        painter.setPen(Qt::NoPen);
        // The ellipse runs from y 250 to 510 in an image 360 high, so only its upper cap is seen,
        // as a hill across the full width.
        painter.drawEllipse(QRectF(-160, 250, 960, 260));
        // Painting has to end before the image is handed out, since an active painter still works
        // on it.
        painter.end();
        Q_EMIT videoFrameChanged(scene);
    }
};

} // namespace

TEST(MediaScreenshots, VideoPageWithItsControls)
{
    ASSERT_TRUE(AppFonts::load());
    // The factory must be in place before the page is built, because the page gets its player
    // while it is constructed.
    MediaPlayerPort::setFactory([] { return std::make_unique<StillVideoPlayer>(); });
    test::SheetStage stage(QLocale::Vietnamese, {720, 480});
    auto *page = new Video(unitSy(), QStringLiteral("https://h.vn/v/clip.mp4"));
    stage.navigator->push(new PageRoute(page));
    const QImage shot = shootMedia(&stage.window, QStringLiteral("video_page"));
    // Clears the factory before the first ASSERT that follows the shot. A failed ASSERT leaves the
    // test at once and would otherwise keep the still player in place for later tests.
    MediaPlayerPort::setFactory({});
    ASSERT_NE(page->controls(), nullptr);
    EXPECT_EQ(page->controls()->timeLabel()->text(), "00:42 / 02:15");
    // The frame shows above the bar: the middle of the page is the scene, not black.
    EXPECT_NE(shot.pixelColor(shot.width() / 2, shot.height() / 3), QColor(Qt::black));
}

TEST(MediaScreenshots, FormFieldAreaAndCompactView)
{
    ASSERT_TRUE(AppFonts::load());
    // Declared before the board, so it is destroyed after it: the widgets go away while the clock
    // is still installed.
    test::ManualUiClock clock;
    NormalTextField::Params area;
    area.type = NormalTextFieldType::text;
    area.title = QStringLiteral("Mô tả");
    area.isMultiple = true;
    // The line break makes the text span at least two lines, which a single-line field could not
    // show.
    area.initialText = QStringLiteral("Khách hàng phản ánh máy lọc nước kêu to.\nHẹn kỹ thuật "
                                      "viên đến kiểm tra vào sáng thứ Hai.");
    NormalTextField::Params multi;
    multi.type = NormalTextFieldType::combobox;
    multi.title = QStringLiteral("Nhãn");
    multi.isMultiple = true;
    multi.hintText = QStringLiteral("Chọn nhãn");
    multi.items = {{1, "Khẩn", {}, {}}, {2, "VIP", {}, {}}};
    NormalTextField::Params cs;
    cs.title = QStringLiteral("Số lượng");
    cs.initialText = QStringLiteral("12");
    NormalTextField::Params csDate;
    csDate.title = QStringLiteral("Ngày giao");
    csDate.hintText = QStringLiteral("dd/MM/yyyy");
    std::unique_ptr<QWidget> board(mediaBoard(
        {new NormalTextField(unitSy(), unitSx(), area),
         new NormalTextField(unitSy(), unitSx(), multi),
         new NormalTextFieldCsView(unitSy(), unitSx(), NormalTextFieldType1::text, cs),
         new NormalTextFieldCsView(unitSy(), unitSx(), NormalTextFieldType1::datePicker, csDate)}));
    board->show();
    // Time stands still here, but timers due at the current moment run, such as those scheduled
    // with a delay of 0. One that schedules another with no delay has that one run in the same
    // call.
    clock.advance(0);
    shootMedia(board.get(), QStringLiteral("form_field_area_and_cs_view"));
    EXPECT_TRUE(test::showsText(board.get(), "Số lượng"))
        << test::visibleTexts(board.get()).join(" | ").toStdString();
}

TEST(MediaScreenshots, HtmlViewAvatarsAndAudioPlayer)
{
    ASSERT_TRUE(AppFonts::load());
    test::PictureServer server;
    const QString picture = server.serve("/banner.png", {600, 240}, QColor(0x64, 0xB5, 0xF6));
    auto *html =
        new MyHtmlWidget(QStringLiteral("<p><b>Giải pháp:</b> khởi động lại thiết bị rồi kiểm tra "
                                        "<a href=\"https://zara.vn/huong-dan\">hướng dẫn</a>.</p>"
                                        "<img src=\"%1\"><ul><li>Bước 1</li><li>Bước 2</li></ul>"
                                        "<script>alert(1)</script>")
                             .arg(picture),
                         unitSy(), unitSx());
    auto *avatars = new QWidget;
    auto *row = new QHBoxLayout(avatars);
    // The row shows an avatar in its different cases: a name alone, a picture with a border, an
    // address for which no picture is served, and no details at all.
    row->addWidget(new MyNetworkAvatar(unitSy(), {.name = QStringLiteral("an")}));
    row->addWidget(new MyNetworkAvatar(
        unitSy(), {.url = server.serve("/face.png", {80, 80}, QColor(0xE5, 0x73, 0x73)),
                   .borderColor = QColor(0xFF, 0x8A, 0x4B)}));
    row->addWidget(new MyNetworkAvatar(unitSy(), {.url = server.backend.url("/gone.jpeg")}));
    row->addWidget(new MyNetworkAvatar(unitSy(), {}));
    row->addWidget(new MyNetworkImage(unitSy(), {.url = QString(),
                                                 .name = QStringLiteral("quà"),
                                                 .height = 60,
                                                 .width = 100,
                                                 .radius = 8}));
    row->addWidget(new ShimmerImageCard(unitSy()));
    row->addStretch(1);
    auto *audio = new MyAudioPlayer(unitSy(), unitSx(), QString(), {75, 120});
    std::unique_ptr<QWidget> board(mediaBoard({html, avatars, audio}));
    board->show();
    // The banner arrives through the event loop. It is 600 by 240, so fitted to a width of 388 it
    // is about 155 high, well below the width. EXPECT lets the shot be saved even when the wait
    // runs out.
    EXPECT_TRUE(test::waitUntil(
        [&] {
            return !html->pictures().isEmpty() &&
                   html->pictures().first()->height() < html->width();
        },
        10000))
        << "the banner shows inside the text, fitted to its width";
    // The wait above watches only the banner; this gives the pictures in the avatar row time to
    // arrive too.
    test::spin(200);
    shootMedia(board.get(), QStringLiteral("html_view_avatars_audio"));
}

TEST(MediaScreenshots, Gallery)
{
    ASSERT_TRUE(AppFonts::load());
    test::PictureServer server;
    test::SheetStage stage(QLocale::Vietnamese, {480, 720});
    auto *gallery = new MultiImageView(
        unitSy(), {server.serve("/g0.png", {900, 600}, QColor(0x81, 0xC7, 0x84))},
        ImageViewType::network, 0);
    stage.navigator->push(new PageRoute(gallery));
    // Without this wait the shot could be taken before the picture is there.
    EXPECT_TRUE(test::waitUntil(
        [&] { return gallery->page(0)->state() == ZoomableImage::State::loaded; }, 10000));
    const QImage shot = shootMedia(&stage.window, QStringLiteral("gallery"));
    // At full width, 900 by 600 becomes 480 by 320 in a window 720 high, covering y 200 to 520, so
    // the centre at 360 lies on it. Measuring from the shot's own size keeps the check independent
    // of its scale.
    EXPECT_EQ(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor(0x81, 0xC7, 0x84))
        << "the picture fills the middle of the page";
}
