/*
 * Hosts the social conversation list as the bottom page of a navigator and turns requests for a
 * conversation into pages. Requests come from the shell's opening events and from the start-up
 * ids, which are read once the event loop runs; both end in goToSocialDetail() or
 * goToInternalDetail(), which leave the work to chat_page_opening. No list data is kept here: the
 * page only adds events to the shared blocs when it is built, shown and destroyed, and the blocs
 * may be null.
 */
#include "chatting/screens/social/social_chat_desktop.h"

#include "chatting/chat_live_controller.h"
#include "chatting/chat_shell.h"
#include "chatting/internal_chat/internal_chat_bloc.h"
#include "chatting/internal_chat/internal_chat_calls.h"
#include "chatting/screens/chat_page_opening.h"
#include "chatting/screens/internal/internal_chat_detail.h"
#include "chatting/social_chat/social_chat_bloc.h"
#include "chatting/social_chat/social_chat_calls.h"
#include "platform/guarded_zone.h"
#include "ui/dialogs/my_dialog.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_route.h"
#include "ui/navigation/page_transition.h"
#include "ui/sizing/relative_builder.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace zara::chatting {

namespace {

Q_LOGGING_CATEGORY(socialTabLog, "zara.chat.social.tab", QtWarningMsg)

} // namespace

SocialChatDesktop::SocialChatDesktop(SocialChatDeps deps, InternalChatDeps internal,
                                     QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_internal(std::move(internal))
{
    setObjectName(QStringLiteral("SocialChatDesktop"));
    setAutoFillBackground(true);
    QPalette looks = palette();
    looks.setColor(QPalette::Window, Qt::white);
    setPalette(looks);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The builder makes the list, since SocialChat needs the units that only the builder can hand
    // over. No pointer to the result is kept; listScreen() asks the builder for its present
    // content.
    m_builder = new RelativeBuilder(
        [this](QWidget *context, double, double, const RelativeUnit &sy, const RelativeUnit &sx) {
            return new SocialChat(m_deps, sy, sx, context);
        },
        this);
    layout->addWidget(m_builder);

    // Only this tab opens social conversations asked for on the bus, and a click on a social
    // notification; the internal tab opens the internal ones.
    m_deps.shell().listenOpenings(this, [this](const ChatOpening &opening) {
        int id = -1;
        if (const auto *o = std::get_if<chat_openings::Social>(&opening))
            id = o->id;
        else if (const auto *o = std::get_if<chat_openings::SocialFromNotification>(&opening))
            id = o->id;
        else
            return;
        // The task holds a guarded pointer, so it ends without touching the page if the page is
        // destroyed before the task starts.
        spawn(
            [self = QPointer<SocialChatDesktop>(this), id]() -> QCoro::Task<> {
                if (!self)
                    co_return;
                auto opening = self->goToSocialDetail(id);
                co_await opening;
            },
            QStringLiteral("social chat opening"));
    });
    if (m_deps.chats) {
        m_deps.chats->add(GetConversationItemsEvent{});
        m_deps.chats->add(GetGroupsSocialChatEvent{});
        m_deps.chats->add(RefreshSocialChatEvent{});
    }
    // The page is constructed before its PageRoute exists, so the start-up openings wait for the
    // event loop instead of pushing pages from inside the constructor.
    QPointer<SocialChatDesktop> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->init();
    });
}

SocialChatDesktop::~SocialChatDesktop()
{
    // Leaving takes both lists out of a running search.
    if (m_internal.chats)
        m_internal.chats->add(SearchInternalChatEvent{QString(), false});
    if (m_deps.chats)
        m_deps.chats->add(SearchSocialChatEvent{QString(), false});
}

// Null as long as the builder's content is missing or is not a SocialChat, so callers must check
// the result.
SocialChat *SocialChatDesktop::listScreen() const
{
    return qobject_cast<SocialChat *>(m_builder->content());
}

// Spontaneous show events come from the window system, for instance when a minimised window is
// restored. They fetch nothing; only a show made by the program itself does.
void SocialChatDesktop::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Shown again: the group counters are fetched anew.
    if (m_deps.chats && !event->spontaneous())
        m_deps.chats->add(GetGroupsSocialChatEvent{});
}

void SocialChatDesktop::init()
{
    chat_page_opening::startIds(
        this, m_deps.shell().takeStartIds(), [this](int id) { return goToInternalDetail(id); },
        [this](int id) { return goToSocialDetail(id); },
        QStringLiteral("social chat start-up opening"));
}

QCoro::Task<> SocialChatDesktop::goToSocialDetail(int id)
{
    auto opening =
        chat_page_opening::social(this, m_deps.live, m_deps.calls, id, socialTabLog, "opening");
    co_await opening;
}

// Does nothing when the internal dependencies carry no live controller. Otherwise the id is first
// resolved to a ChatInfo, and the callback pushes the page with the builder's units as they are at
// that moment, not as they were when the opening began.
QCoro::Task<> SocialChatDesktop::goToInternalDetail(int id)
{
    if (!m_internal.live)
        co_return;
    auto opening = chat_page_opening::internal(
        this, m_deps.live, m_internal.calls, id,
        [this](const ChatInfo &chat) {
            chat_page_opening::pushInternal(this, m_internal, chat, m_builder->sy(),
                                            m_builder->sx());
        },
        socialTabLog, "opening internal");
    co_await opening;
}

SocialChatting::SocialChatting(SocialChatDeps deps, InternalChatDeps internal, NavigatorKey *key,
                               std::vector<std::shared_ptr<NavigatorObserver>> observers,
                               QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ChatSocial"));
    Navigator::Options options;
    options.key = key;
    options.observers = std::move(observers);
    // The dependencies are captured by value because the navigator keeps this function beyond the
    // constructor's arguments. The route name is not looked at: whatever is asked for, the answer
    // is a new SocialChatDesktop.
    options.onGenerateRoute = [deps, internal](const RouteSettings &settings) -> Route * {
        return new PageRoute(new SocialChatDesktop(deps, internal), settings);
    };
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_navigator = new Navigator(std::move(options), this);
    layout->addWidget(m_navigator);
}

// Looks at the bottom of the stack, so conversations pushed over the list do not change the
// result. Null when the stack is empty or its first view is of another type.
SocialChatDesktop *SocialChatting::desktop() const
{
    if (m_navigator->routes().empty())
        return nullptr;
    return qobject_cast<SocialChatDesktop *>(m_navigator->routes().front()->view());
}

} // namespace zara::chatting
