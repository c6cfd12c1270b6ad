// The whole program against the telephony test bed: a session resumed on the fake HTTPS backend
// registers its SIP agent on kamailio with the account the backend hands out (and the media
// plug-in the program opens), the Home tab opens a campaign's call list, and a tap on a row's
// dial places the call through the outgoing-call procedure. sipp checks the number in the
// INVITE's request line and rings until we cancel; the row's get-number answer is recorded for
// that phone stock.
#include "auth/auth_controller.h"
#include "calling/screens/web_rtc_call_processing.h"
#include "calling/session/call_session_bloc.h"
#include "calling/session/current_call_bloc.h"
#include "campaigns/call_list/save_call_id_bloc.h"
#include "campaigns/screens/call_list/campaign_bc_item_process.h"
#include "campaigns/screens/call_list/customer_list_screen.h"
#include "core/bus/app_bloc.h"
#include "core/controllers/logout_resets.h"
#include "core/controllers/sip_paths.h"
#include "core/screens/app_main.h"
#include "core/screens/features/calling/web_socket_call_paths.h"
#include "core/screens/features/feature_scope.h"
#include "core/screens/navigation/screen_registry.h"
#include "core/screens/root/app.h"
#include "data/preloads_fixture.h"
#include "platform/guarded_zone.h"
#include "platform/lifecycle/app_status.h"
#include "platform/service_locator.h"
#include "platform/sip/sip_ua_call.h"
#include "platform/sip/sip_user_agent.h"
#include "platform/state_storage.h"
#include "platform/tls_trust.h"
#include "platform/tray/recording_tray_icon.h"
#include "platform/window/recording_window_manager.h"
#include "support/sign_in_fixture.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/route.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSslCertificate>
#include <QTemporaryDir>

using namespace zara;
using namespace zara::campaigns;
using namespace zara::calling;
using namespace zara::test;
using nlohmann::json;

namespace {

constexpr qint64 kBedCampaign = 77;
constexpr qint64 kBedStock = 501;
constexpr qint64 kBedParent = 9001;

QString dialBedDir()
{
    return qEnvironmentVariable("ZARA_SIP_BED");
}

QString obCampaign(const char *action)
{
    return QStringLiteral("/apiv2/v2/ob-campaign/") + QLatin1String(action);
}

// A press and release at the middle of the left quarter of widget, where a row's name is.
void dialBedTap(QWidget &widget)
{
    const QPoint at(widget.width() / 4, widget.height() / 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, widget.mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget.mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    QApplication::sendEvent(&widget, &release);
}

// Online and in the foreground for the whole test (the namespace has no way out to check).
class DialBedAppStatus final : public AppStatus
{
public:
    DialBedAppStatus() { setInternet(true); }
};

// sipp answering at 127.0.0.1:5070, where the bed routes numbers starting with 9.
class DialBedSipp
{
public:
    explicit DialBedSipp(const QString &scenario)
    {
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(
            QStringLiteral("sipp"),
            {QStringLiteral("-sf"),
             qEnvironmentVariable("ZARA_SOURCE_DIR") +
                 QStringLiteral("/tests/telephony/scenarios/") + scenario,
             QStringLiteral("-i"), QStringLiteral("127.0.0.1"), QStringLiteral("-p"),
             QStringLiteral("5070"), QStringLiteral("-m"), QStringLiteral("1"),
             QStringLiteral("-nostdin"), QStringLiteral("-bind_local"), QStringLiteral("-timeout"),
             QStringLiteral("30s"), QStringLiteral("-trace_err"), QStringLiteral("-error_file"),
             dialBedDir() + QStringLiteral("/sipp-") + scenario + QStringLiteral(".err")});
        m_process.waitForStarted(5000);
    }
    ~DialBedSipp()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(2000);
        }
    }
    bool started() const { return m_process.state() == QProcess::Running; }
    // sipp's exit code once it ended (0: the scenario passed), -1 when it did not end in time.
    int finish()
    {
        waitUntil([&] { return m_process.state() == QProcess::NotRunning; }, 20000);
        return m_process.state() == QProcess::NotRunning ? m_process.exitCode() : -1;
    }
    QByteArray output() { return m_process.readAll(); }

private:
    QProcess m_process;
};

