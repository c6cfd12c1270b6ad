// Scrolling an internal conversation of 10,000 mixed bubbles (short and long texts, runs of one
// sender, replies, reactions, files, pictures and videos, highlighted and system messages,
// pending and failed rows) through the message list, top to bottom and back, one frame per step:
// each frame moves the list, builds and drops bubbles and paints the viewport offscreen. The
// pictures are in the disk cache already. Prints the frame times (p50, p99, worst) against the
// 16 ms frame.
#include "bench_support.h"
#include "chat_list_scroll.h"
#include "chatting/screens/internal_bubble/internal_chat_item.h"
#include "platform/images/image_disk_cache.h"
#include "platform/widgets/images/image_cache.h"
#include "ui/lists/lazy_list_view.h"
#include "ui/theme/app_fonts.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QLoggingCategory>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace zara;
using namespace zara::chatting;
using zara::bench::percentile;

namespace {

// The distinct pictures of the conversation, all already in the disk cache (a conversation
// scrolled through again).
constexpr int kPictures = 40;

// Encodes one picture and stores the same bytes under 80 keys, p0 to p39 and v0 to v39. The keys
// must equal, character for character, the picture and video thumb URLs that conversation()
// writes, or those rows would not find their picture in the cache.
void seedPictures(const QString &folder)
{
    QImage image(320, 200, QImage::Format_RGB32);
    image.fill(QColor(120, 160, 210));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const ImageDiskCache disk(folder);
    for (int i = 0; i < kPictures; ++i) {
        disk.write(QStringLiteral("https://127.0.0.1:9/p%1.png").arg(i), png);
        disk.write(QStringLiteral("https://127.0.0.1:9/v%1.png").arg(i), png);
    }
}

// Depends on its arguments alone, so the texts are the same in each run. With i = 1 and 3 words
// the numbers are 7, 8 and 9; they wrap at 97, and the text ends in a space.
QString sentence(int i, int words)
{
    QString text;
    for (int w = 0; w < words; ++w)
        text += QStringLiteral("tin%1 nhắn ").arg((i * 7 + w) % 97);
    return text;
}

// Makes the messages from oldest to newest and prepends each one. With a count of 10,000 the first
// pass has n = 9999 and i = 0 and gives id 1, which ends up at index 9999; the last pass puts id
// 10,000 at index 0.
QList<ChatDetail> conversation(int count)
{
    QList<ChatDetail> list;
    const QDateTime start = QDateTime::currentDateTime().addDays(-30);
    for (int n = count - 1; n >= 0; --n) {
        // n is the age rank: list index 0 is the newest.
        const int i = count - 1 - n;
        ChatDetail m;
        m.id = i + 1;
        m.internalChatId = 4;
        // Runs of three messages share a sender, and one run in four is from 7, the `me` of
        // main(). So i = 0 to 2 gives 7, 3 to 5 gives 9, 6 to 8 gives 10 and 9 to 11 gives 8.
        const qint64 sender = (i / 3) % 4 == 0 ? 7 : 8 + (i / 3) % 3;
        m.senderId = sender;
        m.user.id = i % 97 == 0 ? 3 : sender;
        m.user.fullName = QStringLiteral("Nhân viên %1").arg(sender);
        // One message each four minutes: 10,000 of them span just under 28 days, so with a start
        // 30 days back no message lies in the future.
        const QDateTime at = start.addSecs(qint64(i) * 240);
        m.createdAt = at.toString(QStringLiteral("dd-MM-yyyy HH:mm:ss"));
        m.createdAtTimestamp = at.toSecsSinceEpoch();
        switch (i % 9) {
        case 0:
            m.type = 1;
            m.content = sentence(i, 5) + QStringLiteral(" @nv%1").arg(i % 5);
            break;
        case 1:
            m.type = 1;
            m.content = sentence(i, 80) + QStringLiteral(" https://example.com/%1").arg(i);
            break;
        case 2:
            m.type = 2;
            // 9 and 40 share no factor, so these rows get round to each of the 40 seeded pictures.
            m.href = m.thumb = QStringLiteral("https://127.0.0.1:9/p%1.png").arg(i % kPictures);
            break;
        case 3:
            m.type = 4;
            m.href = QStringLiteral("https://127.0.0.1:9/f%1.pdf").arg(i);
            m.fileName = FileName{{}, QStringLiteral("bao-cao-%1.pdf").arg(i), ".pdf", {}};
            m.size = QStringLiteral("1.%1 MB").arg(i % 10);
            break;
        case 4:
            m.type = 6;
            m.href = QStringLiteral("https://127.0.0.1:9/v%1.mp4").arg(i);
            m.thumb = QStringLiteral("https://127.0.0.1:9/v%1.png").arg(i % kPictures);
            break;
        case 5: {
            m.type = 1;
            m.content = sentence(i, 10);
            ChatDetail q;
            // Ids are i + 1, so i is the id of the message just before this one.
            q.id = i;
            q.type = 1;
            q.content = QStringLiteral("<p>%1</p>").arg(sentence(i, 8));
            q.user.fullName = QStringLiteral("Nhân viên 8");
            m.quoted = q;
            break;
        }
        case 6:
            m.type = 10;
            m.content = sentence(i, 12);
            m.detailReacts = {DetailReact{7, "A", {"like", "love"}}, DetailReact{8, "B", {"like"}}};
            break;
        case 7:
            m.type = 1;
            m.content = sentence(i, 14);
            // Alternates within this case: i = 7 is fine, i = 16 has failed.
            m.error = i % 2 == 0;
            break;
        default:
            m.type = 1;
            m.content = QStringLiteral("**Báo cáo** %1 `code`").arg(i);
            break;
        }
        list.prepend(m);
    }
    return list;
}

} // namespace

