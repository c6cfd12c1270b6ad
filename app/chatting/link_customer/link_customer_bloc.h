#pragma once

#include "chatting/chat_persisted_bloc.h"
#include "chatting/link_customer/link_customer_state.h"

#include <memory>
#include <optional>

namespace zara::chatting {

class SocialChatRepository;

// The customers a social conversation can be linked to, as kept between runs. Fetching and
// searching are accepted and change nothing: the list only comes back from the stored state.
class LinkCustomerBloc final : public ChatPersistedBloc<LinkCustomerEvent, LinkCustomerState>
{
public:
    explicit LinkCustomerBloc(std::shared_ptr<SocialChatRepository> repository,
                              QObject *parent = nullptr);
    ~LinkCustomerBloc() override;

    QString typeName() const override { return QStringLiteral("LinkCustomerBloc"); }
    const std::optional<QString> &keyword() const { return m_keyword; }

protected:
    std::optional<nlohmann::json> toJson(const LinkCustomerState &state) const override;
    std::optional<LinkCustomerState> fromJson(const nlohmann::json &json) const override;

private:
    std::shared_ptr<SocialChatRepository> m_repository;
    // Kept with the loaded list; the stored state's reader restores it.
    mutable std::optional<QString> m_keyword;
};

} // namespace zara::chatting
