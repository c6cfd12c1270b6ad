// The paged list machine as the order list and the catalogue run it, over their real
// repositories and the fake backend: the page arithmetic, the guards, answers that a later
// request superseded, the search beside the list, the created order, the category and the
// persisted list.
#include "orders/order/order_bloc.h"
#include "orders/orders_backend_test.h"
#include "orders/product/product_bloc.h"

#include <QElapsedTimer>

using namespace zara;
using namespace zara::orders;
using namespace zara::test;
using nlohmann::json;

namespace {

// What differs between the two machines, for the tests that run over both.
struct OrderListKit
{
    using Bloc = OrderBloc;
    using Record = Order;
    static constexpr const char *path = "/apiv2/order";
    static constexpr const char *storedKey = "OrderBloc";
    // The key of the item list inside the stored entry; the other stored keys, "page" and
    // "hasReachedMax", are the same for both machines.
    static constexpr const char *itemsKey = "orders";
    static json item(int id) { return orderJson(id); }
    // Uses the fixture's storage, so a second bloc made in the same test restores what the first
    // one wrote.
    static std::shared_ptr<Bloc> make(OrdersBackendTest &t)
    {
        return std::make_shared<OrderBloc>(t.orderRepository, t.storage);
    }
};
struct ProductListKit
{
    using Bloc = ProductBloc;
    using Record = Product;
    static constexpr const char *path = "/apiv2/order/get-products";
    static constexpr const char *storedKey = "ProductBloc";
    static constexpr const char *itemsKey = "products";
    static json item(int id) { return productJson(id); }
    static std::shared_ptr<Bloc> make(OrdersBackendTest &t)
    {
        return std::make_shared<ProductBloc>(t.productRepository, t.storage);
    }
};

// The index is the position in the state variant, so this table has to follow the order of its
// alternatives, and both machines have to share that order. A state added to the variant needs its
// name at the same place here.
QString pagedKindOf(std::size_t index)
{
    static const char *names[] = {"Initial",    "Loading",       "Loaded",       "Refreshing",
                                  "Error",      "SearchLoading", "SearchLoaded", "SearchError",
                                  "AddLoading", "AddError"};
    return QString::fromLatin1(names[index]);
}

template <typename Record> QList<int> pagedIdsOf(const QList<Record> &items)
{
    QList<int> ids;
    for (const Record &item : items)
        ids << item.id;
    return ids;
}

// The second argument is a count and not an end: idRange(20, 3) gives 20, 21, 22.
QList<int> idRange(int from, int count)
{
    QList<int> ids;
    for (int id = from; id < from + count; ++id)
        ids << id;
    return ids;
}

template <typename Kit> class PagedListTest : public OrdersBackendTest
{
protected:
    using Bloc = typename Kit::Bloc;
    using Record = typename Kit::Record;

    std::shared_ptr<Bloc> makeBloc()
    {
        auto bloc = Kit::make(*this);
        recorder.follow(*bloc);
        return bloc;
    }

    // One page: ids from..from+count-1 and the number of the last page.
    static json page(int from, int count, int totalPage)
    {
        // Starts as a list, so that a count of 0 would give [] and not null.
        json data = json::array();
        for (int id = from; id < from + count; ++id)
            data.push_back(Kit::item(id));
        return {{"meta", {{"totalPage", totalPage}}}, {"data", data}};
    }

    // Pages of 3 by page number, `totalPage` in all; a keyword gives ids from 100 up.
    void servePages(int totalPage)
    {
        // Page 2 of the plain list holds 1 + (2 - 1) * 3 = 4 up to 6, and page 2 of a search 103
        // up to 105. The ranges stay apart, so a search result that slipped into the list would
        // show in its ids. `totalPage` is captured by value because the handler runs after this
        // function has returned.
        backend.on("GET", Kit::path, [totalPage](const CapturedRequest &request) {
            const QUrlQuery query(QString::fromUtf8(request.rawQuery));
            const int number = query.queryItemValue("page").toInt();
            const int from = query.queryItemValue("keyword").isEmpty() ? 1 : 100;
            return FakeResponse::json(page(from + (number - 1) * 3, 3, totalPage));
        });
    }

    // Sends the event and waits for `count` more states and the backend's answers.
    void send(Bloc &bloc, typename Bloc::Event event, std::size_t count)
    {
        // The events sent this way end in a known number of states, mostly a loading state and a
        // result. Unlike the cart tests' helper, this one does not fail on a surplus state; a test
        // that cares looks at the recorder itself.
        const std::size_t before = recorder.states.size();
        bloc.add(std::move(event));
        ASSERT_TRUE(recorder.waitFor(before + count)) << recorder.states.size() - before;
        ASSERT_TRUE(backend.waitUntilAnswered());
        spin(30);
    }

    // Gives a reference, meant to be read at once and not kept across the next event.
    const PagedListFields<Record> &fieldsOf(const Bloc &bloc)
    {
        return pagedFieldsOf<Record>(bloc.state());
    }
    QString kindOf(const Bloc &bloc) { return pagedKindOf(bloc.state().index()); }

    StateRecorder<Bloc> recorder;
};

using Kits = ::testing::Types<OrderListKit, ProductListKit>;
// Runs each typed test once with the orders and once with the products. Inside those tests the
// fixture's members need `this->`, as the base class depends on the type parameter.
TYPED_TEST_SUITE(PagedListTest, Kits);

} // namespace

