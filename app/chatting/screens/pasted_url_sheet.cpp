/*
 * Loads a picture from an address, previews it and passes it on as a saved file, with an optional
 * edit in between. The constructor builds the widgets and starts load(), which fills m_bytes and
 * m_picture from fetchPicture(). sendPicture() writes m_bytes to a file, and editPicture()
 * replaces both members together, so they keep describing the same picture. A null m_picture means
 * nothing is loaded yet; refresh() turns that and m_sending into what the widgets show. Coroutines
 * that wait keep their own copy of m_alive, because the sheet may be destroyed before they resume.
 */
#include "chatting/screens/pasted_url_sheet.h"

#include "chatting/chat_media_downloads.h"
#include "chatting/localization/chat_texts.h"
#include "chatting/screens/chatting_style.h"
#include "chatting/screens/pasted_content.h"
#include "platform/files/private_file_area.h"
#include "ui/buttons/box_button.h"
#include "ui/image_editor/image_editor_page.h"
#include "ui/images/shimmer_image_card.h"
#include "ui/navigation/navigator.h"
#include "ui/sheets/kit_sheet_frame.h"
#include "ui/sheets/show_app_bottom_sheet.h"
#include "ui/sizing/keyboard_dismiss.h"
#include "ui/toast/my_toast.h"
#include "ui/viewer/image_view.h"

#include <QBuffer>
#include <QImageReader>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStackedLayout>
#include <QUrl>
#include <QVBoxLayout>

// The category starts at info level, so the debug lines of refused() stay silent until a logging
// rule turns them on.
Q_LOGGING_CATEGORY(lcPastedUrl, "zara.chat.pasted_url", QtInfoMsg)

namespace zara::chatting {

namespace {

void refused(const QString &why)
{
    qCDebug(lcPastedUrl).noquote() << "picture refused:" << why;
}

// The picture cropped to fill the frame, inside rounded corners; a click opens it full size.
class UrlPreviewFrame final : public QWidget
{
public:
    UrlPreviewFrame(double radius, std::function<void()> onTap, QWidget *parent)
        : QWidget(parent)
        , m_radius(radius)
        , m_onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
    }
    void setPicture(QImage picture)
    {
        m_picture = std::move(picture);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Until a picture is set the frame paints nothing and leaves its area to whatever lies
        // behind it.
        if (m_picture.isNull())
            return;
        QPainter painter(this);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), m_radius, m_radius);
        painter.setClipPath(clip);
        // The picture is scaled until it covers the frame both ways, then centred, so the overhang
        // is cut equally on two sides. A 400x200 picture in a 100x100 frame scales to 200x100 and
        // starts at x = -50; the clip path drops 50 pixels left and right.
        const QSizeF cover =
            QSizeF(m_picture.size()).scaled(QSizeF(size()), Qt::KeepAspectRatioByExpanding);
        const QRectF target((width() - cover.width()) / 2, (height() - cover.height()) / 2,
                            cover.width(), cover.height());
        painter.drawImage(target, m_picture);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // A press that is dragged out of the frame before the release does not count as a click.
        // The null check keeps the viewer from opening before there are bytes to show.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            !m_picture.isNull() && m_onTap)
            m_onTap();
    }

private:
    double m_radius;
    std::function<void()> m_onTap;
    QImage m_picture;
};

} // namespace

