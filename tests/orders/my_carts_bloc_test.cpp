// The carts: kept per user and server under "<userId>&<server>", merged by product within the
// product's limit with the newest note first, replaced and thinned by the sheets, and restored.
#include "orders/cart/my_carts_bloc.h"
#include "platform/state_storage.h"
#include "support/async.h"
#include "support/state_recorder.h"

#include <gtest/gtest.h>

using namespace zara;
using namespace zara::orders;
using namespace zara::test;
using nlohmann::json;

namespace {

// The default limit of -1 means no limit, so rows that leave it out can grow freely. Fields not
// set here keep the defaults of Cart, which makes two calls with equal arguments compare equal.
Cart cartLine(int product, int quantity, int maxQuantity = -1, const char *note = "")
{
    Cart line;
    line.idProduct = product;
    line.productName = QStringLiteral("Sản phẩm %1").arg(product);
    line.quantity = quantity;
    line.maxProductQuantity = maxQuantity;
    line.note = QString::fromUtf8(note);
    return line;
}

class MyCartsBlocTest : public ::testing::Test
{
protected:
    // The bloc asks the lambda for the server, and the lambda reads the fixture's member at that
    // moment. A test can therefore change `server` between two events and reach another key with
    // the same bloc. Blocs made in one test share the storage and the recorder.
    std::shared_ptr<MyCartsBloc> makeBloc()
    {
        auto bloc = std::make_shared<MyCartsBloc>([this] { return server; }, storage);
        recorder.follow(*bloc);
        return bloc;
    }

    // Sends the event and waits for `count` more states.
    void send(MyCartsBloc &bloc, MyCartsEvent event, std::size_t count)
    {
        // Counted from here, because the recorder runs on over several events and, in the merge
        // table, over several blocs.
        const std::size_t before = recorder.states.size();
        bloc.add(std::move(event));
        ASSERT_TRUE(recorder.waitFor(before + count));
        // A surplus state could arrive after the awaited one; the pause lets it land so that the
        // exact count fails on it. With a `count` of 0 the pause is what gives an unwanted state
        // time to show.
        spin(20);
        EXPECT_EQ(recorder.states.size(), before + count);
    }

    // An absent key and an empty list look the same in this result. Where the difference matters,
    // a test has to ask linesOf itself, which gives null for an absent key.
    QList<Cart> linesUnder(const MyCartsBloc &bloc, const QString &key)
    {
        const QList<Cart> *lines = linesOf(cartsOf(bloc.state()), key);
        return lines ? *lines : QList<Cart>{};
    }

    std::optional<QString> server = QStringLiteral("A");
    std::shared_ptr<MemoryStateStorage> storage = std::make_shared<MemoryStateStorage>();
    StateRecorder<MyCartsBloc> recorder;
};

} // namespace

TEST_F(MyCartsBlocTest, LinesAreKeptPerUserAndServer)
{
    auto bloc = makeBloc();
    const Cart first = cartLine(9, 3);
    send(*bloc, SaveCartEvent{57, first}, 1);
    EXPECT_EQ(bloc->state(), MyCartsState(MyCartsLoaded{{{"57&A", {first}}}, first}));
    EXPECT_EQ(*storage->read("MyCartsBloc"), json({{"carts", {{"57&A", {toJson(first)}}}}}));

    server = QStringLiteral("B");
    send(*bloc, SaveCartEvent{57, cartLine(4, 1)}, 1);
    server = QStringLiteral("A");
    send(*bloc, SaveCartEvent{8, cartLine(5, 1)}, 1);
    // Three entries by now: "57&A", "57&B" and "8&A".
    EXPECT_EQ(cartsOf(bloc->state()).size(), 3);
    EXPECT_EQ(linesUnder(*bloc, "57&A"), QList<Cart>{first}) << "others see none of it";

    // A product not yet in the list goes first.
    send(*bloc, SaveCartEvent{57, cartLine(12, 1)}, 1);
    EXPECT_EQ(linesUnder(*bloc, "57&A"), (QList<Cart>{cartLine(12, 1), first}));
}

