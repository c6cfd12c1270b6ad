#include "platform/provider_scope.h"
#include "platform/service_locator.h"

#include <QObject>
#include <gtest/gtest.h>

using namespace zara;

namespace {
struct Clock
{
    int id = 0;
};
struct Repo
{
    std::shared_ptr<Clock> clock;
};
} // namespace

TEST(ServiceLocator, EagerAndLazySingletons)
{
    auto &locator = ServiceLocator::instance();
    locator.reset();
    EXPECT_THROW(locator.get<Clock>(), ServiceNotRegistered);

    locator.registerSingleton(std::make_shared<Clock>(Clock{1}));
    int made = 0;
    locator.registerLazySingleton<Repo>([&] {
        ++made;
        return std::make_shared<Repo>(Repo{ServiceLocator::instance().get<Clock>()});
    });
    EXPECT_EQ(made, 0);
    auto a = locator.get<Repo>();
    auto b = locator.get<Repo>();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->clock->id, 1);
    locator.reset();
}

TEST(ProviderScope, LazySharedBelowAndFoundFromChildObjects)
{
    ProviderScope root;
    int made = 0;
    root.add(Provider::of<Clock>([&](ProviderScope &) {
        ++made;
        return std::make_shared<Clock>(Clock{2});
    }));
    ProviderScope child(&root);
    child.add(Provider::of<Repo>(
        [](ProviderScope &scope) { return std::make_shared<Repo>(Repo{scope.read<Clock>()}); }));

    EXPECT_FALSE(root.isCreated<Clock>());
    auto repo = child.read<Repo>();
    EXPECT_EQ(repo->clock->id, 2);
    EXPECT_EQ(child.read<Clock>(), root.read<Clock>());
    EXPECT_EQ(made, 1);
    EXPECT_THROW(root.read<Repo>(), ProviderNotFound);

    QObject top;
    auto *leaf = new QObject(new QObject(&top));
    child.attachTo(&top);
    EXPECT_EQ(ProviderScope::of(leaf), &child);
}

// Which entry a lookup finds when a type is provided more than once: the nearest one, that is
// the scope's own before its parents' and, within one scope, the entry added last. The entries
// passed over are never made.
TEST(ProviderScope, NearestEntryWinsAndTheOthersStayUnmade)
{
    struct Case
    {
        const char *name;
        std::vector<int> parentIds; // entries of Clock in the parent scope, in order
        std::vector<int> childIds;  // entries of Clock in the child scope, in order
        int found;
    };
    const Case cases[] = {
        {"one entry above", {1}, {}, 1},
        {"two entries in one scope", {1, 2}, {}, 2},
        {"child before parent", {1}, {3}, 3},
        {"last of the child's", {1, 2}, {3, 4}, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> made;
        auto clockWith = [&made](int id) {
            return Provider::of<Clock>([&made, id](ProviderScope &) {
                made.push_back(id);
                return std::make_shared<Clock>(Clock{id});
            });
        };
        ProviderScope parent;
        for (int id : c.parentIds)
            parent.add(clockWith(id));
        ProviderScope child(&parent);
        for (int id : c.childIds)
            child.add(clockWith(id));

        EXPECT_FALSE(child.isCreated<Clock>());
        auto first = child.read<Clock>();
        auto second = child.read<Clock>();
        EXPECT_EQ(first->id, c.found);
        EXPECT_EQ(first, second);
        EXPECT_EQ(made, std::vector<int>{c.found});
        EXPECT_EQ(c.childIds.empty() ? parent.isCreated<Clock>() : child.isCreated<Clock>(), true);
    }
}
