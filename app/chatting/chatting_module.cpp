#include "chatting/chatting_module.h"

#include "auth/local/session_server_address.h"
#include "chatting/internal_chat/internal_chat_bloc.h"
#include "chatting/internal_chat/internal_chat_repository_imp.h"
#include "chatting/localization/module_localization.h"
#include "chatting/pin_chat/pin_chat_bloc.h"
#include "chatting/reload_session/reload_session_bloc.h"
#include "platform/http/http_client.h"
#include "platform/service_locator.h"
#include "platform/state_storage.h"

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

void ChattingModule::resetAtLogout(ProviderScope &scope)
{
    if (scope.isCreated<InternalChatBloc>())
        scope.read<InternalChatBloc>()->add(chatting::ResetInternalChatEvent{});
    if (scope.isCreated<PinChatBloc>())
        scope.read<PinChatBloc>()->add(chatting::ResetPinChatEvent{});
    if (scope.isCreated<ReloadSessionBloc>())
        scope.read<ReloadSessionBloc>()->add(chatting::ResetReloadSession{});
    if (auto *storage = StateStorage::global()) {
        for (const QString &key : persistedKeys())
            storage->remove(key);
    }
}

} // namespace zara
