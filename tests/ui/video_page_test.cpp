#include "image_test_support.h"
#include "sheet_test_stage.h"
#include "ui/buttons/tap_feedback_widget.h"
#include "ui/media/video_page.h"
#include "ui/navigation/page_route.h"
#include "ui/pickers/file_dialog_port.h"
#include "ui/toast/my_toast.h"
#include "ui_test_support.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zara;
using zara::test::unitSy;

namespace {

class SilentPlayer final : public MediaPlayerPort
{
public:
    QStringList *calls;
    explicit SilentPlayer(QStringList *log)
        : calls(log)
    {
    }
    void setSource(const QUrl &url) override { *calls << "source " + url.toString(); }
    void play() override { *calls << "play"; }
    void pause() override { *calls << "pause"; }
    void stop() override { *calls << "stop"; }
    void seek(qint64) override {}
    qint64 position() const override { return 0; }
    State state() const override { return State::playing; }
};

class VideoSaveDialog final : public FileDialogPort
{
public:
    std::optional<QString> answer;
    QStringList asked;
    QStringList openImages(QWidget *, const QString &, const QStringList &) override { return {}; }
    bool canOpenFiles() const override { return false; }
    std::optional<QStringList> openFiles(QWidget *, const QStringList &) override { return {}; }
    std::optional<QString> saveFile(QWidget *, const QString &title, const QString &name) override
    {
        asked << title + " | " + name;
        return answer;
    }
};

// A video page pushed on a navigator, its player a silent fake, toasts bound.
struct VideoStage
{
    QStringList calls;
    test::SheetStage stage;
    VideoSaveDialog dialog;
    Video *page = nullptr;

    explicit VideoStage(const QString &url, QLocale::Language language = QLocale::Vietnamese)
        : stage(language)
    {
        MediaPlayerPort::setFactory([this] { return std::make_unique<SilentPlayer>(&calls); });
        MyToast::create(stage.navigator);
        page = new Video(unitSy(), url);
        page->setFileDialogs(&dialog);
        stage.navigator->push(new PageRoute(page));
        test::spin(10);
    }
    ~VideoStage()
    {
        MyToast::reset();
        MediaPlayerPort::setFactory({});
    }

    QString toast() const
    {
        QWidget *t = MyToast::current();
        auto *label = t ? t->findChild<QLabel *>(QStringLiteral("toastText")) : nullptr;
        return label ? label->text() : QString();
    }
    bool download()
    {
        page->downloadVideo();
        return test::waitUntil([&] { return !page->isDownloading(); }, 15000);
    }
};

} // namespace

TEST(Video, UnusableAddressesShowTheFailureInsteadOfTheVideo)
{
    const char *addresses[] = {"ftp://h/v.mp4", "h.vn/v.mp4", ""};
    for (const char *address : addresses) {
        VideoStage v(QString::fromLatin1(address), QLocale::English);
        EXPECT_EQ(v.page->failureText(), QStringLiteral("Failure: Invalid URL: ") + address);
        EXPECT_EQ(v.page->downloadButton(), nullptr);
        EXPECT_EQ(v.page->player(), nullptr);
    }
    VideoStage vi("ftp://h/v.mp4");
    EXPECT_EQ(vi.page->failureText(), "Thất bại: Invalid URL: ftp://h/v.mp4");
}

TEST(Video, DownloadStreamsBesideTheChoiceAndRenamesOnCollision)
{
    test::PictureServer server;
    const QByteArray body(256 * 1024, 'v');
    server.backend.on("GET", "/v/clip.MOV", test::FakeResponse::text(body, 200, "video/quicktime"));
    QTemporaryDir folder;
    VideoStage v(server.backend.url("/v/clip.MOV"));
    EXPECT_EQ(v.calls.first(), "source " + server.backend.url("/v/clip.MOV"));
    EXPECT_TRUE(v.page->failureText().isEmpty());

    v.dialog.answer = folder.filePath("clip");
    ASSERT_TRUE(v.download());
    EXPECT_EQ(v.dialog.asked, QStringList{"Save Video | clip.mp4"});
    QFile saved(folder.filePath("clip.mp4"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), body);
    EXPECT_EQ(v.toast(), "Thành công");

    ASSERT_TRUE(v.download());
    const QStringList files = QDir(folder.path()).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 2) << files.join(", ").toStdString();
    EXPECT_TRUE(files.filter(QRegularExpression("^clip_\\d{13}\\.mp4$")).size() == 1)
        << files.join(", ").toStdString();

    // 404: the failure toast, nothing written, no partial file left.
    MyToast::reset();
    MyToast::create(v.stage.navigator);
    Video *missing = new Video(unitSy(), server.backend.url("/v/gone.mp4"));
    missing->setFileDialogs(&v.dialog);
    v.stage.navigator->push(new PageRoute(missing));
    QTemporaryDir empty;
    v.dialog.answer = empty.filePath("gone.mp4");
    missing->downloadVideo();
    ASSERT_TRUE(test::waitUntil([&] { return !missing->isDownloading(); }, 15000));
    EXPECT_EQ(v.toast(), "Thất bại: Exception: Network error: 404");
    EXPECT_TRUE(QDir(empty.path()).isEmpty());
}

TEST(Video, EscapeStopsAndCloses)
{
    VideoStage v("https://h.vn/v/a.mp4");
    EXPECT_EQ(v.stage.routeCount(), 2);
    v.calls.clear();
    test::keyClick(v.page, Qt::Key_Escape);
    test::spin(10);
    EXPECT_TRUE(v.calls.contains("stop"));
    EXPECT_EQ(v.stage.routeCount(), 1);
}