int main(int argc, char **argv)
{
    // Qt picks the platform plugin while QApplication is constructed, so this has to come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AppFonts::load();
    QLoggingCategory::setFilterRules(QStringLiteral("zara.*.debug=false\nzara.images=false"));
    constexpr int kMessages = 10000;
    constexpr int kStep = 120; // pixels per frame, a fast wheel

    QTemporaryDir pictures;
    seedPictures(pictures.path());
    std::unique_ptr<ImageCache> cache = ImageCache::inFolder(pictures.path());
    // The global is a raw pointer and `cache` stays the owner, so it is cleared at the end before
    // `cache` goes out of scope.
    ImageCache::setGlobal(cache.get());
    const QList<ChatDetail> messages = conversation(kMessages);
    auto ctx = std::make_shared<BubbleContext>();
    ctx->me = BubbleUser{7, "nv0", "Nhân viên 7"};
    ctx->windowWidth = [] { return 900; };
    auto emote = std::make_shared<MyEmote>();
    emote->data = {{"like", "👍"}, {"love", "❤️"}};
    ctx->emote = emote;
    // The spelled-out return type keeps this a reference; a deduced one would copy the whole list
    // at each call.
    InternalBubbleRows rows(ctx, [&]() -> const QList<ChatDetail> & { return messages; });

    LazyListView list;
    list.setReversed(true);
    list.resize(900, 800);
    // Both callbacks hold `rows` by reference, so `rows` must be declared before `list` and
    // outlive it.
    list.setRowBuilder([&](int i) { return rows.build(i); },
                       [&](int i) { return rows.estimate(i); });
    list.setCount(kMessages);
    list.show();
    QCoreApplication::processEvents();

    int upward = 0;
    const std::vector<double> times = bench::scrollFrames(list, list.viewport(), kStep, &upward);
    std::printf("internal bubbles, %d mixed messages, %d frames (%d up, %d down), 900x800 "
                "offscreen:\n",
                kMessages, int(times.size()), upward, int(times.size()) - upward);
    bench::printFrameTimes(times);
    // Only the p99 decides the exit code; a single slow worst frame does not fail the run.
    const bool met = percentile(times, 0.99) <= 16;
    // Empties the list while the global image cache is still set, then takes the cache away.
    list.setCount(0);
    ImageCache::setGlobal(nullptr);
    return met ? 0 : 1;
}
