// What the root screen binds for the whole program: the kit's recordings stop one another
// through the app-wide event bus, and pictures are cached in a folder of the signed-in user.

#include "core/bus/app_bloc.h"
#include "core/controllers/logout_resets.h"
#include "core/screens/app_main.h"
#include "core/screens/root/app.h"
#include "platform/guarded_zone.h"
#include "platform/images/image_disk_cache.h"
#include "platform/images/network_image_loader.h"
#include "platform/service_locator.h"
#include "platform/state_storage.h"
#include "platform/tray/recording_tray_icon.h"
#include "platform/widgets/images/image_cache.h"
#include "support/async.h"
#include "ui/media/audio_stop_bus.h"
#include "ui/navigation/navigator.h"

#include <gtest/gtest.h>

using namespace zara;
using zara::test::spin;
using zara::test::waitUntil;

namespace {

// Starts the whole root screen through appMain inside a plain widget for each test. Because that
// start goes through process-wide objects, SetUp clears what an earlier test may have left and
// TearDown puts neutral values back.
class ShellSessionBridges : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ServiceLocator::instance().reset();
        LogoutResets::global().clear();
        Navigator::setInstantTransitions(true);
        // Registered before appMain runs, so the recording icon is already in place when the
        // program starts.
        ServiceLocator::instance().registerSingleton<TrayIcon>(
            std::make_shared<RecordingTrayIcon>());
        m_window = std::make_unique<QWidget>();
        m_window->show();
        appMain(m_window.get(), {});
        // The App widget may appear some time after appMain returns, so it is polled for; the
        // tests cannot run without it.
        ASSERT_TRUE(waitUntil([&] { return m_window->findChild<App *>() != nullptr; }));
        m_app = m_window->findChild<App *>();
    }
    void TearDown() override
    {
        // The window goes first, taking its child App along, and the event loop then runs for 100
        // ms so that pending work can finish while the services are still registered. Resetting
        // the locator earlier would pull them away from under it.
        m_window.reset();
        spin(100);
        StateStorage::setGlobal(std::make_shared<MemoryStateStorage>());
        ServiceLocator::instance().reset();
        GuardedZone::setReporter({});
        LogoutResets::global().clear();
        Navigator::setInstantTransitions(false);
    }

    std::unique_ptr<QWidget> m_window;
    // Owned by m_window as a descendant widget, so it dangles once the window is reset.
    App *m_app = nullptr;
};

TEST_F(ShellSessionBridges, ARecordingThatStartsPausesTheOthersThroughTheEventBus)
{
    auto bus = m_app->providers().read<AppBloc>();
    QList<AudioPlayerRef> pulses;
    bus->listen(m_app, [&](const AppState &state) {
        if (const auto *stopped = std::get_if<app_states::CurrentAudioStopped>(&state))
            pulses.append(stopped->player);
    });
    QObject first;
    QObject second;
    QList<QObject *> heard;
    // The first object stands for a recording that is already playing and serves as the
    // connection's context; the second is the one that starts.
    QObject::connect(&AudioStopBus::global(), &AudioStopBus::currentAudioStopped, &first,
                     [&](QObject *started) { heard.append(started); });

    AudioStopBus::global().stopCurrentAudio(&second);
    // The signal may arrive after stopCurrentAudio returns. Both lists must then hold exactly one
    // entry, naming the object that started.
    ASSERT_TRUE(waitUntil([&] { return !heard.isEmpty(); }));
    EXPECT_EQ(pulses, QList<AudioPlayerRef>{AudioPlayerRef(&second)});
    EXPECT_EQ(heard, QList<QObject *>{&second});
}

TEST_F(ShellSessionBridges, PicturesAreCachedPerSignedInUserAndForgottenAtLogout)
{
    // Looks up the global cache afresh on each call, since bindUserImages replaces it; a loader
    // kept from before would go on reporting the old folder.
    const auto folderNow = [] { return ImageCache::global()->loader().disk().folder(); };
    const QString signedOut = folderNow();

    m_app->bindUserImages(QStringLiteral("lan"));
    const QString lan = folderNow();
    EXPECT_TRUE(lan.endsWith(ImageDiskCache::keyOf(QStringLiteral("lan"))));
    EXPECT_EQ(ImageCache::global(), m_app->userImages());

    m_app->bindUserImages(QStringLiteral("minh"));
    EXPECT_NE(folderNow(), lan);

    // An empty name means nobody is signed in: the user's own cache is dropped and the global one
    // is back at the folder used before the first sign-in.
    m_app->bindUserImages(QString());
    EXPECT_EQ(m_app->userImages(), nullptr);
    EXPECT_EQ(folderNow(), signedOut);
}

} // namespace
