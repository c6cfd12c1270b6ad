#pragma once

#include <QObject>

namespace zara {

// The one-recording-at-a-time rule of the application: a player that starts tells the bus, and
// the bus tells every player which one started; the others pause. The application core may
// route it through its app-wide event bus (install a bus whose announce sends the event and
// which emits currentAudioStopped on the matching pulse); by default it answers at once.
class AudioStopBus : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    static AudioStopBus &global();
    static void setGlobal(AudioStopBus *bus);

    // A player starts: every player hears currentAudioStopped(player).
    virtual void stopCurrentAudio(QObject *player);

Q_SIGNALS:
    void currentAudioStopped(QObject *player);
};

} // namespace zara
