/*
 * Fallback audio channel whose three operations throw AudioRouteUnavailable; the co_return after
 * each throw keeps the body a coroutine, so the exception reaches the caller at co_await.
 */
#include "calling/session/audio_route.h"

namespace zara::calling {

QCoro::Task<QString> AudioRouteChannel::currentOutput()
{
    throw AudioRouteUnavailable();
    co_return QString();
}

QCoro::Task<QStringList> AudioRouteChannel::availableOutputs()
{
    throw AudioRouteUnavailable();
    co_return QStringList();
}

QCoro::Task<> AudioRouteChannel::changeTo(AudioRoute)
{
    throw AudioRouteUnavailable();
    co_return;
}

std::shared_ptr<AudioRouteChannel> AudioRouteChannel::unserved()
{
    return std::make_shared<AudioRouteChannel>();
}

} // namespace zara::calling
