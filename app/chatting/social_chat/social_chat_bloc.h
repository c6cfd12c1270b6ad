#pragma once

#include "chatting/chat_persisted_bloc.h"
#include "chatting/social_chat/social_chat_event.h"
#include "chatting/social_chat/social_chat_state.h"
#include "platform/http/query_params.h"

#include <functional>
#include <memory>

namespace zara::chatting {

class SocialChatRepository;

// The social chat tab's list: pages of customer conversations for the chosen group, form, type
// and filters; server and local search; groups with summed counters, types and forms; actions on
// one conversation (link a customer, transfer, create a customer, block, read) and moves to the
// top on live events. Each list (conversations, search results) has a generation, bumped by what
// starts it anew (first page, refresh, new search, filter, choice, reset); an answer for an older
// generation is dropped. Persisted under its type name; while a request is in flight the last
// settled state is what is kept.
class SocialChatBloc final : public ChatPersistedBloc<SocialChatEvent, SocialChatState>
{
public:
    // Shows a short toast; success false shows it as a failure.
    using ToastSink = std::function<void(const QString &text, bool success)>;

    // The text of a toast for a failure that has no text of its own.
    static constexpr const char *unachievable = "Unachievable!";
    // The failure of a refused block.
    static constexpr const char *blockRefused = "Không thể thực hiện";

    explicit SocialChatBloc(std::shared_ptr<SocialChatRepository> repository, ToastSink toast = {},
                            QObject *parent = nullptr);
    ~SocialChatBloc() override;

    QString typeName() const override { return QStringLiteral("SocialChatBloc"); }

    // The tab badge after a state: the sum of the unread counts of a loaded, non-empty list,
    // else the previous number.
    static int badgeCount(const SocialChatState &state, int previous);

    // The persisted form of the snapshot, and its strict reader (throws on any flaw).
    static nlohmann::json dataToJson(const SocialChatData &data);
    static SocialChatData dataFromJson(const nlohmann::json &json);
    // dataToJson(data).dump(), written without building the JSON tree.
    static std::string dataToJsonText(const SocialChatData &data);

    // The query filters of the list for the form code given (none: no "form").
    static QueryParams listFilters(const SocialChatData &data, const QString &formCode);

    // Whether a live update for conversation passes the list's filters.
    static bool acceptsLiveUpdate(const SocialChatData &data, const ConversationInfo &conversation);

    // Puts conversation on top of list and removes every other entry of its id. In place: on a
    // list that nothing else shares, no entry is copied.
    static void moveToTop(QList<ConversationInfo> &list, const ConversationInfo &conversation);

protected:
    std::optional<nlohmann::json> toJson(const SocialChatState &state) const override;
    std::optional<std::string> toJsonText(const SocialChatState &state) const override;
    std::optional<SocialChatState> fromJson(const nlohmann::json &json) const override;
    void onChange(const SocialChatState &state) override;

private:
    QCoro::Task<> onGet();
    QCoro::Task<> onRefresh();
    QCoro::Task<> onSearch(SearchSocialChatEvent event);
    QCoro::Task<> onGroups();
    QCoro::Task<> onItems();
    QCoro::Task<> onSetCustomer(SetCustomerEvent event);
    QCoro::Task<> onTransfer(TransferUserChatEvent event);
    QCoro::Task<> onCreateCustomer(CreateAssignCustomerEvent event);
    QCoro::Task<> onBlock(BlockASocialChatEvent event);
    QCoro::Task<> onRefreshWithId(RefreshSocialChatWithIdEvent event);
    // The form code to list with: the chosen one, else the default of the forms (fetched
    // when none are loaded yet). Throws when none is marked default.
    QCoro::Task<QString> listFormCode();
    void onReset();
    void onFilter(SocialChatKind kind, SocialChatData next);
    void onChooseGroup(const ChooseGroupSocialChatEvent &event);
    void onLocalSearch(const LocalSearchSocialChatEvent &event);
    void onRead(const ReadSocialChatEvent &event);
    void onUpdateDetail(const UpdateSocialChatDetail &event);
    void onRefreshWithDetail(const RefreshSocialChatWithChatDetailEvent &event);
    void toast(const QString &text, bool success) const;
    // Enters Refreshed with conversation on top of chatList. The list changes in place: the
    // current and the settled state let go of it first, since the new state replaces both.
    void emitMovedToTop(const ConversationInfo &conversation);

    std::shared_ptr<SocialChatRepository> m_repository;
    ToastSink m_toast;
    SocialChatData m_settled;
    QList<ConversationForm> m_fetchedForms; // fetched for a page while none were loaded
    quint64 m_listGeneration = 0;
    quint64 m_searchGeneration = 0;
    quint64 m_resets = 0; // a reset abandons every request in flight
};

} // namespace zara::chatting
