// The launcher's two entries: web addresses only through open(), and the device dialler's
// "tel:" link to a plain number through openTel().
#include "platform/widgets/url_launcher.h"
#include "support/recording_url_launcher.h"

#include <gtest/gtest.h>

using namespace zara;
using namespace zara::test;

TEST(UrlLauncher, TelLinksGoOnlyThroughTheDiallerEntry)
{
    RecordingUrlLauncher launcher;
    EXPECT_FALSE(launcher.open(QUrl(QStringLiteral("tel:0912345678"))));
    EXPECT_TRUE(launcher.open(QUrl(QStringLiteral("https://example.com/a"))));

    EXPECT_TRUE(launcher.openTel(QStringLiteral("+84912345678")));
    EXPECT_TRUE(launcher.openTel(QStringLiteral("*101#")));
    ASSERT_EQ(launcher.launched.size(), 3);
    EXPECT_EQ(launcher.launched[1].scheme(), "tel");
    EXPECT_EQ(launcher.launched[1].path(), "+84912345678");
    EXPECT_EQ(launcher.launched[2].path(), "*101#");

    for (const char *refused :
         {"", "0912 345", "09@evil.example", "//evil.example/x", "tel:09", "09?x=1", "٠٩١٢"}) {
        EXPECT_FALSE(launcher.openTel(QString::fromUtf8(refused))) << refused;
    }
    EXPECT_EQ(launcher.launched.size(), 3);
}
