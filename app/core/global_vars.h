#pragma once

#include "core/camera_description.h"

#include <QList>
#include <QString>

namespace zara {

// Process-wide values that screens of several packages share; they live for the whole run and
// are not reset at logout.
struct GlobalVars
{
    // An internal conversation to open when the chat tabs start (-1: none).
    static inline int internalChatId = -1;
    // A social conversation to open when the chat tabs start (-1: none).
    static inline int socialChatId = -1;
    // The internal conversation on screen (-1: none).
    static inline int currentInternalChatId = -1;
    // The social conversation on screen (-1: none).
    static inline int currentSocialChatId = -1;
    // The cameras the camera screen offers.
    static inline QList<CameraDescription> cameras;
};

} // namespace zara
