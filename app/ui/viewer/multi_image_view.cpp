/*
 * Shows several pictures as pages laid side by side, one view-width apart, and saves the current
 * one on request. The constructor creates every page and starts its load at once, so pages fill in
 * whatever order the loads finish. Keys and swipes both go through setCurrentIndex, which moves
 * the row of pages. A download runs as a coroutine that fetches or reads the bytes, converts them,
 * asks for a place and writes the file; m_isDownloading admits one at a time, and failures become
 * exceptions whose text picks the toast.
 */
#include "ui/viewer/multi_image_view.h"

#include "platform/guarded_zone.h"
#include "platform/http/http_error.h"
#include "platform/http/plain_http_client.h"
#include "platform/images/loggable_address.h"
#include "platform/images/network_image_loader.h"
#include "platform/widgets/images/image_cache.h"
#include "ui/assets/kit_assets.h"
#include "ui/buttons/my_icon_button.h"
#include "ui/dialogs/circular_spinner.h"
#include "ui/images/images_icons.h"
#include "ui/images/images_style.h"
#include "ui/l10n/kit_texts.h"
#include "ui/navigation/sheet_closing.h"
#include "ui/pickers/qt_file_dialog_port.h"
#include "ui/toast/my_toast.h"
#include "ui/viewer/image_saving.h"
#include "ui/viewer/viewer_source.h"
#include "ui/viewer/zoomable_image.h"

#include <QDateTime>
#include <QFile>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <stdexcept>

Q_LOGGING_CATEGORY(lcGallery, "zara.gallery")

namespace zara {

namespace {

// Gives the type's name for the log. There is no default label, so a compiler that checks enum
// switches can point out a value added later.
const char *galleryTypeName(ImageViewType type)
{
    switch (type) {
    case ImageViewType::network:
        return "ImageViewType.network";
    case ImageViewType::file:
        return "ImageViewType.file";
    case ImageViewType::data:
        break;
    }
    return "ImageViewType.data";
}

// A failure of the download whose text picks the toast.
struct GalleryDownloadError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

} // namespace

// Gives all the addresses the same type. urls is passed on as a copy, not moved, because the types
// argument of the same call reads its size and the order in which arguments are evaluated is not
// fixed.
MultiImageView::MultiImageView(RelativeUnit sy, QStringList urls, ImageViewType type,
                               int initialIndex, QWidget *parent)
    : MultiImageView(std::move(sy), urls,
                     std::vector<ImageViewType>(std::size_t(urls.size()), type), initialIndex,
                     parent)
{
}

// The starting index is clamped to the list: with 5 addresses, 9 becomes 4 and -1 becomes 0, and
// an empty list gives 0. The clamp reads m_urls, so that member has to be initialised before
// m_currentIndex.
MultiImageView::MultiImageView(RelativeUnit sy, QStringList urls, std::vector<ImageViewType> types,
                               int initialIndex, QWidget *parent)
    : QWidget(parent)
    , m_sy(std::move(sy))
    , m_urls(std::move(urls))
    , m_types(std::move(types))
    , m_currentIndex(std::clamp(initialIndex, 0, std::max(0, int(m_urls.size()) - 1)))
{
    ImagesIcons::init();
    setFocusPolicy(Qt::StrongFocus);
    // Makes the two lists equally long: missing types count as network and surplus ones are
    // dropped, so at() can't throw for an index that is valid in m_urls.
    m_types.resize(std::size_t(m_urls.size()), ImageViewType::network);
    for (int i = 0; i < m_urls.size(); ++i) {
        const QString url = m_urls.at(i);
        auto *page = new ZoomableImage(m_sy(ImagesStyle::viewerFailIcon), this);
        m_pages.push_back(page);
        // Each load takes its own copy of the flag and tests it after the wait. The pages are
        // children of this view and go with it, so page must not be used once the destructor has
        // set the flag to false.
        auto alive = m_alive;
        const ImageViewType t = m_types.at(std::size_t(i));
        spawn(
            [alive, page, t, url]() -> QCoro::Task<> {
                auto loading = ViewerSource::load(t, url, {});
                const ViewerSource::Picture picture = co_await loading;
                if (!*alive)
                    co_return;
                ViewerSource::show(page, picture);
            },
            QStringLiteral("MultiImageView page"));
    }
    // Builds the two round buttons alike, so they differ only in glyph and action.
    auto button = [this](const char *icon, std::function<void()> onTap) {
        auto *b = new MyIconButton(m_sy, {.icon = QString::fromLatin1(icon),
                                          .color = AppColors::of(ImagesStyle::viewerGlyph),
                                          .backgroundColor = AppColors::withOpacity(
                                              AppColors::black, ImagesStyle::viewerButtonShade),
                                          .type = MyIconButtonType::opacity,
                                          .onTap = std::move(onTap)});
        b->setParent(this);
        return b;
    };
    m_download = button(ImagesIcons::download, [this] { downloadImage(); });
    m_close = button(KitIcons::close, [this] { close(); });
    // The shade covers the whole view while a download runs. It lies above the buttons, so clicks
    // don't reach them.
    m_busy = new QWidget(this);
    m_busy->setAttribute(Qt::WA_StyledBackground);
    // The shade is a fraction scaled to an alpha out of 255; 0.5, for example, would give 127.
    m_busy->setStyleSheet(QStringLiteral("background: rgba(0, 0, 0, %1);")
                              .arg(int(255 * ImagesStyle::downloadShade)));
    auto *busyColumn = new QVBoxLayout(m_busy);
    busyColumn->addWidget(new CircularSpinner(2, AppColors::of(AppColors::brand)), 0,
                          Qt::AlignCenter);
    m_busy->hide();
}

MultiImageView::~MultiImageView()
{
    *m_alive = false;
}

void MultiImageView::setCurrentIndex(int index)
{
    // Keys and swipes pass the current index plus or minus one without checking it, so this test
    // is what stops them at the first and last page.
    if (index < 0 || index >= pageCount() || index == m_currentIndex)
        return;
    // The page being left is reset while m_currentIndex still points to it, so it is unzoomed when
    // the user comes back.
    page(m_currentIndex)->resetZoom();
    m_currentIndex = index;
    layoutPages();
}

void MultiImageView::layoutPages()
{
    // With a width of 800 and page 1 current, pages 0, 1 and 2 sit at x = -800, 0 and 800; only
    // the current one falls within the view.
    for (int i = 0; i < pageCount(); ++i)
        page(i)->setGeometry((i - m_currentIndex) * width(), 0, width(), height());
    const int margin = px(m_sy(ImagesStyle::viewerButtonMargin));
    const QSize close = m_close->sizeHint();
    const QSize download = m_download->sizeHint();
    // The close button is placed first, from the right edge, because the download button takes its
    // position from m_close->x().
    m_close->setGeometry(width() - px(m_sy(ImagesStyle::viewerCloseRight)) - close.width(), margin,
                         close.width(), close.height());
    m_download->setGeometry(m_close->x() - margin - download.width(), margin, download.width(),
                            download.height());
    // The order of the raises matters: the buttons go above the pages, and the busy shade then
    // goes above the buttons.
    m_close->raise();
    m_download->raise();
    m_busy->setGeometry(rect());
    m_busy->raise();
}

void MultiImageView::resizeEvent(QResizeEvent *)
{
    layoutPages();
}

void MultiImageView::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), Qt::black);
}

