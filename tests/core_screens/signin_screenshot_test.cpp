// Pictures of the sign-in screens for a person to look at: the splash, the login page, the
// provision-code sheet and the provisioning success dialog, saved as PNG files under
// <build>/tests/ui_screenshots (or the folder named by ZARA_SCREENSHOT_DIR).
#include "auth/screens/provision_code_bottom_sheet.h"
#include "auth/screens/provision_code_dialog.h"
#include "core_screens/signin_fixture.h"
#include "ui/buttons/solid_button_widget.h"
#include "ui/buttons/tap_feedback_widget.h"
#include "ui/text_fields/text_controller.h"
#include "ui/ui_test_support.h"

#include <QDir>

using namespace zara;
using namespace zara::test;

namespace {

QString signInShotDir()
{
    const QByteArray env = qgetenv("ZARA_SCREENSHOT_DIR");
    const QString dir =
        env.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/ui_screenshots")
                      : QString::fromLocal8Bit(env);
    QDir().mkpath(dir);
    return dir;
}

void signInShoot(QWidget *window, const QString &name)
{
    spin(60);
    const QImage image = window->grab().toImage();
    EXPECT_FALSE(image.isNull());
    const QString path = signInShotDir() + QLatin1Char('/') + name + QStringLiteral(".png");
    EXPECT_TRUE(image.save(path)) << path.toStdString();
}

using SignInScreenshots = SignInScreens;

} // namespace

TEST_F(SignInScreenshots, SplashLoginPageCodeSheetAndSuccessDialog)
{
    provisioning.addAccount(QStringLiteral("DEMO"),
                            {{"username", "agent01"},
                             {"password", "pw"},
                             {"full_name", "Nguyễn Văn An"},
                             {"sip_account_alias", "Agent 1001"},
                             {"domain", ("https://" + backend.address() + "/").toStdString()}});
    open(QStringLiteral("splash"));
    ASSERT_TRUE(waitUntil([&] {
        auto *route = qobject_cast<PageRoute *>(main()->topRoute());
        auto *splash = route ? qobject_cast<SplashPage *>(route->page()) : nullptr;
        return splash && splash->pictureIndex() >= 0;
    }));
    signInShoot(window.get(), QStringLiteral("signin_splash"));

    ASSERT_TRUE(waitUntil([&] { return view() != nullptr; }));
    view()->serverController()->setText(QStringLiteral("crm.example.vn"));
    view()->usernameController()->setText(QStringLiteral("agent01"));
    ASSERT_TRUE(waitUntil([&] { return loginPage()->ribbonRect().height() > 0; }));
    signInShoot(window.get(), QStringLiteral("signin_login_page"));

    click(view()->provisionCodeButton());
    ASSERT_TRUE(waitUntil([&] { return window->findChild<ProvisionCodeBottomSheet *>(); }));
    auto *sheet = window->findChild<ProvisionCodeBottomSheet *>();
    sheet->codeController()->setText(QStringLiteral("DEMO"));
    signInShoot(window.get(), QStringLiteral("signin_code_sheet"));

    click(sheet->confirmButton());
    ASSERT_TRUE(waitUntil([&] {
        auto *dialog = topDialog<SuccessDialog>();
        return dialog && dialog->findChild<ProvisionCodeDialog *>();
    }));
    signInShoot(window.get(), QStringLiteral("signin_success_dialog"));
}
