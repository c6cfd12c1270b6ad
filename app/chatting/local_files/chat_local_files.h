#pragma once

#include <QString>

namespace zara::chatting {

// The files this program itself handed to messages it is sending (a picked or pasted picture, a
// video, a file): the only paths a chat screen reads from the disk. A message's own fields (its
// type, its `loading` flag) come from the server too and never make a path local.
class ChatLocalFiles final
{
public:
    // The largest file a chat screen reads.
    static constexpr qint64 MaxReadBytes = 64LL * 1024 * 1024;

    static void remember(const QString &path);
    static bool isOwn(const QString &path);
    // Whether an own file may be read: a regular file of at most MaxReadBytes.
    static bool mayRead(const QString &path);
};

} // namespace zara::chatting
