#pragma once

#include "ui/media/multimedia_engine.h"
#include "ui/sizing/relative_unit.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

namespace zara {

class AppSettingsOpener;
class BoxButton;
class CameraPreview;
class ErrorView;
class ModalSheetRoute;

// The content of the camera sheet, in a 9:16 area: the live picture of the first camera of the
// system (busy dots until it runs) or, with no camera, a notice that none was found with a
// button that opens the application's settings page. It gives nothing back to its opener.
class Camera final : public QWidget
{
    Q_OBJECT
public:
    struct Options
    {
        // The cameras to choose from; the system's (the multimedia plug-in's) when unset.
        std::optional<QList<CameraInfo>> cameras;
        // Opens the settings page; the platform's when unset.
        std::shared_ptr<AppSettingsOpener> settings;
    };

    Camera(RelativeUnit sy, RelativeUnit sx, QWidget *parent = nullptr);
    Camera(RelativeUnit sy, RelativeUnit sx, Options options, QWidget *parent = nullptr);
    ~Camera() override;

    // Opens the camera sheet on a white card with top corners of 10 units on the nearest
    // navigator of context, without closing the keyboard; null without a navigator.
    static ModalSheetRoute *openSheet(QWidget *context, RelativeUnit sx, RelativeUnit sy);

    bool noCamera() const { return m_noCamera; }
    bool isInitialised() const { return m_initialised; }
    int currentIndex() const { return m_currentIndex; }
    ErrorView *noCameraView() const { return m_noCameraView; }
    BoxButton *settingButton() const { return m_setting; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void init();
    void renderCameraField();
    void openSetting();
    QRect area() const;

    RelativeUnit m_sy;
    RelativeUnit m_sx;
    QList<CameraInfo> m_cameras;
    std::shared_ptr<AppSettingsOpener> m_settings;
    QPointer<CameraPreview> m_preview;
    bool m_initialised = false;
    bool m_noCamera = false;
    bool m_held = false;
    int m_currentIndex = 0;
    bool m_started = false;
    ErrorView *m_noCameraView = nullptr;
    BoxButton *m_setting = nullptr;
    quint64 m_tick = 0;
};

} // namespace zara
