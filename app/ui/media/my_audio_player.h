#pragma once

#include "ui/media/media_player_port.h"
#include "ui/sizing/relative_unit.h"

#include <QWidget>
#include <functional>
#include <memory>

class QLabel;

namespace zara {

class TapFeedbackWidget;

// The times of a recorded call, in seconds: the call's time shown before playback and the
// length the progress is measured against.
struct AudioCallTimes
{
    qint64 callTime = 0;
    qint64 duration = 0;
};

// The compact player of a call recording: a progress track with the time under it and a row of
// back 5 s, play or pause (replay once finished) and forward 5 s. One recording plays at a time
// in the whole application (through the audio stop bus); it also pauses when it leaves the
// screen or the application goes inactive while it shows. Playback failures show nothing; with
// an empty url (a recording it may not fetch) play does nothing.
class MyAudioPlayer final : public QWidget
{
    Q_OBJECT
public:
    MyAudioPlayer(RelativeUnit sy, RelativeUnit sx, QString url, AudioCallTimes time,
                  std::function<void()> onPlay = {}, QWidget *parent = nullptr);
    ~MyAudioPlayer() override;

    // The time text of a position, given the call's time in seconds.
    static QString timeText(qint64 positionMs, qint64 callTimeSeconds);
    // The share of the track the bar fills at a position (0.0001 when the duration is 0).
    static double progress(qint64 positionMs, qint64 durationSeconds);

    MediaPlayerPort *player() const { return m_player.get(); }
    QLabel *timeLabel() const { return m_time; }
    double shownProgress() const;
    // The middle button's look: "play", "pause" or "replay".
    QString middleLook() const;
    TapFeedbackWidget *backButton() const { return m_back; }
    TapFeedbackWidget *middleButton() const { return m_middle; }
    TapFeedbackWidget *forwardButton() const { return m_forward; }

    void play();
    void seekToPrevious();
    void seekToNext();
    void forcePause();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void followVisibility();
    void refresh();

    RelativeUnit m_sy;
    RelativeUnit m_sx;
    QString m_url;
    AudioCallTimes m_timeValues;
    std::function<void()> m_onPlay;
    std::unique_ptr<MediaPlayerPort> m_player;
    qint64 m_position = 0;
    MediaPlayerPort::State m_state = MediaPlayerPort::State::stopped;
    bool m_fullyVisible = false;
    QWidget *m_track;
    QLabel *m_time;
    TapFeedbackWidget *m_back;
    TapFeedbackWidget *m_middle;
    TapFeedbackWidget *m_forward;
};

} // namespace zara
