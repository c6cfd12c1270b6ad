/*
 * Supplies the chat's repositories and state machines to a provider scope and clears them at
 * logout. The repositories take the HTTP client from the service locator, and the machines read
 * the repositories from their scope, so both provider lists are needed together. Logout queues a
 * reset for each machine that was made, lets the event loop run those resets, and only then
 * deletes the stored entries.
 */
#include "chatting/chatting_module.h"

#include "auth/local/session_server_address.h"
#include "chatting/chat_toast_sink.h"
#include "chatting/internal_chat/internal_chat_bloc.h"
#include "chatting/internal_chat/internal_chat_repository_imp.h"
#include "chatting/link_customer/link_customer_bloc.h"
#include "chatting/localization/chat_texts.h"
#include "chatting/pin_chat/pin_chat_bloc.h"
#include "chatting/quick_replies/quick_replies_bloc.h"
#include "chatting/reload_session/reload_session_bloc.h"
#include "chatting/social_chat/social_chat_bloc.h"
#include "chatting/social_chat/social_chat_repository_imp.h"
#include "chatting/transfer_chat/transfer_chat_group_bloc.h"
#include "chatting/transfer_chat/transfer_chat_user_bloc.h"
#include "data/local/persisted_state_storage.h"
#include "platform/http/http_client.h"
#include "platform/service_locator.h"
#include "platform/state_storage.h"

#include <QTimer>
#include <coroutine>

namespace zara::chatting {

// Resumes after what was queued on the event loop before it. Outside the anonymous namespace:
// a coroutine frame of this module's external functions holds one.
struct ChatNextTurn
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const
    {
        // The coroutine resumes from the event loop and not inside the caller, so the calling
        // thread must run one; otherwise it stays suspended.
        QTimer::singleShot(0, [handle] { handle.resume(); });
    }
    void await_resume() const noexcept {}
};

namespace {

template <typename T, typename Make> Provider provide(Make make)
{
    // The function type returns a pointer to T, so a maker may build a derived class and still be
    // provided under its interface, as the repositories below are.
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

// The shell's toasts, when it has registered them.
SocialChatBloc::ToastSink chatToasts()
{
    // The sink is looked up at each toast and not when the machine is made, so one registered
    // later is still found.
    return [](const QString &text, bool success) {
        auto &locator = ServiceLocator::instance();
        if (!locator.isRegistered<ChatToastSink>())
            return;
        // Calling an empty std::function throws, hence the test of show as well as of the sink.
        if (auto sink = locator.get<ChatToastSink>(); sink && sink->show)
            sink->show(text, success);
    };
}

// Holds no state of its own, so the one shared instance can serve every scope.
class ChattingModuleImp final : public ChattingModule
{
public:
    QString name() const override { return QStringLiteral("chatting"); }

    std::vector<Provider> repositoryProviders() const override
    {
        return {provide<InternalChatRepository>([](ProviderScope &) {
                    // The address is passed as a function, so listing the providers does not read
                    // it yet.
                    return std::make_shared<InternalChatRepositoryImp>(
                        ServiceLocator::instance().get<HttpClient>(), sessionServerAddress);
                }),
                provide<SocialChatRepository>([](ProviderScope &) {
                    return std::make_shared<SocialChatRepositoryImp>(
                        ServiceLocator::instance().get<HttpClient>(), sessionServerAddress);
                })};
    }

    // Each made on first lookup with the repository provided above it.
    std::vector<Provider> blocProviders() const override
    {
        // A machine added here also needs its reset in resetAtLogout() and, if it stores its
        // state, its key in persistedKeys().
        return {
            provide<InternalChatBloc>([](ProviderScope &scope) {
                return std::make_shared<InternalChatBloc>(scope.read<InternalChatRepository>());
            }),
            provide<QuickRepliesBloc>([](ProviderScope &scope) {
                return std::make_shared<QuickRepliesBloc>(scope.read<SocialChatRepository>());
            }),
            provide<SocialChatBloc>([](ProviderScope &scope) {
                return std::make_shared<SocialChatBloc>(scope.read<SocialChatRepository>(),
                                                        chatToasts());
            }),
            provide<TransferChatGroupBloc>([](ProviderScope &scope) {
                return std::make_shared<TransferChatGroupBloc>(scope.read<SocialChatRepository>());
            }),
            provide<TransferChatUserBloc>([](ProviderScope &scope) {
                return std::make_shared<TransferChatUserBloc>(scope.read<SocialChatRepository>());
            }),
            provide<LinkCustomerBloc>([](ProviderScope &scope) {
                return std::make_shared<LinkCustomerBloc>(scope.read<SocialChatRepository>());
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
        return ChatTexts::delegate();
    }
};

} // namespace

std::shared_ptr<ChattingModule> ChattingModule::instance()
{
    // Made on the first call; the language makes this initialisation run once even when threads
    // race for it.
    static const auto module = std::make_shared<ChattingModuleImp>();
    return module;
}

QStringList ChattingModule::persistedKeys()
{
    // ChatPersistedBloc stores a state under the machine's typeName(), so a key here must equal
    // that name or the entry outlives the logout. ReloadSessionBloc is reset below but has no key
    // here.
    return {QStringLiteral("InternalChatBloc"),     QStringLiteral("QuickRepliesBloc"),
            QStringLiteral("SocialChatBloc"),       QStringLiteral("TransferChatGroupBloc"),
            QStringLiteral("TransferChatUserBloc"), QStringLiteral("LinkCustomerBloc"),
            QStringLiteral("PinChatBloc")};
}

QCoro::Task<> ChattingModule::resetAtLogout(ProviderScope &scope)
{
    // read() would make a machine that nobody has used yet, only to reset it, so each is tested
    // first.
    if (scope.isCreated<InternalChatBloc>())
        scope.read<InternalChatBloc>()->add(ResetInternalChatEvent{});
    if (scope.isCreated<QuickRepliesBloc>())
        scope.read<QuickRepliesBloc>()->add(ResetQuickRepliesEvent{});
    if (scope.isCreated<SocialChatBloc>())
        scope.read<SocialChatBloc>()->add(ResetSocialChatEvent{});
    if (scope.isCreated<TransferChatGroupBloc>())
        scope.read<TransferChatGroupBloc>()->add(ResetTransferListGroupEvent{});
    if (scope.isCreated<TransferChatUserBloc>())
        scope.read<TransferChatUserBloc>()->add(ResetTransferListUserEvent{});
    if (scope.isCreated<LinkCustomerBloc>())
        scope.read<LinkCustomerBloc>()->add(ResetLinkCustomer{});
    if (scope.isCreated<PinChatBloc>())
        scope.read<PinChatBloc>()->add(ResetPinChatEvent{});
    if (scope.isCreated<ReloadSessionBloc>())
        scope.read<ReloadSessionBloc>()->add(ResetReloadSession{});
    // The resets were queued like every event; once they ran, nothing of the chat is written
    // again.
    ChatNextTurn nextTurn;
    // Deleting the entries before the queued resets have run would let a write still pending put
    // one back. The scope is not used after this point.
    co_await nextTurn;
    auto *storage = StateStorage::global();
    if (!storage)
        co_return;
    // Covers machines not made in this run too, since their entries may remain from an earlier
    // one.
    for (const QString &key : persistedKeys())
        storage->remove(key);
    // Another kind of storage is finished after the removals; with this one the task ends only
    // when the purge has ended.
    if (auto *persisted = dynamic_cast<PersistedStateStorage *>(storage))
        co_await persisted->purge();
}

} // namespace zara::chatting
