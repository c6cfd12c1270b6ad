#pragma once

#include "chatting/chat_persisted_bloc.h"
#include "chatting/quick_replies/quick_replies_state.h"

#include <memory>

namespace zara::chatting {

class SocialChatRepository;

// The canned replies of the social chat: loaded from the server, kept between runs, and searched
// locally by an approximate match on question and answer that ignores case and accents.
class QuickRepliesBloc final : public ChatPersistedBloc<QuickRepliesEvent, QuickRepliesState>
{
public:
    explicit QuickRepliesBloc(std::shared_ptr<SocialChatRepository> repository,
                              QObject *parent = nullptr);
    ~QuickRepliesBloc() override;

    QString typeName() const override { return QStringLiteral("QuickRepliesBloc"); }

    // The replies of list that keyword finds, in list order; a keyword of spaces finds all.
    static QList<QuickReply> search(const QList<QuickReply> &list, const QString &keyword);

protected:
    std::optional<nlohmann::json> toJson(const QuickRepliesState &state) const override;
    std::optional<QuickRepliesState> fromJson(const nlohmann::json &json) const override;

private:
    QCoro::Task<> onGet();
    void onSearch(const SearchQuickRepliesEvent &event);

    std::shared_ptr<SocialChatRepository> m_repository;
    quint64 m_resets = 0;
};

} // namespace zara::chatting
