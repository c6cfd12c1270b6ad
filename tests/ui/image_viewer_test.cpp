/*
 * Exercises the picture viewers against a loopback picture server: naming and saving files, paging
 * and zooming in the gallery, the flight from an avatar to the full view, and the avatar's
 * placeholder and badge. The gallery tests replace the save dialog with a scripted one and read
 * outcomes from the current toast. Loading and saving finish on the event loop, so the tests wait
 * on a state before checking it. The flight test moves a manual clock instead, to look at the
 * animation at chosen moments.
 */
#include "image_test_support.h"
#include "manual_ui_clock.h"
#include "sheet_test_stage.h"
#include "ui/buttons/my_icon_button.h"
#include "ui/images/my_network_avatar.h"
#include "ui/images/network_picture.h"
#include "ui/images/picture_placeholder.h"
#include "ui/navigation/page_route.h"
#include "ui/pickers/file_dialog_port.h"
#include "ui/sheets/modal_sheet_route.h"
#include "ui/sheets/my_bottom_sheet.h"
#include "ui/toast/my_toast.h"
#include "ui/viewer/image_saving.h"
#include "ui/viewer/image_view.h"
#include "ui/viewer/multi_image_view.h"
#include "ui/viewer/zoomable_image.h"
#include "ui_test_support.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zara;
using zara::test::unitSx;
using zara::test::unitSy;

namespace {

// A save dialog that answers a prepared path (or a cancel) and remembers what it was asked.
class ScriptedSaveDialog final : public FileDialogPort
{
public:
    // An empty answer plays the user cancelling. The value stays set after a call, so a second
    // save is given the same path again.
    std::optional<QString> answer;
    QStringList asked; // title + " | " + suggested name

    QStringList openImages(QWidget *, const QString &, const QStringList &) override { return {}; }
    bool canOpenFiles() const override { return false; }
    std::optional<QStringList> openFiles(QWidget *, const QStringList &) override { return {}; }
    std::optional<QString> saveFile(QWidget *, const QString &title,
                                    const QString &suggested) override
    {
        asked << title + QStringLiteral(" | ") + suggested;
        return answer;
    }
};

// Gives an empty string both when no toast is up and when the toast has no label of that name, so
// a missing toast fails a comparison instead of crashing the test.
QString viewerToastText()
{
    QWidget *toast = MyToast::current();
    if (!toast)
        return {};
    auto *label = toast->findChild<QLabel *>(QStringLiteral("toastText"));
    return label ? label->text() : QString();
}

// A gallery page on a navigator with toasts bound to it.
struct Gallery
{
    test::SheetStage stage;
    ScriptedSaveDialog dialog;
    MultiImageView *view = nullptr;

    Gallery(QStringList urls, int index, ImageViewType type = ImageViewType::network)
    {
        // Toasts are reached through static calls and outlive a single gallery unless reset, which
        // is why the destructor resets them.
        MyToast::create(stage.navigator);
        view = new MultiImageView(unitSy(), std::move(urls), type, index);
        view->setFileDialogs(&dialog);
        stage.navigator->push(new PageRoute(view));
        test::spin(10);
    }
    ~Gallery() { MyToast::reset(); }

    // Starts a save and runs the event loop until it ends. True means only that the download is
    // over, whether saved, cancelled or failed; the toast tells which. False means it was still
    // running after 15 seconds.
    bool download()
    {
        view->downloadImage();
        return test::waitUntil([&] { return !view->isDownloading(); }, 15000);
    }
};

// Looks at the eight signature bytes and not at the extension, since a wrongly encoded file could
// still be called .png. A file that can't be opened counts as no PNG.
bool isPng(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(8) == QByteArray("\x89PNG\r\n\x1a\n", 8);
}

} // namespace

