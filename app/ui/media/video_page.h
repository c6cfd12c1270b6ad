#pragma once

#include "ui/media/media_player_port.h"
#include "ui/sizing/relative_unit.h"

#include <QImage>
#include <QWidget>
#include <memory>

class QLabel;

namespace zara {

class FileDialogPort;
class TapFeedbackWidget;
class VideoControls;

// The full-window page of a chat video: the picture fitted on black with play/pause under a tap,
// a close and a download button at the top left and the control bar along the bottom. An address
// that is not an absolute http(s) address shows "Failure: Invalid URL: <address>" (in the kit's
// language) instead, and a player that cannot play at all "Failure: <why>". Download asks where
// to save first, then streams the file beside that place and renames it when complete
// (".mp4" added unless present; an existing name gets "_" + milliseconds in the same folder).
// Escape or the close button stops playback and pops the page.
class Video final : public QWidget
{
    Q_OBJECT
public:
    Video(RelativeUnit sy, QString url, QWidget *parent = nullptr);
    ~Video() override;

    void setFileDialogs(FileDialogPort *dialogs) { m_dialogs = dialogs; }

    // The failure text shown instead of the video (empty when the video shows).
    QString failureText() const;
    MediaPlayerPort *player() const { return m_player.get(); }
    TapFeedbackWidget *closeButton() const { return m_close; }
    TapFeedbackWidget *downloadButton() const { return m_download; }
    VideoControls *controls() const { return m_controls; }
    bool isDownloading() const { return m_isDownloading; }

    void closeVideo();
    void downloadVideo();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void setDownloading(bool downloading);
    void showFailure();

    RelativeUnit m_sy;
    QString m_url;
    std::unique_ptr<MediaPlayerPort> m_player;
    QString m_unavailable;
    QImage m_frame;
    QLabel *m_failure = nullptr;
    TapFeedbackWidget *m_close;
    TapFeedbackWidget *m_download = nullptr;
    VideoControls *m_controls = nullptr;
    FileDialogPort *m_dialogs = nullptr;
    bool m_isDownloading = false;
};

} // namespace zara
