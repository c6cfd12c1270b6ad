// Scrolling the social chat tab's conversation list holding 10,000 conversations, top to bottom
// and back, one frame per step: the list state comes from the stored state of the list's state
// machine, each frame moves the list, builds and drops conversation cards and paints the list
// pane offscreen. Prints the frame times (p50, p99, worst) against the 16 ms frame.
#include "chat_list_scroll.h"
#include "chatting/chat_live_controller.h"
#include "chatting/screens/social/social_chat.h"
#include "chatting/social_chat/social_chat_bloc.h"
#include "chatting/social_chat/social_chat_calls.h"
#include "chatting/social_chat/social_chat_repository_imp.h"
#include "platform/http/http_client.h"
#include "platform/state_storage.h"
#include "ui/theme/app_fonts.h"

#include <QApplication>
#include <QLoggingCategory>

using namespace zara;
using namespace zara::chatting;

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

    auto shell = std::make_shared<bench::QuietChatShell>();
    // No server address: whatever the list asks for fails at once and keeps the stored list.
    auto repository = std::make_shared<SocialChatRepositoryImp>(
        std::make_shared<HttpClient>(HttpClientOptions{}), [] { return std::optional<QString>(); });
    auto chats = std::make_shared<SocialChatBloc>(repository);
    SocialChatDeps deps;
    deps.live = std::make_shared<ChatLiveController>(shell, nullptr, chats);
    deps.chats = chats;
    deps.calls = RepositorySocialChatCalls::over(repository);
    const RelativeUnit sx = [](double v) { return v * 720.0 / 430.0 * 1.5 * 16.0 / 32.0; };
    const RelativeUnit sy = [](double v) { return v * 1024.0 / 932.0 * 1.5 * 16.0 / 32.0; };
    SocialChat screen(deps, sy, sx);
    screen.resize(1200, 720);
    screen.show();
    QCoreApplication::processEvents();
    const int code = bench::scrollAndReport("social chat list", kConversations, *screen.list(),
                                            screen.listPane(), kStep);
    StateStorage::setGlobal(nullptr);
    return code;
}
