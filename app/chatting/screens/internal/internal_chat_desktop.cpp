/*
 * Hosts the conversation list of the internal chat tab and turns outside requests to open a
 * conversation into a selection in that list or a page over it. Requests come as shell openings,
 * as start-up ids taken one event loop pass after construction, or as the data map of a push
 * message. Bare ids need a lookup in a coroutine, while a ready ChatInfo goes straight to the list
 * or a pushed page. Coroutines outlive the call that started them, so they reach the page through
 * a QPointer. InternalChatting gives the page a Navigator of its own and finds it again as the
 * view of the first route.
 */
#include "chatting/screens/internal/internal_chat_desktop.h"

#include "chatting/chat_live_controller.h"
#include "chatting/chat_shell.h"
#include "chatting/internal_chat/internal_chat_bloc.h"
#include "chatting/internal_chat/internal_chat_calls.h"
#include "chatting/screens/chat_page_opening.h"
#include "chatting/screens/chatting_style.h"
#include "chatting/screens/internal/internal_chat.h"
#include "chatting/screens/internal/internal_chat_detail.h"
#include "chatting/screens/internal/page_focus_detector.h"
#include "chatting/social_chat/social_chat_calls.h"
#include "platform/guarded_zone.h"
#include "ui/dialogs/my_dialog.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_route.h"
#include "ui/navigation/page_transition.h"
#include "ui/sizing/relative_builder.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace zara::chatting {

namespace {

// The threshold is warning, so the qCDebug lines about failed openings appear only when a logging
// rule enables them.
Q_LOGGING_CATEGORY(desktopLog, "zara.chat.internal.tab", QtWarningMsg)

// A decimal integer, or nothing.
std::optional<int> decimalOf(const QVariant &value)
{
    // toInt() reports failure for empty text, fractions and values outside int: " 42 " gives 42,
    // while "", "4.5" and "3000000000" give nothing.
    bool ok = false;
    const int id = value.toString().trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(id) : std::nullopt;
}

} // namespace

InternalChatDesktop::InternalChatDesktop(InternalChatDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
{
    setObjectName(QStringLiteral("InternalChatDesktop"));
    setAutoFillBackground(true);
    QPalette looks = palette();
    looks.setColor(QPalette::Window, AppColors::of(ChattingStyle::internalBackground));
    setPalette(looks);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_builder = new RelativeBuilder(
        [this](QWidget *context, double, double, const RelativeUnit &sy, const RelativeUnit &sx) {
            return new InternalChat(m_deps, sy, sx, context);
        },
        this);
    layout->addWidget(m_builder);
    // Each time the page gains the focus the social groups and their counters load again.
    new PageFocusDetector(this, m_deps.status.get(), [this] { m_deps.live->reloadSocialGroups(); });

    m_deps.shell().listenOpenings(this, [this](const ChatOpening &opening) {
        // Wraps an opening that needs waiting in a coroutine; the page is looked up again when the
        // coroutine starts, as it may be gone by then.
        auto run = [this](std::function<QCoro::Task<>(InternalChatDesktop *)> open) {
            spawn(
                [self = QPointer<InternalChatDesktop>(this), open]() -> QCoro::Task<> {
                    if (!self)
                        co_return;
                    // The task is kept in a local so that it lives in this coroutine's frame until
                    // it has finished.
                    auto opening = open(self);
                    co_await opening;
                },
                QStringLiteral("internal chat opening"));
        };
        if (const auto *o = std::get_if<chat_openings::Internal>(&opening)) {
            // The id is copied out because the coroutine may still run after the opening object
            // has gone.
            const int id = o->id;
            run([id](InternalChatDesktop *page) { return page->goToInternalDetail(id); });
        } else if (const auto *o = std::get_if<chat_openings::InternalFromNotification>(&opening)) {
            const int id = o->id;
            run([id](InternalChatDesktop *page) { return page->openFromNotification(id); });
        } else if (const auto *o = std::get_if<chat_openings::InternalDesktop>(&opening)) {
            openBeside(o->chat);
        }
    });
    if (m_deps.chats)
        m_deps.chats->add(RefreshInternalChatEvent{});
    // Waiting for the event loop lets the caller put the page into its navigator first; openings
    // need one to push onto.
    QPointer<InternalChatDesktop> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->init();
    });
}

InternalChatDesktop::~InternalChatDesktop() = default;

InternalChat *InternalChatDesktop::listScreen() const
{
    return qobject_cast<InternalChat *>(m_builder->content());
}

void InternalChatDesktop::init()
{
    // The order of the callbacks matters: the first opens internal conversations, the second
    // social ones.
    chat_page_opening::startIds(
        this, m_deps.shell().takeStartIds(), [this](int id) { return goToInternalDetail(id); },
        [this](int id) { return goToSocialDetail(id); },
        QStringLiteral("internal chat start-up opening"));
}

