#pragma once

#include "ui/media/audio_stop_bus.h"

#include <memory>

namespace zara {

class AppBloc;

// The UI kit's one-recording-at-a-time bus routed through the app-wide event bus: a player that
// starts sends stopCurrentAudio with itself, and every currentAudioStopped pulse tells the
// players which one started. Installed by the root screen for its lifetime.
class AppAudioStopBus final : public AudioStopBus
{
    Q_OBJECT
public:
    explicit AppAudioStopBus(std::shared_ptr<AppBloc> bus, QObject *parent = nullptr);

    void stopCurrentAudio(QObject *player) override;

private:
    std::shared_ptr<AppBloc> m_bus;
};

} // namespace zara
