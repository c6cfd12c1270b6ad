/*
 * Keeps one bus for the whole process that setGlobal can replace; the replacement is held weakly,
 * so null or its destruction brings back the built-in bus.
 */
#include "ui/media/audio_stop_bus.h"

#include <QPointer>

namespace zara {

namespace {

QPointer<AudioStopBus> &audioStopBusOverride()
{
    static QPointer<AudioStopBus> bus;
    return bus;
}

} // namespace

AudioStopBus &AudioStopBus::global()
{
    static AudioStopBus direct;
    return audioStopBusOverride() ? *audioStopBusOverride() : direct;
}

// Listeners stay connected to the bus they got from global(), so replace it before they connect.
void AudioStopBus::setGlobal(AudioStopBus *bus)
{
    audioStopBusOverride() = bus;
}

void AudioStopBus::stopCurrentAudio(QObject *player)
{
    Q_EMIT currentAudioStopped(player);
}

} // namespace zara
