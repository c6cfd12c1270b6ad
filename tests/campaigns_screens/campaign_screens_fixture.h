#pragma once

// The campaign screens over the package's real state machines and repositories and the fake
// backend, in a window with a navigator and toasts; the shell's port is a small stand-in that
// counts what the screens ask of it.
#include "campaigns/actions/campaign_action_calls.h"
#include "campaigns/actions/user_store_bloc.h"
#include "campaigns/approvals/campaign_store_bloc.h"
#include "campaigns/call_actions/call_action_bloc.h"
#include "campaigns/call_actions/call_result_calls.h"
#include "campaigns/call_list/customer_list_bloc.h"
#include "campaigns/call_list/save_call_id_bloc.h"
#include "campaigns/campaign_shell.h"
#include "campaigns/campaigns_module.h"
#include "campaigns/exceptions/get_confirm_user_bloc.h"
#include "campaigns/list/campaign_bloc.h"
#include "campaigns/list/campaign_count_calls.h"
#include "campaigns/phone_stock/customer_detail_bloc.h"
#include "campaigns/screens/campaign_screens_deps.h"
#include "campaigns/status_filter/filter_call_status_bloc.h"
#include "campaigns/zns/zns_send_calls.h"
#include "data/models/user.h"
#include "platform/http/http_client.h"
#include "platform/provider_scope.h"
#include "platform/state_storage.h"
#include "support/async.h"
#include "support/fake_backend.h"
#include "support/fake_connectivity_checker.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_route.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_fonts.h"
#include "ui/toast/my_toast.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <qcoro/qcorotimer.h>

namespace zara::test {

// Calls are recorded in public fields in the order they came. The two coroutines use the object
// again after their pause, so it must outlive any call still waiting.
class CampaignShellStandIn final : public campaigns::CampaignShell
{
public:
    void reloadHomeCampaigns() override { ++reloads; }
    void viewUserDetail(QWidget *, const User &user) override { profiles << user.id; }
    void dialPhone(QWidget *, const QString &phone) override { dialled << phone; }
    QCoro::Task<std::optional<campaigns::ZnsLinkAnswer>> linkZnsCustomer(qint64 conversationId,
                                                                         qint64 customerId) override
    {
        // Recorded before the first suspension, and a QCoro task starts at once, so a test sees
        // the pair as soon as the call is made, ahead of the answer.
        links.append({conversationId, customerId});
        // Answers a turn later, as a request would.
        QCoro::Task<> pause = QCoro::sleepFor(std::chrono::milliseconds(10));
        co_await pause;
        // Read after the pause, so a value the test sets while the call is waiting is the one
        // returned.
        co_return linkAnswer;
    }

    QCoro::Task<std::optional<qint64>> findConversation(qint64 socialId, qint64 socialType) override
    {
        lookups.append({socialId, socialType});
        QCoro::Task<> pause = QCoro::sleepFor(std::chrono::milliseconds(10));
        co_await pause;
        co_return conversation;
    }
    void openSocialChat(qint64 conversationId, bool selectChatTab) override
    {
        openedChats.append({conversationId, selectChatTab});
    }
    void fetchOrganizations() override { ++organizationFetches; }
    void openPurchaseHistory(QWidget *, const QString &phone) override { purchases << phone; }

    int reloads = 0;
    QList<qint64> profiles;
    QStringList dialled;
    QList<QPair<qint64, qint64>> links;
    // Empty until a test sets it, so by default linkZnsCustomer answers with nullopt.
    std::optional<campaigns::ZnsLinkAnswer> linkAnswer;
    QList<QPair<qint64, qint64>> lookups;
    // What findConversation answers; while it is empty, the caller gets nullopt.
    std::optional<qint64> conversation;
    QList<QPair<qint64, bool>> openedChats;
    int organizationFetches = 0;
    QStringList purchases;
};

class CampaignScreensTest : public ::testing::Test
{
protected:
    // Ends in a slash, so obPath("get-store-list") gives "/apiv2/v2/ob-campaign/get-store-list".
    static constexpr const char *kObCampaign = "/apiv2/v2/ob-campaign/";

    static QString obPath(const char *action)
    {
        return QLatin1String(kObCampaign) + QLatin1String(action);
    }

    void SetUp() override
    {
        AppFonts::load();
        // This setting is static and outlives the test, which is why TearDown turns it off again.
        Navigator::setInstantTransitions(true);
        HttpClientOptions options;
        options.caCertificates = backend.caCertificates();
        options.receiveTimeout = std::chrono::seconds(10);
        http = std::make_shared<HttpClient>(options);
        FeatureDependencies dependencies;
        // The dependencies are getters that capture the fixture, so each value is looked up when
        // asked for, and the fixture must outlive whatever holds them.
        dependencies.http = [this] { return http; };
        dependencies.serverAddress = [this]() -> std::optional<QString> {
            return backend.address();
        };
        dependencies.storage = [this]() -> std::shared_ptr<StateStorage> { return storage; };
        // Filled before the blocs, whose scope was constructed over this one.
        repositories.add(campaigns::campaignRepositoryProviders(dependencies));
        blocs.add(campaigns::campaignBlocProviders(dependencies));

        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        Navigator::Options navigation;
        // Ignores the route settings: any named route gives the same plain label page, which is
        // also what lies under the pushed screens.
        navigation.onGenerateRoute = [](const RouteSettings &) {
            return new PageRoute(new PlainLabel(QStringLiteral("Trang chủ")));
        };
        navigator = new Navigator(navigation);
        layout->addWidget(navigator);
        window.resize(430, 932);
        window.show();
        MyToast::reset();
        // Toast state is static too, so leftovers are reset before toasts are tied to this test's
        // navigator.
        MyToast::create(navigator);
        spin(20);
    }
    void TearDown() override
    {
        // Done while the navigator still exists, since the window destroys it only after TearDown,
        // along with the other members.
        MyToast::reset();
        Navigator::setInstantTransitions(false);
    }

