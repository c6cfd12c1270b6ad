/*
 * Hashes and prints player references by their recorded address, so both still work after the
 * player is gone.
 */
#include "core/bus/audio_player_ref.h"

#include <QMetaObject>
#include <functional>

namespace zara {

std::size_t hashValue(const AudioPlayerRef &ref)
{
    return std::hash<const void *>{}(ref.m_identity);
}

void appendText(QString &out, const AudioPlayerRef &ref)
{
    if (!ref.m_identity) {
        out += QLatin1String("null");
        return;
    }
    // Null once the player is destroyed; its class can then no longer be asked, so the text falls
    // back to QObject.
    const QObject *player = ref.m_player.data();
    out += QLatin1String("Instance of '");
    out += player ? QLatin1String(player->metaObject()->className()) : QLatin1String("QObject");
    out += QLatin1String("' at 0x");
    out += QString::number(reinterpret_cast<quintptr>(ref.m_identity), 16);
}

} // namespace zara
