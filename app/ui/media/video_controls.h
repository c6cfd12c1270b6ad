#pragma once

#include "ui/media/media_player_port.h"
#include "ui/sizing/relative_unit.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QSlider;

namespace zara {

class TapFeedbackWidget;

// The control bar of the video page over its player: play or pause (replay once finished), the
// volume with a mute switch, the position and length as text, a seek bar and a full-screen
// switch for the page's window. A window it made full screen goes back when the bar goes.
class VideoControls final : public QWidget
{
    Q_OBJECT
public:
    VideoControls(RelativeUnit sy, MediaPlayerPort *player, QWidget *parent = nullptr);
    ~VideoControls() override;

    // "mm:ss" below an hour, else "h:mm:ss".
    static QString timeText(qint64 ms);

    QSlider *seekBar() const { return m_seek; }
    QSlider *volumeBar() const { return m_volume; }
    QLabel *timeLabel() const { return m_time; }
    TapFeedbackWidget *playButton() const { return m_play; }
    TapFeedbackWidget *muteButton() const { return m_mute; }
    TapFeedbackWidget *fullScreenButton() const { return m_fullScreen; }
    // The play button's look: "play", "pause" or "replay".
    QString playLook() const;
    // The full-screen switch's look: "enter" or "exit".
    QString fullScreenLook() const;

    void playOrPause();
    void toggleMute();
    void toggleFullScreen();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();

    RelativeUnit m_sy;
    MediaPlayerPort *m_player;
    QSlider *m_seek;
    QSlider *m_volume;
    QLabel *m_time;
    TapFeedbackWidget *m_play;
    TapFeedbackWidget *m_mute;
    TapFeedbackWidget *m_fullScreen;
    int m_volumeBeforeMute = 100;
    QPointer<QWidget> m_madeFullScreen;
    QPointer<QWidget> m_watchedWindow;
};

} // namespace zara
