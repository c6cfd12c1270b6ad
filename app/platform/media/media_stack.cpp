#include "platform/media/media_stack.h"

#include "platform/plugins/plugin_library.h"

#include <stdexcept>

namespace zara {

namespace {

// Stands for a call's media when the media plug-in cannot be opened: every description fails,
// so the call ends through its usual error path.
class MissingMediaSession final : public SipMediaSession
{
public:
    QCoro::Task<QByteArray> createOffer(SipMediaDirection) override
    {
        throw std::runtime_error(reason());
        co_return {};
    }
    QCoro::Task<QByteArray> createAnswer(QByteArray, SipMediaDirection) override
    {
        throw std::runtime_error(reason());
        co_return {};
    }
    QCoro::Task<> setRemoteDescription(QByteArray) override
    {
        throw std::runtime_error(reason());
        co_return;
    }
    void sendDtmf(const QString &, int, int) override {}
    void setMuted(bool) override {}
    void close() override {}

private:
    static std::string reason()
    {
        return "the call's media cannot start: " +
               MediaStackPlugin::library().error().toStdString();
    }
};

// Opens the plug-in on its first request; without it every answer is none.
class PluginFrameExtractor final : public FrameExtractor
{
public:
    QCoro::Task<std::optional<QByteArray>> extract(FrameRequest request) override
    {
        if (!m_inner) {
            const MediaStack *stack = MediaStackPlugin::stack();
            m_inner = stack ? stack->frameExtractor() : std::make_shared<NoFrameExtractor>();
        }
        auto inner = m_inner; // stays alive while the request runs
        auto answer = inner->extract(std::move(request));
        std::optional<QByteArray> picture = co_await answer;
        co_return picture;
    }

private:
    std::shared_ptr<FrameExtractor> m_inner;
};

} // namespace

PluginLibrary &MediaStackPlugin::library()
{
    static PluginLibrary media(QStringLiteral("zara_media"));
    return media;
}

const MediaStack *MediaStackPlugin::stack()
{
    return static_cast<const MediaStack *>(library().entry());
}

SipMediaSessionFactory MediaStackPlugin::callSessions()
{
    return []() -> std::unique_ptr<SipMediaSession> {
        if (const MediaStack *media = stack())
            return media->newCallSession();
        return std::make_unique<MissingMediaSession>();
    };
}

std::shared_ptr<FrameExtractor> MediaStackPlugin::frameExtractor()
{
    return std::make_shared<PluginFrameExtractor>();
}

} // namespace zara
