/*
 * Checks which locales the two text tables accept and how a text is looked up from an object. The
 * lookup starts at the given QObject and goes up through its parents to the nearest scope holding
 * that table, so a child can override one table and inherit the other.
 */
#include "core/localization/app_localization.h"
#include "core/localization/core_texts.h"
#include "platform/localization/localization_scope.h"

#include <QObject>
#include <gtest/gtest.h>

using namespace zara;

TEST(ShellTextTables, DelegatesSupportEnglishAndVietnameseOnly)
{
    const struct
    {
        const char *locale;
        bool supported;
    } cases[] = {{"vi", true},    {"vi_VN", true},  {"vi_US", true}, {"en_US", true},
                 {"en_GB", true}, {"fr_FR", false}, {"de", false}};
    for (const auto &delegate : {AppLocalization::delegate(), CoreTexts::delegate()}) {
        EXPECT_FALSE(delegate->shouldReload());
        for (const auto &c : cases) {
            const QLocale locale(QString::fromLatin1(c.locale));
            // Only the language decides, not the country: vi_US is accepted like vi_VN.
            EXPECT_EQ(delegate->isSupported(locale), c.supported) << c.locale;
            // An unsupported locale is refused with an exception; load() does not quietly fall
            // back to English.
            if (!c.supported)
                EXPECT_THROW(delegate->load(locale), UnsupportedLocale) << c.locale;
        }
    }
}

TEST(ShellTextTables, ContextPicksTheLiteralOfItsLanguage)
{
    QObject root;
    QObject child(&root);
    // Nothing installed: English.
    EXPECT_EQ(AppLocalization::pick(&child, QStringLiteral("Có"), QStringLiteral("Yes")),
              QStringLiteral("Yes"));

    // Installed on the parent only, so the child's texts below have to be found by going up.
    LocalizationScope::install(&root, QLocale(QLocale::Vietnamese),
                               {AppLocalization::delegate(), CoreTexts::delegate()});
    EXPECT_EQ(AppLocalization::pick(&child, QStringLiteral("Có"), QStringLiteral("Yes")),
              QStringLiteral("Có"));
    EXPECT_TRUE(CoreTexts::of(&child)->isVietnamese());

    // A nearer scope in English wins for what it has; the rest comes from above.
    LocalizationScope::install(&child, QLocale(QLocale::English), {AppLocalization::delegate()});
    // The child's scope was given no CoreTexts, so that lookup passes it by and ends at the
    // Vietnamese one of the root.
    EXPECT_FALSE(AppLocalization::of(&child)->isVietnamese());
    EXPECT_TRUE(CoreTexts::of(&child)->isVietnamese());
}
