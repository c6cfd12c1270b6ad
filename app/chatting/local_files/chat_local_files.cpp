/*
 * Keeps a process-wide set of paths the program itself registered, and lets a path be read only if
 * it was remembered earlier in the same run.
 */
#include "chatting/local_files/chat_local_files.h"

#include <QFileInfo>
#include <QSet>

namespace zara::chatting {

namespace {

QSet<QString> &ownLocalFiles()
{
    static QSet<QString> files;
    return files;
}

} // namespace

void ChatLocalFiles::remember(const QString &path)
{
    if (!path.isEmpty())
        ownLocalFiles().insert(path);
}

bool ChatLocalFiles::isOwn(const QString &path)
{
    return !path.isEmpty() && ownLocalFiles().contains(path);
}

bool ChatLocalFiles::mayRead(const QString &path)
{
    if (!isOwn(path))
        return false;
    const QFileInfo info(path);
    // A directory or missing file fails isFile(); a file of exactly 64 MiB still passes.
    return info.isFile() && info.size() <= MaxReadBytes;
}

} // namespace zara::chatting
