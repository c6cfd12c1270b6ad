// How long one frame of scrolling a social conversation of 10,000 messages takes: the screen
// loads its pages (100 messages each) from the fake backend over loopback until it holds
// 10,000, then each sample moves the message list by one wheel step, lets the layout settle and
// paints the screen once (offscreen). Prints p50, p99 and the worst sample against the 16 ms
// frame.
#include "chatting/screens/social_detail/social_chat_detail.h"
#include "chatting/social_chat/social_chat_bloc.h"
#include "chatting/social_chat/social_chat_calls.h"
#include "chatting/social_chat/social_chat_repository_imp.h"
#include "platform/http/http_client.h"
#include "platform/state_storage.h"
#include "support/fake_backend.h"
#include "ui/lists/lazy_list_view.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QUrlQuery>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using namespace zara;
using namespace zara::chatting;

constexpr int kMessages = 10000;
constexpr int kPageSize = 100;

// Builds one page, newest message first: entry i has the id 10000 - i and is i times five minutes
// old. Page 1 therefore holds the ids 10000 down to 9901, and a page past the last one is an empty
// list.
nlohmann::json page(int number)
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    nlohmann::json list = nlohmann::json::array();
    for (int i = (number - 1) * kPageSize; i < number * kPageSize && i < kMessages; ++i) {
        // The sides alternate in runs of three: entries 0 to 2 come from the customer, 3 to 5 from
        // the staff.
        const bool customer = (i / 3) % 2 == 0;
        // The test for 17 comes before the one for 11, so entry 187, a multiple of both, gets type
        // 4 and not 5. Every seventh entry has the longer text with markup, which gives the list
        // rows of different content.
        nlohmann::json m = {{"conversation_detail_id", kMessages - i},
                            {"conversation_id", 5},
                            {"type", i % 17 == 0 ? 4 : (i % 11 == 0 ? 5 : 1)},
                            {"content", i % 7 == 0 ? "Xin chào, <b>sản phẩm</b> này còn hàng "
                                                     "không ạ? Tôi muốn đặt hai cái."
                                                   : "Dạ còn ạ, anh cần size nào?"},
                            {"file_name", "bao_gia.pdf"},
                            {"is_msg_in", customer},
                            {"sender_id", customer ? "c" : "staff"},
                            {"sender_name", customer ? "Minh Anh" : "Lan"},
                            {"created_at_timestamp", now - qint64(i) * 300}};
        list.push_back(m);
    }
    // Rounds up, so a partly filled last page is counted: 10,000 messages make 100 pages, 10,001
    // would make 101.
    const int pages = (kMessages + kPageSize - 1) / kPageSize;
    return {{"meta", {{"total", kMessages}, {"totalPage", pages}}}, {"data", list}};
}

// Handles what is pending, then deletes objects waiting in deleteLater. Outside a running event
// loop processEvents leaves those alone, so dropped widgets would pile up over the frames.
void settle()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

int main(int argc, char **argv)
{
    // Has to come before the application object, which picks its platform plugin when it is built.
    // A platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    StateStorage::setGlobal(std::make_shared<MemoryStateStorage>());

    test::FakeBackend backend;
    backend.on("GET", "/apiv2/conversation-detail", [](const test::CapturedRequest &request) {
        const int number = QUrlQuery(QString::fromUtf8(request.rawQuery))
                               .queryItemValue(QStringLiteral("page"))
                               .toInt();
        return test::FakeResponse::json(page(number));
    });
    backend.on("GET", "/apiv2/conversation/get-zalo-quota",
               test::FakeResponse::json({{"success", false}}));
    HttpClientOptions options;
    options.caCertificates = backend.caCertificates();
    auto http = std::make_shared<HttpClient>(options);
    // The client has no base URL here; the repository gets the server's address from this
    // callback. It holds the backend by reference, so the backend is declared first and destroyed
    // last.
    auto repository = std::make_shared<SocialChatRepositoryImp>(
        http, [&backend] { return std::optional<QString>(backend.address()); });

    SocialChatDetailDeps deps;
    deps.calls = RepositorySocialChatCalls::over(repository);
    deps.list = std::make_shared<SocialChatBloc>(repository);
    ConversationInfo conversation;
    conversation.id = 5;
    conversation.name = QStringLiteral("Minh Anh");
    auto *screen = new SocialChatDetail(conversation, deps);
    screen->resize(520, 800);
    screen->show();

    QElapsedTimer loading;
    loading.start();
    // Asks for another page only while no load is running; settle lets the answer arrive in
    // between. After ten minutes the loop gives up, and the line printed below shows how many
    // messages were really loaded.
    while (screen->model()->data().messages.size() < kMessages && loading.elapsed() < 600000) {
        settle();
        if (!screen->model()->data().loading)
            screen->model()->getList();
    }
    settle();
    std::printf("loaded %lld messages in %lld ms\n",
                static_cast<long long>(screen->model()->data().messages.size()),
                static_cast<long long>(loading.elapsed()));

    LazyListView *list = screen->list();
    // The jump to the start and its layout are done before the first sample, so they are not
    // measured as a frame.
    list->setScrollOffset(0);
    settle();
    const int step = 120;
    std::vector<double> samples;
    QElapsedTimer frame;
    // The maximum offset is read again on every step, so the loop follows a list whose height
    // changes as it is scrolled. At most 5000 frames are taken, which covers 600,000 pixels.
    for (qint64 offset = 0; offset <= list->maxScrollOffset() && samples.size() < 5000;
         offset += step) {
        frame.start();
        list->setScrollOffset(offset);
        settle();
        // Paints before it returns, unlike update(), which would only queue the paint and could
        // leave it out of the sample.
        screen->repaint();
        samples.push_back(frame.nsecsElapsed() / 1e6);
    }
    std::sort(samples.begin(), samples.end());
    // Needs the sorted samples. The index is cut to a whole number: with 5000 samples p99 is 0.99
    // * 4999 = 4949.01, so entry 4949.
    const auto at = [&](double q) { return samples.at(size_t(q * (samples.size() - 1))); };
    std::printf("social conversation scroll, %zu frames over %d messages: p50 %.2f ms, p99 %.2f "
                "ms, worst %.2f ms (target: p99 within the 16 ms frame)\n",
                samples.size(), kMessages, at(0.5), at(0.99), samples.back());
    delete screen;
    return 0;
}
