// Scrolling the social chat tab's conversation list holding 10,000 conversations, top to bottom
// and back, one frame per step: the list state comes from the stored state of the list's state
// machine, each frame moves the list, builds and drops conversation cards and paints the list
// pane offscreen. Prints the frame times (p50, p99, worst) against the 16 ms frame.
#include "chatting/chat_live_controller.h"
#include "chatting/chat_shell.h"
#include "chatting/screens/list/chat_list_view.h"
#include "chatting/screens/social/social_chat.h"
#include "chatting/social_chat/social_chat_bloc.h"
#include "chatting/social_chat/social_chat_repository_imp.h"
#include "platform/http/http_client.h"
#include "platform/state_storage.h"
#include "ui/theme/app_fonts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLoggingCategory>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace zara;
using namespace zara::chatting;

namespace {

// The shell as far as the list screen asks it: a signed-in user, nothing else.
class QuietShell final : public ChatShell
{
public:
    QMetaObject::Connection listenOpenings(QObject *,
                                           std::function<void(const ChatOpening &)>) override
    {
        return {};
    }
    void sendGoToChat() override {}
    void sendChatUpdated(const ChatInfo &) override {}
    QMetaObject::Connection listenRealtime(QObject *,
                                           std::function<void(const ChatLiveEvent &)>) override
    {
        return {};
    }
    void reconnectRealtime() override {}
    void notify(const QString &, const QString &, int, const QString &) override {}
    void placeCall(QWidget *, const QString &, const QString &) override {}
    int signedInUserId() const override { return 42; }
    PermissionsChecker permissions() const override { return {}; }
    ChatStartIds takeStartIds() override { return {}; }
    int currentInternalChatId() const override { return -1; }
    void setCurrentInternalChatId(int) override {}
    int currentSocialChatId() const override { return -1; }
    void setCurrentSocialChatId(int) override {}
    void markInternalChatNotificationsRead(int) override {}
    void showSizeHeight() override {}
    QWidget *socialConversationPage(QWidget *, const ConversationInfo &) override
    {
        return nullptr;
    }
};

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    const std::size_t at = std::min(values.size() - 1, std::size_t(p * double(values.size())));
    return values[at];
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AppFonts::load();
    QLoggingCategory::setFilterRules(QStringLiteral("zara.chat.*.debug=false"));
    constexpr int kConversations = 10000;
    constexpr int kStep = 120; // pixels per frame, a fast wheel

    SocialChatData data;
    for (int i = 0; i < kConversations; ++i) {
        ConversationInfo conversation;
        conversation.id = i + 1;
        conversation.name = QStringLiteral("Khách hàng %1").arg(i + 1);
        conversation.lastMessage = QStringLiteral("Cho hỏi giá sản phẩm số %1").arg(i + 1);
        conversation.unreadCount = i % 12;
        conversation.createdAt = QStringLiteral("2026-12-01 10:00:00");
        conversation.updatedAtTimestamp = 1765000000 + i;
        data.chatList << conversation;
    }
    data.page = 1;
    data.hasReachedMax = true;
    auto storage = std::make_shared<MemoryStateStorage>();
    storage->write(QStringLiteral("SocialChatBloc"), SocialChatBloc::dataToJson(data));
    StateStorage::setGlobal(storage);

    auto shell = std::make_shared<QuietShell>();
    // No server address: whatever the list asks for fails at once and keeps the stored list.
    auto repository = std::make_shared<SocialChatRepositoryImp>(
        std::make_shared<HttpClient>(HttpClientOptions{}), [] { return std::optional<QString>(); });
    auto chats = std::make_shared<SocialChatBloc>(repository);
    SocialChatDeps deps;
    deps.live = std::make_shared<ChatLiveController>(shell, nullptr, chats);
    deps.chats = chats;
    deps.repository = repository;
    const RelativeUnit sx = [](double v) { return v * 720.0 / 430.0 * 1.5 * 16.0 / 32.0; };
    const RelativeUnit sy = [](double v) { return v * 1024.0 / 932.0 * 1.5 * 16.0 / 32.0; };
    SocialChat screen(deps, sy, sx);
    screen.resize(1200, 720);
    screen.show();
    QCoreApplication::processEvents();
    ChatListView &list = *screen.list();
    const int rows = list.count();

    QImage frame(screen.listPane()->size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> times;
    QElapsedTimer timer;
    auto oneFrame = [&](qint64 offset) {
        timer.start();
        list.setScrollOffset(offset);
        QPainter painter(&frame);
        screen.listPane()->render(&painter);
        painter.end();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    };
    qint64 offset = 0;
    while (offset < list.maxScrollOffset()) {
        offset += kStep;
        oneFrame(offset);
    }
    while (offset > 0) {
        offset -= kStep;
        oneFrame(std::max<qint64>(0, offset));
    }
    std::printf("social chat list, %d conversations (%d rows listed), %zu frames, list pane "
                "%dx%d offscreen:\n",
                kConversations, rows, times.size(), frame.width(), frame.height());
    if (times.empty())
        return 1;
    std::printf("  frame p50 %.2f ms, p99 %.2f ms, worst %.2f ms   target: p99 <= 16 ms\n",
                percentile(times, 0.5), percentile(times, 0.99),
                *std::max_element(times.begin(), times.end()));
    StateStorage::setGlobal(nullptr);
    return rows == kConversations && percentile(times, 0.99) <= 16 ? 0 : 1;
}
