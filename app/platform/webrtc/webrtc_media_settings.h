#pragma once

#include <QString>
#include <QStringList>
#include <chrono>

namespace zara {

// What a WebRTC media session is built with (platform layer).
struct WebRtcMediaSettings
{
    enum class Devices {
        system, // the sound server's microphone and speaker
        test,   // a sine tone in, a sink that only measures out (no sound server needed)
    };
    Devices devices = Devices::system;
    // Frequency of the test tone (Hz).
    double testToneHz = 440;
    // Local addresses ICE may gather; empty: every address the host has.
    QStringList iceAddresses;
    // "stun://host:port", or empty for none.
    QString stunServer;
    // How long an offer or answer waits for candidate gathering before it goes out with what
    // it has (no trickle ICE).
    std::chrono::milliseconds gatheringTimeout{3000};
    // Inbound audio counts as energy above this level (dBFS, RMS over 50 ms).
    double energyThresholdDb = -40;

    // From the deployment settings: ZARA_AUDIO_DEVICES ("test" or "system"), ZARA_ICE_ADDRESSES
    // (comma-separated), ZARA_STUN_SERVER, or the keys "audio_devices", "ice_addresses" and
    // "stun_server" of the group "webrtc" in the settings file.
    static WebRtcMediaSettings fromDeployment();
};

} // namespace zara
