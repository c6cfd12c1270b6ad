#include "core/screens/root/app_audio_stop_bus.h"

#include "core/bus/app_bloc.h"

namespace zara {

AppAudioStopBus::AppAudioStopBus(std::shared_ptr<AppBloc> bus, QObject *parent)
    : AudioStopBus(parent)
    , m_bus(std::move(bus))
{
    m_bus->listen(this, [this](const AppState &state) {
        if (const auto *stopped = std::get_if<app_states::CurrentAudioStopped>(&state)) {
            // When the player that started is gone already, every player pauses.
            Q_EMIT currentAudioStopped(stopped->player.get());
        }
    });
}

void AppAudioStopBus::stopCurrentAudio(QObject *player)
{
    m_bus->add(app_events::StopCurrentAudio{AudioPlayerRef(player)});
}

} // namespace zara
