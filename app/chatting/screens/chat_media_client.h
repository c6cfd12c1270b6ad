#pragma once

#include <memory>

namespace zara {
class PrivateFileArea;
} // namespace zara

namespace zara::chatting {

class ChatMediaDownloads;

// What the chat screens fetch from addresses in messages (pasted picture addresses, pictures and
// videos saved or copied) goes through one client without the session's credentials and with
// the picture limits: at most MaxBytes of answer, at most two minutes in all.
struct ChatMediaClient final
{
    static constexpr long long MaxBytes = 64LL * 1024 * 1024;

    // The shared downloads (made again when no screen holds them any more).
    static std::shared_ptr<ChatMediaDownloads> shared();
    // The program's private file area of the chat screens (pasted pictures, picked videos),
    // made and registered once.
    static std::shared_ptr<PrivateFileArea> files();
};

} // namespace zara::chatting
