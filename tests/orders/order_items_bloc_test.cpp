// The order form's option lists over the real repository and the fake backend: the three
// requests one after the other, and a failure that stops the rest and keeps the lists of before.
#include "orders/order/order_items_bloc.h"
#include "orders/orders_backend_test.h"

using namespace zara;
using namespace zara::orders;
using namespace zara::test;
using nlohmann::json;

namespace {

class OrderItemsBlocTest : public OrdersBackendTest
{
protected:
    // The base class has built the repository by the time this body runs, which is why the bloc is
    // created here.
    OrderItemsBlocTest()
    {
        bloc = std::make_shared<OrderItemsBloc>(orderRepository);
        recorder.follow(*bloc);
    }

    // Registers the three answers anew, each list with a single item, so that a test can tell from
    // the names which round a list came from.
    void serve(const char *payment, const char *store, const char *category)
    {
        backend.on("GET", "/apiv2/order/get-payments",
                   FakeResponse::json({{"data", {{{"id", 1}, {"name", payment}}}}}));
        backend.on("GET", "/apiv2/order/get-stores",
                   FakeResponse::json({{"data", {{{"id", 2}, {"name", store}}}}}));
        backend.on("GET", "/apiv2/order/get-categories",
                   FakeResponse::json({{"data", {{{"id", 3}, {"name", category}}}}}));
    }

    // The backend's log grows over the whole test; `from` cuts off the requests of earlier rounds.
    QStringList paths(int from) const
    {
        QStringList list;
        const auto requests = backend.requests();
        for (int i = from; i < requests.size(); ++i)
            list << requests[i].path;
        return list;
    }

    std::shared_ptr<OrderItemsBloc> bloc;
    StateRecorder<OrderItemsBloc> recorder;
};

} // namespace

TEST_F(OrderItemsBlocTest, AsksPaymentsStoresAndCategoriesInThatOrder)
{
    serve("Tiền mặt", "Cửa hàng 1", "Spa");
    bloc->add(GetOrderItemsEvent{});
    // Three requests but two states: the lists arrive together in one loaded state, not one by
    // one.
    ASSERT_TRUE(recorder.waitFor(2));
    EXPECT_EQ(recorder.states[0], OrderItemsState(OrderItemsLoading{}));
    ASSERT_TRUE(std::holds_alternative<OrderItemsLoaded>(bloc->state()));
    const OrderItemsFields &lists = orderItemsFieldsOf(bloc->state());
    EXPECT_EQ(lists.payments.first().name, "Tiền mặt");
    EXPECT_EQ(lists.stores.first().name, "Cửa hàng 1");
    EXPECT_EQ(lists.categories.first().name, "Spa");
    EXPECT_EQ(paths(0), QStringList({"/apiv2/order/get-payments", "/apiv2/order/get-stores",
                                     "/apiv2/order/get-categories"}));
}

TEST_F(OrderItemsBlocTest, AFailureStopsTheRestAndKeepsTheListsOfBefore)
{
    struct Case
    {
        // The path that answers without data, and how many requests go out up to and including it.
        const char *failing;
        int requests;
    };
    const Case cases[] = {{"/apiv2/order/get-payments", 1},
                          {"/apiv2/order/get-stores", 2},
                          {"/apiv2/order/get-categories", 3}};
    serve("Tiền mặt", "Cửa hàng 1", "Spa");
    bloc->add(GetOrderItemsEvent{});
    ASSERT_TRUE(recorder.waitFor(2));
    // A copy, since the bloc's state is replaced by the events that follow.
    const OrderItemsFields before = orderItemsFieldsOf(bloc->state());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.failing);
        // New names make a partial update visible. When the categories fail, "Thẻ" and "Cửa hàng
        // 2" have already arrived, and still the old lists must stand.
        serve("Thẻ", "Cửa hàng 2", "Nail");
        // Has to come after serve, which would otherwise put the good answer back in place.
        backend.on("GET", c.failing, FakeResponse::json({{"success", true}})); // no data
        const int from = backend.requests().size();
        const std::size_t states = recorder.states.size();
        bloc->add(GetOrderItemsEvent{});
        ASSERT_TRUE(recorder.waitFor(states + 2));
        ASSERT_TRUE(std::holds_alternative<OrderItemsError>(bloc->state()));
        EXPECT_EQ(orderItemsFieldsOf(bloc->state()), before);
        EXPECT_FALSE(std::get<OrderItemsError>(bloc->state()).error.isEmpty());
        // Gives a request sent in spite of the failure time to reach the log before the count.
        spin(100);
        EXPECT_EQ(paths(from).size(), c.requests);
        EXPECT_EQ(paths(from).last(), c.failing);
    }
}
