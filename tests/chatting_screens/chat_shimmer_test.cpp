// The loading rows of the chat lists: lettered rows under a moving band.
#include "chatting/screens/list/chat_shimmer.h"
#include "support/async.h"
#include "support/screenshots.h"
#include "ui/images/my_network_avatar.h"

#include <gtest/gtest.h>

using namespace zara;
using namespace zara::chatting;

TEST(ChatShimmer, TwoLetteredRowsWithAMovingBand)
{
    QWidget window;
    window.resize(400, 200);
    auto *shimmer = new ChatShimmer([](double v) { return v; }, &window);
    shimmer->resize(400, 160);
    window.show();
    QStringList letters;
    for (auto *avatar : shimmer->findChildren<MyNetworkAvatar *>())
        letters << avatar->placeholderText();
    EXPECT_EQ(letters, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    const double before = shimmer->phase();
    zara::test::spin(200);
    EXPECT_NE(shimmer->phase(), before);
    zara::test::saveScreenshot(&window, QStringLiteral("chat_shimmer"));
    // Hidden (a tab not shown), the band stands still and costs nothing.
    window.hide();
    const double hidden = shimmer->phase();
    zara::test::spin(200);
    EXPECT_EQ(shimmer->phase(), hidden);
}
