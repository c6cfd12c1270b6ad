#pragma once

#include "ui/media/media_player_port.h"

#include <QStringList>
#include <QUrl>

namespace zara::test {

// A player the test drives: it logs what it is told (in its own list, or in one the test keeps
// when the page owning the player may go first) and reports the position, length and state the
// test gives it.
class FakeMediaPlayer final : public MediaPlayerPort
{
public:
    explicit FakeMediaPlayer(State initial = State::stopped, QStringList *log = nullptr)
        : st(initial)
        , m_log(log ? log : &calls)
    {
    }

    QStringList calls; // the log unless the test gave one
    qint64 pos = 0;
    qint64 length = 0;
    float loudness = 1;
    State st;

    void setSource(const QUrl &url) override { *m_log << "source " + url.toString(); }
    void play() override
    {
        *m_log << "play";
        report(State::playing);
    }
    void pause() override
    {
        *m_log << "pause";
        if (st == State::playing)
            report(State::paused);
    }
    void stop() override { *m_log << "stop"; }
    void seek(qint64 ms) override { *m_log << "seek " + QString::number(ms); }
    qint64 position() const override { return pos; }
    State state() const override { return st; }
    qint64 duration() const override { return length; }
    float volume() const override { return loudness; }
    void setVolume(float v) override { loudness = v; }

    void report(State s)
    {
        st = s;
        Q_EMIT stateChanged(s);
    }
    void moveTo(qint64 ms)
    {
        pos = ms;
        Q_EMIT positionChanged(ms);
    }
    void lengthIs(qint64 ms)
    {
        length = ms;
        Q_EMIT durationChanged(ms);
    }

private:
    QStringList *m_log;
};

} // namespace zara::test
