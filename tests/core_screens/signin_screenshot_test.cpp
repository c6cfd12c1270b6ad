// Pictures of the sign-in screens for a person to look at: the splash, the login page, the
// provision-code sheet and the provisioning success dialog, saved as PNG files under
// <build>/tests/ui_screenshots (or the folder named by ZARA_SCREENSHOT_DIR).
#include "auth/screens/provision_code_bottom_sheet.h"
#include "auth/screens/provision_code_dialog.h"
#include "core_screens/signin_fixture.h"
#include "support/screenshots.h"
#include "ui/buttons/solid_button_widget.h"
#include "ui/buttons/tap_feedback_widget.h"
#include "ui/text_fields/text_controller.h"
#include "ui/ui_test_support.h"

using namespace zara;
using namespace zara::test;

namespace {

using SignInScreenshots = SignInScreens;

} // namespace

// Walks one window from the splash to the provisioning success dialog and saves four pictures on
// the way. Before each new screen is captured, a wait makes sure that it has something to show: a
// splash picture chosen, the ribbon laid out with a height above zero, the sheet or the dialog
// present. The steps build on each other: the login page follows the splash by itself, and the
// code typed into the sheet must be the one registered at the start, or the success dialog does
// not open. No picture is compared with a stored one, so the test fails only when a screen does
// not appear, and the pictures after that point are then not written.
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
    saveScreenshot(window.get(), QStringLiteral("signin_splash"), 60);

    ASSERT_TRUE(waitUntil([&] { return view() != nullptr; }));
    view()->serverController()->setText(QStringLiteral("crm.example.vn"));
    view()->usernameController()->setText(QStringLiteral("agent01"));
    ASSERT_TRUE(waitUntil([&] { return loginPage()->ribbonRect().height() > 0; }));
    saveScreenshot(window.get(), QStringLiteral("signin_login_page"), 60);

    click(view()->provisionCodeButton());
    ASSERT_TRUE(waitUntil([&] { return window->findChild<ProvisionCodeBottomSheet *>(); }));
    auto *sheet = window->findChild<ProvisionCodeBottomSheet *>();
    sheet->codeController()->setText(QStringLiteral("DEMO"));
    saveScreenshot(window.get(), QStringLiteral("signin_code_sheet"), 60);

    click(sheet->confirmButton());
    ASSERT_TRUE(waitUntil([&] {
        auto *dialog = topDialog<SuccessDialog>();
        return dialog && dialog->findChild<ProvisionCodeDialog *>();
    }));
    saveScreenshot(window.get(), QStringLiteral("signin_success_dialog"), 60);
}
