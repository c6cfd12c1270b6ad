/*
 * Turns a conversation id into a page: a coroutine looks the conversation up behind a loader
 * dialog, then the page goes onto the navigator. social does the whole job itself, while internal
 * stops after the look-up and leaves the page to its show callback, a role pushInternal can fill.
 * startIds picks one of two such openers from the ids given at program start. Because the context
 * widget can die during a look-up, the coroutines hold it in a QPointer and test it after
 * resuming.
 */
#include "chatting/screens/chat_page_opening.h"

#include "chatting/chat_live_controller.h"
#include "chatting/internal_chat/internal_chat_calls.h"
#include "chatting/screens/internal/internal_chat_detail.h"
#include "chatting/social_chat/social_chat_calls.h"
#include "platform/guarded_zone.h"
#include "ui/dialogs/my_dialog.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_transition.h"

#include <QLoggingCategory>
#include <QPointer>

namespace zara::chatting::chat_page_opening {

namespace {

// Takes the loader dialog, the top route of context's navigator, away again.
void dropLoader(QWidget *context)
{
    // The loader refuses the user's pops, so it is popped outright.
    if (Navigator *navigator = Navigator::of(context); navigator && navigator->canPop())
        navigator->pop();
}

} // namespace

// The bare pointer what is used after the wait, so its text must outlive the look-up, as a string
// literal does; live and calls stay alive through the coroutine's own copies.
QCoro::Task<> social(QWidget *context, std::shared_ptr<ChatLiveController> live,
                     std::shared_ptr<SocialChatCalls> calls, int id, LogCategory log,
                     const char *what)
{
    if (!live || !calls)
        co_return;
    if (!live->shell().permissions().social || id == live->shell().currentSocialChatId())
        co_return;
    QPointer<QWidget> self(context);
    MyDialog::showLoaderDialog(context);
    try {
        auto lookup = calls->getConversationInfo(id);
        const ConversationInfo conversation = co_await lookup;
        if (!self)
            co_return;
        // From here on a second call with this id ends at the check above, until another
        // conversation becomes current.
        live->shell().setCurrentSocialChatId(int(conversation.id));
        Navigator *navigator = Navigator::of(self);
        if (!navigator)
            co_return;
        // This clears the loader too, since it lies above the first page.
        navigator->popUntilFirst();
        QWidget *page = live->shell().socialConversationPage(self, conversation);
        if (!page)
            co_return;
        auto pushed = navigator->push(new PageTransition(page, PageTransitionType::slideToLeft));
        Q_UNUSED(pushed);
    } catch (const std::exception &error) {
        qCDebug(log) << what << id << "failed:" << error.what();
        if (self)
            dropLoader(self);
    }
}

QCoro::Task<> internal(QWidget *context, std::shared_ptr<ChatLiveController> live,
                       std::shared_ptr<InternalChatCalls> calls, int id,
                       std::function<void(const ChatInfo &)> show, LogCategory log,
                       const char *what)
{
    if (!live || !calls)
        co_return;
    if (!live->shell().permissions().internal || id == live->shell().currentInternalChatId())
        co_return;
    QPointer<QWidget> self(context);
    MyDialog::showLoaderDialog(context);
    try {
        auto lookup = calls->getInternalChatInfo(id);
        const ChatInfo chat = co_await lookup;
        if (!self)
            co_return;
        // The loader is still up here, so show has to clear it, as pushInternal does with
        // popUntilFirst. An exception thrown by show is also caught below and logged as a failure.
        show(chat);
    } catch (const std::exception &error) {
        qCDebug(log) << what << id << "failed:" << error.what();
        if (self)
            dropLoader(self);
    }
}

void pushInternal(QWidget *context, const InternalChatDeps &deps, const ChatInfo &chat,
                  RelativeUnit sy, RelativeUnit sx)
{
    Navigator *navigator = Navigator::of(context);
    if (!navigator)
        return;
    navigator->popUntilFirst();
    InternalChatDetail::Options options;
    options.chatInfo = chat;
    options.hideBackButton = true;
    auto *page = new InternalChatDetail(deps, std::move(options), std::move(sy), std::move(sx));
    auto pushed = navigator->push(new PageTransition(page, PageTransitionType::slideToLeft));
    Q_UNUSED(pushed);
}

void startIds(QWidget *page, const ChatStartIds &ids,
              std::function<QCoro::Task<>(int)> openInternal,
              std::function<QCoro::Task<>(int)> openSocial, const QString &where)
{
    spawn(
        [self = QPointer<QWidget>(page), ids, openInternal, openSocial]() -> QCoro::Task<> {
            if (!self)
                co_return;
            // An id of -1 means there is none. With internal 12 and social 7, only 12 is opened.
            if (ids.internalChatId != -1) {
                auto opening = openInternal(ids.internalChatId);
                co_await opening;
            } else if (ids.socialChatId != -1) {
                auto opening = openSocial(ids.socialChatId);
                co_await opening;
            }
        },
        where);
}

} // namespace zara::chatting::chat_page_opening
