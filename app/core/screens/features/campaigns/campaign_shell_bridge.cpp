#include "core/screens/features/campaigns/campaign_shell_bridge.h"

#include "calling/screens/outgoing_call.h"
#include "chatting/social_chat/social_chat_repository.h"
#include "core/controllers/core_controller.h"
#include "dashboard/campaigns/campaign_new_bloc.h"
#include "data/models/user.h"
#include "platform/provider_scope.h"
#include "platform/service_locator.h"
#include "ui/sizing/static_relative_builder.h"

#include <QDebug>

namespace zara {

namespace {

// The server's errors as one text: a list in square brackets, its items separated by ", ".
QString znsLinkErrors(const nlohmann::json &errors)
{
    const auto item = [](const nlohmann::json &value) {
        return value.is_string() ? QString::fromStdString(value.get<std::string>())
                                 : QString::fromStdString(value.dump());
    };
    if (!errors.is_array())
        return item(errors);
    QStringList items;
    for (const nlohmann::json &value : errors)
        items << item(value);
    return QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']');
}

} // namespace

CampaignShellBridge::CampaignShellBridge(ProviderScope &scope)
    : m_scope(scope)
{
}

void CampaignShellBridge::reloadHomeCampaigns()
{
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
    auto procedure = ProviderScope::tryRead<calling::OutgoingCall>(&m_scope);
    if (!procedure) {
        qWarning() << "ZNS call: no call path to dial with";
        return;
    }
    StaticRelativeBuilder units(context);
    procedure->dial(context, phone, units.sxFunction(), units.syFunction());
}

QCoro::Task<std::optional<campaigns::ZnsLinkAnswer>>
CampaignShellBridge::linkZnsCustomer(qint64 conversationId, qint64 customerId)
{
    auto repository = ProviderScope::tryRead<chatting::SocialChatRepository>(&m_scope);
    if (!repository)
        co_return std::nullopt;
    std::optional<chatting::ConversationResponse> answer;
    try {
        auto posting = repository->postConnectZns(conversationId, customerId);
        answer = co_await posting;
    } catch (...) {
        qWarning() << "ZNS link: the request failed";
        co_return std::nullopt;
    }
    co_return campaigns::ZnsLinkAnswer{answer->success, znsLinkErrors(answer->errors)};
}

} // namespace zara
