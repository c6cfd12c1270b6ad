/*
 * Sets a one-way flag and tells listeners once.
 */
#include "platform/http/http_cancel_token.h"

namespace zara {

void HttpCancelToken::cancel()
{
    if (m_cancelled)
        return;
    // Set before the signal, so a slot calling cancel() again returns at once.
    m_cancelled = true;
    Q_EMIT cancelled();
}

} // namespace zara