TEST_F(MyCartsBlocTest, ASaveMergesWithinTheNewLinesLimit)
{
    struct Case
    {
        const char *name;
        Cart stored;
        Cart added;
        std::optional<Cart> merged; // none: refused
    };
    Cart renamed = cartLine(9, 2, 10, "B");
    renamed.productName = QStringLiteral("Áo mới");
    // A merge adds the quantities and holds the sum against the new line's limit: 8 + 2 = 10 fits
    // into 10, 8 + 3 = 11 is refused, and 8 + 300 = 308 passes because the new line has no limit,
    // although the stored one had 10. Notes are joined by a line break, which is left out when
    // either note is empty.
    const Case cases[] = {
        {"up to the limit", cartLine(9, 8, 10), cartLine(9, 2, 10), cartLine(9, 10, 10)},
        {"past the limit", cartLine(9, 8, 10), cartLine(9, 3, 10), std::nullopt},
        {"no limit on the new line", cartLine(9, 8, 10), cartLine(9, 300, -1),
         cartLine(9, 308, -1)},
        {"the newest note first", cartLine(9, 1, -1, "A"), cartLine(9, 1, -1, "B"),
         cartLine(9, 2, -1, "B\nA")},
        {"an empty new note", cartLine(9, 1, -1, "A"), cartLine(9, 1), cartLine(9, 2, -1, "A")},
        {"an empty stored note", cartLine(9, 1), cartLine(9, 1, -1, "B"), cartLine(9, 2, -1, "B")},
        {"the new line's fields", cartLine(9, 3, 10, "A"), renamed,
         [&] {
             Cart m = renamed;
             m.quantity = 5;
             m.note = QStringLiteral("B\nA");
             return m;
         }()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Otherwise the new bloc would restore the lines of the row before.
        storage->clear();
        auto bloc = makeBloc();
        // New products go first, so these three saves leave the order 2, stored line, 1. With the
        // stored line in the middle, a merge that stayed in place would differ from one that moves
        // to the front.
        send(*bloc, SaveCartEvent{57, cartLine(1, 1)}, 1);
        send(*bloc, SaveCartEvent{57, c.stored}, 1);
        send(*bloc, SaveCartEvent{57, cartLine(2, 1)}, 1);
        const CartMap before = cartsOf(bloc->state());
        // A refusal takes two states: the error, then a loaded state with the same map and no
        // echoed line.
        if (!c.merged) {
            send(*bloc, SaveCartEvent{57, c.added}, 2);
            EXPECT_EQ(recorder.states[recorder.states.size() - 2],
                      MyCartsState(MyCartReachMaxError{before}));
            EXPECT_EQ(bloc->state(), MyCartsState(MyCartsLoaded{before, std::nullopt}));
            EXPECT_EQ(linesUnder(*bloc, "57&A")[1].quantity, 8) << "the stored line stays";
            continue;
        }
        send(*bloc, SaveCartEvent{57, c.added}, 1);
        EXPECT_EQ(linesUnder(*bloc, "57&A"),
                  (QList<Cart>{*c.merged, cartLine(2, 1), cartLine(1, 1)}))
            << "the merged line moves to the front";
        EXPECT_EQ(std::get<MyCartsLoaded>(bloc->state()).cart, c.added) << "the save's own line";
    }
}

// The echoed line takes part in the comparison: a save that leaves the lines as they were is
// still answered with its own line.
TEST_F(MyCartsBlocTest, ASaveThatChangesNoLineIsStillAnswered)
{
    auto bloc = makeBloc();
    send(*bloc, SaveCartEvent{57, cartLine(9, 2)}, 1);
    const CartMap before = cartsOf(bloc->state());
    // 2 + 0 = 2 leaves the map equal, so the echoed line, now with quantity 0 instead of 2, is the
    // one difference between the two states.
    send(*bloc, SaveCartEvent{57, cartLine(9, 0)}, 1);
    EXPECT_EQ(cartsOf(bloc->state()), before);
    EXPECT_EQ(std::get<MyCartsLoaded>(bloc->state()).cart, cartLine(9, 0));
}

TEST_F(MyCartsBlocTest, ReplacementsAndRemovalsNeedTheUsersEntry)
{
    auto bloc = makeBloc();
    send(*bloc, UpdateCartsEvent{57, {cartLine(1, 1)}}, 0);
    send(*bloc, RemoveMyCartsEvent{57, {1}}, 0);
    EXPECT_TRUE(cartsOf(bloc->state()).isEmpty()) << "neither creates the entry";

    send(*bloc, SaveCartEvent{57, cartLine(9, 1)}, 1);
    // Product 9 stands here twice on purpose: a replacement stores the list as given and does not
    // merge by product as a save does.
    const QList<Cart> edited = {cartLine(9, 2), cartLine(12, 1), cartLine(9, 4), cartLine(3, 1)};
    send(*bloc, UpdateCartsEvent{57, edited}, 2);
    EXPECT_EQ(recorder.states[recorder.states.size() - 2],
              MyCartsState(MyCartsLoaded{{{"57&A", edited}}, std::nullopt}));
    EXPECT_EQ(bloc->state(), MyCartsState(MyCartUpdated{{{"57&A", edited}}}));

    // Both lines of product 9 go, not just the first match, and product 3 is left.
    send(*bloc, RemoveMyCartsEvent{57, {9, 12}}, 1);
    EXPECT_EQ(bloc->state(), MyCartsState(MyCartRemoved{{{"57&A", {cartLine(3, 1)}}}}));
    send(*bloc, RemoveMyCartsEvent{57, {3}}, 1);
    // Asked through linesOf, since linesUnder would also report an empty list if the whole entry
    // had gone.
    EXPECT_EQ(linesOf(cartsOf(bloc->state()), "57&A")->size(), 0) << "an empty list stays";
    EXPECT_EQ(*storage->read("MyCartsBloc"), json({{"carts", {{"57&A", json::array()}}}}));
}

TEST_F(MyCartsBlocTest, TheStoredCartsRestoreAndAnUnreadableEntryIsDropped)
{
    // The line is stored with its product id alone; the other fields have to come back as the
    // defaults of Cart.
    storage->write("MyCartsBloc", {{"carts", {{"57&A", {{{"id_product", 9}}}}}}});
    auto bloc = makeBloc();
    Cart restored;
    restored.idProduct = 9;
    EXPECT_EQ(bloc->state(), MyCartsState(MyCartsLoaded{{{"57&A", {restored}}}, std::nullopt}));
    EXPECT_EQ(restored.maxProductQuantity, -1);
    EXPECT_TRUE(recorder.states.empty()) << "restoring emits nothing";

    // In turn: a list where the map belongs, a quantity sent as text, an entry that is no list,
    // and no "carts" key.
    const json unreadable[] = {
        {{"carts", json::array()}},
        {{"carts", {{"57&A", {{{"quantity", "2"}}}}}}},
        {{"carts", {{"57&A", 1}}}},
        {{"lines", json::object()}},
    };
    for (const json &value : unreadable) {
        SCOPED_TRACE(value.dump());
        storage->write("MyCartsBloc", value);
        auto fresh = makeBloc();
        EXPECT_EQ(fresh->state(), MyCartsState(MyCartsInitial{}));
        // Building the bloc already replaces the unreadable value with an empty map, so the next
        // start reads a valid entry.
        EXPECT_EQ(*storage->read("MyCartsBloc"), json({{"carts", json::object()}}));
    }
}
