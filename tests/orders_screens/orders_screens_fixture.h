/*
 * Builds a running orders module for each test: a fake backend answers the HTTP calls, real
 * repositories and state machines sit on top of it, and the screens draw from those machines
 * inside a shown window. SetUp fills deps and installs a factory that hands the screens a copy of
 * it. A test then puts a screen on the navigator with push, acts on it, and checks the carts
 * through storedLines or the messages through toastTexts. Locale, transitions, toasts and the
 * screen registration are set through static calls and would outlive the test, so TearDown resets
 * them.
 */
#pragma once

// The catalogue, picker, cart and card screens over their real state machines (the catalogue
// and the order options against the fake backend, the carts in memory) in a window with a
// navigator and toasts. The screens are registered by name as the shell registers them; the
// shell's port is a small stand-in that records what it was asked.
#include "orders/cart/my_carts_bloc.h"
#include "orders/order/order_bloc.h"
#include "orders/order/order_items_bloc.h"
#include "orders/order/order_repository_imp.h"
#include "orders/order_shell.h"
#include "orders/product/product_bloc.h"
#include "orders/product/product_repository.h"
#include "orders/screens/order_screens.h"
#include "platform/http/http_client.h"
#include "platform/state_storage.h"
#include "support/async.h"
#include "support/fake_backend.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_route.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_fonts.h"
#include "ui/toast/my_toast.h"

#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace zara::test {

class OrderShellStandIn final : public orders::OrderShell
{
public:
    void viewUserDetail(QWidget *, const User &user) override { viewed << user; }
    void fetchSpaStores(QWidget *) override { ++spaStoreFetches; }
    void searchCustomerByPhone(QWidget *, const QString &phone) override { lookups << phone; }
    void
    followCustomerLookup(QWidget *, QObject *receiver,
                         std::function<void(const orders::CustomerLookupStep &)> onStep) override
    {
        // The form may be destroyed before a step is reported. The guarded pointer turns null with
        // it, so a callback that belongs to a dead form is skipped; its entry stays in followers
        // and does nothing.
        QPointer<QObject> alive(receiver);
        followers.push_back([alive, onStep](const orders::CustomerLookupStep &step) {
            if (alive)
                onStep(step);
        });
    }
    // Tells every form that follows the look-up of a step, as the customers' machine would.
    void report(const orders::CustomerLookupStep &step)
    {
        for (const auto &follower : followers)
            follower(step);
    }

    QList<User> viewed;
    int spaStoreFetches = 0;
    QStringList lookups;
    std::vector<std::function<void(const orders::CustomerLookupStep &)>> followers;
};

// A maxQuantity of -1 stands for no upper limit and 0 for sold out; the catalogue and picker tests
// rely on both.
inline nlohmann::json catalogueProduct(int id, double price = 50000, int maxQuantity = -1)
{
    return {{"id", id},
            {"name", "Sản phẩm " + std::to_string(id)},
            {"price", price},
            {"currency", "VND"},
            {"max_quantity", maxQuantity},
            {"tax", {{"id", 1}, {"rate", 10}}}};
}

// A page of the catalogue: count products from firstId, page of totalPages.
inline nlohmann::json cataloguePage(int firstId, int count, int page, int totalPages)
{
    // Starts from an explicit array because a default json value is null: with a count of 0 the
    // loop adds nothing, and the page must still carry an empty list. Ids run on from firstId, so
    // cataloguePage(6, 1, 2, 3) holds just product 6.
    nlohmann::json data = nlohmann::json::array();
    for (int i = 0; i < count; ++i)
        data.push_back(catalogueProduct(firstId + i));
    return {{"meta", {{"page", page}, {"totalPage", totalPages}}}, {"data", data}};
}

// The default bounds, 0 and -1, leave the quantity free. Nothing here checks quantity against
// them, so a test can start from any combination.
inline orders::Cart cartLine(int productId, double price, const char *currency, int quantity = 1,
                             int min = 0, int max = -1)
{
    orders::Cart line;
    line.idProduct = productId;
    line.productName = QStringLiteral("Hàng %1").arg(productId);
    line.quantity = quantity;
    line.minProductQuantity = min;
    line.maxProductQuantity = max;
    line.basePrice = price;
    line.currency = QString::fromLatin1(currency);
    return line;
}

class OrdersScreensTest : public ::testing::Test
{
protected:
    static constexpr int kUserId = 42;
    static constexpr const char *kProductsPath = "/apiv2/order/get-products";

