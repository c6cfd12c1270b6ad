#pragma once

#include "dashboard/home/home_load.h"
#include "data/models/language_type.h"
#include "data/models/mqtt_model.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace zara {
class DialPort;
class Preferences;
} // namespace zara

namespace zara::dashboard {

class HomeShell;

// The home screen's work around its content: its start-up in a fixed order, the launch link,
// opened push messages, the pull-to-refresh loads and its reactions to the app-wide states the
// shell hands on (each only for states emitted after the screen was made).
class HomeStartup final : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *lastPageIndexKey = "zara_main_last_page_index";
    // The language the person picked before signing in ("vi" or "en"); it wins over the
    // account's locale.
    static constexpr const char *chosenLanguageKey = "zara_chosen_language";

    // The link the program was started with, or none; throws when it cannot be read.
    using LaunchLinkSource = std::function<std::optional<QUrl>()>;

    struct SignedInUser
    {
        int id = -1;    // id_user
        QString locale; // "vi-VN", "en-US", ...
    };

    HomeStartup(HomeShell &shell, DialPort &dialPort, LaunchLinkSource launchLink,
                Preferences &preferences, SignedInUser user, QObject *parent = nullptr);

    // The start-up of a newly shown home screen: text size, the launch link (handled on the
    // next turn of the event loop), the five first loads, the language (the person's own choice,
    // else the account's locale), the user id.
    void start();
    // The five first loads, in order.
    void refresh();
    // Pull-to-refresh: exception requests, campaigns, personal dashboard.
    void pullToRefresh();

    // A new state of the dashboard configuration (with the MQTT configuration).
    void onDashboardConfig(bool loaded, const MqttModel &configuration);
    // A live "CAMPAIGN" message.
    void onCampaignMessage(qint64 userId, qint64 objectId);
    // The app-wide bus reports an opened campaign.
    void onCampaignOpened(int campaignId);
    // Logging out, or signed out.
    void onSignedOut();
    // A push message opened by the user: its data map.
    void onMessageOpened(const QVariantMap &data);

    int userId() const { return m_user.id; }

    // "vi-VN" gives Vietnamese, "en-US" English, anything else Vietnamese.
    static LanguageType languageFor(const QString &locale);
    // The number of a "sip" link as the shell reads launch links; none for another scheme or a
    // link that holds more than a number.
    static std::optional<QString> sipNumber(const QUrl &link);

private:
    void handleLaunchLink();

    HomeShell &m_shell;
    DialPort &m_dialPort;
    LaunchLinkSource m_launchLink;
    Preferences &m_preferences;
    SignedInUser m_user;
};

} // namespace zara::dashboard