TEST(ImageSaving, NamesTable)
{
    struct Case
    {
        ImageViewType type;
        QString address;
        QString suggested;
    };
    // An address on the network loses its folders and query but keeps its extension. A local
    // file's extension becomes .png, unless it already is that in either case.
    const Case cases[] = {
        {ImageViewType::network, "https://h/a/photo.jpg?s=1", "photo.jpg"},
        {ImageViewType::network, "https://h/a/noext", "noext"},
        {ImageViewType::file, "/home/u/scan.JPG", "scan.png"},
        {ImageViewType::file, "/home/u/shot.PNG", "shot.PNG"},
        {ImageViewType::file, "C:\\pics\\scan.jpg", "C:\\pics\\scan.png"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ImageSaving::suggestedName(c.type, c.address), c.suggested)
            << c.address.toStdString();

    const auto none = [](const QString &) { return false; };
    // Here each path counts as taken unless it holds _42, so the first choice collides and the
    // numbered name is free.
    const auto all = [](const QString &p) { return !p.contains(QLatin1String("_42")); };
    // The extension is added to the chosen name, not swapped: photo.jpg becomes photo.jpg.png,
    // while an ending of .PNG is accepted as it is.
    EXPECT_EQ(ImageSaving::targetPath("/d/photo.jpg", "photo.jpg", 42, ".png", none),
              "/d/photo.jpg.png");
    EXPECT_EQ(ImageSaving::targetPath("/d/photo.PNG", "photo.jpg", 42, ".png", none),
              "/d/photo.PNG");
    EXPECT_EQ(ImageSaving::targetPath("/d/photo.jpg", "photo.jpg", 42, ".png", all),
              "/d/photo_42.png")
        << "a collision keeps the folder";
    // On a collision the folder comes from the chosen path and the base name from the suggestion,
    // stripped of its own folders and extension.
    EXPECT_EQ(ImageSaving::targetPath("/d/x.png", "..\\..\\evil.jpg", 42, ".png", all),
              "/d/evil_42.png")
        << "the suggested name never leaves the folder";
    // The last part is "..", which can't serve as a file name, so the fallback is used.
    EXPECT_EQ(ImageSaving::safeBaseName("a\\b\\..", "f"), "f");
}

TEST(MultiImageView, SavesTheCurrentPictureAsPngBesideACollisionAndNotOn404)
{
    test::PictureServer server;
    // The picture is registered by its path alone; the query is added to the address afterwards,
    // to check below that it reaches the server.
    const QString photo = server.serve("/p/photo.jpg") + QStringLiteral("?s=1");
    const QString other = server.serve("/p/other.jpg");
    const QString missing = server.backend.url("/p/missing.jpg");
    QTemporaryDir folder;
    Gallery g({other, photo, missing}, 1);
    ASSERT_EQ(g.view->currentIndex(), 1);

    g.dialog.answer = folder.filePath("photo.jpg");
    ASSERT_TRUE(g.download());
    EXPECT_EQ(g.dialog.asked, QStringList{"Chọn nơi lưu ảnh | photo.jpg"});
    const QString first = folder.filePath("photo.jpg.png");
    EXPECT_TRUE(isPng(first));
    EXPECT_EQ(viewerToastText(), "Lưu ảnh thành công");
    bool askedWithQuery = false;
    for (const test::CapturedRequest &r : server.backend.requests()) {
        EXPECT_FALSE(r.hasHeader("Authorization")) << "no credentials to picture hosts";
        askedWithQuery |= r.path == "/p/photo.jpg" && r.rawQuery == "s=1";
    }
    EXPECT_TRUE(askedWithQuery);

    // The same choice again: photo_<ms>.png in the same folder; the first file is untouched.
    const QByteArray before = [&] {
        // The bytes are read before the second save, so that an overwrite of the first file would
        // show.
        QFile f(first);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    ASSERT_TRUE(g.download());
    // The pattern needs an underscore after photo, so photo.jpg.png from the first save doesn't
    // match and only the new file is counted.
    const QStringList renamed =
        QDir(folder.path()).entryList({QStringLiteral("photo_*.png")}, QDir::Files);
    ASSERT_EQ(renamed.size(), 1);
    EXPECT_TRUE(QRegularExpression("^photo_\\d{13}\\.png$").match(renamed.first()).hasMatch());
    EXPECT_TRUE(isPng(folder.filePath(renamed.first())));
    QFile again(first);
    again.open(QIODevice::ReadOnly);
    EXPECT_EQ(again.readAll(), before);

    // 404: the error toast and nothing written; the gallery stays usable.
    MyToast::reset();
    MyToast::create(g.stage.navigator);
    // A fresh folder makes anything written by the failed save visible.
    QTemporaryDir empty;
    g.dialog.answer = empty.filePath("missing.jpg");
    g.dialog.asked.clear();
    g.view->setCurrentIndex(2);
    ASSERT_TRUE(g.download());
    EXPECT_EQ(viewerToastText(), "Lỗi lưu ảnh");
    // The picture is fetched before the dialog opens, so a failed fetch ends the save without
    // asking for a place.
    EXPECT_TRUE(g.dialog.asked.isEmpty()) << "no dialog after a failed download";
    EXPECT_TRUE(QDir(empty.path()).isEmpty());
}

TEST(MultiImageView, CancelSlowServerAndOneDownloadAtATime)
{
    // The server holds its answer for 3000 ms and the client gives up after 600, so the slow
    // picture ends in a time-out.
    test::PictureServer server(std::chrono::milliseconds(600));
    server.backend.on("GET", "/slow.jpg",
                      test::FakeResponse::text("late", 200, "image/jpeg").after(3000));
    const QString photo = server.serve("/photo.png");
    {
        Gallery g({photo}, 0);
        g.dialog.answer.reset();
        // No event loop turn separates the two calls, so the second arrives while the first is
        // still busy and must be ignored.
        g.view->downloadImage();
        g.view->downloadImage(); // pressed twice quickly
        EXPECT_TRUE(g.view->busyLayer()->isVisibleTo(g.view));
        ASSERT_TRUE(test::waitUntil([&] { return !g.view->isDownloading(); }, 15000));
        EXPECT_EQ(g.dialog.asked.size(), 1) << "one dialog only";
        EXPECT_EQ(viewerToastText(), "Đã hủy lưu ảnh");
    }
    // The first gallery is gone by now and its destructor has reset the toasts, so the text read
    // below belongs to this one.
    Gallery g({server.backend.url("/slow.jpg")}, 0);
    ASSERT_TRUE(g.download());
    EXPECT_EQ(viewerToastText(), "Không thể tải ảnh do kết nối mạng chậm hoặc bị gián đoạn");
}

TEST(MultiImageView, OpensOnTheInitialPageAndEscapeCloses)
{
    test::PictureServer server;
    QStringList urls;
    for (int i = 0; i < 5; ++i)
        urls << server.serve(QStringLiteral("/g%1.png").arg(i), {800, 400});
    Gallery g(urls, 2);
    EXPECT_EQ(g.view->pageCount(), 5);
    EXPECT_EQ(g.view->currentIndex(), 2);
    // The pointer stays on page 2 after the gallery moves on, which lets the test check that the
    // page left behind has dropped its zoom.
    ZoomableImage *page = g.view->page(2);
    ASSERT_TRUE(
        test::waitUntil([&] { return page->state() == ZoomableImage::State::loaded; }, 10000));
    EXPECT_DOUBLE_EQ(page->fitScale(),
                     std::min(double(page->width()) / 800, double(page->height()) / 400));
    page->zoomBy(100, QPointF(page->rect().center()));
    EXPECT_DOUBLE_EQ(page->scale(), 6) << "six times the natural size at most";
    test::keyClick(g.view, Qt::Key_Right);
    EXPECT_EQ(g.view->currentIndex(), 3);
    EXPECT_FALSE(page->isZoomed()) << "a page left behind is back at rest";
    // One route is the stage's own page and the other is the gallery; Escape takes away the
    // latter.
    EXPECT_EQ(g.stage.routeCount(), 2);
    test::keyClick(g.view, Qt::Key_Escape);
    test::spin(10);
    EXPECT_EQ(g.stage.routeCount(), 1);
}

TEST(ZoomableImage, OpensAtTheViewSizeAndDecodesTheFullPictureOnlyWhenZoomedPastFit)
{
    struct Case
    {
        const char *format;
        bool turned; // stored on its side with an orientation tag
        QSize natural;
    };
    const Case cases[] = {
        {"JPG", false, {2000, 1000}},
        {"JPG", true, {1000, 2000}},
        {"PNG", false, {2000, 1000}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.format) + (c.turned ? " turned" : ""));
        QImage source(2000, 1000, QImage::Format_RGB32);
        source.fill(Qt::darkCyan);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, c.format);
        // The transformation has to be set before writing. The pixels are still stored as
        // 2000x1000, and the reader turns them to 1000x2000 by the tag.
        if (c.turned)
            writer.setTransformation(QImageIOHandler::TransformationRotate90);
        ASSERT_TRUE(writer.write(source));

        ZoomableImage view(32);
        // The view gets its size before the bytes, because the first decode is fitted to it.
        view.resize(400, 300);
        view.show();
        view.setEncoded(bytes);
        ASSERT_EQ(view.state(), ZoomableImage::State::loaded);
        EXPECT_EQ(view.naturalSize(), c.natural);
        // In a 400x300 view the wide picture is decoded at 400x200 and the turned one at 150x300.
        EXPECT_EQ(view.image().size(), c.natural.scaled(400, 300, Qt::KeepAspectRatio));
        EXPECT_FALSE(view.isFullResolution());
        EXPECT_DOUBLE_EQ(view.fitScale(),
                         std::min(400.0 / c.natural.width(), 300.0 / c.natural.height()));

        // A larger view gets a sharper preview, still not the whole picture.
        view.resize(800, 600);
        // The sharper preview is made after the resize, once the event loop has run.
        test::spin(5);
        EXPECT_EQ(view.image().size(), c.natural.scaled(800, 600, Qt::KeepAspectRatio));
        EXPECT_FALSE(view.isFullResolution());

        // Twice the fit scale needs more detail than the preview holds. The full picture arrives
        // later, so the test waits for it before comparing sizes.
        view.zoomBy(2, QPointF(view.rect().center()));
        ASSERT_TRUE(test::waitUntil([&] { return view.isFullResolution(); }, 5000));
        EXPECT_EQ(view.image().size(), c.natural);
        view.zoomBy(100, QPointF(view.rect().center()));
        EXPECT_DOUBLE_EQ(view.scale(), 6) << "six times the natural size at most";
    }

    ZoomableImage broken(32);
    broken.setEncoded(QByteArray("no picture here"));
    EXPECT_EQ(broken.state(), ZoomableImage::State::failed);
}

