// The drop zone sorts dropped items into real files and refused ones; the reaction chip sums up
// a message's reactions.
#include "chat_screens_support.h"
#include "chatting/screens/drop/chat_drop_wrapper.h"
#include "chatting/screens/reactions/reaction_trigger.h"
#include "data/chat/chat_detail.h"
#include "data/models/my_emote.h"
#include "support/async.h"
#include "support/screenshots.h"
#include "ui/text/plain_label.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zara;
using namespace zara::chatting;
using namespace zara::chatting::test;

namespace {

// Creates a one-byte file, closed again by the time its path is returned. EXPECT_TRUE is used
// because the ASSERT macros need a function that returns void.
QString touch(const QTemporaryDir &dir, const QString &name)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    return path;
}

} // namespace

TEST(ChatDropWrapper, OnlyRealFilesPassAndEachRefusalGetsABar)
{
    QTemporaryDir dir;
    const QString a = touch(dir, QStringLiteral("báo giá.pdf"));
    const QString b = touch(dir, QStringLiteral("ảnh.png"));
    // The file exists, so only its suffix can get it refused, and the capitals check that the
    // suffix is matched without regard to case.
    const QString shortcut = touch(dir, QStringLiteral("Tài liệu.LNK"));
    const QString missing = dir.filePath(QStringLiteral("đã xoá.txt"));
    // A folder exists on disk but is not a file, and is expected to get the same message as a
    // missing path.
    QDir(dir.path()).mkdir(QStringLiteral("thư mục"));
    const QString folder = dir.filePath(QStringLiteral("thư mục"));

    ChatStage stage({500, 600});
    QList<QStringList> drops;
    auto *zone = stage.hold(new ChatDropWrapper(new PlainLabel(QStringLiteral("Cuộc trò chuyện")),
                                                [&](const QStringList &f) { drops << f; }));
    stage.show();

    // Good and bad paths alternate, which checks two orders at once: the accepted files arrive as
    // b, a and the bars as shortcut, missing, folder, each in the order dropped.
    zone->processDrop({shortcut, b, missing, folder, a});
    // One call carries the whole drop, not one call per file. The assertion also protects the
    // index below.
    ASSERT_EQ(drops.size(), 1);
    EXPECT_EQ(drops[0], (QStringList{b, a}));
    const auto bars = zone->messageBars();
    ASSERT_EQ(bars.size(), 3);
    EXPECT_EQ(bars[0]->text(),
              QStringLiteral("❌ Không hỗ trợ file Shortcut (.lnk).\nHãy kéo thả file thật."));
    EXPECT_EQ(bars[1]->text(),
              QStringLiteral("❌ File không tồn tại hoặc không thể đọc:\n") + missing);
    EXPECT_EQ(bars[2]->text(),
              QStringLiteral("❌ File không tồn tại hoặc không thể đọc:\n") + folder);
    zara::test::saveScreenshot(stage.window.get(), QStringLiteral("chat_drop_bars"));

    // A drop with nothing acceptable calls nothing.
    zone->processDrop({shortcut, QString()});
    // Neither a shortcut nor an empty path counts as a file, so the count stays at the first
    // drop's single call.
    EXPECT_EQ(drops.size(), 1);
    // The bars go after 3 s.
    zara::test::spin(2500);
    // After 2.5 s the bars must still be there; the next wait allows 2 s more, so a slow machine
    // has slack around the 3 s mark.
    EXPECT_FALSE(zone->messageBars().isEmpty());
    EXPECT_TRUE(zara::test::waitUntil([&] { return zone->messageBars().isEmpty(); }, 2000));
}

TEST(ChatDropWrapper, DraggingShowsTheNoticeAndLeavingHidesIt)
{
    ChatStage stage({500, 600});
    int calls = 0;
    auto *zone = stage.hold(new ChatDropWrapper(new PlainLabel(QStringLiteral("Cuộc trò chuyện")),
                                                [&](const QStringList &) { ++calls; }));
    stage.show();
    // The drag event keeps only a pointer to this data, so it must outlive the event.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/x.png"))});
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(zone, &enter);
    EXPECT_TRUE(zone->isDragging());
    EXPECT_TRUE(zone->overlay()->isVisible());
    const auto texts = zone->overlay()->findChildren<QLabel *>();
    // The texts are read by position, title first, so the order in which the overlay creates its
    // labels matters here.
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0]->text(), QStringLiteral("Gửi nhanh"));
    EXPECT_EQ(texts[1]->text(), QStringLiteral("Thả File hoặc Ảnh vào đây để gửi nhanh"));
    zara::test::saveScreenshot(stage.window.get(), QStringLiteral("chat_drop_overlay"));
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(zone, &leave);
    EXPECT_FALSE(zone->isDragging());
    EXPECT_FALSE(zone->overlay()->isVisible());
    // Entering and leaving without a drop must hand over no files.
    EXPECT_EQ(calls, 0);
}

TEST(ReactionTrigger, ShowsTheTopThreeAndTheTotal)
{
    ChatDetail message;
    // Adds up to love 2 and like, haha and clap 1 each, five in all. The emotes below have no
    // clap, so it can show no emoji, yet the expected total of 5 still counts it.
    const QList<QList<QString>> perUser = {{QStringLiteral("like"), QStringLiteral("love")},
                                           {QStringLiteral("love")},
                                           {QStringLiteral("haha")},
                                           {QStringLiteral("clap")}};
    for (const auto &codes : perUser) {
        DetailReact react;
        react.reacts = codes;
        message.detailReacts << react;
    }
    // The server lists the emotes in its own order.
    MyEmote emotes;
    for (const auto &[code, text] :
         {std::pair{"love", "❤️"}, std::pair{"like", "👍"}, std::pair{"haha", "😆"}}) {
        // Each code goes into both members: data gives the emoji for a code, order keeps the
        // sequence.
        emotes.data.insert(QString::fromUtf8(code), QString::fromUtf8(text));
        emotes.order << QString::fromUtf8(code);
    }
    ChatStage stage({300, 120});
    // The alignment keeps the chip at its own width; without it the layout would stretch it across
    // the window.
    auto *chip = stage.hold(new ReactionTrigger(unit(), unit(), emotes, message), Qt::AlignLeft);
    auto *none =
        stage.hold(new ReactionTrigger(unit(), unit(), emotes, ChatDetail{}), Qt::AlignLeft);
    stage.addStretch();
    stage.show();
    QStringList shown;
    for (auto *label : chip->emojiLabels())
        shown << label->text();
    EXPECT_EQ(shown,
              (QStringList{QStringLiteral("❤️"), QStringLiteral("👍"), QStringLiteral("😆")}));
    EXPECT_EQ(chip->totalText(), QStringLiteral("5"));
    EXPECT_TRUE(none->emojiLabels().isEmpty());
    // A message without reactions shows an empty total, not a zero.
    EXPECT_EQ(none->totalText(), QString());
    zara::test::saveScreenshot(stage.window.get(), QStringLiteral("chat_reaction_trigger"));
}
