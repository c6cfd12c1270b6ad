#pragma once

#include <QUrl>

namespace zara::chatting {

// The one way a tapped link in a chat body leaves the application: http and https addresses go
// to the URL launcher, anything else (javascript:, file:, data: ...) is refused and noted in the
// debug log.
struct ChatLinks final
{
    static bool isOpenable(const QUrl &url);
    // Answers whether the address was handed on.
    static bool open(const QUrl &url);
};

} // namespace zara::chatting
