#include "chatting/chatting_module.h"

#include "auth/local/session_server_address.h"
#include "chatting/internal_chat/internal_chat_bloc.h"
#include "chatting/internal_chat/internal_chat_repository_imp.h"
#include "chatting/localization/module_localization.h"
#include "chatting/pin_chat/pin_chat_bloc.h"
#include "chatting/reload_session/reload_session_bloc.h"
#include "data/local/persisted_state_storage.h"
#include "platform/http/http_client.h"
#include "platform/service_locator.h"
#include "platform/state_storage.h"

#include <QTimer>
#include <coroutine>

namespace zara {

namespace {

using chatting::InternalChatBloc;
using chatting::InternalChatRepository;
using chatting::InternalChatRepositoryImp;
using chatting::PinChatBloc;
using chatting::ReloadSessionBloc;

template <typename T, typename Make> Provider provide(Make make)
{
    return Provider::of<T>(std::function<std::shared_ptr<T>(ProviderScope &)>(std::move(make)));
}

// Resumes after what was queued on the event loop before it.
struct NextTurn
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const
    {
        QTimer::singleShot(0, [handle] { handle.resume(); });
    }
    void await_resume() const noexcept {}
};

// The session's server address as it is when a repository is made.
std::optional<QString> sessionServerAddress()
{
    auto &locator = ServiceLocator::instance();
    if (!locator.isRegistered<SessionServerAddress>())
        return std::nullopt;
    return locator.get<SessionServerAddress>()->current();
}

class ChattingModuleImp final : public ChattingModule
{
public:
    QString name() const override { return QStringLiteral("chatting"); }

    std::vector<Provider> repositoryProviders() const override
    {
        return {provide<InternalChatRepository>([](ProviderScope &) {
            return std::make_shared<InternalChatRepositoryImp>(
                ServiceLocator::instance().get<HttpClient>(), sessionServerAddress);
        })};
    }

    // Each made on first lookup with the repository provided above it.
    std::vector<Provider> blocProviders() const override
    {
        return {
            provide<InternalChatBloc>([](ProviderScope &scope) {
                return std::make_shared<InternalChatBloc>(scope.read<InternalChatRepository>());
            }),
            provide<PinChatBloc>([](ProviderScope &scope) {
                return std::make_shared<PinChatBloc>(scope.read<InternalChatRepository>());
            }),
            provide<ReloadSessionBloc>([](ProviderScope &scope) {
                return std::make_shared<ReloadSessionBloc>(scope.read<InternalChatRepository>());
            }),
        };
    }

    std::shared_ptr<LocalizationsDelegate> localizationsDelegate() const override
    {
        return chatting::ModuleLocalization::delegate();
    }
};

} // namespace

std::shared_ptr<ChattingModule> ChattingModule::instance()
{
    static const auto module = std::make_shared<ChattingModuleImp>();
    return module;
}

QStringList ChattingModule::persistedKeys()
{
    return {QStringLiteral("InternalChatBloc"),     QStringLiteral("QuickRepliesBloc"),
            QStringLiteral("SocialChatBloc"),       QStringLiteral("TransferChatGroupBloc"),
            QStringLiteral("TransferChatUserBloc"), QStringLiteral("LinkCustomerBloc"),
            QStringLiteral("PinChatBloc")};
}

QCoro::Task<> ChattingModule::resetAtLogout(ProviderScope &scope)
{
    if (scope.isCreated<InternalChatBloc>())
        scope.read<InternalChatBloc>()->add(chatting::ResetInternalChatEvent{});
    if (scope.isCreated<PinChatBloc>())
        scope.read<PinChatBloc>()->add(chatting::ResetPinChatEvent{});
    if (scope.isCreated<ReloadSessionBloc>())
        scope.read<ReloadSessionBloc>()->add(chatting::ResetReloadSession{});
    // The resets were queued like every event; once they ran, nothing of the chat is written
    // again.
    co_await NextTurn{};
    auto *storage = StateStorage::global();
    if (!storage)
        co_return;
    for (const QString &key : persistedKeys())
        storage->remove(key);
    if (auto *persisted = dynamic_cast<PersistedStateStorage *>(storage))
        co_await persisted->purge();
}

} // namespace zara