TEST(ImageView, TheCloseButtonAppearsOnlyAfterTheFlightSettles)
{
    // With time moved by hand, the flight can be held halfway for the checks below.
    test::ManualUiClock clock;
    test::PictureServer server;
    const QString url = server.serve("/a.png", {300, 300});
    test::SheetStage stage;
    auto *avatar = new MyNetworkAvatar(
        unitSy(),
        {.url = url, .heroTag = QStringLiteral("tag"), .size = 68, .showImageOnTap = true},
        stage.page);
    avatar->move(40, 60);
    avatar->show();
    // The tap waits for the loaded picture, so the flight starts from the avatar's picture and not
    // from its placeholder.
    ASSERT_TRUE(test::waitUntil(
        [&] { return avatar->picture()->state() == NetworkPicture::State::loaded; }, 10000));
    avatar->tap();
    ASSERT_EQ(stage.routeCount(), 2);
    auto *route = qobject_cast<ModalSheetRoute *>(stage.navigator->topRoute());
    auto *viewer = qobject_cast<ImageView *>(route->content());
    ASSERT_NE(viewer, nullptr);
    // A radius as wide as the window is more than half the avatar's side, so the shape starts
    // fully round.
    EXPECT_EQ(viewer->options().borderRadius, stage.window.width()) << "starts as a circle";
    const double side = unitSy()(68);
    EXPECT_EQ(viewer->options().width, side);
    test::spin(10);
    clock.advance(0);
    EXPECT_FALSE(viewer->showsClose());
    // At the start the shuttle is the avatar: its size, where it sat, fully rounded.
    const QRectF start = viewer->shuttleRect(0);
    // shuttleRect and shuttleRadius take the progress of the flight: 0 is the avatar's place and 1
    // the whole viewer with square corners.
    EXPECT_DOUBLE_EQ(start.width(), side);
    EXPECT_EQ(start.center().toPoint(), QRectF(avatar->geometry()).center().toPoint());
    EXPECT_GE(viewer->shuttleRadius(0), side / 2);
    clock.advance(150);
    EXPECT_FALSE(viewer->showsClose()) << "mid-flight";
    EXPECT_FALSE(viewer->closeButton()->isVisible());
    // This brings the clock to 550 in all, past the end of the flight, and the close button may
    // now appear.
    clock.advance(400);
    EXPECT_TRUE(viewer->showsClose());
    EXPECT_EQ(viewer->shuttleRect(1), QRectF(viewer->rect()));
    EXPECT_DOUBLE_EQ(viewer->shuttleRadius(1), 0);

    // Escape closes the viewer.
    test::keyClick(viewer, Qt::Key_Escape);
    test::spin(10);
    EXPECT_EQ(stage.routeCount(), 1);
}

