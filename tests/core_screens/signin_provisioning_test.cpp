// Provisioning on the login page against the fake provisioning service and backend: the company
// code sheet and the QR reader, their dialogs, the provisioned login that saves without asking,
// and the server address that only a login with the provisioned account changes.
#include "auth/screens/provision_code_bottom_sheet.h"
#include "auth/screens/provision_code_dialog.h"
#include "core_screens/signin_fixture.h"
#include "support/demo_account.h"
#include "ui/buttons/solid_button_widget.h"
#include "ui/buttons/tap_feedback_widget.h"
#include "ui/qr/qr_code_scanner.h"
#include "ui/sheets/confirmation_v2.h"
#include "ui/text_fields/text_controller.h"
#include "ui/text_fields/text_field_widget.h"
#include "ui/ui_test_support.h"

#include <QLineEdit>

using namespace zara;
using namespace zara::test;

namespace {

const QString kProvisionFailed = QStringLiteral(
    "error: Provision Code is invalid or already used. Please check your code again.");

class ProvisioningTest : public SignInScreens
{
protected:
    // The provisioned account: the fake backend's address as its domain, as a deployment writes
    // it ("https://" and a trailing slash).
    nlohmann::json provisionedAccount() const
    {
        return {{"username", "agent01"},
                {"password", "provisioned-pw"},
                {"full_name", "Agent One"},
                {"sip_account_alias", "Agent 1001"},
                {"domain", ("https://" + backend.address() + "/").toStdString()}};
    }

    ProvisionCodeBottomSheet *openSheet()
    {
        click(view()->provisionCodeButton());
        if (!waitUntil([&] { return codeSheet() != nullptr; }))
            return nullptr;
        spin(30);
        return codeSheet();
    }
    ProvisionCodeBottomSheet *codeSheet() const
    {
        return window ? window->findChild<ProvisionCodeBottomSheet *>() : nullptr;
    }

    QrCodeScanner *openScanner()
    {
        click(view()->qrButton());
        if (!waitUntil([&] { return scanner() != nullptr; }))
            return nullptr;
        return scanner();
    }
    // The reader on top of the main navigator, if any.
    QrCodeScanner *scanner() const
    {
        auto *route = main() ? qobject_cast<PageRoute *>(main()->topRoute()) : nullptr;
        return route ? qobject_cast<QrCodeScanner *>(route->page()) : nullptr;
    }

    // The save prompt after a typed login.
    ConfirmationV2 *prompt() const
    {
        auto *sheet = main() ? qobject_cast<ModalSheetRoute *>(main()->topRoute()) : nullptr;
        return sheet ? sheet->content()->findChild<ConfirmationV2 *>() : nullptr;
    }

    ProvisionCodeDialog *successDialog() const
    {
        auto *dialog = topDialog<SuccessDialog>();
        return dialog ? dialog->findChild<ProvisionCodeDialog *>() : nullptr;
    }
};

} // namespace