// Each row: the pages already loaded (3 items each), the event, the answer to its request, and
// the state it ends in.
TYPED_TEST(PagedListTest, PageArithmetic)
{
    using Kit = TypeParam;
    struct Case
    {
        const char *name;
        // How many next pages are loaded before the row's own event; with 0 the list is still
        // empty.
        int loadedPages;
        int totalPage; // of the pages already loaded
        typename Kit::Bloc::Event event;
        FakeResponse answer;
        const char *query;
        const char *kind;
        int page;
        bool reachedMax;
        QList<int> ids;
    };
    const json empty = {{"meta", {{"totalPage", 3}}}, {"data", json::array()}};
    // The page number moves forward only with a page that brought items: after an empty or failed
    // page 2 it is still 1, so the next request asks for page 2 again. Repeated ids are merged, 1
    // to 3 and 3 to 5 giving 1 to 5. The end is reached when the page equals the answer's total,
    // as in 3 of 3. A refresh replaces the list and goes back to page 1, but not if it fails or
    // comes back empty.
    const Case cases[] = {
        {"the only page", 0, 1, PagedGet{}, FakeResponse::json(this->page(1, 3, 1)), "page=1",
         "Loaded", 1, true, idRange(1, 3)},
        {"a failed page 2", 1, 3, PagedGet{}, FakeResponse::json({{"code", "ERR"}}, 500), "page=2",
         "Error", 1, false, idRange(1, 3)},
        {"an empty page 2", 1, 3, PagedGet{}, FakeResponse::json(empty), "page=2", "Loaded", 1,
         false, idRange(1, 3)},
        {"a page without meta", 1, 3, PagedGet{},
         FakeResponse::json({{"data", json::array({Kit::item(9)})}}), "page=2", "Error", 1, false,
         idRange(1, 3)},
        {"a page repeating ids", 1, 3, PagedGet{}, FakeResponse::json(this->page(3, 3, 3)),
         "page=2", "Loaded", 2, false, idRange(1, 5)},
        {"the last page", 2, 3, PagedGet{}, FakeResponse::json(this->page(7, 3, 3)), "page=3",
         "Loaded", 3, true, idRange(1, 9)},
        {"a refresh of an empty list is a next page", 0, 1, PagedRefresh{},
         FakeResponse::json(this->page(1, 3, 2)), "page=1", "Loaded", 1, false, idRange(1, 3)},
        {"a refresh keeps page 1 only", 2, 3, PagedRefresh{},
         FakeResponse::json(this->page(20, 3, 1)), "page=1", "Loaded", 1, true, idRange(20, 3)},
        {"an empty refresh keeps the list", 2, 3, PagedRefresh{}, FakeResponse::json(empty),
         "page=1", "Loaded", 2, false, idRange(1, 6)},
        {"a failed refresh keeps the page", 2, 3, PagedRefresh{},
         FakeResponse::json({{"code", "ERR"}}, 500), "page=1", "Error", 2, false, idRange(1, 6)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        this->storage->clear();
        this->servePages(c.totalPage);
        auto bloc = this->makeBloc();
        for (int i = 0; i < c.loadedPages; ++i)
            this->send(*bloc, PagedGet{}, 2);
        const int before = this->backend.requests().size();
        // Replaces the paged answers after the preparing pages are in, so it serves just the event
        // under test.
        this->backend.on("GET", Kit::path, c.answer);
        this->send(*bloc, c.event, 2);
        EXPECT_EQ(this->backend.requests().size(), before + 1) << "one request";
        QString query = QString::fromUtf8(this->backend.lastRequest().rawQuery);
        // The added "&" ends the number; without it "page=1" would also match "page=10".
        EXPECT_TRUE(query.startsWith(QString::fromLatin1(c.query) + "&")) << query.toStdString();
        EXPECT_EQ(this->kindOf(*bloc), c.kind);
        EXPECT_EQ(this->fieldsOf(*bloc).page, c.page);
        EXPECT_EQ(this->fieldsOf(*bloc).hasReachedMax, c.reachedMax);
        EXPECT_EQ(pagedIdsOf(this->fieldsOf(*bloc).items), c.ids);
        // The stored page has to agree with the state even after an error, or a restart would go
        // on from another page.
        EXPECT_EQ(this->storage->read(Kit::storedKey)->at("page"), c.page);
    }
}

TYPED_TEST(PagedListTest, NoNextPageWhileOneLoadsOrAfterTheLast)
{
    using Kit = TypeParam;
    // The delay of 200 ms keeps the first request open while the second event comes in.
    this->backend.on("GET", Kit::path, [](const CapturedRequest &) {
        return FakeResponse::json(PagedListTest<Kit>::page(1, 3, 1)).after(200);
    });
    auto bloc = this->makeBloc();
    bloc->add(PagedGet{});
    bloc->add(PagedGet{});
    ASSERT_TRUE(this->backend.waitForRequests(1));
    ASSERT_TRUE(this->backend.waitUntilAnswered());
    spin(100);
    EXPECT_EQ(this->backend.requests().size(), 1) << "the second waits for nothing";
    EXPECT_TRUE(this->fieldsOf(*bloc).hasReachedMax);
    // A different guard from the one before: nothing is loading any more, and it is the end of the
    // list, 1 of 1, that holds the request back.
    bloc->add(PagedGet{});
    spin(100);
    EXPECT_EQ(this->backend.requests().size(), 1) << "the last page was reached";
}

// A refresh that overtakes a next page: the page's late answer belongs to an older generation
// and is dropped; so is everything on its way when a reset comes.
TYPED_TEST(PagedListTest, AnOlderGenerationsAnswerIsDropped)
{
    using Kit = TypeParam;
    this->servePages(3);
    auto bloc = this->makeBloc();
    this->send(*bloc, PagedGet{}, 2);
    // Page 2 comes after 300 ms and page 1 at once, so the refresh sent later is answered first.
    this->backend.on("GET", Kit::path, [](const CapturedRequest &request) {
        const QUrlQuery query(QString::fromUtf8(request.rawQuery));
        if (query.queryItemValue("page") == "2")
            return FakeResponse::json(PagedListTest<Kit>::page(4, 3, 3)).after(300);
        return FakeResponse::json(PagedListTest<Kit>::page(50, 3, 3));
    });
    const int before = this->backend.requests().size();
    bloc->add(PagedGet{});
    // The refresh may follow only when the request for page 2 is out; otherwise there would be no
    // late answer to drop.
    ASSERT_TRUE(this->backend.waitForRequests(before + 1));
    bloc->add(PagedRefresh{});
    ASSERT_TRUE(this->backend.waitForRequests(before + 2));
    ASSERT_TRUE(this->backend.waitUntilAnswered());
    spin(100);
    EXPECT_EQ(this->kindOf(*bloc), "Loaded");
    // Had the late page been merged, the ids 4 to 6 would follow 50 to 52 and the page would be 2.
    EXPECT_EQ(pagedIdsOf(this->fieldsOf(*bloc).items), idRange(50, 3));
    EXPECT_EQ(this->fieldsOf(*bloc).page, 1);

    this->backend.on("GET", Kit::path, [](const CapturedRequest &) {
        return FakeResponse::json(PagedListTest<Kit>::page(4, 3, 3)).after(300);
    });
    // The refresh left page 1 of 3, so there is a next page to ask for, and the reset catches it
    // under way.
    bloc->add(PagedGet{});
    ASSERT_TRUE(this->backend.waitForRequests(before + 3));
    bloc->add(PagedReset{});
    ASSERT_TRUE(this->backend.waitUntilAnswered());
    spin(100);
    EXPECT_EQ(this->kindOf(*bloc), "Initial");
    // A reset also overwrites the stored entry, so a new bloc would not bring the old list back.
    EXPECT_EQ(this->storage->read(Kit::storedKey),
              json({{Kit::itemsKey, json::array()}, {"page", 0}, {"hasReachedMax", false}}));
}

TYPED_TEST(PagedListTest, SearchPagesBesideTheListAndTheLatestKeywordWins)
{
    using Kit = TypeParam;
    this->servePages(2);
    auto bloc = this->makeBloc();
    this->send(*bloc, PagedGet{}, 2);
    // True starts the search at page 1; false, in the next event, asks for the following page of
    // the same keyword.
    this->send(*bloc, PagedSearch{"an", true}, 2);
    this->send(*bloc, PagedSearch{"an", false}, 2);
    EXPECT_TRUE(this->backend.lastRequest().rawQuery.startsWith("page=2&"));
    EXPECT_TRUE(this->backend.lastRequest().rawQuery.endsWith("&keyword=an"));
    EXPECT_EQ(this->kindOf(*bloc), "SearchLoaded");
    EXPECT_EQ(pagedIdsOf(this->fieldsOf(*bloc).searchItems), idRange(100, 6));
    EXPECT_TRUE(this->fieldsOf(*bloc).searchReachedMax);
    EXPECT_EQ(pagedIdsOf(this->fieldsOf(*bloc).items), idRange(1, 3)) << "the list is untouched";
    const int requests = this->backend.requests().size();
    // Added directly and not through send, which would wait for states that are not to come.
    bloc->add(PagedSearch{"an", false});
    spin(100);
    EXPECT_EQ(this->backend.requests().size(), requests) << "the search reached its end";

    // A keyword of blanks is searched; an empty one clears the search without a request.
    this->send(*bloc, PagedSearch{" ", true}, 2);
    EXPECT_EQ(this->backend.requests().size(), requests + 1);
    // Clearing passes through two states without a request: an emptied search, then the list's own
    // loaded state.
    this->send(*bloc, PagedSearch{"", false}, 2);
    EXPECT_EQ(this->backend.requests().size(), requests + 1);
    EXPECT_EQ(pagedKindOf(this->recorder.states[this->recorder.states.size() - 2].index()),
              "SearchLoaded");
    EXPECT_EQ(this->kindOf(*bloc), "Loaded");
    EXPECT_TRUE(this->fieldsOf(*bloc).searchItems.isEmpty());
    EXPECT_EQ(this->fieldsOf(*bloc).searchPage, 0);

    // The answer to "old" comes last; the search for "new" was sent after it and stands.
    this->backend.on("GET", Kit::path, [](const CapturedRequest &request) {
        const QUrlQuery query(QString::fromUtf8(request.rawQuery));
        if (query.queryItemValue("keyword") == "old")
            return FakeResponse::json(PagedListTest<Kit>::page(500, 3, 1)).after(300);
        // Two items instead of three, and ids from 600, so the result cannot be mistaken for the
        // late answer with 500 to 502.
        return FakeResponse::json(PagedListTest<Kit>::page(600, 2, 1));
    });
    bloc->add(PagedSearch{"old", true});
    // Two more than the count taken above: the search for a blank and the one for "old". The
    // search for "new" must not start before the older request is out.
    ASSERT_TRUE(this->backend.waitForRequests(requests + 2));
    bloc->add(PagedSearch{"new", true});
    ASSERT_TRUE(this->backend.waitUntilAnswered());
    spin(100);
    EXPECT_EQ(pagedIdsOf(this->fieldsOf(*bloc).searchItems), idRange(600, 2));
}

TYPED_TEST(PagedListTest, TheStoredListRestoresAsLoadedAndAnUnreadableOneIsIgnored)
{
    using Kit = TypeParam;
    // In turn: the page as text, no item list, a record that does not read, and a number for the
    // flag. The third row spoils "id" and "id_order" together, so it fails for products and for
    // orders alike.
    const json unreadable[] = {
        {{Kit::itemsKey, json::array()}, {"page", "2"}, {"hasReachedMax", false}},
        {{"page", 2}, {"hasReachedMax", false}},
        {{Kit::itemsKey, {{{"id", "x"}, {"id_order", "x"}}}},
         {"page", 1},
         {"hasReachedMax", false}},
        {{Kit::itemsKey, json::array()}, {"page", 1}, {"hasReachedMax", 0}},
    };
    for (const json &value : unreadable) {
        SCOPED_TRACE(value.dump());
        this->storage->write(Kit::storedKey, value);
        auto bloc = this->makeBloc();
        EXPECT_EQ(this->kindOf(*bloc), "Initial");
        // The unreadable value is replaced as soon as the bloc is built, by the same empty entry
        // that a reset leaves.
        EXPECT_EQ(this->storage->read(Kit::storedKey),
                  json({{Kit::itemsKey, json::array()}, {"page", 0}, {"hasReachedMax", false}}));
    }
    this->storage->write(
        Kit::storedKey,
        {{Kit::itemsKey, {Kit::item(4), Kit::item(5)}}, {"page", 2}, {"hasReachedMax", false}});
    auto bloc = this->makeBloc();
    EXPECT_EQ(this->kindOf(*bloc), "Loaded");
    // The page comes from the stored number and is not worked out from the items: two of them go
    // with page 2 here.
    EXPECT_EQ(pagedIdsOf(this->fieldsOf(*bloc).items), (QList<int>{4, 5}));
    EXPECT_EQ(this->fieldsOf(*bloc).page, 2);
    EXPECT_TRUE(this->fieldsOf(*bloc).searchItems.isEmpty());
    EXPECT_TRUE(this->recorder.states.empty()) << "restoring emits nothing";
}

namespace {
using OrderListTest = PagedListTest<OrderListKit>;
using CatalogueTest = PagedListTest<ProductListKit>;
} // namespace

TEST_F(OrderListTest, TheCreatedOrderComesInExactlyOneState)
{
    backend.on("POST", "/apiv2/order/create", FakeResponse::json({{"data", orderJson(88)}}));
    auto bloc = makeBloc();
    // Never loaded: the created order comes in an initial state, in no list.
    send(*bloc, order_list::AddNewOrder{}, 2);
    EXPECT_EQ(pagedKindOf(recorder.states[recorder.states.size() - 2].index()), "AddLoading");
    ASSERT_TRUE(std::holds_alternative<order_list::OrderInitial>(bloc->state()));
    ASSERT_TRUE(fieldsOf(*bloc).created);
    EXPECT_EQ(fieldsOf(*bloc).created->id, 88);
    EXPECT_TRUE(fieldsOf(*bloc).items.isEmpty());

    // Registers the list's path alone; the answer for creating an order stays as set above.
    servePages(3);
    send(*bloc, order_list::GetOrdersEvent{}, 2);
    // The created order belongs to the one state that announced it, so a listener does not react
    // to it twice.
    EXPECT_FALSE(fieldsOf(*bloc).created);
    send(*bloc, order_list::AddNewOrder{}, 2);
    EXPECT_EQ(kindOf(*bloc), "Loaded");
    // The new order goes to the front and the page stays 1. The next event therefore asks for page
    // 2 and appends 4 to 6, with no page skipped on account of the extra item.
    EXPECT_EQ(pagedIdsOf(fieldsOf(*bloc).items), (QList<int>{88, 1, 2, 3}));
    EXPECT_EQ(fieldsOf(*bloc).page, 1);
    send(*bloc, order_list::GetOrdersEvent{}, 2);
    EXPECT_EQ(pagedIdsOf(fieldsOf(*bloc).items), (QList<int>{88, 1, 2, 3, 4, 5, 6}));
    int carrying = 0;
    for (const auto &state : recorder.states)
        carrying += pagedFieldsOf<Order>(state).created.has_value();
    // One from the creation on the empty list and one from the loaded list; the loading states and
    // the later pages carry none.
    EXPECT_EQ(carrying, 2) << "one state per creation";

    backend.on("POST", "/apiv2/order/create", FakeResponse::json({{"code", "E"}}, 500));
    send(*bloc, order_list::AddNewOrder{}, 2);
    EXPECT_EQ(kindOf(*bloc), "AddError");
    // The seven items are 88 and 1 to 6; a failed creation leaves them alone.
    EXPECT_EQ(fieldsOf(*bloc).items.size(), 7);
}

TEST_F(CatalogueTest, ACategoryNarrowsEveryRequestUntilTheNextChoice)
{
    servePages(4);
    auto bloc = makeBloc();
    send(*bloc, GetProductsEvent{}, 2);
    send(*bloc, SearchProductsEvent{"ao", true}, 2);
    // Lets the indexes below count from the choice of the category.
    recorder.states.clear();
    const IdName seven{json(7), QStringLiteral("Da"), QString(), QString()};
    // Three states: the emptied list with its new category, the loading of page 1, and the result.
    send(*bloc, ChooseProductCategoryEvent{seven}, 3);
    ASSERT_TRUE(std::holds_alternative<ProductLoaded>(recorder.states[0]));
    // Compared as a whole against default fields plus the category, which proves that the old
    // items, the page and the search are gone.
    ProductLoaded cleared;
    cleared.category = seven;
    EXPECT_EQ(std::get<ProductLoaded>(recorder.states[0]), cleared);
    ASSERT_TRUE(std::holds_alternative<ProductLoading>(recorder.states[1]));
    // A loading state already shows the page it asks for. If that page fails the number goes back,
    // which is why the error further down ends with 0.
    EXPECT_EQ(pagedFieldsOf<Product>(recorder.states[1]).page, 1);
    EXPECT_EQ(backend.lastRequest().rawQuery, "page=1&id_category=7&keyword");
    EXPECT_EQ(fieldsOf(*bloc).category, seven);

    send(*bloc, SearchProductsEvent{"ao", true}, 2);
    EXPECT_EQ(backend.lastRequest().rawQuery, "page=1&id_category=7&keyword=ao");
    // Ending the search must not end the category, so the refresh that follows still has to send
    // 7.
    send(*bloc, SearchProductsEvent{"", false}, 2);
    send(*bloc, RefreshProductsEvent{}, 2);
    EXPECT_EQ(backend.lastRequest().rawQuery, "page=1&id_category=7&keyword");
    EXPECT_EQ(fieldsOf(*bloc).category, seven);
    // The category is not stored with the list.
    EXPECT_FALSE(storage->read("ProductBloc")->contains("category"));

    // The id -1 stands for no category and gives the same bare key as a catalogue without a
    // choice.
    const IdName all{json(-1), QString(), QStringLiteral("All"), QStringLiteral("Tất cả")};
    send(*bloc, ChooseProductCategoryEvent{all}, 3);
    EXPECT_EQ(backend.lastRequest().rawQuery, "page=1&id_category&keyword");

    // An id that is not an integer fails the page, keeping the category.
    const int requests = backend.requests().size();
    // A text, although it looks like a number. The page fails before a request is sent, so the
    // count stays the same while the three states still come.
    const IdName text{json("7"), QString(), QString(), QString()};
    send(*bloc, ChooseProductCategoryEvent{text}, 3);
    EXPECT_EQ(backend.requests().size(), requests);
    EXPECT_EQ(kindOf(*bloc), "Error");
    EXPECT_EQ(fieldsOf(*bloc).page, 0);
    EXPECT_EQ(fieldsOf(*bloc).category, text);

    send(*bloc, ResetProductsEvent{}, 1);
    // Equality with a default state shows that the reset drops the category too.
    EXPECT_EQ(bloc->state(), ProductState(ProductInitial{}));
}

namespace {

// A memory storage that keeps the text of every write made as text.
class TextKeepingStorage final : public StateStorage
{
public:
    std::optional<json> read(const QString &key) const override { return m_entries.read(key); }
    void write(const QString &key, const json &value) override { m_entries.write(key, value); }
    // Keeps the text for comparing it byte by byte, then parses it, so that read returns the same
    // value as after an ordinary write. A write made as a tree passes by `texts` and would be
    // missing from the counts.
    void writeText(const QString &key, const std::string &text) override
    {
        texts.push_back(text);
        m_entries.write(key, json::parse(text));
    }
    void remove(const QString &key) override { m_entries.remove(key); }
    void clear() override { m_entries.clear(); }

    std::vector<std::string> texts;

private:
    MemoryStateStorage m_entries;
};

} // namespace

TEST_F(CatalogueTest, ALongCatalogueIsWrittenAsTheTreesTextAtMostOncePerInterval)
{
    // Pages of 300: the list is long from the second page on; four pages in all.
    const int size = 300;
    // The test rests on page 1 being short and page 2 making the list long. If the threshold
    // moves, these two lines stop it before the counts below mislead.
    ASSERT_LT(size, ProductBloc::longListItems);
    ASSERT_GT(2 * size, ProductBloc::longListItems);
    backend.on("GET", ProductListKit::path, [size](const CapturedRequest &request) {
        const int number =
            QUrlQuery(QString::fromUtf8(request.rawQuery)).queryItemValue("page").toInt();
        // Page 2 holds (2 - 1) * 300 + 1 = 301 up to 600, so no ids repeat and four pages give
        // 1200 items.
        return FakeResponse::json(page((number - 1) * size + 1, size, 4));
    });
    auto kept = std::make_shared<TextKeepingStorage>();
    // Declared outside the block, as it is built from the bloc's state inside and compared after
    // the bloc is gone.
    json expected;
    {
        auto bloc = std::make_shared<ProductBloc>(productRepository, kept);
        recorder.follow(*bloc);
        send(*bloc, GetProductsEvent{}, 2);
        EXPECT_EQ(kept->texts.size(), 2u) << "the hydration and the first page, not its loading";
        // Started before the first long write, so it shows at least the time since that write. A
        // reading below the interval, less 100 ms of margin, means the interval cannot have passed
        // yet; on a slow machine the check is skipped instead of failing.
        QElapsedTimer sinceLong;
        sinceLong.start();
        send(*bloc, GetProductsEvent{}, 2);
        EXPECT_EQ(kept->texts.size(), 3u) << "the first long list is written at once";
        send(*bloc, GetProductsEvent{}, 2);
        send(*bloc, GetProductsEvent{}, 2);
        if (sinceLong.elapsed() < ProductBloc::longListWriteIntervalMs - 100)
            EXPECT_EQ(kept->texts.size(), 3u) << "pages 3 and 4 wait for the interval";

        json products = json::array();
        // Builds the tree the ordinary way, so its dump is the reference for the text the bloc
        // writes for a long list. The two must match to the byte, key order included.
        for (const Product &product : fieldsOf(*bloc).items)
            products.push_back(zara::toJson(product));
        ASSERT_EQ(products.size(), std::size_t(4 * size));
        expected = {{"products", products}, {"page", 4}, {"hasReachedMax", true}};
    }
    ASSERT_FALSE(kept->texts.empty());
    // The block's end destroys the bloc while pages 3 and 4 still wait for the interval. Without a
    // write at that point the stored list would end at page 2.
    EXPECT_EQ(kept->texts.back(), expected.dump()) << "the destruction writes the last page";

    // Restores from the written text, which shows that it reads back as the full list and not
    // merely that it looks the same.
    auto restored = std::make_shared<ProductBloc>(productRepository, kept);
    EXPECT_TRUE(std::holds_alternative<ProductLoaded>(restored->state()));
    EXPECT_EQ(pagedIdsOf(pagedFieldsOf<Product>(restored->state()).items), idRange(1, 4 * size));
}
