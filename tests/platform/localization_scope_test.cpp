#include "platform/localization/localization_scope.h"

#include <QObject>
#include <gtest/gtest.h>

namespace zara {
namespace {

struct GreetingTable
{
    virtual ~GreetingTable() = default;
    virtual QString hello() const = 0;
};
struct GreetingVi final : GreetingTable
{
    QString hello() const override { return QStringLiteral("Xin chào"); }
};
struct GreetingEn final : GreetingTable
{
    QString hello() const override { return QStringLiteral("Hello"); }
};
using GreetingDelegate = VietnameseEnglishDelegate<GreetingTable, GreetingVi, GreetingEn>;

QString greetingFor(const QObject *context)
{
    auto table = LocalizationScope::of<GreetingTable>(context);
    return table ? table->hello() : QStringLiteral("<none>");
}

// A page made before it is placed in the window has no scope above it; it reads the
// application's language, not a built-in one, until that scope goes.
TEST(LocalizationScopeFallback, AnUnplacedObjectReadsTheApplicationsLanguage)
{
    LocalizationsDelegates delegates{std::make_shared<GreetingDelegate>()};
    auto root = std::make_unique<QObject>();
    LocalizationScope::setFallback(
        LocalizationScope::install(root.get(), QLocale(QLocale::Vietnamese), delegates));

    QObject unplaced;
    EXPECT_EQ(greetingFor(&unplaced), QStringLiteral("Xin chào"));

    // A scope of its own still wins over the fallback.
    QObject english;
    LocalizationScope::install(&english, QLocale(QLocale::English), delegates);
    QObject child(&english);
    EXPECT_EQ(greetingFor(&child), QStringLiteral("Hello"));

    root.reset();
    EXPECT_EQ(greetingFor(&unplaced), QStringLiteral("<none>"));
}

} // namespace
} // namespace zara