TEST(MyNetworkAvatar, PlaceholderRules)
{
    struct Case
    {
        const char *what;
        QString url;
        QString name;
        QString text;
    };
    // A name gives its first letter in capitals. Without one, the text after the address's last
    // dot is used, or the whole address if it has no dot; when that leaves nothing, the text is
    // NONE.
    const Case cases[] = {
        {"name wins", "", "an", "A"},
        {"nothing at all", "", "", "NONE"},
        {"extension of a broken picture", "https://h/x/face.jpeg", "", "JPEG"},
        {"no dot: the whole address", "abc", "", "ABC"},
        {"trailing dot", "https://h/x.", "", "NONE"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PicturePlaceholder::text(c.url, c.name), c.text) << c.what;
    EXPECT_DOUBLE_EQ(PicturePlaceholder::fontUnits(0), 20);
    EXPECT_NEAR(PicturePlaceholder::fontUnits(50), 14.7, 0.05);

    test::PictureServer server;
    test::SheetStage stage;
    MyNetworkAvatar ringed(unitSy(), {.size = 136, .borderColor = QColor(Qt::red)}, stage.page);
    EXPECT_DOUBLE_EQ(ringed.ringWidth(), unitSy()(8));
    EXPECT_DOUBLE_EQ(ringed.letterSize(), unitSy()(40));
    EXPECT_TRUE(ringed.showsPlaceholder());

    // onTap wins over the viewer; an address that is none opens nothing.
    int taps = 0;
    MyNetworkAvatar both(
        unitSy(), {.url = server.serve("/b.png"), .showImageOnTap = true, .onTap = [&] { ++taps; }},
        stage.page);
    both.tap();
    EXPECT_EQ(taps, 1);
    MyNetworkAvatar notUrl(unitSy(), {.url = "nothing", .showImageOnTap = true}, stage.page);
    notUrl.tap();
    // The count covers both taps: neither the avatar with its own action nor the one with an
    // unusable address has opened a viewer.
    EXPECT_EQ(stage.routeCount(), 1);

    // A broken badge goes for good.
    MyNetworkAvatar badged(unitSy(), {.url = "", .badgeUrl = server.backend.url("/none.png")},
                           stage.page);
    // The badge shows while its picture is still being fetched and is dropped once the fetch
    // fails, as nothing is served at that path.
    EXPECT_TRUE(badged.showsBadge());
    ASSERT_TRUE(test::waitUntil([&] { return !badged.showsBadge(); }, 10000));
}
