/*
 * Keeps the state of linking a customer and converts it to and from stored JSON. The constructor
 * restores what was stored before it registers the event handlers, and the destructor flushes. The
 * search keyword lives in m_keyword, outside the state, so toJson, fromJson and the reset handler
 * each have to deal with it separately.
 */
#include "chatting/link_customer/link_customer_bloc.h"

#include "chatting/chat_stored_values.h"
#include "chatting/social_chat/social_chat_repository.h"

namespace zara::chatting {

LinkCustomerBloc::LinkCustomerBloc(std::shared_ptr<SocialChatRepository> repository,
                                   QObject *parent)
    : ChatPersistedBloc(LinkCustomerState{}, parent)
    , m_repository(std::move(repository))
{
    hydrate();
    on<FetchLinkCustomer>([](FetchLinkCustomer) -> QCoro::Task<> { co_return; });
    on<SearchCustomerByName>([](SearchCustomerByName) -> QCoro::Task<> { co_return; });
    on<ResetLinkCustomer>([this](ResetLinkCustomer) -> QCoro::Task<> {
        // Cleared before the emit because toJson reads the keyword from the member, not from the
        // state; a state written later must not carry the old one.
        m_keyword.reset();
        emit(LinkCustomerState{});
        forget();
        co_return;
    });
}

LinkCustomerBloc::~LinkCustomerBloc()
{
    flush();
}

std::optional<nlohmann::json> LinkCustomerBloc::toJson(const LinkCustomerState &state) const
{
    // Only a Loaded state has a stored form; other kinds yield nothing.
    if (state.kind != LinkCustomerKind::Loaded)
        return std::nullopt;
    return nlohmann::json{{"linkCustomer", zara::toJson(state.linkCustomer)},
                          {"currentPage", state.currentPage},
                          {"hasReachedMax", state.hasReachedMax},
                          {"keyword", ChatStoredValues::textOrNull(m_keyword)}};
}

std::optional<LinkCustomerState> LinkCustomerBloc::fromJson(const nlohmann::json &json) const
{
    auto list = json.find("linkCustomer");
    // Leaves before m_keyword is touched, so a record without a customer changes nothing.
    if (list == json.end() || list->is_null())
        return std::nullopt;
    LinkCustomerState state;
    // The kind is not stored; it can be set outright because toJson writes Loaded states only.
    state.kind = LinkCustomerKind::Loaded;
    state.linkCustomer = zara::fromJson<link_customer::LinkCustomer>(*list);
    state.currentPage = ChatStoredValues::integerOr(json, "currentPage", 0);
    state.hasReachedMax = ChatStoredValues::booleanOr(json, "hasReachedMax", false);
    // Restores the keyword as a side effect on the bloc, since the returned state has no place for
    // it. Coming last, it is skipped if reading the customer throws.
    m_keyword = ChatStoredValues::text(json, "keyword");
    return state;
}

} // namespace zara::chatting
