/*
 * Carries out what the campaign screens ask of the rest of the application: dialling, opening
 * chats, user details and purchase history, linking ZNS customers and refreshing lists. Providers
 * are looked up in the scope at the moment of each request, not kept from construction, so one
 * that is missing makes that request end quietly or with a log line. Refreshes and chat navigation
 * only post events to blocs, while the two server requests are coroutines that answer an empty
 * optional when no result could be had.
 */
#include "core/screens/features/campaigns/campaign_shell_bridge.h"

#include "calling/screens/outgoing_call.h"
#include "chatting/social_chat/social_chat_repository.h"
#include "core/bus/app_bloc.h"
#include "core/controllers/core_controller.h"
#include "core/screens/features/orders/purchase_history.h"
#include "customers/organization/organization_bloc.h"
#include "dashboard/campaigns/campaign_new_bloc.h"
#include "dashboard/localization/dashboard_texts.h"
#include "data/models/user.h"
#include "orders/search_order/search_order_bloc.h"
#include "platform/provider_scope.h"
#include "platform/service_locator.h"
#include "ui/sizing/static_relative_builder.h"

#include <QDebug>

namespace zara {

namespace {

// The server's errors as one text: a list in square brackets, its items separated by ", ".
QString znsLinkErrors(const nlohmann::json &errors)
{
    // Strings are taken as they are, because dump() would put JSON quotes around them; other
    // values become their JSON text. So ["a", 5] ends up as [a, 5].
    const auto item = [](const nlohmann::json &value) {
        return value.is_string() ? QString::fromStdString(value.get<std::string>())
                                 : QString::fromStdString(value.dump());
    };
    // A value that is not a list gets no brackets: "x" gives x, and a JSON null gives the word
    // null rather than an empty text. An empty list gives [].
    if (!errors.is_array())
        return item(errors);
    QStringList items;
    for (const nlohmann::json &value : errors)
        items << item(value);
    return QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// The tab of the main window whose chat view opens a social conversation.
constexpr qint64 kCampaignChatTab = 1;

} // namespace

CampaignShellBridge::CampaignShellBridge(ProviderScope &scope)
    : m_scope(scope)
{
}

void CampaignShellBridge::reloadHomeCampaigns()
{
    // Posts the fetch event and returns at once; the caller is not told when the list has been
    // renewed.
    if (auto campaigns = ProviderScope::tryRead<dashboard::CampaignNewBloc>(&m_scope))
        campaigns->add(dashboard::FetchCampaignsFormMqtt{});
}

void CampaignShellBridge::viewUserDetail(QWidget *context, const User &user)
{
    auto &locator = ServiceLocator::instance();
    if (!locator.isRegistered<CoreController>())
        return;
    locator.get<CoreController>()->onViewUserDetail(context, user.avatar, user.fullName, user.id,
                                                    user.username);
}

void CampaignShellBridge::dialPhone(QWidget *context, const QString &phone)
{
    // The procedure comes from the scope, not the service locator, so dialling works only where an
    // outgoing call is provided around the screen.
    auto procedure = ProviderScope::tryRead<calling::OutgoingCall>(&m_scope);
    if (!procedure) {
        qWarning() << "ZNS call: no call path to dial with";
        return;
    }
    // The dial procedure takes its horizontal and vertical scaling as functions, made here for the
    // widget the call starts from.
    StaticRelativeBuilder units(context);
    procedure->dial(context, phone, units.sxFunction(), units.syFunction());
}

QCoro::Task<std::optional<campaigns::ZnsLinkAnswer>>
CampaignShellBridge::linkZnsCustomer(qint64 conversationId, qint64 customerId)
{
    auto repository = ProviderScope::tryRead<chatting::SocialChatRepository>(&m_scope);
    if (!repository)
        co_return std::nullopt;
    // Declared outside the try block so that the answer is still there after it.
    std::optional<chatting::ConversationResponse> answer;
    try {
        auto posting = repository->postConnectZns(conversationId, customerId);
        // The await has to stay inside the try block: a failure of the request is thrown when the
        // task is awaited, and this turns it into an empty result instead of passing it to the
        // screen.
        answer = co_await posting;
    } catch (...) {
        qWarning() << "ZNS link: the request failed";
        co_return std::nullopt;
    }
    // A refusal by the server is still an answer, with success false and the error text filled. An
    // empty optional means that no answer was obtained.
    co_return campaigns::ZnsLinkAnswer{answer->success, znsLinkErrors(answer->errors)};
}

QCoro::Task<std::optional<qint64>> CampaignShellBridge::findConversation(qint64 socialId,
                                                                         qint64 socialType)
{
    auto repository = ProviderScope::tryRead<chatting::SocialChatRepository>(&m_scope);
    if (!repository)
        co_return std::nullopt;
    std::optional<MetaListResponse<ConversationDetail>> answer;
    try {
        auto asking = repository->getConversationDetail2(socialId, socialType);
        answer = co_await asking;
    } catch (...) {
        qWarning() << "Conversation look-up: the request failed";
        co_return std::nullopt;
    }
    // Missing data and an empty list both count as no conversation, and the caller cannot tell
    // them from a failed request.
    if (!answer->data || answer->data->isEmpty())
        co_return std::nullopt;
    // Only the first entry counts: for conversations 7 and 9 the answer is 7.
    const qint64 conversation = answer->data->first().conversationId;
    co_return conversation;
}

void CampaignShellBridge::openSocialChat(qint64 conversationId, bool selectChatTab)
{
    auto bus = ProviderScope::tryRead<AppBloc>(&m_scope);
    if (!bus)
        return;
    // The conversation is posted ahead of the tab change. With selectChatTab false only this event
    // goes out, and the tab is left to the caller.
    bus->add(app_events::GoToSocialChat{conversationId});
    if (selectChatTab)
        bus->add(app_events::ChangeIndex{kCampaignChatTab});
}

void CampaignShellBridge::fetchOrganizations()
{
    if (auto organizations = ProviderScope::tryRead<customers::OrganizationBloc>(&m_scope))
        organizations->add(customers::FetchOrganization{});
}

void CampaignShellBridge::openPurchaseHistory(QWidget *context, const QString &phone)
{
    // Reads the organisations as the bloc holds them now and starts no fetch. If they have not
    // been loaded, for instance through fetchOrganizations, the brand is empty and the history
    // does not open.
    auto organizations = ProviderScope::tryRead<customers::OrganizationBloc>(&m_scope);
    const QString brand =
        organizations ? customers::firstOrganizationName(organizations->state()) : QString();
    // The search needs both values, so either one being empty ends the request with a log line and
    // no screen.
    if (phone.isEmpty() || brand.isEmpty()) {
        qWarning() << "Purchase history: no phone or no organisation to search in";
        return;
    }
    const bool vietnamese = dashboard::DashboardTexts::of(context)->isVietnamese();
    pushPurchaseHistory(context, phone, brand,
                        ProviderScope::tryRead<orders::SearchOrderBloc>(&m_scope), vietnamese);
}

} // namespace zara
