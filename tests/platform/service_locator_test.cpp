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
