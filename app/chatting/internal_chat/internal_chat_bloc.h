#pragma once

#include "chatting/chat_persisted_bloc.h"
#include "chatting/internal_chat/internal_chat_event.h"
#include "chatting/internal_chat/internal_chat_state.h"

#include <memory>

namespace zara::chatting {

class InternalChatRepository;

// The internal chat tab's list: pages of chats with suggested colleagues, refresh, server search
// and local filter, a cache of the messages of closed chats, and the single-chat changes (create,
// open one-to-one, read marks, summary edits, moves to the top). Each list (chats, search
// results) has a generation, bumped by what starts it anew (first page, refresh, new search,
// filter, reset); an answer for an older generation is dropped. Persisted under its type name;
// while a request is in flight the last settled state is what is kept.
class InternalChatBloc final : public ChatPersistedBloc<InternalChatEvent, InternalChatState>
{
public:
    explicit InternalChatBloc(std::shared_ptr<InternalChatRepository> repository,
                              QObject *parent = nullptr);
    ~InternalChatBloc() override;

    QString typeName() const override { return QStringLiteral("InternalChatBloc"); }

    // The tab badge after a state: the sum of the unread counts of a loaded, non-empty list,
    // else the previous number.
    static int badgeCount(const InternalChatState &state, int previous);
    // What the badge shows: nothing at 0, the number up to 99, "99+" above.
    static QString badgeText(int count);

    // The persisted form of the ten fields, and its strict reader (throws on any flaw).
    static nlohmann::json dataToJson(const InternalChatData &data);
    static InternalChatData dataFromJson(const nlohmann::json &json);
    // dataToJson(data).dump(), written without building the JSON tree.
    static std::string dataToJsonText(const InternalChatData &data);

protected:
    std::optional<nlohmann::json> toJson(const InternalChatState &state) const override;
    std::optional<std::string> toJsonText(const InternalChatState &state) const override;
    std::optional<InternalChatState> fromJson(const nlohmann::json &json) const override;
    void onChange(const InternalChatState &state) override;

private:
    QCoro::Task<> onGet();
    QCoro::Task<> onRefresh();
    QCoro::Task<> onSearch(SearchInternalChatEvent event);
    QCoro::Task<> onCreate(CreateNewChatEvent event);
    QCoro::Task<> onDirect(DirectChatEvent event);
    QCoro::Task<> onRefreshWithId(RefreshInternalChatWithIdEvent event);
    void onLocalSearch(const LocalSearchInternalChatEvent &event);
    void onReset();
    void onRead(const ReadInternalChatEvent &event);
    void onReadMessage(const ReadMessage &event);
    void onUpdateChatInfo(const UpdateChatInfoEvent &event);
    void onRefreshWithInfo(const RefreshInternalChatWithChatInfoEvent &event);
    void onRefreshWithDetail(const RefreshInternalChatWithChatDetailEvent &event);
    void onUpdateDetail(const UpdateInternalChatDetail &event);

    std::shared_ptr<InternalChatRepository> m_repository;
    InternalChatData m_settled;
    quint64 m_listGeneration = 0;
    quint64 m_searchGeneration = 0;
    bool m_creating = false;
    quint64 m_creation = 0; // the creation running; a reset abandons it
};

} // namespace zara::chatting
