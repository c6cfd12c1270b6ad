#pragma once

#include "chatting/chat_persisted_bloc.h"
#include "chatting/transfer_chat/transfer_chat_group_state.h"

#include <memory>
#include <optional>

namespace zara::chatting {

class SocialChatRepository;

// The chat groups a social conversation can be handed to, in one piece and searchable by name;
// the answer of the latest fetch wins. The loaded list and its keyword are kept between runs.
class TransferChatGroupBloc final
    : public ChatPersistedBloc<TransferChatGroupEvent, TransferChatGroupState>
{
public:
    explicit TransferChatGroupBloc(std::shared_ptr<SocialChatRepository> repository,
                                   QObject *parent = nullptr);
    ~TransferChatGroupBloc() override;

    QString typeName() const override { return QStringLiteral("TransferChatGroupBloc"); }
    const std::optional<QString> &keyword() const { return m_keyword; }

protected:
    std::optional<nlohmann::json> toJson(const TransferChatGroupState &state) const override;
    std::optional<TransferChatGroupState> fromJson(const nlohmann::json &json) const override;

private:
    QCoro::Task<> onFetch(std::optional<QString> keyword);

    std::shared_ptr<SocialChatRepository> m_repository;
    // Kept with the loaded list; the stored state's reader restores it too.
    mutable std::optional<QString> m_keyword;
    quint64 m_generation = 0;
};

} // namespace zara::chatting