// An internal id wins when the map carries both keys, and there is no falling back: if its value
// is not a number, "conversation_id" is not tried.
void InternalChatDesktop::handleOpenedAppData(const QVariantMap &data)
{
    std::function<QCoro::Task<>(InternalChatDesktop *, int)> open;
    QVariant value;
    if (data.contains(QStringLiteral("internal_chat_id"))) {
        value = data.value(QStringLiteral("internal_chat_id"));
        open = [](InternalChatDesktop *page, int id) { return page->goToInternalDetail(id); };
    } else if (data.contains(QStringLiteral("conversation_id"))) {
        value = data.value(QStringLiteral("conversation_id"));
        open = [](InternalChatDesktop *page, int id) { return page->goToSocialDetail(id); };
    } else {
        return;
    }
    // Sent before the id is read, so a message with an unreadable id still brings the user to the
    // chat, just without a conversation.
    m_deps.shell().sendGoToChat();
    const std::optional<int> id = decimalOf(value);
    if (!id)
        return;
    spawn(
        [self = QPointer<InternalChatDesktop>(this), open, id = *id]() -> QCoro::Task<> {
            if (!self)
                co_return;
            auto opening = open(self, id);
            co_await opening;
        },
        QStringLiteral("internal chat push opening"));
}

void InternalChatDesktop::pushConversation(const ChatInfo &chat)
{
    // Before the list is built the builder's units are not used; identity units stand in, so a
    // size of 10 stays 10.
    InternalChat *list = listScreen();
    RelativeUnit sy = list ? m_builder->sy() : RelativeUnit([](double v) { return v; });
    RelativeUnit sx = list ? m_builder->sx() : RelativeUnit([](double v) { return v; });
    chat_page_opening::pushInternal(this, m_deps, chat, std::move(sy), std::move(sx));
}

QCoro::Task<> InternalChatDesktop::goToInternalDetail(int id)
{
    auto opening = chat_page_opening::internal(
        this, m_deps.live, m_deps.calls, id,
        [this](const ChatInfo &chat) { pushConversation(chat); }, desktopLog, "opening");
    co_await opening;
}

QCoro::Task<> InternalChatDesktop::goToSocialDetail(int id)
{
    auto opening = chat_page_opening::social(this, m_deps.live, m_deps.socialCalls, id, desktopLog,
                                             "opening social");
    co_await opening;
}

QCoro::Task<> InternalChatDesktop::openFromNotification(int id)
{
    // One conversation never has two live views.
    if (id == m_deps.shell().currentInternalChatId())
        co_return;
    QPointer<InternalChatDesktop> self(this);
    // The copy keeps the calls alive through the wait even if the page and its m_deps are deleted.
    auto calls = m_deps.calls;
    try {
        auto lookup = calls->getInternalChatInfo(id);
        const ChatInfo chat = co_await lookup;
        // The page may have gone during the lookup, and the conversation may have come on screen
        // by another way, so both are checked again. Nothing of the page may be read before the
        // first test.
        if (!self || chat.id == self->m_deps.shell().currentInternalChatId())
            co_return;
        Navigator *navigator = Navigator::of(self);
        if (!navigator)
            co_return;
        InternalChatDetail::Options options;
        options.chatInfo = chat;
        options.hideBackButton = true;
        auto *page = new InternalChatDetail(self->m_deps, std::move(options), self->m_builder->sy(),
                                            self->m_builder->sx());
        auto pushed = navigator->push(new PageTransition(page, PageTransitionType::slideToLeft));
        Q_UNUSED(pushed);
    } catch (const std::exception &error) {
        qCDebug(desktopLog) << "opening" << id << "from a notification failed:" << error.what();
    }
}

void InternalChatDesktop::openBeside(const ChatInfo &chat)
{
    if (InternalChat *list = listScreen()) {
        // With two panes the conversation shows beside the list, so pages lying over the list are
        // closed first or they would cover it. With one pane they are left to the list's own
        // handling.
        if (!list->singlePane()) {
            if (Navigator *navigator = Navigator::of(this))
                navigator->popUntilFirst();
        }
        list->choose(chat);
        return;
    }
    pushConversation(chat);
}

InternalChatting::InternalChatting(InternalChatDeps deps, NavigatorKey *key,
                                   std::vector<std::shared_ptr<NavigatorObserver>> observers,
                                   QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ChatInternal"));
    Navigator::Options options;
    options.key = key;
    options.observers = std::move(observers);
    // The dependencies are captured by value because the navigator calls this after the
    // constructor's argument has gone; the copies share the same services.
    options.onGenerateRoute = [deps](const RouteSettings &settings) -> Route * {
        return new PageRoute(new InternalChatDesktop(deps), settings);
    };
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_navigator = new Navigator(std::move(options), this);
    layout->addWidget(m_navigator);
}

InternalChatDesktop *InternalChatting::desktop() const
{
    // Null when the stack is empty, and also when the first route shows some other kind of view.
    if (m_navigator->routes().empty())
        return nullptr;
    return qobject_cast<InternalChatDesktop *>(m_navigator->routes().front()->view());
}

} // namespace zara::chatting