    void SetUp() override
    {
        AppFonts::load();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        Navigator::setInstantTransitions(true);
        HttpClientOptions options;
        options.caCertificates = backend.caCertificates();
        options.receiveTimeout = std::chrono::seconds(10);
        http = std::make_shared<HttpClient>(options);
        const ApiBaseUrl baseUrl([this]() -> std::optional<QString> { return backend.address(); });
        // An empty single page is the default answer, so a test that never sets up products still
        // gets a valid catalogue. Tests that need products register their own answer for this path
        // before they open the screen.
        backend.on("GET", QString::fromLatin1(kProductsPath),
                   FakeResponse::json(cataloguePage(1, 0, 1, 1)));
        deps.products = std::make_shared<orders::ProductBloc>(
            std::make_shared<orders::ProductRepositoryImp>(http, baseUrl), storage);
        auto orderRepository = std::make_shared<orders::OrderRepositoryImp>(http, baseUrl);
        deps.orders = std::make_shared<orders::OrderBloc>(orderRepository, storage);
        deps.items = std::make_shared<orders::OrderItemsBloc>(orderRepository);
        deps.carts = std::make_shared<orders::MyCartsBloc>(
            [this]() -> std::optional<QString> { return backend.address(); }, storage);
        deps.shell = shell;
        // Reads mayCreateOrder when the rights are asked for, not now, so a test can still change
        // it after SetUp, before it opens a screen.
        deps.permissions = [this] {
            PermissionsChecker rights;
            rights.createOrder = mayCreateOrder;
            return rights;
        };
        deps.userId = [] { return kUserId; };
        deps.serverAddress = [this]() -> std::optional<QString> { return backend.address(); };
        deps.vietnamese = false;
        orders::OrderScreens::install([this](QWidget *) { return deps; });
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        Navigator::Options navigation;
        navigation.onGenerateRoute = [](const RouteSettings &) {
            return new PageRoute(new PlainLabel(QStringLiteral("Trang chủ")));
        };
        navigator = new Navigator(navigation);
        layout->addWidget(navigator);
        window.resize(430, 932);
        window.show();
        MyToast::reset();
        MyToast::create(navigator);
        spin(20);
    }
    void TearDown() override
    {
        // The installed factory captures this fixture, so it has to be removed before the fixture
        // is destroyed.
        orders::OrderScreens::uninstall();
        MyToast::reset();
        Navigator::setInstantTransitions(false);
        QLocale::setDefault(QLocale::system());
    }

    // Pushes screen and waits until it shows.
    template <typename Screen> Screen *push(Screen *screen)
    {
        auto pushing = navigator->push(new PageRoute(screen));
        // The push is not awaited, since its result is of no use here; the empty callback drops
        // it. The wait below decides when the screen is ready.
        QCoro::connect(std::move(pushing), navigator, [](const QVariant &) {});
        waitUntil([&] { return screen->isVisible(); }, 2000);
        spin(20);
        return screen;
    }

    // Puts lines in the signed-in user's cart and waits until the carts hold them.
    void fillCart(const QList<orders::Cart> &lines)
    {
        // Saves from the last line to the first, so the first line of the list is the one saved
        // last. The wait compares line counts, so it expects an empty cart and distinct products:
        // saving a product again raises the quantity of its line instead of adding one.
        for (auto it = lines.rbegin(); it != lines.rend(); ++it)
            deps.carts->add(orders::SaveCartEvent{kUserId, *it});
        waitUntil([&] { return storedLines().size() == lines.size(); }, 3000);
    }

    QList<orders::Cart> storedLines() const
    {
        // The carts are kept per user and server address, so the key must use the same two values
        // the screens get through deps. A cart that does not exist yet reads as an empty list.
        const auto *lines = orders::linesOf(orders::cartsOf(deps.carts->state()),
                                            orders::cartKey(kUserId, backend.address()));
        return lines ? *lines : QList<orders::Cart>();
    }

    // The texts of the toast on screen, once one shows.
    QStringList toastTexts()
    {
        QStringList shown;
        // An empty list means that no toast came within 3 seconds.
        if (!waitUntil([] { return MyToast::current() != nullptr; }, 3000))
            return shown;
        for (QLabel *label : MyToast::current()->findChildren<QLabel *>())
            shown << label->text();
        // Clears the toast just read and sets the toasts up again on the navigator, so a later
        // call waits for a new one instead of reading this one twice.
        MyToast::reset();
        MyToast::create(navigator);
        return shown;
    }

    // Members are destroyed in reverse order: the window goes first with its screens, then deps
    // with the state machines, and the backend last. Keep the backend at the top, because
    // callbacks held by the others ask it for its address.
    FakeBackend backend;
    std::shared_ptr<HttpClient> http;
    std::shared_ptr<MemoryStateStorage> storage = std::make_shared<MemoryStateStorage>();
    std::shared_ptr<OrderShellStandIn> shell = std::make_shared<OrderShellStandIn>();
    bool mayCreateOrder = true;
    orders::OrderScreensDeps deps;
    QWidget window;
    Navigator *navigator = nullptr;
};

} // namespace zara::test
