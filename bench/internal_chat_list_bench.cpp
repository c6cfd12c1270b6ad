// Scrolling the internal chat tab's conversation list holding 10,000 conversations, top to
// bottom and back, one frame per step: the list state comes from the stored state of the list's
// state machine, each frame moves the list, builds and drops conversation rows and paints the
// list pane offscreen. Prints the frame times (p50, p99, worst) against the 16 ms frame.
#include "chat_list_scroll.h"
#include "chatting/chat_live_controller.h"
#include "chatting/internal_chat/internal_chat_bloc.h"
#include "chatting/internal_chat/internal_chat_repository_imp.h"
#include "chatting/screens/internal/internal_chat.h"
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

    chatting::InternalChatData data;
    for (int i = 0; i < kConversations; ++i) {
        ChatInfo chat;
        chat.id = i + 1;
        chat.name = QStringLiteral("Nhóm %1").arg(i + 1);
        chat.lastMessage = QStringLiteral("Tin nhắn cuối của cuộc trò chuyện %1").arg(i + 1);
        chat.lastUser.id = i % 3 == 0 ? 42 : 7;
        chat.lastUser.name = QStringLiteral("Lan");
        chat.unreadCount = i % 12;
        chat.createdAt = QStringLiteral("2026-12-01 10:00:00");
        chat.updatedAtTimestamp = 1765000000 + i;
        data.chatList << chat;
    }
    data.page = 1;
    auto storage = std::make_shared<MemoryStateStorage>();
    storage->write(QStringLiteral("InternalChatBloc"), InternalChatBloc::dataToJson(data));
    StateStorage::setGlobal(storage);

    auto shell = std::make_shared<bench::QuietChatShell>();
    // No server address: the refreshes the screen sends fail at once and keep the stored list.
    auto repository = std::make_shared<InternalChatRepositoryImp>(
        std::make_shared<HttpClient>(HttpClientOptions{}), [] { return std::optional<QString>(); });
    auto chats = std::make_shared<InternalChatBloc>(repository);
    InternalChatDeps deps;
    deps.live = std::make_shared<ChatLiveController>(shell, chats);
    deps.chats = chats;
    const RelativeUnit sx = [](double v) { return v * 720.0 / 430.0 * 1.5 * 16.0 / 32.0; };
    const RelativeUnit sy = [](double v) { return v * 1024.0 / 932.0 * 1.5 * 16.0 / 32.0; };
    InternalChat screen(deps, sy, sx);
    screen.resize(1000, 720);
    screen.show();
    QCoreApplication::processEvents();
    const int code = bench::scrollAndReport("internal chat list", kConversations, *screen.list(),
                                            screen.listPane(), kStep);
    StateStorage::setGlobal(nullptr);
    return code;
}
