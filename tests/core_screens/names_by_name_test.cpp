// Every screen opened by name (the shell's registry: start pages, tabs, pages and sheets; the
// feature screens of the home launcher, its sheets and the older home page) held against the
// sources: a name is served when a registration names it, and a name opened anywhere that is not
// listed fails too. No registry entry holds a place for a feature still to come.
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

QString sourceDir()
{
    const QByteArray fromEnv = qgetenv("ZARA_SOURCE_DIR");
    // CTest names the source tree; run by hand, the test sits in <source>/build/tests.
    if (fromEnv.isEmpty())
        return QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../.."))
            .absolutePath();
    return QString::fromLocal8Bit(fromEnv);
}

struct Sources
{
    QStringList registrations; // files that register screens (shell registry or feature screens)
    QStringList all;
};

const Sources &sources()
{
    static const Sources read = [] {
        Sources s;
        QDirIterator it(sourceDir() + QStringLiteral("/app"), {QStringLiteral("*.cpp")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(file.readAll());
            s.all << text;
            if (text.contains(QStringLiteral("registerFactory(")) ||
                text.contains(QStringLiteral(".define(")))
                s.registrations << text;
        }
        return s;
    }();
    return read;
}

// Whether a registration file names the screen (as a literal or as the registry's constant).
bool served(const QString &name, const QString &constant = {})
{
    for (const QString &text : sources().registrations) {
        if (text.contains(QLatin1Char('"') + name + QLatin1Char('"')) ||
            (!constant.isEmpty() && text.contains(QStringLiteral("screen_names::") + constant)))
            return true;
    }
    return false;
}

QSet<QString> matches(const QString &pattern)
{
    QSet<QString> found;
    const QRegularExpression re(pattern);
    for (const QString &text : sources().all) {
        auto it = re.globalMatch(text);
        while (it.hasNext())
            found.insert(it.next().captured(1));
    }
    return found;
}

} // namespace

TEST(NamesByName, ShellRegistryNamesAreServed)
{
    ASSERT_FALSE(sources().all.isEmpty()) << sourceDir().toStdString();
    // The name, the registry's constant for it ("" for a tab, found by its page key).
    const std::vector<std::pair<QString, QString>> names = {
        {"splash", "splash"},
        {"login", "login"},
        {"internal_chat_detail", "internalChatDetail"},
        {"social_chat_detail", "socialChatDetail"},
        {"user_detail", "userDetail"},
        {"ticket_detail", "ticketDetail"},
        {"call_rating", "callRating"},
        {"web_rtc_call_processing", "webRtcCallProcessing"},
        {"sip_call_processing", "sipCallProcessing"},
        {"call_setting_sheet", "callSettingSheet"},
        {"task_creating_sheet", "taskCreatingSheet"},
        {"ticket_creating_sheet", "ticketCreatingSheet"},
        {"ChatSocial", ""},
        {"ChatInternal", ""},
        {"Calling", ""},
        {"Home", ""},
        {"Notifications", ""},
        {"Menu", ""},
    };
    for (const auto &[name, constant] : names)
        EXPECT_TRUE(served(name, constant)) << name.toStdString() << ": served nowhere";
}

// Whether a feature screen factory is registered under the name.
bool featureServed(const QString &name)
{
    const QRegularExpression call(
        QStringLiteral(R"re(registerFactory\(\s*QStringLiteral\("%1"\))re")
            .arg(QRegularExpression::escape(name)));
    for (const QString &text : sources().registrations) {
        if (call.match(text).hasMatch())
            return true;
    }
    return false;
}

TEST(NamesByName, FeatureScreensOpenedByNameAreServed)
{
    // The home launcher and quick actions, the dashboard's sheets, the older home page (its grid,
    // tiles and chart), and the screens that open others by a literal name.
    const QSet<QString> opened = {
        // home quick actions
        "TicketCreating", "CreateOrder", "ListOrderScreen", "BookingSpa", "GiftListCampaign",
        "TaskCreating", "CustomerCreating",
        // the dashboard's sheets
        "BookingCreating", "CustomerHistory", "CustomerList", "CustomerNotes", "MyCartList",
        "OrderCreating", "OrderNotes", "ProductList", "ProductPicker", "TaskFilter",
        "TaskInformation", "TaskUpdating", "Tasks", "TasksCalendar", "TicketFilter", "TicketList",
        "TicketUpdating",
        // the older home page
        "HomeMain", "CampaignList", "ContractList", "OrderList", "BookingList", "CheckInList",
        "MyTaskCalendar", "TaskChart",
        // the home page's campaign card
        "ConfirmReopenCampaignList", "ConfirmTransferRequestList", "CustomerListScreen",
        // opened by a literal name elsewhere
        "CustomerDetail", "TabChatSocial", "TaskEdit", "TicketEditingScreen", "TodoListScreen",
        "ZnsCustomerScreen"};
    for (const QString &name : opened)
        EXPECT_TRUE(featureServed(name)) << name.toStdString() << ": served nowhere";
    // Every literal name opened in the sources is on the list above.
    const QSet<QString> literal = matches(
        QStringLiteral(R"re(FeatureScreens::create\(\s*QStringLiteral\("([A-Za-z]+)"\))re"));
    for (const QString &name : literal)
        EXPECT_TRUE(opened.contains(name)) << name.toStdString() << " is opened but not listed";
}

TEST(NamesByName, EveryRegistryEntryIsServedByItsFeature)
{
    // A placeholder type for an unbuilt feature, or a helper that makes one, is found anywhere.
    const QSet<QString> placeholders = matches(QStringLiteral(
        R"re(\b((?:Pending(?:StateMachine|Repository)|pending(?:Bloc|BlocWith|Repository))\s*<))re"));
    EXPECT_TRUE(placeholders.isEmpty())
        << "placeholders left: " << QStringList(placeholders.values()).join(", ").toStdString();
    EXPECT_TRUE(matches(QStringLiteral(R"re(#include "(dashboard/registry/pending_feature\.h)")re"))
                    .isEmpty());
}
