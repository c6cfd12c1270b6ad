/*
 * Shows one video on a page of its own and can save it to disk. The constructor settles which
 * shape the page has: a player with control bar and download button, or only a failure text, with
 * the close button in both. Later code therefore tests these members for null. Frames arrive by
 * signal, are kept in m_frame and painted from there. A download runs as a coroutine that can
 * outlive the page and reaches it through a guarded pointer.
 */
#include "ui/media/video_page.h"

#include "platform/guarded_zone.h"
#include "platform/http/plain_http_client.h"
#include "platform/images/loggable_address.h"
#include "platform/images/network_image_loader.h"
#include "platform/images/streaming_download.h"
#include "platform/widgets/images/image_cache.h"
#include "ui/assets/kit_assets.h"
#include "ui/buttons/tap_feedback_widget.h"
#include "ui/images/images_icons.h"
#include "ui/l10n/kit_texts.h"
#include "ui/media/video_controls.h"
#include "ui/media/video_style.h"
#include "ui/navigation/sheet_closing.h"
#include "ui/pickers/qt_file_dialog_port.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_fonts.h"
#include "ui/toast/my_toast.h"
#include "ui/viewer/image_saving.h"

#include <QDateTime>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QPainter>

Q_LOGGING_CATEGORY(lcVideo, "zara.video")

namespace zara {

namespace {

// A white glyph in a transparent circle.
class VideoGlyphButton final : public TapFeedbackWidget
{
public:
    // The widget is larger than its glyph, 30 + 2 * 8 = 46 pixels a side, so the room around the
    // icon takes taps too.
    VideoGlyphButton(const char *glyph, std::function<void()> onTap)
        : TapFeedbackWidget(Feedback::Ripple)
        , m_glyph(QString::fromLatin1(glyph))
    {
        const int side = VideoStyle::pageIcon + 2 * VideoStyle::pageIconRoom;
        setFixedSize(side, side);
        setOnTap(std::move(onTap));
    }
    // Set while a download runs: it blocks taps and replaces the glyph with an arc. A change shows
    // only after update().
    bool busy = false;

protected:
    bool acceptsTaps() const override { return !busy && hasOnTap(); }
    void paintContent(QPainter &painter) override
    {
        const QRectF box(VideoStyle::pageIconRoom, VideoStyle::pageIconRoom, VideoStyle::pageIcon,
                         VideoStyle::pageIcon);
        if (busy) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(Qt::white, 2));
            // Qt counts arc angles in sixteenths of a degree. This one runs from twelve o'clock
            // counter-clockwise through 270 degrees and leaves the upper right quarter open.
            painter.drawArc(box.adjusted(4, 4, -4, -4), 90 * 16, 270 * 16);
            return;
        }
        KitAssets::paint(painter, box, m_glyph, AppColors::of(VideoStyle::glyph));
    }

private:
    QString m_glyph;
};

// A relative address such as "clip.mp4" names no scheme to load it by, and the prefix test turns
// down others such as file.
bool videoAddressUsable(const QString &url)
{
    const QUrl address(url, QUrl::StrictMode);
    return address.isValid() && !address.isRelative() && url.startsWith(QLatin1String("http"));
}

} // namespace

// The close button is made before the checks, so a failure page has it as well. Both early returns
// leave the player, the bar and the download button null.
Video::Video(RelativeUnit sy, QString url, QWidget *parent)
    : QWidget(parent)
    , m_sy(std::move(sy))
    , m_url(std::move(url))
{
    ImagesIcons::init();
    // A plain QWidget takes no focus, and without it Escape and Space would not arrive.
    setFocusPolicy(Qt::StrongFocus);
    m_close = new VideoGlyphButton(KitIcons::close, [this] { closeVideo(); });
    m_close->setParent(this);
    if (!videoAddressUsable(m_url)) {
        showFailure();
        return;
    }
    m_player = MediaPlayerPort::create();
    m_unavailable = m_player->unavailableReason();
    if (!m_unavailable.isEmpty()) {
        m_player.reset();
        showFailure();
        return;
    }
    // Connected before playback starts, so no early frame is missed. Only the latest frame is
    // kept, and Qt merges repeated update() calls into one paint.
    connect(m_player.get(), &MediaPlayerPort::videoFrameChanged, this, [this](const QImage &frame) {
        m_frame = frame;
        update();
    });
    m_player->setVideoOutput(true);
    m_player->setSource(QUrl(m_url));
    m_player->play();
    m_controls = new VideoControls(m_sy, m_player.get(), this);
    m_download = new VideoGlyphButton(ImagesIcons::download, [this] { downloadVideo(); });
    m_download->setParent(this);
}

// Left to QWidget, the bar would be deleted only after the members, m_player among them, were
// gone.
Video::~Video()
{
    // The bar follows the player: it goes first.
    delete m_controls;
    m_controls = nullptr;
    if (m_player)
        m_player->stop();
}

void Video::showFailure()
{
    // The label has to exist before failureText() is asked, which answers with an empty text while
    // m_failure is null.
    m_failure = new PlainLabel(this);
    m_failure->setAlignment(Qt::AlignCenter);
    m_failure->setWordWrap(true);
    m_failure->setFont(AppFonts::inter(m_sy(VideoStyle::failureTextSize)));
    m_failure->setStyleSheet(QStringLiteral("color: white;"));
    m_failure->setText(failureText());
}

// m_unavailable is empty when the address was refused, since no player was created then.
QString Video::failureText() const
{
    if (!m_failure)
        return {};
    // In the language of the place the page is shown at.
    const QString reason =
        m_unavailable.isEmpty() ? QStringLiteral("Invalid URL: ") + m_url : m_unavailable;
    return KitTexts::text(this, KitText::failure) + QStringLiteral(": ") + reason;
}

