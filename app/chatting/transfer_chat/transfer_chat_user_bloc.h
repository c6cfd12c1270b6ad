#pragma once

#include "chatting/chat_persisted_bloc.h"
#include "chatting/transfer_chat/transfer_chat_user_state.h"

#include <memory>
#include <optional>

namespace zara::chatting {

class SocialChatRepository;

// The staff members a social conversation can be handed to, page by page and searchable by
// name. A first page or a search starts the list anew (an answer for an older start is dropped);
// further pages ask with the kept keyword and add only staff not listed yet. The loaded list and
// its keyword are kept between runs.
class TransferChatUserBloc final
    : public ChatPersistedBloc<TransferChatUserEvent, TransferChatUserState>
{
public:
    explicit TransferChatUserBloc(std::shared_ptr<SocialChatRepository> repository,
                                  QObject *parent = nullptr);
    ~TransferChatUserBloc() override;

    QString typeName() const override { return QStringLiteral("TransferChatUserBloc"); }
    const std::optional<QString> &keyword() const { return m_keyword; }

protected:
    std::optional<nlohmann::json> toJson(const TransferChatUserState &state) const override;
    std::optional<TransferChatUserState> fromJson(const nlohmann::json &json) const override;

private:
    QCoro::Task<> onFirstPage(std::optional<QString> keyword);
    QCoro::Task<> onFurtherPage(int page);

    std::shared_ptr<SocialChatRepository> m_repository;
    // Kept with the loaded list; the stored state's reader restores it too.
    mutable std::optional<QString> m_keyword;
    quint64 m_generation = 0;
};

} // namespace zara::chatting