TEST_F(ProvisioningTest, ACompanyCodeProvisionsTheServerAndLogsInSavingTheAccount)
{
    provisioning.addAccount(QStringLiteral("COMPANY-1"), provisionedAccount());
    settle(cache()->saveUrl(QStringLiteral("previous.example.test")));
    answerLoginAndPreloads();
    open(QStringLiteral("login"));
    ProvisionCodeBottomSheet *sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->codeField()->lineEdit()->hasFocus());
    EXPECT_EQ(sheet->codeField()->lineEdit()->echoMode(), QLineEdit::Password);
    sheet->codeController()->setText(QStringLiteral("  COMPANY-1 "));
    click(sheet->confirmButton());

    ASSERT_TRUE(waitUntil([&] { return successDialog() != nullptr; }));
    EXPECT_EQ(successDialog()->fullNameLabel()->text(), QStringLiteral("Agent One"));
    EXPECT_EQ(successDialog()->aliasLabel()->text(), QStringLiteral("Agent 1001"));
    ASSERT_NE(successDialog()->domainLabel(), nullptr);
    EXPECT_EQ(successDialog()->domainLabel()->text(), backend.address());
    EXPECT_EQ(view()->serverController()->text(), backend.address());
    EXPECT_FALSE(view()->isLoading());
    // The code went trimmed.
    EXPECT_EQ(provisioning.server().requests().value(0).rawQuery, "code=COMPANY-1");
    spin(50);
    EXPECT_EQ(repository()->cacheUrl(), std::optional<QString>("previous.example.test"))
        << "the domain is the server address only once the person agrees";

    click(topDialog<SuccessDialog>()->confirmButton());
    ASSERT_TRUE(waitUntil([&] { return mainRoutes() == QStringList{"home"}; }));
    EXPECT_EQ(
        pushed->mid(2),
        QStringList({"sheet: ProvisionCodeSheet", "loading: Loading Provision Code information",
                     "loading: Loading user information from Provision Code", "success dialog",
                     "loading: Login in progress", "loading: Loading user information", "home"}));
    EXPECT_EQ(backend.requests().value(0).header("Authorization"),
              "Basic " + QByteArray("agent01:provisioned-pw").toBase64());
    // Saved without a prompt, for the provisioned address.
    ASSERT_EQ(savedFor(backend.address()).size(), 1);
    EXPECT_EQ(savedFor(backend.address()).first().password, QStringLiteral("provisioned-pw"));
    EXPECT_EQ(repository()->cacheUrl(), std::optional<QString>(backend.address()));
}

// A rejected code (unknown, empty or already used) shows the provision error; the sheet stays
// open with the code, so that it can be corrected.
TEST_F(ProvisioningTest, ARejectedCodeShowsItsDialogAndKeepsTheSheet)
{
    provisioning.addAccount(QStringLiteral("ONCE"), provisionedAccount());
    open(QStringLiteral("login"));
    ProvisionCodeBottomSheet *sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    for (const char *code : {"", "UNKNOWN", "ONCE", "ONCE"}) {
        SCOPED_TRACE(code);
        sheet->codeController()->setText(QString::fromLatin1(code));
        pushed->clear();
        click(sheet->confirmButton());
        ASSERT_TRUE(waitUntil([&] { return topDialog<ErrorDialog>() || successDialog(); }));
        if (successDialog()) {
            // The first use of a good code; cancel it and use the code again.
            click(topDialog<SuccessDialog>()->cancelButton());
            ASSERT_TRUE(waitUntil([&] { return dialogs().isEmpty(); }));
            continue;
        }
        EXPECT_EQ(dialogs(), QStringList{kProvisionFailed});
        EXPECT_FALSE(view()->isLoading());
        root()->pop();
        ASSERT_TRUE(waitUntil([&] { return dialogs().isEmpty(); }));
        EXPECT_EQ(codeSheet(), sheet);
        EXPECT_EQ(sheet->codeController()->text(), QString::fromLatin1(code));
    }
    EXPECT_TRUE(backend.requests().isEmpty());
}

// Until the person agrees, the session keeps its address: a Cancel, or the program ending while
// the dialog is open, leaves the stored address as it was.
TEST_F(ProvisioningTest, CancellingTheProvisionedAccountKeepsThePreviousServerAddress)
{
    const QString link = provisioning.addAccount(QStringLiteral("QR-1"), provisionedAccount());
    settle(cache()->saveUrl(QStringLiteral("previous.example.test")));
    open(QStringLiteral("login"));
    QrCodeScanner *qr = openScanner();
    ASSERT_NE(qr, nullptr);
    qr->handleBarcode({link});

    ASSERT_TRUE(waitUntil([&] { return successDialog() != nullptr; }));
    spin(50);
    EXPECT_EQ(repository()->cacheUrl(), std::optional<QString>("previous.example.test"));
    EXPECT_EQ(mainRoutes(), QStringList({"login", "qr_scanner"})); // the reader stays open
    click(topDialog<SuccessDialog>()->cancelButton());

    ASSERT_TRUE(waitUntil([&] { return dialogs().isEmpty(); }));
    spin(50);
    EXPECT_EQ(repository()->cacheUrl(), std::optional<QString>("previous.example.test"));
    EXPECT_TRUE(dialogs().isEmpty());
    EXPECT_TRUE(backend.requests().isEmpty());
    EXPECT_EQ(view()->serverController()->text(), backend.address());
}

