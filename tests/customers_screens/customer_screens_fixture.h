/*
 * Puts real blocs and repositories between the screens and a fake backend, so a test acts on
 * widgets at one end and sets or reads HTTP traffic at the other. SetUp() builds the window,
 * navigator and toast host; deps() then bundles the blocs, the recording shell and the switches
 * for permissions and masking, and open() pushes a screen made with them. The blocs are created on
 * the first deps() call and shared by all screens of a test. Answers that a screen requests while
 * opening must be registered before open(), which already runs the event loop.
 */
#pragma once

// The customer screens' fixture: the real customer state machines and repository over the fake
// HTTPS backend, a shell port that records calls and serves address lists, and a window with a
// navigator and the dashboard's text table in the language a test picks.
#include "customers/customer_backend_test.h"
#include "customers/customer_bloc.h"
#include "customers/customer_items_bloc.h"
#include "customers/customer_reading.h"
#include "customers/customer_shell.h"
#include "customers/screens/customer_screens_deps.h"
#include "platform/localization/localization_scope.h"
#include "support/screenshots.h"
#include "tickets/ticket_items_bloc.h"
#include "tickets/ticket_pick_lists.h"
#include "tickets/ticket_repository_imp.h"
#include "ui/l10n/ui_kit_texts.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_route.h"
#include "ui/navigation/route.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_fonts.h"
#include "ui/toast/my_toast.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace zara::test {

// The shell as the customer screens see it: every call and conversation asked for is kept; the
// address lists are what the test sets, and a district or ward load answers with the lists the
// test prepared for it.
class RecordingCustomerShell final : public customers::CustomerShell
{
public:
    struct Call
    {
        QString number;
        QString name;
    };

    void placeCall(QWidget *, const QString &number, const QString &name) override
    {
        calls.push_back({number, name});
    }
    // QCoro tasks start running at once, so the id is recorded before the caller gets the task,
    // even if it is not awaited.
    QCoro::Task<> openSocialChat(QWidget *, int conversationId) override
    {
        conversations << conversationId;
        co_return;
    }
    // Only counted: the lists stay as the test filled them, so a screen that needs countries or
    // provinces finds what was set beforehand.
    void loadAddressItems() override { ++addressLoads; }
    void retryFailedAddressItems() override { ++addressRetries; }
    // Drops only what depends on a choice. Countries and provinces stay, as they don't belong to a
    // particular customer's address.
    void clearAddressChoices() override
    {
        ++cleared;
        lists.districts.clear();
        lists.wards.clear();
        tell();
    }
    // Tells listeners twice: first with districts and wards empty, as while a real load runs, then
    // with the prepared districts. Wards go as well because they belonged to a district of the
    // former province. A province with nothing prepared ends with an empty list.
    void loadDistricts(int provinceId) override
    {
        districtLoads << provinceId;
        lists.districts.clear();
        lists.wards.clear();
        tell();
        lists.districts = districtsOf.value(provinceId);
        tell();
    }
    // Replaces the wards in one step and tells once. QMap::value gives an empty list for a
    // district without prepared wards.
    void loadWards(int districtId) override
    {
        wardLoads << districtId;
        lists.wards = wardsOf.value(districtId);
        tell();
    }
    customers::CustomerAddressLists addressLists() const override { return lists; }
    QMetaObject::Connection
    listenAddressLists(QObject *context,
                       std::function<void(const customers::CustomerAddressLists &)> f) override
    {
        // Registering doesn't call f, so a screen reads addressLists() for the present state. The
        // returned connection is empty and can't end the listening; that happens when context is
        // destroyed and its QPointer turns null.
        listeners.push_back({QPointer<QObject>(context), std::move(f)});
        return {};
    }

    // Calls the listeners directly, within the load or clear that changed the lists. Entries of
    // destroyed contexts are skipped but stay in the vector. A listener must not register another
    // one from inside f, since push_back could move the vector being walked.
    void tell()
    {
        for (auto &[context, f] : listeners) {
            if (context)
                f(lists);
        }
    }

    std::vector<Call> calls;
    QList<int> conversations;
    int addressLoads = 0;
    int addressRetries = 0;
    int cleared = 0;
    QList<int> districtLoads;
    QList<int> wardLoads;
    customers::CustomerAddressLists lists;
    // Prepared answers, keyed by province id here and by district id below; they reach lists only
    // through loadDistricts() and loadWards().
    QMap<int, QList<District>> districtsOf;
    QMap<int, QList<Ward>> wardsOf;
    std::vector<
        std::pair<QPointer<QObject>, std::function<void(const customers::CustomerAddressLists &)>>>
        listeners;
};

// The permissions and masking members are read through functions, so a test may change them while
// a screen is open. The blocs stay null until deps() has run, so a test that reads bloc must open
// a screen first.
class CustomerScreensTest : public CustomerBackendTest
{
protected:
    void SetUp() override
    {
        AppFonts::load();
        // Applies to all navigators, so TearDown() has to switch it off again. Without it, route
        // checks would have to wait for animations.
        Navigator::setInstantTransitions(true);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        Navigator::Options options;
        // Builds the home page that lies below whatever a test pushes, so a closed screen leaves a
        // route behind it.
        options.onGenerateRoute = [](const RouteSettings &) {
            return new PageRoute(new PlainLabel(QStringLiteral("Trang chủ")));
        };
        navigator = new Navigator(options);
        layout->addWidget(navigator);
        window.resize(430, 932);
        setLanguage("vi");
        window.show();
        // The toast state is shared across tests: the reset drops what an earlier one left, and
        // create() needs the navigator built above.
        MyToast::reset();
        MyToast::create(navigator);
        spin(20);
        // The address is looked up through the function when it is asked for, not copied here.
        ticketRepository = std::make_shared<tickets::TicketRepositoryImp>(
            http, ApiBaseUrl([this]() -> std::optional<QString> { return serverAddress; }));
    }
    void TearDown() override
    {
        MyToast::reset();
        Navigator::setInstantTransitions(false);
    }

