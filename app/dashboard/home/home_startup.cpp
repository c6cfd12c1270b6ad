/*
 * Runs the home screen's start and reacts to what happens while it is open, turning each occasion
 * into calls on HomeShell, DialPort and the preferences. start() asks for the font size and the
 * first loads, sets the language and leaves the launch link to the next turn of the event loop.
 * Later the other handlers answer broker configuration, campaign messages, opened notifications
 * and sign-out. No results of the loads come back here; they go to the state machines behind the
 * shell.
 */
#include "dashboard/home/home_startup.h"

#include "dashboard/campaigns/campaign_new_bloc.h"
#include "dashboard/home/home_shell.h"
#include "data/utils/sip_link_number.h"
#include "platform/guarded_zone.h"
#include "platform/sip/dial_port.h"
#include "platform/state_storage.h"
#include "platform/store/preferences.h"

#include <QDebug>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>

namespace zara::dashboard {

namespace {
// The launch link Home was started with, the broker configuration's outcome and the opened push
// messages; off unless the logging rules ask for it.
Q_LOGGING_CATEGORY(homeStartupLog, "zara.home.startup", QtWarningMsg)
} // namespace

HomeShell::~HomeShell() = default;

// The shell, dial port and preferences are kept by reference and must outlive this object.
HomeStartup::HomeStartup(HomeShell &shell, DialPort &dialPort, LaunchLinkSource launchLink,
                         Preferences &preferences, SignedInUser user, QObject *parent)
    : QObject(parent)
    , m_shell(shell)
    , m_dialPort(dialPort)
    , m_launchLink(std::move(launchLink))
    , m_preferences(preferences)
    , m_user(std::move(user))
{
}

void HomeStartup::start()
{
    m_shell.loadFontSize();
    // The link is read on the next turn, as the other first results arrive later too.
    QTimer::singleShot(0, this, [this] { handleLaunchLink(); });
    refresh();
    const std::optional<QString> chosen = m_preferences.getString(chosenLanguageKey);
    // A stored choice wins over the account's locale. A missing value, or one other than "en" and
    // "vi", falls through to the locale.
    if (chosen == QLatin1String("en") || chosen == QLatin1String("vi"))
        m_shell.setLanguage(*chosen == QLatin1String("en") ? LanguageType::en : LanguageType::vi);
    else
        m_shell.setLanguage(languageFor(m_user.locale));
}

void HomeStartup::refresh()
{
    m_shell.load(HomeLoad::PersonalDashboard);
    m_shell.load(HomeLoad::TicketItems);
    m_shell.load(HomeLoad::ConfirmUserList);
    m_shell.load(HomeLoad::TaskItems);
    m_shell.load(HomeLoad::CampaignsNew);
}

// A smaller set than refresh(): the ticket and task lists are not loaded again.
void HomeStartup::pullToRefresh()
{
    m_shell.load(HomeLoad::ConfirmUserList);
    m_shell.load(HomeLoad::CampaignsNew);
    m_shell.load(HomeLoad::PersonalDashboard);
}

LanguageType HomeStartup::languageFor(const QString &locale)
{
    // The match is exact: "en-US" gives English, while "en", "en-GB" and an empty locale give
    // Vietnamese.
    return locale == QLatin1String("en-US") ? LanguageType::en : LanguageType::vi;
}

std::optional<QString> HomeStartup::sipNumber(const QUrl &sipLink)
{
    if (sipLink.scheme() != QLatin1String("sip"))
        return std::nullopt;
    // "sip:/101" names the same number as "sip:101".
    QString link = sipLink.toString(QUrl::FullyEncoded);
    if (link.startsWith(QLatin1String("sip:/")) && !link.startsWith(QLatin1String("sip://")))
        link.remove(4, 1);
    return SipLinkNumber::read(link);
}

void HomeStartup::handleLaunchLink()
{
    std::optional<QUrl> link;
    try {
        // An unset source counts as having no link. A source that throws is logged and ends only
        // this step, as the loads and the language were dealt with in start().
        link = m_launchLink ? m_launchLink() : std::nullopt;
    } catch (...) {
        qCInfo(homeStartupLog).noquote()
            << QStringLiteral("Lỗi khi lấy initial URI trong SplashPage: ") +
                   GuardedZone::describe(std::current_exception());
        return;
    }
    if (!link) {
        qCInfo(homeStartupLog).noquote() << QStringLiteral("Không có initial URI trong SplashPage");
        return;
    }
    const QString text = link->toString();
    qCInfo(homeStartupLog).noquote() << QStringLiteral("Initial URI trong SplashPage: ") + text;
    const auto number = sipNumber(*link);
    if (!number) {
        qCInfo(homeStartupLog).noquote() << QStringLiteral("URI không phải sip: ") + text;
        return;
    }
    qCInfo(homeStartupLog).noquote() << QStringLiteral("Số điện thoại từ Deep Link: ") + *number;
    // A sip link can yield an empty number, which is logged but not dialled.
    if (!number->isEmpty())
        m_dialPort.dial(*number);
}

void HomeStartup::onDashboardConfig(bool loaded, const MqttModel &configuration)
{
    // The configuration is named by kind only: it holds the broker's credentials.
    qCDebug(homeStartupLog).noquote()
        << QStringLiteral("state_mqtt1: ") +
               (loaded
                    ? QStringLiteral("loaded, success ") +
                          (configuration.success ? QStringLiteral("true") : QStringLiteral("false"))
                    : QStringLiteral("not loaded"));
    // Both are needed: a configuration can arrive and still report no success, and then no
    // connection is tried.
    if (loaded && configuration.success)
        m_shell.connectRealtime(configuration);
}

void HomeStartup::onCampaignMessage(qint64 userId, qint64 objectId)
{
    // Messages meant for another user cause no loads.
    if (userId != m_user.id)
        return;
    m_shell.load(HomeLoad::ConfirmUserList);
    // A message that names an object refreshes the list in place, keeping the shown campaigns on
    // an empty answer or a failure. An object id of 0 asks for a full load, with its loading state
    // and offline fallback.
    m_shell.load(objectId != 0 ? HomeLoad::CampaignsFromRealtime : HomeLoad::CampaignsNew);
}

void HomeStartup::onCampaignOpened(int campaignId)
{
    m_shell.openCampaign(campaignId);
}

// Removes what would otherwise show up for the next user of this device: the last page, the cached
// campaigns and the stored exception requests.
void HomeStartup::onSignedOut()
{
    auto removal = m_preferences.remove(QString::fromLatin1(lastPageIndexKey));
    // The removal finishes later and its outcome is ignored, so sign-out does not wait for
    // storage.
    QCoro::connect(std::move(removal), this, [](bool) {});
    // The cached campaigns are the signed-in user's own.
    auto campaigns = CampaignNewBloc::clearCache(m_preferences);
    QCoro::connect(std::move(campaigns), this, [](bool) {});
    // So are their pending exception requests.
    if (auto *storage = StateStorage::global())
        storage->remove(QStringLiteral("GetConfirmUserBloc"));
}

// Chooses the screen for an opened push message by the key it carries. The internal chat is tested
// first and returns, so a message with both keys opens only that one; a message with neither does
// nothing more.
void HomeStartup::onMessageOpened(const QVariantMap &data)
{
    qCDebug(homeStartupLog).noquote() << "=======Opened App Internal Notification here!!!=======";
    bool ok = false;
    if (data.contains(QStringLiteral("internal_chat_id"))) {
        // Going through text accepts the id both as a number and as a string: 42 and "42" give 42.
        const int id = data.value(QStringLiteral("internal_chat_id")).toString().toInt(&ok, 10);
        qCDebug(homeStartupLog).noquote() << "opened message: internal chat" << (ok ? id : -1);
        // Without a readable id the internal chat is not opened and the tab stays as it is.
        if (!ok)
            return;
        m_shell.goToInternalChat(id);
        m_shell.changeTab(1);
        return;
    }
    if (data.contains(QStringLiteral("conversation_id"))) {
        const int id = data.value(QStringLiteral("conversation_id")).toString().toInt(&ok, 10);
        qCDebug(homeStartupLog).noquote()
            << "opened message: social conversation" << (ok ? id : -1);
        // Here the chat opens even when the id cannot be read; only the step to the single
        // conversation depends on it.
        m_shell.goToChat();
        if (ok)
            m_shell.openSocialConversation(id);
    }
}

} // namespace zara::dashboard