void MultiImageView::showEvent(QShowEvent *)
{
    // Without the focus, the arrow keys and Escape would not reach keyPressEvent.
    setFocus(Qt::OtherFocusReason);
}

void MultiImageView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        close();
        return;
    case Qt::Key_Left:
        setCurrentIndex(m_currentIndex - 1);
        return;
    case Qt::Key_Right:
        setCurrentIndex(m_currentIndex + 1);
        return;
    default:
        // The base class ignores keys it has no use for, which lets them travel on to the parent
        // widget.
        QWidget::keyPressEvent(event);
    }
}

void MultiImageView::mousePressEvent(QMouseEvent *event)
{
    m_pressAt = event->position();
}

void MultiImageView::mouseReleaseEvent(QMouseEvent *event)
{
    // A swipe of a sixth of the width turns the page.
    const double dx = event->position().x() - m_pressAt.x();
    // At a width of 600 the pointer must move more than 100 pixels sideways. A drag to the left
    // (negative dx) brings the next page, one to the right the previous.
    if (std::abs(dx) > width() / 6.0)
        setCurrentIndex(m_currentIndex + (dx < 0 ? 1 : -1));
}

void MultiImageView::close()
{
    SheetClosing::close(this);
}

void MultiImageView::setDownloading(bool downloading)
{
    // The flag blocks a second download and the shade shows the state, so both are changed here
    // together.
    m_isDownloading = downloading;
    m_busy->setVisible(downloading);
    if (downloading)
        m_busy->raise();
}