PastedUrlImage::PastedUrlImage(QString url, RelativeUnit sy, RelativeUnit sx,
                               ImageReady onImageReady, std::shared_ptr<ChatMediaDownloads> media,
                               std::shared_ptr<PrivateFileArea> files, QWidget *parent)
    : QWidget(parent)
    , m_url(std::move(url))
    , m_sy(std::move(sy))
    , m_sx(std::move(sx))
    , m_onImageReady(std::move(onImageReady))
    , m_media(std::move(media))
    , m_files(std::move(files))
{
    setObjectName(QStringLiteral("pastedUrlImage"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *previewHolder = new QWidget(this);
    auto *previewMargins = new QVBoxLayout(previewHolder);
    previewMargins->setContentsMargins(
        int(m_sx(ChattingStyle::urlPreviewSide)), int(m_sy(ChattingStyle::urlPreviewGap)),
        int(m_sx(ChattingStyle::urlPreviewSide)), int(m_sy(ChattingStyle::urlPreviewGap)));
    auto *stackHolder = new QWidget(previewHolder);
    stackHolder->setMinimumHeight(int(m_sy(ChattingStyle::urlPreviewMin)));
    stackHolder->setMaximumHeight(int(m_sy(ChattingStyle::urlPreviewMax)));
    stackHolder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *stack = new QStackedLayout(stackHolder);
    // In this mode the layout does not hide one child when the other is current, so refresh()
    // alone decides whether the preview or the shimmer shows.
    stack->setStackingMode(QStackedLayout::StackAll);
    m_preview = new UrlPreviewFrame(
        m_sy(ChattingStyle::urlPreviewRadius),
        [this] {
            // The members are read at the moment of the click, so after an edit the viewer
            // receives the edited bytes and the frame's current size.
            ImageView::openSheet(this, m_preview->height(), m_url, m_url, m_preview->width(),
                                 m_sy(ChattingStyle::urlPreviewRadius), m_bytes,
                                 ImageViewType::data, m_preview);
        },
        stackHolder);
    m_preview->setObjectName(QStringLiteral("preview"));
    m_shimmer = new ShimmerImageCard(m_sy, stackHolder);
    stack->addWidget(m_preview);
    stack->addWidget(m_shimmer);
    previewMargins->addWidget(stackHolder);
    column->addWidget(previewHolder);

    auto *panel = new QWidget(this);
    auto *buttons = new QVBoxLayout(panel);
    buttons->setContentsMargins(
        int(m_sx(ChattingStyle::urlPanelSide)), int(m_sy(ChattingStyle::urlPanelTop)),
        int(m_sx(ChattingStyle::urlPanelSide)),
        int(m_sy(ChattingStyle::urlPanelBottom)) + ChattingStyle::urlPanelBottomExtra);
    buttons->setSpacing(0);
    // A QCoro task starts at once and keeps running after its Task object is dropped, so the
    // buttons can ignore what the coroutine returns.
    m_send = new BoxButton([this] { sendPicture(); }, m_sx, m_sy, {}, panel);
    m_send->setObjectName(QStringLiteral("send"));
    BoxButton::Options editOptions;
    editOptions.borderColor = AppColors::of(ChattingStyle::urlEditBorder);
    editOptions.margin =
        QMarginsF(0, m_sy(ChattingStyle::urlEditGap), 0, m_sy(ChattingStyle::urlEditGap));
    m_edit = new BoxButton([this] { editPicture(); }, m_sx, m_sy, editOptions, panel);
    m_edit->setObjectName(QStringLiteral("edit"));
    buttons->addWidget(m_send);
    buttons->addWidget(m_edit);
    column->addWidget(panel);
    refresh();
    // Has to come last: load() runs straight away up to its first wait, and its later steps use
    // the preview, the shimmer and both buttons.
    load();
}

// A waiting coroutine shares ownership of this flag, so it can still read it once the sheet itself
// is gone.
PastedUrlImage::~PastedUrlImage()
{
    *m_alive = false;
}

PastedUrlImage *PastedUrlImage::show(QWidget *context, QString url, RelativeUnit sy,
                                     RelativeUnit sx, ImageReady onImageReady,
                                     std::shared_ptr<ChatMediaDownloads> media,
                                     std::shared_ptr<PrivateFileArea> files)
{
    // Checked before the sheet is built, since the constructor would already start a download for
    // a sheet that has nowhere to open.
    if (!context || !Navigator::of(context))
        return nullptr;
    KeyboardDismiss::dismiss(context->window());
    // sy is copied rather than moved because the corner radius below still needs it.
    auto *sheet = new PastedUrlImage(std::move(url), sy, sx, std::move(onImageReady),
                                     std::move(media), std::move(files));
    auto *frame = new KitSheetFrame(sheet, sy(ChattingStyle::urlSheetCorner), QMargins());
    showAppBottomSheet(context, frame);
    return sheet;
}

// The address is taken by value so that the coroutine owns it across the wait. media is a
// reference and has to stay alive until the download ends.
QCoro::Task<std::optional<QByteArray>> PastedUrlImage::fetchPicture(ChatMediaDownloads &media,
                                                                    QString url)
{
    const QUrl address(url);
    const QString scheme = address.scheme().toLower();
    // Turns the address down before any request is made. A "file" address fails on its scheme, and
    // a web address without a host fails on the empty host.
    if (!address.isValid() || address.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        co_return std::nullopt;
    try {
        auto downloading = media.download(url);
        const HttpResponse response = co_await downloading;
        if (response.status != 200) {
            refused(QStringLiteral("status %1").arg(response.status));
            co_return std::nullopt;
        }
        // The decoded image serves as a check and is thrown away; the bytes go back unchanged, so
        // an unedited picture is later saved in the format it arrived in.
        if (QImage::fromData(response.body).isNull()) {
            refused(QStringLiteral("not a picture"));
            co_return std::nullopt;
        }
        QByteArray body = response.body;
        co_return body;
    } catch (const std::exception &error) {
        refused(QString::fromUtf8(error.what()));
    }
    co_return std::nullopt;
}

QCoro::Task<> PastedUrlImage::load()
{
    // Copied before the first wait, because m_alive is itself a member and cannot be read after
    // the sheet is destroyed.
    auto alive = m_alive;
    std::optional<QByteArray> bytes;
    if (m_media) {
        auto fetching = fetchPicture(*m_media, m_url);
        bytes = co_await fetching;
    }
    // Must stand before any use of a member after the wait.
    if (!*alive)
        co_return;
    // A missing media object, a refused address, a wrong status, undecodable bytes and a thrown
    // error all end here as an empty optional.
    if (!bytes) {
        close();
        co_return;
    }
    m_bytes = *bytes;
    m_picture = QImage::fromData(m_bytes);
    static_cast<UrlPreviewFrame *>(m_preview)->setPicture(m_picture);
    refresh();
}

QCoro::Task<> PastedUrlImage::sendPicture()
{
    // m_sending stops a second tap during a send, and m_closed stops one after the file was handed
    // over. A null picture means there is nothing to write yet.
    if (m_sending || m_closed || m_picture.isNull())
        co_return;
    m_sending = true;
    refresh();
    std::optional<QString> file;
    // An edited picture was encoded again as PNG, so its suffix is fixed; otherwise the suffix is
    // worked out from the bytes. Without a file area the optional stays empty and takes the
    // failure path.
    if (m_files)
        file = m_files->write(QStringLiteral("pasted_url_image_"),
                              m_edited ? QStringLiteral(".png") : PastedContent::suffixOf(m_bytes),
                              m_bytes);
    // The sheet stays open after a failed write, and resetting m_sending lets the user try again.
    if (!file) {
        MyToast::show(ChatTexts::of(this)->text(ChatText::cannotSendImage), MyToastType::fail);
        m_sending = false;
        refresh();
        co_return;
    }
    if (m_onImageReady)
        m_onImageReady(*file);
    m_sending = false;
    close();
}

QCoro::Task<> PastedUrlImage::editPicture()
{
    // Each edit starts from m_picture, so a second edit builds on the result of the first.
    if (m_picture.isNull() || m_closed)
        co_return;
    auto alive = m_alive;
    auto editing = ImageEditorPage::open(Navigator::of(this), m_picture, m_sy, m_sx);
    const std::optional<QImage> edited = co_await editing;
    // An empty result means the editor gave no picture back, and the current one stays.
    if (!*alive || !edited)
        co_return;
    // Encoded before any member changes: if encoding fails, the old picture and its matching bytes
    // remain in place.
    const QByteArray png = PastedContent::png(*edited);
    if (png.isEmpty())
        co_return;
    m_picture = *edited;
    m_bytes = png;
    m_edited = true;
    static_cast<UrlPreviewFrame *>(m_preview)->setPicture(m_picture);
    refresh();
}

void PastedUrlImage::close()
{
    // The navigator pops whatever is on top, so a second pop could take away a page that does not
    // belong to this sheet.
    if (m_closed)
        return;
    m_closed = true;
    if (Navigator *navigator = Navigator::of(this))
        navigator->pop();
}

void PastedUrlImage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    refresh(); // the texts follow the language of the screen the sheet opened over
}

// Derives the labels and visibility from the members and keeps no state of its own, so it can be
// called again at any time. Call it after changing m_picture or m_sending, or the widgets keep
// showing the old state.
void PastedUrlImage::refresh()
{
    const auto texts = ChatTexts::of(this);
    m_send->setLabel(texts->text(ChatText::send));
    m_edit->setLabel(texts->text(ChatText::edit));
    m_send->setLoading(m_sending);
    m_shimmer->setVisible(m_picture.isNull());
    m_preview->setVisible(!m_picture.isNull());
}

} // namespace zara::chatting
