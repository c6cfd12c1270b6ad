#pragma once

#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class QImage;
class QLabel;

namespace zara {

class CameraPreview;
class TapFeedbackWidget;

// A full page that reads one provisioning QR code, live from the camera or from a picture the
// user picks, and hands its text to the opener when it is an https link with a host and a path.
// Anything else is reported as a failure and never handed on. Frames without a code are
// ignored; the first live code ends live scanning, the picture option stays usable. While the
// failure dialog of a report is open, further failures are not reported again. The page never
// closes itself: its close button pops it.
class QrCodeScanner final : public QWidget
{
    Q_OBJECT
public:
    // Shows the failure to the user; the task ends when that dialog has closed.
    using Failed = std::function<QCoro::Task<QVariant>()>;

    struct Options
    {
        std::function<void(const QString &)> detected;
        // The scanner's own failure dialog when unset.
        Failed failed;
        // Asks the user for a picture file; an empty path when nothing was picked. The system's
        // open dialog (one picture) when unset.
        std::function<QString()> pickImage;
        // Whether to look for a camera (the system's back camera, else its first).
        bool useCamera = true;
    };

    explicit QrCodeScanner(Options options, QWidget *parent = nullptr);
    ~QrCodeScanner() override;

    // Whether a text may be handed on: an https link with a host and a path.
    static bool isProvisioningLink(const QString &text);

    // Opens the scanner's failure dialog over context; the task ends when it closes.
    static QCoro::Task<QVariant> showFailureDialog(QWidget *context);

    bool isHandled() const { return m_handled; }
    bool isFailureOpen() const { return m_failureOpen; }
    bool hasCamera() const;
    TapFeedbackWidget *pickButton() const { return m_pick; }
    TapFeedbackWidget *closeButton() const { return m_close; }
    QLabel *instructionLabel() const { return m_instruction; }

    // One live capture: the codes found in a frame, each with its text (possibly none).
    void handleBarcode(const QList<std::optional<QString>> &codes);
    // One camera frame: its codes, if any, as a live capture.
    void handleFrame(const QImage &frame);
    // The picture option.
    void analyzeImageFromFile();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void handleData(const std::optional<QString> &text);
    void fail();
    void applicationStateChanged(Qt::ApplicationState state);

    Options m_options;
    bool m_handled = false;
    bool m_failureOpen = false;
    qint64 m_lastScanMs = -1;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    QPointer<CameraPreview> m_preview;
    QWidget *m_overlay;
    QLabel *m_instruction;
    TapFeedbackWidget *m_pick;
    TapFeedbackWidget *m_close;
};

} // namespace zara
