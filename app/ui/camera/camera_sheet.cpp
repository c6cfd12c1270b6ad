/*
 * Shows a camera picture in a portrait box, busy dots until it runs, or an error view with a
 * settings button when there is no camera. init() runs from the event loop after construction and
 * creates the preview, whose activeChanged signal sets m_initialised. These changes end in
 * renderCameraField(), which works out from the flags what is visible, while paintEvent() draws
 * only the dots. openSheet() wraps the widget in a sheet frame and opens it.
 */
#include "ui/camera/camera_sheet.h"

#include "platform/device/app_settings_opener.h"
#include "ui/assets/sheet_icons.h"
#include "ui/buttons/box_button.h"
#include "ui/buttons/three_bounce.h"
#include "ui/camera/camera_preview.h"
#include "ui/camera/camera_style.h"
#include "ui/l10n/kit_texts.h"
#include "ui/motion/clock_animation.h"
#include "ui/motion/ui_clock.h"
#include "ui/scaffold/error_view.h"
#include "ui/sheets/kit_sheet_frame.h"
#include "ui/sheets/my_bottom_sheet.h"
#include "ui/sheets/sheets_style.h"

#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace zara {

Camera::Camera(RelativeUnit sy, RelativeUnit sx, QWidget *parent)
    : Camera(std::move(sy), std::move(sx), Options{}, parent)
{
}

// The options can supply the cameras and the settings opener. A supplied but empty camera list
// counts as given: it leads to the error view and the system is not asked.
Camera::Camera(RelativeUnit sy, RelativeUnit sx, Options options, QWidget *parent)
    : QWidget(parent)
    , m_sy(std::move(sy))
    , m_sx(std::move(sx))
    , m_cameras(options.cameras ? *options.cameras : CameraPreview::cameras())
    , m_settings(options.settings ? options.settings : AppSettingsOpener::platformOpener())
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    renderCameraField();
    // The camera is looked at right after the first frame.
    QTimer::singleShot(0, this, &Camera::init);
}

Camera::~Camera()
{
    // A non-zero m_tick is the id of a pending frame; zero means none is scheduled.
    if (m_tick)
        UiClock::global().cancel(m_tick);
}

int Camera::heightForWidth(int width) const
{
    return int(width / CameraStyle::aspectRatio);
}

QSize Camera::sizeHint() const
{
    return {360, heightForWidth(360)};
}

QRect Camera::area() const
{
    // The largest 9:16 box that fits, centred.
    QSize box(width(), heightForWidth(width()));
    // If the full-width box is too tall, the height decides: at a 9:16 ratio, a 360x320 widget
    // gives a 180x320 box at x = 90.
    if (box.height() > height())
        box = QSize(int(height() * CameraStyle::aspectRatio), height());
    return QRect(QPoint((width() - box.width()) / 2, (height() - box.height()) / 2), box);
}

void Camera::init()
{
    qInfo().noquote() << "Initializing camera. Current index: " + QString::number(m_currentIndex);
    qInfo().noquote() << "Available cameras: " + QString::number(m_cameras.size());
    if (m_cameras.isEmpty()) {
        qInfo("No cameras available");
        m_noCamera = true;
        m_held = false;
        renderCameraField();
        return;
    }
    // Open the camera at the current index; the busy dots show until it runs.
    m_preview = new CameraPreview(m_cameras.at(m_currentIndex), this);
    // Connected before start(), so that a report made during that call is not missed.
    connect(m_preview, &CameraPreview::activeChanged, this, [this](bool active) {
        m_initialised = active;
        renderCameraField();
    });
    m_preview->start();
    renderCameraField();
}

// Made to be called repeatedly: it builds the error view once, on first need, and otherwise only
// refreshes texts, geometry and visibility. While the camera is awaited it also schedules itself
// for the next frame.
void Camera::renderCameraField()
{
    const bool showCamera = !m_noCamera && !m_cameras.isEmpty();
    if (!showCamera && !m_noCameraView) {
        m_setting = new BoxButton([this] { openSetting(); }, m_sx, m_sy,
                                  {.borderColor = AppColors::of(AppColors::black),
                                   .width = m_sx(CameraStyle::settingWidth)});
        auto *button = new QWidget;
        auto *column = new QVBoxLayout(button);
        column->setContentsMargins(0, px(m_sy(CameraStyle::settingGap)), 0, 0);
        column->addWidget(m_setting);
        // The blank texts are placeholders, replaced further down in this same pass.
        m_noCameraView = new ErrorView({.icon = QString::fromLatin1(SheetIcons::linkedCamera),
                                        .title = QStringLiteral(" "),
                                        .message = QStringLiteral(" "),
                                        .button = button},
                                       m_sy, m_sx, this);
        m_noCameraView->setGeometry(area());
        m_noCameraView->show();
    }
    if (m_noCameraView) {
        m_noCameraView->titleLabel()->setText(KitTexts::text(this, KitText::noCameraTitle));
        m_noCameraView->messageLabel()->setText(KitTexts::text(this, KitText::noCameraMessage));
        m_setting->setLabel(KitTexts::text(this, KitText::setting));
        m_noCameraView->setVisible(!showCamera);
    }
    const bool live = showCamera && m_initialised && !m_held;
    if (m_preview) {
        m_preview->setGeometry(area());
        m_preview->setVisible(live);
    }
    // The busy dots move while the camera is on its way.
    const bool busy = showCamera && !live;
    // m_tick keeps one frame pending at a time. The callback zeroes it first; otherwise this test
    // would fail on the next pass and the dots would stop.
    if (busy && !m_tick) {
        m_tick = UiClock::global().schedule(ClockAnimation::kFrameMs, this, [this] {
            m_tick = 0;
            renderCameraField();
        });
    }
    update();
}

void Camera::openSetting()
{
    m_settings->openAppSettings();
}

void Camera::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    renderCameraField(); // texts of the place the sheet is shown at
}

void Camera::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_noCameraView)
        m_noCameraView->setGeometry(area());
    if (m_preview)
        m_preview->setGeometry(area());
}

void Camera::paintEvent(QPaintEvent *)
{
    const bool showCamera = !m_noCamera && !m_cameras.isEmpty();
    // Neither the error view nor a live preview gets dots; the second half matches the condition
    // that makes the preview visible in renderCameraField().
    if (!showCamera || (m_initialised && !m_held))
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    ThreeBounce::paint(p, QRectF(area()), m_sy(CameraStyle::busyDotsSize),
                       AppColors::of(CameraStyle::busyDots), UiClock::global().nowMs());
}

// Takes sx before sy, while the constructor takes sy first; both have the same type, so a swap
// would compile unnoticed.
ModalSheetRoute *Camera::openSheet(QWidget *context, RelativeUnit sx, RelativeUnit sy)
{
    auto *content = new Camera(sy, sx);
    return MyBottomSheet::open(
        context, new KitSheetFrame(content, sy(SheetsStyle::cameraCorner), QMargins()), {});
}

} // namespace zara
