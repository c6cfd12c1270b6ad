/*
 * Starts from the struct's defaults and overlays three deployment values, so a blank value leaves
 * the system devices, every host address and no STUN server.
 */
#include "platform/webrtc/webrtc_media_settings.h"

#include "platform/deployment_settings.h"

namespace zara {

WebRtcMediaSettings WebRtcMediaSettings::fromDeployment()
{
    const QString group = QStringLiteral("webrtc");
    WebRtcMediaSettings settings;
    const QString devices =
        deploymentSetting("ZARA_AUDIO_DEVICES", group, QStringLiteral("audio_devices"));
    // Any other text, a misspelling included, keeps the system devices.
    if (devices.trimmed().compare(QStringLiteral("test"), Qt::CaseInsensitive) == 0)
        settings.devices = Devices::test;
    const QString addresses =
        deploymentSetting("ZARA_ICE_ADDRESSES", group, QStringLiteral("ice_addresses"));
    for (const QString &address : addresses.split(',', Qt::SkipEmptyParts)) {
        // SkipEmptyParts drops only zero-length parts, so "a, ,b" needs this test to give two
        // entries.
        if (!address.trimmed().isEmpty())
            settings.iceAddresses.append(address.trimmed());
    }
    settings.stunServer =
        deploymentSetting("ZARA_STUN_SERVER", group, QStringLiteral("stun_server")).trimmed();
    return settings;
}

} // namespace zara