void Video::resizeEvent(QResizeEvent *)
{
    m_close->move(0, VideoStyle::pageButtonTop);
    if (m_download)
        m_download->move(VideoStyle::pageDownloadLeft, VideoStyle::pageButtonTop);
    if (m_failure)
        m_failure->setGeometry(rect());
    if (m_controls) {
        const int bar = m_controls->sizeHint().height();
        m_controls->setGeometry(0, height() - bar, width(), bar);
    }
    // The failure label fills the page and was created after the close button, so it would
    // otherwise lie on top of it.
    m_close->raise();
}

void Video::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (m_frame.isNull())
        return;
    // The largest size that keeps the picture's shape, then centred. A 1920 x 1080 frame on a 960
    // x 960 page becomes 960 x 540 and starts at y = (960 - 540) / 2 = 210.
    QSizeF fitted = m_frame.size();
    fitted.scale(size(), Qt::KeepAspectRatio);
    painter.drawImage(
        QRectF(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted),
        m_frame);
}

void Video::showEvent(QShowEvent *)
{
    // The text set in the constructor may have been looked up before the page had its place, so it
    // is asked for again.
    if (m_failure)
        m_failure->setText(failureText());
    setFocus(Qt::OtherFocusReason);
}

void Video::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        closeVideo();
        return;
    }
    if (event->key() == Qt::Key_Space && m_player) {
        if (m_player->state() == MediaPlayerPort::State::playing)
            m_player->pause();
        else
            m_player->play();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Video::mouseReleaseEvent(QMouseEvent *)
{
    // A tap on the picture plays or pauses.
    if (!m_player)
        return;
    if (m_player->state() == MediaPlayerPort::State::playing)
        m_player->pause();
    else
        m_player->play();
}

// Stops the player here and not just in the destructor, so playback does not run on while the page
// is being closed.
void Video::closeVideo()
{
    if (m_player)
        m_player->stop();
    SheetClosing::close(this);
}

void Video::setDownloading(bool downloading)
{
    m_isDownloading = downloading;
    // downloadVideo() can also be called on a failure page, where there is no button.
    if (auto *b = static_cast<VideoGlyphButton *>(m_download)) {
        b->busy = downloading;
        b->update();
    }
}

// Runs one download at a time: the flag is set before the coroutine starts and cleared at its end,
// whether the file was saved, the dialog cancelled or an error text returned. The coroutine copies
// what it needs, since the page may go while it waits.
void Video::downloadVideo()
{
    if (m_isDownloading)
        return;
    qCInfo(lcVideo).noquote() << "[DownloadVideo] Starting video download, url:"
                              << loggableAddress(m_url);
    setDownloading(true);
    QPointer<Video> self(this);
    // A port given to setFileDialogs() wins over the global one. It is held as a plain pointer, so
    // it must live until the dialog has been answered.
    FileDialogPort *dialogs = m_dialogs ? m_dialogs : &QtFileDialogPort::global();
    const QString url = m_url;
    spawn(
        [self, dialogs, url]() -> QCoro::Task<> {
            auto toast = [&self](const QString &text, MyToastType kind) {
                if (self)
                    MyToast::show(text, kind);
            };
            const auto pick = [&self](KitText entry) {
                return self ? KitTexts::text(self, entry) : KitTexts::text(false, entry);
            };
            // An address ending in /clip.mov?x=1 gives "clip.mov". As that lacks .mp4, the part
            // before the first dot is kept, which makes "clip.mp4".
            QString suggested = url.section(QLatin1Char('/'), -1).section(QLatin1Char('?'), 0, 0);
            if (!suggested.endsWith(QLatin1String(".mp4"), Qt::CaseInsensitive))
                suggested = suggested.section(QLatin1Char('.'), 0, 0) + QStringLiteral(".mp4");
            QString error;
            // Checked again because this method does not depend on the constructor having accepted
            // the address.
            if (!videoAddressUsable(url)) {
                error = QStringLiteral("Invalid URL: ") + url;
            } else {
                // Where to save first: the file streams beside it.
                const auto chosen = dialogs->saveFile(self ? self->window() : nullptr,
                                                      QStringLiteral("Save Video"), suggested);
                // A cancelled dialog leaves error empty, so no failure toast follows.
                if (!chosen) {
                    qCInfo(lcVideo) << "[DownloadVideo] User cancelled file picker";
                    toast(pick(KitText::cancel), MyToastType::success);
                } else {
                    const QString path = ImageSaving::targetPath(
                        *chosen, suggested, QDateTime::currentMSecsSinceEpoch(),
                        QStringLiteral(".mp4"), [](const QString &p) { return QFile::exists(p); });
                    qCInfo(lcVideo).noquote() << "[DownloadVideo] Saving to:" << path;
                    auto downloading = StreamingDownload::run(
                        url, path, ImageCache::global()->loader().client().options());
                    // The page may be deleted while this waits, so self has to be tested before
                    // each use from here on. An empty error means the file was saved.
                    error = co_await downloading;
                    if (error.isEmpty()) {
                        qCInfo(lcVideo).noquote()
                            << "[DownloadVideo] Saved successfully to:" << path;
                        toast(pick(KitText::success), MyToastType::success);
                    }
                }
            }
            if (!error.isEmpty()) {
                qCWarning(lcVideo).noquote() << "[DownloadVideo] Error:" << error;
                toast(pick(KitText::failure) + QStringLiteral(": Exception: ") + error,
                      MyToastType::fail);
            }
            if (self)
                self->setDownloading(false);
        },
        QStringLiteral("Video download"));
}

} // namespace zara
