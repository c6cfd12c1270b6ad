/*
 * Feeds two sources, live camera frames and a picture file, into one check of the text they carry.
 * A frame passes through handleFrame and handleBarcode to handleData, while a picked file enters
 * at handleData directly and so never looks at m_handled. An accepted text goes to the detected
 * callback; the rest ends in fail(), where m_failureOpen holds back a second report. m_handled is
 * set once and not cleared again, so the live path gives at most one result for each page object.
 */
#include "ui/qr/qr_code_scanner.h"

#include "platform/guarded_zone.h"
#include "ui/assets/kit_assets.h"
#include "ui/assets/picture_widget.h"
#include "ui/assets/sheet_icons.h"
#include "ui/buttons/my_icon_circle_button.h"
#include "ui/buttons/tap_feedback_widget.h"
#include "ui/camera/camera_preview.h"
#include "ui/camera/camera_style.h"
#include "ui/dialogs/dialog_body.h"
#include "ui/dialogs/show_app_dialog.h"
#include "ui/motion/ui_clock.h"
#include "ui/navigation/navigator.h"
#include "ui/qr/qr_decoder.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_fonts.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QUrl>
#include <QVBoxLayout>

namespace zara {

namespace {

// The colour comes from the caller and is set through the palette, on a copy of the label's own,
// so the other palette roles keep their values.
QLabel *greyLabel(const QString &text, const QFont &font, QRgb color)
{
    auto *label = new PlainLabel(text);
    label->setFont(font);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, AppColors::of(color));
    label->setPalette(palette);
    return label;
}

// The "pick a picture" group: its children draw, the group takes the taps with a ripple.
class PickGroup final : public TapFeedbackWidget
{
public:
    explicit PickGroup(std::function<void()> onTap)
        : TapFeedbackWidget(Feedback::Ripple)
    {
        setOnTap(std::move(onTap));
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(CameraStyle::qrPickPadding, CameraStyle::qrPickPadding,
                                CameraStyle::qrPickPadding, CameraStyle::qrPickPadding);
        row->setSpacing(CameraStyle::qrPickGap);
        row->addWidget(
            new PictureWidget(QString::fromLatin1(SheetIcons::uploadImage),
                              QSizeF(CameraStyle::qrPickPicture, CameraStyle::qrPickPicture)));
        row->addWidget(greyLabel(QStringLiteral("Chọn mã QR có sẵn"),
                                 AppFonts::inter(CameraStyle::qrPickSize), CameraStyle::qrText));
    }

protected:
    void paintContent(QPainter &) override {}
};

} // namespace

QrCodeScanner::QrCodeScanner(Options options, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_overlay(new QWidget(this))
{
    setAutoFillBackground(false);
    if (m_options.useCamera) {
        const QList<CameraInfo> cameras = CameraPreview::cameras();
        if (!cameras.isEmpty()) {
            // The back camera when the system tells one apart, else the first.
            CameraInfo device = cameras.first();
            // The loop runs on after a match, so with several back cameras the last one listed is
            // used.
            for (const CameraInfo &camera : cameras) {
                if (camera.backFace)
                    device = camera;
            }
            m_preview = new CameraPreview(device, this);
            // Set before start(), so that the first frame already finds its handler.
            m_preview->setFrameHandler([this](const QImage &frame) { handleFrame(frame); });
            m_preview->start();
        }
    }

    m_instruction =
        greyLabel(QStringLiteral("Hướng camera về phía mã QR"),
                  AppFonts::inter(CameraStyle::qrInstructionSize, 500), CameraStyle::qrText);
    auto *frame = new PictureWidget(QString::fromLatin1(SheetIcons::qrScan),
                                    QSizeF(CameraStyle::qrFrame, CameraStyle::qrFrame));
    m_pick = new PickGroup([this] { analyzeImageFromFile(); });
    auto *column = new QVBoxLayout(m_overlay);
    column->setContentsMargins(CameraStyle::qrSide, 0, CameraStyle::qrSide, 0);
    column->setSpacing(0);
    // The same gap closes the column, and the two equal stretches share the free height, which
    // puts the frame midway between the instruction and the pick group.
    column->addSpacing(CameraStyle::qrTopGap);
    column->addWidget(m_instruction);
    column->addStretch(1);
    column->addWidget(frame, 0, Qt::AlignHCenter);
    column->addStretch(1);
    column->addWidget(m_pick, 0, Qt::AlignHCenter);
    column->addSpacing(CameraStyle::qrTopGap);

    // A child of the page and not of the overlay, so the column does not place it; resizeEvent
    // does.
    m_close = new MyIconCircleButton(
        [](double v) { return v; },
        {.onTap =
             [this] {
                 if (Navigator *navigator = Navigator::of(this))
                     navigator->pop();
             },
         .backgroundColor = AppColors::withOpacity(AppColors::black, CameraStyle::qrCloseOpacity),
         .color = AppColors::of(AppColors::white),
         .icon = QString::fromLatin1(KitIcons::close),
         .size = 2.0 * CameraStyle::qrCloseIcon},
        this);

    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            &QrCodeScanner::applicationStateChanged);
}

// A failure dialog may outlast the page. Its coroutine holds its own reference to the flag behind
// m_alive and reads it before touching a member, so the flag has to turn false here.
QrCodeScanner::~QrCodeScanner()
{
    *m_alive = false;
    // The preview is a child widget, deleted only after this body has run and the members are
    // gone, yet its frame handler calls into the page. Hence the stop at this point.
    if (m_preview)
        m_preview->stop();
}

bool QrCodeScanner::hasCamera() const
{
    return m_preview != nullptr;
}