class CampaignDialBedTest : public SignInFixture
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(dialBedDir().isEmpty()) << "ZARA_SIP_BED is not set; run through CTest";
        SignInFixture::SetUp();
        // The program's media on loopback with test tones; a company's authorities (the
        // backend's and the bed's) trusted as a deployment names them.
        qputenv("ZARA_AUDIO_DEVICES", "test");
        qputenv("ZARA_ICE_ADDRESSES", "127.0.0.1");
        qputenv("ZARA_STUN_SERVER", "");
        QFile bedAuthority(dialBedDir() + QStringLiteral("/ca.pem"));
        ASSERT_TRUE(bedAuthority.open(QIODevice::ReadOnly));
        QByteArray authorities = bedAuthority.readAll();
        for (const QSslCertificate &certificate : backend.caCertificates())
            authorities += certificate.toPem();
        QFile trusted(m_files.filePath(QStringLiteral("authorities.pem")));
        ASSERT_TRUE(trusted.open(QIODevice::WriteOnly));
        trusted.write(authorities);
        trusted.close();
        qputenv("ZARA_CA_CERTIFICATES", trusted.fileName().toUtf8());
        ASSERT_GE(trustDeploymentCertificates(), 2);

        answerTheSession();
        cacheSession();
        endRun();
        start();
    }
    void TearDown() override
    {
        if (auto paths = callPaths())
            await(paths->shutdown());
        m_window.reset();
        spin(100);
        StateStorage::setGlobal(std::make_shared<MemoryStateStorage>());
        ServiceLocator::instance().reset();
        GuardedZone::setReporter({});
        LogoutResets::global().clear();
        ScreenRegistry::global().clear();
        Navigator::setInstantTransitions(false);
        for (const char *name : {"ZARA_AUDIO_DEVICES", "ZARA_ICE_ADDRESSES", "ZARA_STUN_SERVER",
                                 "ZARA_CA_CERTIFICATES"})
            qunsetenv(name);
        SignInFixture::TearDown();
    }

    // The resumed session's preloads, with alice's account on the bed, and one campaign.
    void answerTheSession()
    {
        json sip = sipAccountJson();
        sip.update({{"sip_server", "127.0.0.1"},
                    {"ws_server", "wss://127.0.0.1:8443"},
                    {"auth_username", "alice"},
                    {"username", "alice"},
                    {"password", "alicepw"},
                    {"alias", "Alice"},
                    {"protocol", "wss"}});
        backend.on("GET", path::sip, FakeResponse::json(sip));
        backend.on("POST", path::token, FakeResponse::json({{"success", true}}));
        backend.on("GET", path::presets, FakeResponse::json(ok(presetsJson())));
        backend.on("GET", path::setting, FakeResponse::json(ok(settingJson())));
        const json row = {{"id_campaign_phonestock", kBedStock},
                          {"contact_name", "Khách Chín"},
                          {"encrypted_phone", "enc-3210"},
                          {"contact_info", {{"phone", "(987) 654-3210"}}}};
        backend.on("GET", obCampaign("get-phonestocks"),
                   FakeResponse::json(
                       {{"data", json::array({row})},
                        {"meta", {{"next", ""}}},
                        {"display_button", {{"button_search", true}, {"button_assign", true}}}}));
        backend.on(
            "POST", obCampaign("get-number"),
            FakeResponse::json({{"success", true}, {"message", "ok"}, {"id_parent", kBedParent}}));
    }

    // The program as the host starts it, up to Home with its SIP agent registered.
    void start()
    {
        Navigator::setInstantTransitions(true);
        LogoutResets::global().clear();
        ServiceLocator::instance().registerSingleton<TrayIcon>(
            std::make_shared<RecordingTrayIcon>());
        ServiceLocator::instance().registerSingleton<WindowManager>(
            std::make_shared<RecordingWindowManager>());
        ServiceLocator::instance().registerSingleton<AppStatus>(
            std::make_shared<DialBedAppStatus>());
        m_window = std::make_unique<QWidget>();
        m_window->resize(500, 800);
        m_window->show();
        appMain(m_window.get(), {});
        ASSERT_TRUE(waitUntil([&] { return m_window->findChild<App *>() != nullptr; }));
        m_app = m_window->findChild<App *>();
        ASSERT_TRUE(waitUntil([&] { return m_app->home() != nullptr; }, 10000))
            << "the resumed session did not reach Home";
        ASSERT_TRUE(callPaths());
        ASSERT_TRUE(waitUntil([&] { return callPaths()->api().isRegistered(); }, 10000))
            << "the SIP agent did not register on the bed";
    }

    std::shared_ptr<WebSocketCallPaths> callPaths() const
    {
        auto &locator = ServiceLocator::instance();
        return locator.isRegistered<SipPaths>()
                   ? std::dynamic_pointer_cast<WebSocketCallPaths>(locator.get<SipPaths>())
                   : nullptr;
    }

    // The call screen on top of the application's navigator, if any.
    WebRtcCallProcessing *topCallScreen() const
    {
        const Route *top = m_app->rootNavigator()->topRoute();
        if (!top || !top->view())
            return nullptr;
        if (auto *screen = qobject_cast<WebRtcCallProcessing *>(top->view()))
            return screen;
        return top->view()->findChild<WebRtcCallProcessing *>();
    }

    QTemporaryDir m_files;
    std::unique_ptr<QWidget> m_window;
    App *m_app = nullptr;
};

} // namespace