void MultiImageView::downloadImage()
{
    // An empty list still has m_currentIndex 0, which m_urls.at() below must not be given.
    if (m_isDownloading || m_urls.isEmpty())
        return;
    setDownloading(true);
    // Index, address and type are taken before the coroutine starts, so turning the page during
    // the download does not change which picture is saved.
    const int index = m_currentIndex;
    const QString address = m_urls.at(index);
    const ImageViewType type = m_types.at(std::size_t(index));
    // A port set on the view takes precedence over the global one. The coroutine keeps the bare
    // pointer, so the port must outlive the download.
    FileDialogPort *dialogs = m_dialogs ? m_dialogs : &QtFileDialogPort::global();
    // Becomes null when the view is destroyed. The download does not stop then, so each later use
    // of the view has to test it first.
    QPointer<MultiImageView> self(this);
    qCInfo(lcGallery).noquote() << "[Download] Bắt đầu tải ảnh, loại:" << galleryTypeName(type)
                                << ", index:" << index;
    spawn(
        [self, address, type, dialogs]() -> QCoro::Task<> {
            // The text is looked up through the view, so once the view is gone the outcome goes to
            // the log without a toast.
            auto toast = [&self](KitText text, MyToastType kind) {
                if (self)
                    MyToast::show(KitTexts::text(self, text), kind);
            };
            try {
                const QString suggested = ImageSaving::suggestedName(type, address);
                QByteArray bytes;
                if (type == ImageViewType::network) {
                    qCInfo(lcGallery).noquote()
                        << "[Download] Đang tải ảnh từ network:" << loggableAddress(address);
                    PlainHttpClient &client = ImageCache::global()->loader().client();
                    HttpResponse response;
                    // Translates HTTP failures into GalleryDownloadError texts. The outer handler
                    // searches those texts for "timeout" and "SocketException", so the wording
                    // here and there must change together.
                    try {
                        auto downloading = client.download(address);
                        response = co_await downloading;
                    } catch (const HttpError &error) {
                        if (error.kind() == HttpErrorKind::receiveTimeout ||
                            error.kind() == HttpErrorKind::connectionTimeout) {
                            qCInfo(lcGallery) << "[Download] Timeout khi tải ảnh từ network";
                            throw GalleryDownloadError("Request timeout");
                        }
                        // A failure that carries a response means the server did answer. A 404
                        // becomes "Network error: 404", which matches neither search below and
                        // ends in the general save error.
                        if (error.response()) {
                            qCInfo(lcGallery) << "[Download] Lỗi network: statusCode="
                                              << error.response()->status;
                            throw GalleryDownloadError("Network error: " +
                                                       std::to_string(error.response()->status));
                        }
                        // No answer came and it was not a timeout; the prefix is what selects the
                        // network error toast.
                        throw GalleryDownloadError("SocketException: " +
                                                   toString(error.kind()).toStdString());
                    }
                    // A download that returns without throwing must still have status 200; a 204,
                    // for instance, is treated as a failure, so its body is not saved.
                    if (response.status != 200)
                        throw GalleryDownloadError("Network error: " +
                                                   std::to_string(response.status));
                    bytes = response.body;
                    qCInfo(lcGallery)
                        << "[Download] Đã tải xong ảnh từ network, byte.length =" << bytes.size();
                } else {
                    qCInfo(lcGallery).noquote()
                        << "[Download] Đang đọc ảnh từ file local:" << address;
                    QFile file(address);
                    if (!file.open(QIODevice::ReadOnly))
                        throw GalleryDownloadError(file.errorString().toStdString());
                    bytes = file.readAll();
                    qCInfo(lcGallery)
                        << "[Download] Đã đọc xong file local, byte.length =" << bytes.size();
                }
                bool converted = false;
                // Conversion comes before the dialog. Bytes that don't decode are not an error:
                // they stay as they are and are still offered for saving.
                bytes = ImageSaving::asPng(bytes, &converted);
                qCInfo(lcGallery) << (converted
                                          ? "[Download] Đã chuyển đổi ảnh sang định dạng PNG"
                                          : "[Download] Không thể giải mã ảnh, giữ nguyên bytes");
                qCInfo(lcGallery) << "[Download] Mở dialog chọn vị trí lưu...";
                // If the view has gone during the download, the dialog still opens, only without a
                // parent window.
                const auto chosen = dialogs->saveFile(
                    self ? self->window() : nullptr, QStringLiteral("Chọn nơi lưu ảnh"), suggested);
                // Cancelling is the user's choice and not a failure: nothing is written, and the
                // toast has the success status.
                if (!chosen) {
                    qCInfo(lcGallery) << "[Download] Người dùng hủy chọn vị trí lưu";
                    toast(KitText::imageSaveCancelled, MyToastType::success);
                } else {
                    // The suggested name is used a second time here: if the chosen file exists,
                    // its stem and the current time in milliseconds form the new name.
                    const QString path = ImageSaving::targetPath(
                        *chosen, suggested, QDateTime::currentMSecsSinceEpoch(),
                        QStringLiteral(".png"), [](const QString &p) { return QFile::exists(p); });
                    qCInfo(lcGallery).noquote() << "[Download] Đang lưu ảnh vào:" << path;
                    const QString error = ImageSaving::writeNew(path, bytes);
                    if (!error.isEmpty())
                        throw GalleryDownloadError(error.toStdString());
                    qCInfo(lcGallery).noquote() << "[Download] Đã lưu ảnh thành công vào:" << path;
                    toast(KitText::imageSaved, MyToastType::success);
                }
            } catch (const std::exception &error) {
                const QString text = QString::fromStdString(error.what());
                qCWarning(lcGallery).noquote() << "[Download] Lỗi tải ảnh:" << text;
                // The search is case-sensitive and the first match wins. File errors carry the
                // system's own text and normally fall through to the general save error.
                if (text.contains(QLatin1String("timeout")))
                    toast(KitText::imageSlowNetwork, MyToastType::fail);
                else if (text.contains(QLatin1String("SocketException")))
                    toast(KitText::imageNetworkError, MyToastType::fail);
                else
                    toast(KitText::imageSaveError, MyToastType::fail);
            }
            // Reached after success, cancellation and any failure caught above. Without it,
            // m_isDownloading would stay true, blocking further downloads, and the shade would
            // stay up.
            if (self)
                self->setDownloading(false);
        },
        QStringLiteral("MultiImageView download"));
}

} // namespace zara
