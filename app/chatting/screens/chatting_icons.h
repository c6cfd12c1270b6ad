#pragma once

#include <QString>

namespace zara::chatting {

// The chat screens' icons, as paths of the UI kit's picture resources (ui/assets/kit_assets.h).
struct ChattingIcons final
{
    static constexpr const char *copy = "assets/icons/chat_copy.svg";
    static constexpr const char *reply = "assets/icons/chat_reply.svg";
    static constexpr const char *forward = "assets/icons/chat_forward.svg";
    static constexpr const char *pin = "assets/icons/chat_pin.svg";
    static constexpr const char *edit = "assets/icons/chat_edit.svg";
    static constexpr const char *recall = "assets/icons/chat_delete.svg";
    static constexpr const char *deleteOutline = "assets/icons/chat_delete_outline.svg";
    static constexpr const char *download = "assets/icons/chat_download.svg";
    static constexpr const char *reload = "assets/icons/chat_refresh.svg";
    static constexpr const char *messageOutline = "assets/icons/chat_message_outline.svg";
    static constexpr const char *play = "assets/icons/chat_play.svg";
    static constexpr const char *imageOff = "assets/icons/chat_image_off.svg";

    // Registers the resources (idempotent); every view that shows one calls it first.
    static void load();
    // The resource address of a path above (loads the resources first).
    static QString resource(const char *path);
};

} // namespace zara::chatting