TEST_F(CampaignDialBedTest, ARowsDialReachesSippAndRecordsTheParentIdOfItsPhoneStock)
{
    DialBedSipp far(QStringLiteral("uas-dialled-ringing.xml"));
    ASSERT_TRUE(far.started());

    // The campaign event opens the call list on Home; its row comes from the backend.
    m_app->providers().read<AppBloc>()->add(app_events::GoToCampaign{kBedCampaign});
    CustomerListScreen *list = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            list = m_window->findChild<CustomerListScreen *>();
            return list && list->isVisible() && list->rowAt(0) != nullptr;
        },
        10000));
    ASSERT_EQ(list->rows().size(), 1);
    EXPECT_EQ(list->rowAt(0)->phoneLabel()->text(), QStringLiteral("*210"));

    // A tap on the row opens its details; a tap on their dial places the call.
    auto *line = list->rowAt(0)->findChild<QWidget *>(QStringLiteral("callRowLine"));
    ASSERT_NE(line, nullptr);
    dialBedTap(*line);
    ASSERT_TRUE(waitUntil([&] { return list->rowAt(0) && list->rowAt(0)->dialButton(); }));
    QPointer<QPushButton> dial = list->rowAt(0)->dialButton();
    ASSERT_TRUE(waitUntil([&] { return dial && dial->isVisible(); }));
    dial->click();

    // The far end rings: the call screen over the program says so for the number dialled.
    WebRtcCallProcessing *screen = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            screen = topCallScreen();
            return screen && screen->labelType() == MyTimerType::progress;
        },
        15000))
        << "no ringing call screen; sipp: " << far.output().constData();
    ASSERT_TRUE(screen->call());
    EXPECT_EQ(screen->call()->direction(), SipUaCall::Direction::outgoing);
    auto session = m_app->providers().read<CallSessionBloc>();
    EXPECT_EQ(partyOf(session->state()).name.value_or(QString()).toStdString(), "9876543210");

    // get-number went out in the same tap; its parent id is held for this phone stock.
    auto callIds = ProviderScope::tryRead<SaveCallIdBloc>(featureScopeOf(m_app, list));
    ASSERT_TRUE(callIds);
    const auto saved = [&] {
        return std::visit([](const auto &s) { return s.all; }, callIds->state());
    };
    ASSERT_TRUE(waitUntil([&] { return !saved().isEmpty(); }, 10000));
    ASSERT_EQ(saved().size(), 1);
    EXPECT_EQ(saved().first().id_campaign_phonestock, kBedStock);
    EXPECT_EQ(saved().first().id_parent, QList<qint64>({kBedParent}));
    int asked = 0;
    for (const CapturedRequest &request : backend.requests()) {
        if (request.path == obCampaign("get-number")) {
            ++asked;
            EXPECT_EQ(request.json(), json({{"id_campaign_phonestock", kBedStock}}));
        }
    }
    EXPECT_EQ(asked, 1);

    // Ended from our side while it rings: sipp sees the CANCEL and its scenario passes.
    screen->endCall();
    EXPECT_EQ(far.finish(), 0) << far.output().constData();
    EXPECT_TRUE(waitUntil([&] { return topCallScreen() == nullptr; }, 10000));
    auto current = m_app->providers().read<CurrentCallBloc>();
    EXPECT_TRUE(waitUntil([&] { return !current->hasCall(); }, 10000));
    EXPECT_TRUE(callPaths()->api().isRegistered());
}
