/*
 * Registers the chat icons' compiled-in resources and builds their addresses.
 */
#include "chatting/screens/chatting_icons.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initChattingIcons()
{
    Q_INIT_RESOURCE(chatting_icons);
}

namespace zara::chatting {

void ChattingIcons::load()
{
    // The initialiser of a static local runs once, even when several threads call load.
    static const bool loaded = [] {
        initChattingIcons();
        return true;
    }();
    Q_UNUSED(loaded);
}

} // namespace zara::chatting

QString zara::chatting::ChattingIcons::resource(const char *path)
{
    load();
    // For copy this gives ":/zara/ui/assets/icons/chat_copy.svg".
    return QStringLiteral(":/zara/ui/") + QLatin1String(path);
}
