#pragma once

#include "auth/models/permissions_checker.h"
#include "dashboard/home/home_startup.h"
#include "data/models/personal_dashboard_data.h"
#include "data/models/sip_account.h"

#include <QDate>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <memory>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace zara {
class AppbarMain1;
class ConnectivityChecker;
class PullToRefresh;
} // namespace zara

namespace zara::dashboard {

class CampaignNewBloc;

// The personal dashboard configuration as the home body sees it.
struct HomeConfiguration
{
    enum class Kind { Loading, Loaded, Error };
    Kind kind = Kind::Loading;
    std::optional<PersonalDashboardData> data; // the loaded configuration's data record
};

// The Home tab's first screen: a coloured background, the body that the personal dashboard
// configuration enables (statistics, campaign slots, to-do, tickets, the chat panel) under a
// pull-to-refresh control, and the app bar pinned to the top. Its start-up runs when it is first
// shown.
class HomeScreen final : public QWidget
{
public:
    HomeScreen(std::unique_ptr<HomeStartup> startup, QDate today = QDate::currentDate(),
               QWidget *parent = nullptr);
    ~HomeScreen() override;

    HomeStartup &startup() const { return *m_startup; }
    AppbarMain1 *appBar() const { return m_appBar; }
    // The pull-to-refresh control over the body.
    PullToRefresh *refreshControl() const { return m_refresh; }
    // The current body (indicator, error view or sections).
    QWidget *body() const;

    // Every state of the personal dashboard configuration rebuilds the body. While the screen is
    // hidden the body is made when it is next needed (shown or asked for), so that a state that
    // another replaces before then is never built.
    void setConfiguration(const HomeConfiguration &configuration);
    // Every state of the signed-in user rebuilds the quick-create button.
    void setPermissions(const PermissionsChecker &permissions);
    // Asked before the campaign card opens a phone-stock list from its header.
    void setConnectivity(std::shared_ptr<ConnectivityChecker> connectivity);
    // The campaigns that have pending exception requests: their cards offer the requests' button.
    void setExceptionRequestCampaigns(const QList<int> &campaignIds);
    // The campaign card, or null while the campaigns load.
    QWidget *campaignCard() const;
    // The quick-create button, or null when the user may create none of its main records.
    QWidget *quickCreate() const { return m_quickCreate; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // Makes the body of the configuration set last, if it is not made yet.
    void buildPending();
    // The campaign card of the body made so far.
    QWidget *builtCampaignCard() const;
    QWidget *buildSections(const PersonalDashboardData &data);
    QWidget *buildError();
    QWidget *buildProgress();
    void refreshCampaignSlot();
    void refreshExceptionRequests();
    void openFeature(const QString &screen, const QVariantMap &values);

    std::unique_ptr<HomeStartup> m_startup;
    QDate m_today;
    bool m_started = false;
    QScrollArea *m_scroll;
    QWidget *m_body = nullptr;
    std::optional<HomeConfiguration> m_pending; // set, and its body not made yet
    AppbarMain1 *m_appBar;
    PullToRefresh *m_refresh;
    QWidget *m_quickCreate = nullptr;
    QPointer<QWidget> m_campaignSlot;
    QString m_campaignFlag;
    std::shared_ptr<CampaignNewBloc> m_campaignBloc;
    QList<int> m_requestCampaigns;
    std::shared_ptr<ConnectivityChecker> m_connectivity;
};

} // namespace zara::dashboard