    // May be called again to switch language, as long as it happens before the screen under test
    // is built.
    void setLanguage(const char *language)
    {
        LocalizationScope::install(&window, QLocale(QString::fromLatin1(language)),
                                   {ui::UiKitTexts::delegate()});
    }

    customers::CustomerScreensDeps deps()
    {
        // Created once and then reused, so a second deps() call gives another screen the same
        // state instead of a fresh bloc. The same holds for the two below.
        if (!bloc)
            bloc = std::make_shared<customers::CustomerBloc>(repository, storage);
        if (!items)
            items = std::make_shared<customers::CustomerItemsBloc>(repository);
        if (!ticketItems)
            ticketItems = std::make_shared<tickets::TicketItemsBloc>(ticketRepository);
        customers::CustomerScreensDeps made;
        made.customers = bloc;
        made.items = items;
        made.contactChannels = tickets::contactChannelsOf(ticketItems);
        made.reading = customers::RepositoryCustomerReading::over(repository);
        made.shell = shell;
        made.permissions = [this] { return permissions; };
        made.masking = [this] { return masking; };
        return made;
    }

    // Pushes screen as a page and lets it show.
    void open(QWidget *screen)
    {
        auto pushing = navigator->push(new PageRoute(screen));
        // Takes the push result without waiting for it, so the test goes on while the page is
        // open.
        QCoro::connect(std::move(pushing), navigator, [](const QVariant &) {});
        spin(60);
    }

    // The texts of the toast on screen; then none waits any more.
    QStringList takeToast()
    {
        QStringList texts;
        // The result is ignored on purpose of the flow: if no toast appears within 2 seconds, the
        // list returned is empty and the caller's comparison fails.
        waitUntil([] { return MyToast::current() != nullptr; }, 2000);
        if (QWidget *card = MyToast::current()) {
            for (auto *label : card->findChildren<QLabel *>())
                if (!label->text().isEmpty())
                    texts << label->text();
        }
        // Also discards toasts still queued, so the next takeToast() can't return an old one;
        // create() then makes the navigator ready for new ones.
        MyToast::reset();
        MyToast::create(navigator);
        return texts;
    }

    // Owns the navigator, which the layout makes its child, so the raw pointer below is not
    // deleted by hand.
    QWidget window;
    Navigator *navigator = nullptr;
    std::shared_ptr<tickets::TicketRepositoryImp> ticketRepository;
    std::shared_ptr<customers::CustomerBloc> bloc;
    std::shared_ptr<customers::CustomerItemsBloc> items;
    std::shared_ptr<tickets::TicketItemsBloc> ticketItems;
    std::shared_ptr<RecordingCustomerShell> shell = std::make_shared<RecordingCustomerShell>();
    // Everything these screens ask for is allowed by default; a test takes away the right it is
    // about.
    PermissionsChecker permissions = [] {
        PermissionsChecker all;
        all.viewCustomer = true;
        all.createCustomer = true;
        return all;
    }();
    HidePhoneNumberOptions masking{false, 0, 0};
};

// Whether the navigator's top route shows screen.
inline bool onTop(Navigator *navigator, QWidget *screen)
{
    QWidget *view = navigator->topRoute() ? navigator->topRoute()->view() : nullptr;
    // A null screen gives false, so a QPointer whose page has been deleted can be passed in.
    return view && screen && (view == screen || view->isAncestorOf(screen));
}

// The screen named name on the navigator's top route, or null.
inline QWidget *topScreen(Navigator *navigator, const char *name)
{
    QWidget *view = navigator->topRoute() ? navigator->topRoute()->view() : nullptr;
    if (!view)
        return nullptr;
    // The view is compared first because findChild searches only below it, not the view itself.
    return view->objectName() == QLatin1String(name)
               ? view
               : view->findChild<QWidget *>(QString::fromLatin1(name));
}

// The texts of the labels named name below root, in tree order.
inline QStringList textsOf(const QWidget *root, const char *name)
{
    QStringList texts;
    for (const QLabel *label : root->findChildren<QLabel *>(QString::fromLatin1(name)))
        texts << label->text();
    return texts;
}

// A full customer record for the cards and the detail page.
inline customers::Customer fullCustomer(int id)
{
    // Company, store, source and channel are left unset; the information tab's test counts on
    // exactly these four being shown as missing.
    customers::Customer customer;
    customer.id = id;
    customer.name = QStringLiteral("Nguyễn Văn An");
    customer.phone = {QStringLiteral("0901234567"), QStringLiteral("0287654321")};
    customer.email = QStringLiteral("an@example.com");
    customer.displayAddress = QStringLiteral("12 Lê Lợi, Quận 1, TP. Hồ Chí Minh");
    customer.historySummary = {QStringLiteral("Gọi điện tư vấn 02/03"),
                               QStringLiteral("Đã mua gói chăm sóc")};
    customer.noteSummary = {customers::NoteSummary{1, {}, {}, QStringLiteral("Khách VIP")},
                            customers::NoteSummary{2, {}, {}, QStringLiteral("Gọi lại sau 5h")}};
    customer.gender = QStringLiteral("Nam");
    customer.owner = QStringLiteral("Trần Thị Bình");
    // Only these two conversations are set, which gives the information tab two social buttons.
    customer.contactSocial.zalo = 31;
    customer.contactSocial.viber = 32;
    return customer;
}

} // namespace zara::test