bool QrCodeScanner::isProvisioningLink(const QString &text)
{
    // Strict mode rejects a malformed text instead of repairing it. QUrl gives the scheme in lower
    // case, so one written in capitals passes too. A link that ends right after its host has an
    // empty path and fails; a single slash behind the host is enough.
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty() &&
           url.path().startsWith(QLatin1Char('/'));
}

// Not a coroutine itself: the content is built during the call and the task of showAppDialog is
// passed on to the caller.
QCoro::Task<QVariant> QrCodeScanner::showFailureDialog(QWidget *context)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(
        new PictureWidget(QString::fromLatin1(KitAssets::close),
                          QSizeF(CameraStyle::qrFailurePicture, CameraStyle::qrFailurePicture),
                          AppColors::of(CameraStyle::qrFailureTint)),
        0, Qt::AlignHCenter);
    column->addSpacing(CameraStyle::qrFailureGap);
    column->addWidget(greyLabel(QStringLiteral("Mã QR không đã quá hạn hoặc không hợp lệ"),
                                AppFonts::inter(CameraStyle::qrFailureMessageSize),
                                CameraStyle::qrFailureMessage));
    column->addSpacing(CameraStyle::qrFailureBottom);
    return showAppDialog(context, new DialogBody(QStringLiteral("Không thành công"), content));
}

void QrCodeScanner::handleFrame(const QImage &frame)
{
    if (m_handled)
        return;
    // One look every 250 ms.
    const qint64 now = UiClock::global().nowMs();
    // The start value -1 means no look yet, so the first frame passes at once. After a look at
    // 1000 ms, a frame at 1240 ms is dropped and one at 1250 ms is read.
    if (m_lastScanMs >= 0 && now - m_lastScanMs < CameraStyle::qrScanIntervalMs)
        return;
    // Stored before decoding, so the interval runs from the start of one look to the start of the
    // next, also when nothing is found.
    m_lastScanMs = now;
    try {
        handleBarcode(QrDecoder::decode(frame));
    } catch (const QrDecodeError &error) {
        // Without a reader no frame will ever be read: report it once and stop looking.
        qWarning("QrCodeScanner: %s", error.what());
        m_handled = true;
        fail();
    }
}

void QrCodeScanner::handleBarcode(const QList<std::optional<QString>> &codes)
{
    // A hidden page returns before m_handled is set, so it does not use up its one live result and
    // can still read a code once it is visible.
    if (!isVisible() || m_handled)
        return;
    // A frame without a code says nothing: the camera simply has not found one yet.
    if (codes.isEmpty())
        return;
    // Set before the text is judged: a rejected code ends live scanning too, and a frame that
    // arrives while the callback runs is ignored. Of several codes in one frame only the first
    // counts.
    m_handled = true;
    handleData(codes.first());
}

void QrCodeScanner::handleData(const std::optional<QString> &text)
{
    // A code without text becomes an empty string, which has no https scheme and therefore ends in
    // fail().
    const QString value = text.value_or(QString());
    if (!isProvisioningLink(value)) {
        fail();
        return;
    }
    // Calling an empty std::function would throw, so the callback is tested first.
    if (m_options.detected)
        m_options.detected(value);
}

void QrCodeScanner::fail()
{
    if (m_failureOpen)
        return; // the dialog of the last report is still open
    // Set before the dialog is started, so that a failure arriving meanwhile returns above.
    m_failureOpen = true;
    auto alive = m_alive;
    spawn(
        [this, alive]() -> QCoro::Task<> {
            auto dialog = m_options.failed ? m_options.failed() : showFailureDialog(this);
            co_await dialog;
            // The page may have been destroyed during the wait; m_failureOpen exists only while
            // the flag is true.
            if (*alive)
                m_failureOpen = false;
        },
        QStringLiteral("QrCodeScanner failure"));
}

void QrCodeScanner::analyzeImageFromFile()
{
    QString path;
    try {
        path = m_options.pickImage
                   ? m_options.pickImage()
                   : QFileDialog::getOpenFileName(
                         this, QString(), QString(),
                         QStringLiteral("Images (*.jpg *.jpeg *.png *.bmp *.webp *.gif *.tif "
                                        "*.tiff *.apng)"));
        // A cancelled choice is not a failure and leaves the page as it was.
        if (path.isEmpty())
            return;
        handleData(QrDecoder::decodeFile(path));
    } catch (const std::exception &error) {
        // The wide catch covers the picker, the decoder and the detected callback alike, so an
        // exception from one of them is logged and shown as a failure.
        qWarning("QrCodeScanner: %s", error.what());
        fail();
    }
}

// Acts on two states only; in the others the camera stays as it is. A restart after m_handled is
// set is harmless to the result, since handleFrame drops those frames.
void QrCodeScanner::applicationStateChanged(Qt::ApplicationState state)
{
    if (!m_preview)
        return;
    if (state == Qt::ApplicationActive)
        m_preview->start();
    else if (state == Qt::ApplicationInactive)
        m_preview->stop();
}

void QrCodeScanner::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_preview)
        m_preview->setGeometry(rect());
    m_overlay->setGeometry(rect());
    const QSize close = m_close->sizeHint();
    // Measured from the right edge: with a width of 400, a side gap of 16 and a 40 wide button, x
    // is 344. The raise below keeps it above the overlay and the preview, which both fill the
    // page.
    m_close->setGeometry(width() - CameraStyle::qrSide - close.width(), CameraStyle::qrSide,
                         close.width(), close.height());
    m_close->raise();
}

// This fill is what shows behind the overlay when there is no camera.
void QrCodeScanner::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), AppColors::of(CameraStyle::qrBackground));
}

} // namespace zara