    template <typename T> std::shared_ptr<T> read() { return blocs.read<T>(); }

    // Pushes screen and waits until it shows.
    template <typename Screen> QPointer<Screen> push(Screen *screen)
    {
        // An empty handler takes the pushed route's result, so this function goes on without
        // awaiting it.
        auto pushing = navigator->push(new PageRoute(screen));
        QCoro::connect(std::move(pushing), navigator, [](const QVariant &) {});
        // Gives up after 2000 ms without failing the test, so callers assert for themselves what
        // they need from the screen.
        waitUntil([&] { return screen->isVisible(); }, 2000);
        spin(20);
        // As a QPointer this turns null once the screen is deleted, for instance by popPage().
        return screen;
    }

    // Pops the top page and lets its widgets go (deferred deletions wait for an event loop).
    void popPage()
    {
        navigator->pop();
        spin(20);
        // A null receiver covers the pending deletions of every object, not just those of the
        // popped page.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The open dialog of that name, once it shows (null when none does); a closed one may wait
    // for its deletion beside it.
    QWidget *dialog(const char *name)
    {
        QWidget *found = nullptr;
        waitUntil(
            [&] {
                // There is no early exit, so if several dialogs of that name are visible the last
                // one found wins.
                for (QWidget *candidate : window.findChildren<QWidget *>(QLatin1String(name)))
                    if (candidate->isVisible())
                        found = candidate;
                return found != nullptr;
            },
            2000);
        return found;
    }
    // Taps a button of the open dialog of that name.
    bool tapInDialog(const char *dialogName, const char *button)
    {
        QWidget *open = dialog(dialogName);
        // Both a missing dialog and a missing button end in false, so callers assert the result.
        auto *tapped = open ? open->findChild<QPushButton *>(QLatin1String(button)) : nullptr;
        if (!tapped)
            return false;
        tapped->click();
        spin(20);
        return true;
    }

    // The texts of the toast on screen, once one shows (empty when none does in time).
    QStringList toastTexts(int waitMs = 3000)
    {
        QStringList shown;
        if (!waitUntil([] { return MyToast::current() != nullptr; }, waitMs))
            return shown;
        for (QLabel *label : MyToast::current()->findChildren<QLabel *>())
            shown << label->text();
        // Starts afresh after reading, so a second call waits for a new toast and does not return
        // the same texts again.
        MyToast::reset();
        MyToast::create(navigator);
        return shown;
    }

    int requestsTo(const QString &path) const
    {
        int count = 0;
        // Compares the path alone; the query is held apart in rawQuery, so path must be given
        // without one.
        for (const CapturedRequest &request : backend.requests())
            count += request.path == path ? 1 : 0;
        return count;
    }

    // Each call fills a new struct, but the shell and the connectivity checker in it are the
    // fixture's own objects, so a test can steer or inspect them after the screen is built.
    campaigns::CampaignScreensDeps deps()
    {
        campaigns::CampaignScreensDeps made;
        made.stores = read<campaigns::CampaignStoreBloc>();
        made.requests = read<campaigns::GetConfirmUserBloc>();
        made.actions = campaigns::RepositoryCampaignActionCalls::over(
            repositories.read<campaigns::UserStoreRepository>());
        made.campaigns = read<campaigns::CampaignBloc>();
        made.campaignCounts = campaigns::RepositoryCampaignCountCalls::over(
            repositories.read<campaigns::CampaignRepository>());
        made.shell = shell;
        made.vietnamese = vietnamese;
        made.customerList = read<campaigns::CustomerListBloc>();
        made.callStatuses = read<campaigns::FilterCallStatusBloc>();
        made.employees = read<campaigns::UserStoreBloc>();
        made.callIds = read<campaigns::SaveCallIdBloc>();
        made.send = campaigns::RepositoryZnsSendCalls::over(
            repositories.read<campaigns::SendZnsRepository>());
        made.callResults = campaigns::RepositoryCallResultCalls::over(
            repositories.read<campaigns::CallActionRepository>());
        made.callActions = read<campaigns::CallActionBloc>();
        made.detail = read<campaigns::CustomerDetailBloc>();
        made.connectivity = online;
        // Answers with two fixed stores, 5 and 6, without a request to the backend.
        made.loadStores = []() -> QCoro::Task<QList<IdName>> {
            co_return QList<IdName>{IdName{5, QStringLiteral("Cửa hàng Quận 1")},
                                    IdName{6, QStringLiteral("Cửa hàng Thủ Đức")}};
        };
        return made;
    }

    // Members are destroyed in reverse order: the window and its screens go first, then the blocs,
    // the repositories, the client and last the backend. Keep anything that is used by a later
    // member declared above it.
    FakeBackend backend;
    std::shared_ptr<HttpClient> http;
    std::shared_ptr<MemoryStateStorage> storage = std::make_shared<MemoryStateStorage>();
    ProviderScope repositories;
    ProviderScope blocs{&repositories};
    std::shared_ptr<CampaignShellStandIn> shell = std::make_shared<CampaignShellStandIn>();
    std::shared_ptr<FakeConnectivityChecker> online = std::make_shared<FakeConnectivityChecker>();
    bool vietnamese = true;
    QWidget window;
    // Owned by the window through its layout, so it is not deleted here.
    Navigator *navigator = nullptr;
};

} // namespace zara::test