// What the QR reader hands on decides the message: a text that is no https link with a path is
// the reader's failure and sends nothing; a link whose payload cannot be used is a provisioning
// failure.
TEST_F(ProvisioningTest, QrFailuresShowTheirOwnMessages)
{
    const QString broken =
        provisioning.addPayload(QStringLiteral("broken"), FakeResponse::json({{"code", "X"}}, 500));
    const QString refused = provisioning.addPayload(
        QStringLiteral("refused"), FakeResponse::json({{"success", false}, {"data", "abc"}}));
    const QString garbled =
        provisioning.addPayload(QStringLiteral("garbled"),
                                FakeResponse::json({{"success", true}, {"data", "not-base64!"}}));
    struct Case
    {
        const char *name;
        QString text;
        QString dialog;
    };
    const QString qrFailed =
        QStringLiteral("error: Invalid QR data or not found, please try again");
    const Case cases[] = {
        {"plain words", QStringLiteral("hello there"), qrFailed},
        {"bare host", QStringLiteral("provision.example.test"), qrFailed},
        {"plain http link", QString(broken).replace("https://", "http://"), qrFailed},
        {"failing link", broken, kProvisionFailed},
        {"refused payload", refused, kProvisionFailed},
        {"unreadable payload", garbled, kProvisionFailed},
    };
    open(QStringLiteral("login"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        provisioning.server().clearRequests();
        QrCodeScanner *qr = openScanner();
        ASSERT_NE(qr, nullptr);
        qr->handleBarcode({c.text});
        ASSERT_TRUE(waitUntil([&] { return topDialog<ErrorDialog>() != nullptr; }));
        spin(30);
        EXPECT_EQ(dialogs(), QStringList{c.dialog});
        EXPECT_FALSE(view()->isLoading());
        if (c.dialog == qrFailed)
            EXPECT_TRUE(provisioning.server().requests().isEmpty());
        root()->pop();
        ASSERT_TRUE(waitUntil([&] { return dialogs().isEmpty(); }));
        main()->pop(); // leave the reader
        ASSERT_TRUE(waitUntil([&] { return scanner() == nullptr; }));
    }
    EXPECT_TRUE(backend.requests().isEmpty());
}

// The account that the README documents for `scripts/run`: its password login, and its company
// code, which the local service accepts on every start.
TEST_F(ProvisioningTest, TheDocumentedDemoAccountSignsInWithItsPasswordAndItsCompanyCode)
{
    DemoAccount::seedBackend(backend);
    DemoAccount::seedProvisioning(provisioning, backend);
    open(QStringLiteral("login"));
    for (const char *code : {DemoAccount::companyCode, DemoAccount::companyCode}) {
        ProvisionCodeBottomSheet *sheet = openSheet();
        ASSERT_NE(sheet, nullptr);
        sheet->codeController()->setText(QString::fromLatin1(code));
        click(sheet->confirmButton());
        ASSERT_TRUE(waitUntil([&] { return successDialog() != nullptr; }));
        EXPECT_EQ(view()->serverController()->text(), backend.address());
        click(topDialog<SuccessDialog>()->cancelButton());
        ASSERT_TRUE(waitUntil([&] { return dialogs().isEmpty(); }));
        main()->pop(); // the sheet
        ASSERT_TRUE(waitUntil([&] { return mainRoutes() == QStringList{"login"}; }));
    }
    // Right after a Cancel, a typed login goes to the typed address.
    view()->usernameController()->setText(QString::fromLatin1(DemoAccount::username));
    view()->passwordController()->setText(QString::fromLatin1(DemoAccount::password));
    click(view()->loginButton());
    ASSERT_TRUE(waitUntil([&] { return prompt() != nullptr; }));
    EXPECT_EQ(informationOf(auth()->state()).fullName, QStringLiteral("Demo Agent"));
    EXPECT_EQ(repository()->cacheUrl(), std::optional<QString>(backend.address()));
}
