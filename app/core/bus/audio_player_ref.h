#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <cstddef>

namespace zara {

// A reference to an audio player object, compared by identity: two references are equal only
// when they name the same object, even after it is gone. Lets a player that starts playing tell
// every other player to pause without the bus owning any player.
class AudioPlayerRef
{
public:
    AudioPlayerRef() = default;
    explicit AudioPlayerRef(QObject *player)
        : m_player(player)
        , m_identity(player)
    {
    }

    // The player while it lives, else nullptr.
    QObject *get() const { return m_player.data(); }
    bool refersTo(const QObject *player) const { return m_identity == player; }

    friend bool operator==(const AudioPlayerRef &a, const AudioPlayerRef &b)
    {
        return a.m_identity == b.m_identity;
    }

private:
    friend std::size_t hashValue(const AudioPlayerRef &ref);
    friend void appendText(QString &out, const AudioPlayerRef &ref);

    QPointer<QObject> m_player;
    const QObject *m_identity = nullptr;
};

// Found by the record machinery for hashing and printing events and states that carry a player.
std::size_t hashValue(const AudioPlayerRef &ref);
void appendText(QString &out, const AudioPlayerRef &ref);

} // namespace zara
