/*
 * Shows the conversations to which one message can be forwarded, with search, paging, pull to
 * refresh and a button for a new chat. The list itself lives in m_deps.chats: user actions add
 * events there, and its listener hands each state to render(), which rebuilds the rows. Typed text
 * merely narrows the loaded conversations, while m_submitted holds the text of a real search and
 * decides whether refreshing and paging ask for that search or for the plain list. A release on a
 * row goes through eventFilter() to forwardTo(), which sends, shows a toast and closes the page.
 */
#include "chatting/screens/forward/list_grounds_forward_chat.h"

#include "chatting/internal_chat/internal_chat_bloc.h"
#include "chatting/internal_chat/internal_chat_calls.h"
#include "chatting/localization/chat_texts.h"
#include "chatting/screens/chatting_style.h"
#include "chatting/screens/internal/chat_creating.h"
#include "chatting/screens/internal/internal_chat_deps.h"
#include "platform/search/fuzzy_search.h"
#include "ui/assets/kit_assets.h"
#include "ui/buttons/my_icon_button.h"
#include "ui/call_buttons/utils_button.h"
#include "ui/images/my_network_avatar.h"
#include "ui/motion/pull_to_refresh.h"
#include "ui/motion/scroll_to_top.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/route.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_fonts.h"
#include "ui/toast/my_toast.h"

#include <QDebug>
#include <QEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace zara::chatting {

namespace {

// Distance from the end of the scroll range at which followScroll() asks for more. With a maximum
// of 5000 that begins at 2952; with a maximum of 2048 or less, any scroll change asks.
constexpr int pagingReach = 2048;
constexpr int scrollToTopMs = 320;
// How far the plus button moves down at the end of a complete list.

} // namespace

// Builds all widgets first and attaches to the chat state last, because render() uses the search
// field, the list and the empty view without null checks. Without m_deps.chats the page stands
// without rows, and searching or refreshing asks for nothing.
ListGroundsForwardChat::ListGroundsForwardChat(Deps deps, qint64 messageId, qint64 chatId,
                                               QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_messageId(messageId)
    , m_chatId(chatId)
{
    setObjectName(QStringLiteral("ListGroundsForwardChat"));
    // A QWidget subclass paints its style sheet background only with this attribute. The id
    // selector keeps the colour off the children.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#ListGroundsForwardChat { background: %1; }")
                      .arg(AppColors::css(ChattingStyle::accentOrange)));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, ChattingStyle::forwardTop, 0, 0);
    m_content = new QWidget;
    // The plus button is in no layout; watching the content's Resize events lets it follow the
    // size.
    m_content->installEventFilter(this);
    outer->addWidget(m_content);
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(ChattingStyle::forwardGap);

    auto *head = new QHBoxLayout;
    head->setContentsMargins(ChattingStyle::forwardSide, ChattingStyle::forwardSide,
                             ChattingStyle::forwardSide, 0);
    MyIconButton::Options back;
    back.icon = QString::fromLatin1(KitIcons::arrowBack);
    back.color = AppColors::of(AppColors::white);
    back.backgroundColor = AppColors::of(AppColors::transparent);
    back.onTap = [this] { close(); };
    head->addWidget(new MyIconButton([](double v) { return v; }, back));
    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("ForwardSearch"));
    m_search->setClearButtonEnabled(true);
    m_search->setPlaceholderText(ChatTexts::of(parent)->text(ChatText::inputSearchKeywords));
    m_search->setFont(AppFonts::inter(14, 400));
    m_search->setStyleSheet(QStringLiteral("QLineEdit { background: white; border-radius: %1; "
                                           "padding: %2; border: none; }")
                                .arg(cssPx(ChattingStyle::searchFieldRadius),
                                     cssPx(ChattingStyle::searchFieldPadding)));
    // Emptying the field after a search also submits the empty text. That clears m_submitted, so
    // refreshing and paging go back to the plain list.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        narrow(text);
        if (text.isEmpty() && !m_submitted.isEmpty())
            submit();
    });
    connect(m_search, &QLineEdit::returnPressed, this, [this] { submit(); });
    // Leaving the field with text in it submits that text too.
    m_search->installEventFilter(this);
    head->addWidget(m_search, 1);
    column->addLayout(head);

    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("ForwardBody"));
    body->setAttribute(Qt::WA_StyledBackground);
    body->setStyleSheet(QStringLiteral("#ForwardBody { background: white; "
                                       "border-top-left-radius: %1; "
                                       "border-top-right-radius: %1; }")
                            .arg(cssPx(ChattingStyle::sheetCorner)));
    auto *bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, ChattingStyle::forwardGap, 0, 0);
    m_scroll = new QScrollArea;
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_list = new QWidget;
    m_list->setObjectName(QStringLiteral("ForwardList"));
    m_list->setStyleSheet(QStringLiteral("#ForwardList { background: white; }"));
    auto *rows = new QVBoxLayout(m_list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    m_scroll->setWidget(m_list);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int value) { followScroll(value); });
    bodyColumn->addWidget(m_scroll, 1);
    // The callbacks given to other widgets hold this guarded pointer. It turns null when the page
    // is destroyed, so a late call does nothing.
    QPointer<ListGroundsForwardChat> self(this);
    m_pull = new PullToRefresh(
        m_scroll,
        [self] {
            if (self)
                self->refreshFromPull();
        },
        m_scroll);
    // Each pull now has to be ended by finishRefresh(): refreshFromPull() does it at once for a
    // search, the state listener below does it for a reload of the list.
    m_pull->setWaitsForFinish(true);

    // Shares the body with m_scroll. render() shows at most one of the two, and neither during a
    // first load with no conversations yet.
    m_empty = new QWidget;
    auto *emptyColumn = new QVBoxLayout(m_empty);
    // One part of the spare height goes above and two below: of 300 free pixels, 100 are above the
    // text.
    emptyColumn->addStretch(1);
    m_emptyText = new PlainLabel;
    m_emptyText->setAlignment(Qt::AlignCenter);
    m_emptyText->setFont(AppFonts::inter(16, 500));
    emptyColumn->addWidget(m_emptyText);
    auto *reload = new QPushButton(ChatTexts::of(parent)->text(ChatText::reload));
    reload->setObjectName(QStringLiteral("ForwardReload"));
    reload->setFixedWidth(ChattingStyle::reloadWidth);
    reload->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid black; border-radius: "
                                         "%1; padding: %2; }")
                              .arg(cssPx(ChattingStyle::searchFieldRadius),
                                   cssPx(ChattingStyle::searchFieldPadding)));
    connect(reload, &QPushButton::clicked, this, [this] { refresh(); });
    emptyColumn->addWidget(reload, 0, Qt::AlignHCenter);
    emptyColumn->addStretch(2);
    bodyColumn->addWidget(m_empty, 1);
    column->addWidget(body, 1);

    UtilsButton::Params plus;
    plus.icon = QStringLiteral("assets/icons/icon_add");
    plus.direct = true;
    // Clear of the list's scroll bar.
    plus.margin = QMarginsF(
        0, 0, ChattingStyle::forwardSide + m_scroll->verticalScrollBar()->sizeHint().width(),
        ChattingStyle::forwardSide);
    plus.onTap = [self] {
        if (self && self->m_deps.createChat)
            self->m_deps.createChat(self);
    };
    // Passes sizes through unscaled.
    const RelativeUnit plain = [](double v) { return v; };
    m_creating = new UtilsButton(plain, plain, std::move(plus), m_content);
    m_creating->setObjectName(QStringLiteral("ForwardCreatingButton"));

    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                // m_away is read before it is overwritten. Only a change to active from another
                // state counts as a return; a repeated active report does nothing.
                const bool back = m_away && state == Qt::ApplicationActive;
                m_away = state != Qt::ApplicationActive;
                if (back)
                    applicationResumed();
            });

    if (m_deps.chats) {
        m_deps.chats->listen(this, [this](const InternalChatState &state) {
            render(state);
            // The first state that is not Refreshing ends the pull, whatever its kind, so the pull
            // does not hang when the reload brings no new list.
            if (m_pullWaits && state.kind != InternalChatKind::Refreshing) {
                m_pullWaits = false;
                if (m_pull)
                    m_pull->finishRefresh();
            }
        });
        // Draws the present state now instead of waiting for the next change.
        render(m_deps.chats->state());
    }
}

// Without calls, forward stays empty and forwardTo() answers false without a toast. The lambdas
// capture by value, so they do not refer back to the argument after this returns.
ListGroundsForwardChat::Deps ListGroundsForwardChat::depsOf(const InternalChatDeps &chatDeps)
{
    Deps deps;
    if (auto calls = chatDeps.calls) {
        deps.forward = [calls](int messageId, int fromChatId, int toChatId) {
            return calls->forwardChat(messageId, fromChatId, toChatId);
        };
    }
    deps.chats = chatDeps.chats;
    deps.createChat = [chatDeps](QWidget *context) {
        const RelativeUnit plain = [](double v) { return v; };
        ChatCreating::show(context, chatDeps, plain, plain);
    };
    return deps;
}

PullToRefresh *ListGroundsForwardChat::pullToRefresh() const
{
    return m_pull;
}

QWidget *ListGroundsForwardChat::creatingButton() const
{
    return m_creating ? m_creating->mainButton() : nullptr;
}

bool ListGroundsForwardChat::showsContent(int windowWidth)
{
    return 400 < 0.7 * windowWidth;
}

bool ListGroundsForwardChat::contentShown() const
{
    return m_content && !m_content->isHidden();
}

void ListGroundsForwardChat::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The content is hidden, not destroyed, so the typed text and the rows are still there when
    // the window grows again.
    if (m_content)
        m_content->setVisible(showsContent(window() ? window()->width() : width()));
    placeCreatingButton();
}

// The plus button covers the content and keeps its lower right corner.
void ListGroundsForwardChat::placeCreatingButton()
{
    if (!m_creating || !m_content)
        return;
    m_creating->setGeometry(m_content->rect());
    m_creating->raise();
}

void ListGroundsForwardChat::setEndMarked(bool marked)
{
    // followScroll() calls this on every scroll change; the button's offset is touched only when
    // the answer differs from the last one.
    if (marked == m_endMarked)
        return;
    m_endMarked = marked;
    if (m_creating)
        m_creating->setOffsetY(marked ? ChattingStyle::forwardButtonAway : 0.0);
}

QString ListGroundsForwardChat::emptyText() const
{
    // The label keeps its text while hidden, so visibility is checked first. isHidden() tells only
    // of an explicit hide, so this also works before the page is on screen.
    return m_empty && !m_empty->isHidden() ? m_emptyText->text() : QString();
}

// The rows follow the machine; typed text narrows the loaded conversations at once.
void ListGroundsForwardChat::render(const InternalChatState &state)
{
    const auto texts = ChatTexts::of(this);
    const InternalChatData &data = state.data;
    // Results are shown while a search is loading, or once the submitted text has hits. Results
    // left over in the state do not count after m_submitted has been emptied.
    const bool searching = state.kind == InternalChatKind::SearchLoading ||
                           (!m_submitted.isEmpty() && !data.chatListSearch.isEmpty());
    QList<ChatInfo> shown = searching ? data.chatListSearch : data.chatList;
    // Only the plain list is narrowed; search results are shown as they came. Key 0 is the name
    // and key 1 the last message, in the order of the weights given, and the rows take the order
    // of the hits.
    if (!searching && !m_typed.trimmed().isEmpty()) {
        FuzzySearch search({{QStringLiteral("name"), 1.0}, {QStringLiteral("lastMessage"), 1.0}});
        search.setCollection(int(shown.size()), [&](int index, int key) {
            return key == 0 ? shown.at(index).name : shown.at(index).lastMessage;
        });
        QList<ChatInfo> narrowed;
        for (const FuzzyHit &hit : search.search(m_typed.trimmed()))
            narrowed << shown.at(hit.index);
        shown = narrowed;
    }
    m_search->setVisible(!data.chatList.isEmpty());
    // Only a finished search without results counts as empty. When narrowing matches nothing, the
    // list stays visible with no rows and no notice.
    const bool emptySearch =
        state.kind == InternalChatKind::SearchLoaded && data.chatListSearch.isEmpty();
    const bool listed = !emptySearch && !data.chatList.isEmpty();
    m_shown = listed ? shown : QList<ChatInfo>{};
    auto *rows = static_cast<QVBoxLayout *>(m_list->layout());
    // takeAt() gives up the layout item, so it is deleted here; the closing stretch is an item
    // without a widget. Old rows are hidden at once so they do not show beside the new ones, and
    // deleteLater() keeps a row alive while its own event is still being handled.
    while (QLayoutItem *item = rows->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    m_rows.clear();
    for (const ChatInfo &chat : m_shown)
        rows->addWidget(row(chat));
    // Takes the spare height, so a few rows stay at the top instead of spreading out.
    rows->addStretch(1);
    m_scroll->setVisible(listed);
    m_empty->setVisible(!listed && state.kind != InternalChatKind::Loading);
    m_emptyText->setText(m_submitted.isEmpty() ? texts->text(ChatText::noMessage)
                                               : texts->text(ChatText::noMessageFound));
}

// The reload waits for the scroll animation to finish, so it is not asked for while the list is
// still moving. A page that is not visible neither scrolls nor reloads.
void ListGroundsForwardChat::applicationResumed()
{
    if (!isVisible() || !m_scroll)
        return;
    QPointer<ListGroundsForwardChat> self(this);
    connect(animateScrollToTop(m_scroll, scrollToTopMs), &QPropertyAnimation::finished, this,
            [self] {
                if (self)
                    self->refresh();
            });
}

// Draws the current state again with the new text; no event is added, so typing alone starts no
// search.
void ListGroundsForwardChat::narrow(const QString &text)
{
    m_typed = text;
    if (m_deps.chats)
        render(m_deps.chats->state());
}

// m_submitted is set before the event is added, because render() reads it for the states that
// follow. The flag is true here and in refresh(), and false when followScroll() wants more of the
// same search.
void ListGroundsForwardChat::submit()
{
    m_submitted = m_search->text().trimmed();
    if (m_deps.chats)
        m_deps.chats->add(SearchInternalChatEvent{m_submitted, true});
}

// Repeats the submitted search or, without one, reloads the plain list. Nothing is added while the
// same kind of request is already running.
void ListGroundsForwardChat::refresh()
{
    if (!m_deps.chats)
        return;
    const InternalChatKind kind = m_deps.chats->state().kind;
    if (!m_submitted.isEmpty()) {
        if (kind != InternalChatKind::SearchLoading)
            m_deps.chats->add(SearchInternalChatEvent{m_submitted, true});
        return;
    }
    if (kind != InternalChatKind::Refreshing)
        m_deps.chats->add(RefreshInternalChatEvent{});
}

// Without a chat state the pull ends at once too, as no later state could end it.
void ListGroundsForwardChat::refreshFromPull()
{
    refresh();
    // A search again is not awaited; a reload of the list is, up to its next state.
    if (m_deps.chats && m_submitted.isEmpty())
        m_pullWaits = true;
    else if (m_pull)
        m_pull->finishRefresh();
}

void ListGroundsForwardChat::followScroll(int value)
{
    if (!m_deps.chats || !m_scroll)
        return;
    const int end = m_scroll->verticalScrollBar()->maximum();
    if (end - value <= pagingReach) {
        if (m_submitted.isEmpty())
            m_deps.chats->add(GetInternalChatEvent{});
        else
            m_deps.chats->add(SearchInternalChatEvent{m_submitted, false});
    }
    // At the very end of a list that has no further page the plus button stands aside.
    const InternalChatData &data = m_deps.chats->state().data;
    // The end flag is taken from the search when it has results, otherwise from the plain list.
    const bool complete =
        data.chatListSearch.isEmpty() ? data.hasReachedMax : data.searchReachedMax;
    setEndMarked(value >= end && complete);
}

// Builds one row and records it in m_rows. The chatId property is how eventFilter() recognises a
// row and finds its conversation, so it has to sit on the watched widget itself.
QWidget *ListGroundsForwardChat::row(const ChatInfo &chat)
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("ChatForwardCard"));
    row->setCursor(Qt::PointingHandCursor);
    row->setProperty("chatId", chat.id);
    row->installEventFilter(this);
    auto *column = new QVBoxLayout(row);
    column->setContentsMargins(ChattingStyle::forwardSide, ChattingStyle::forwardGap,
                               ChattingStyle::forwardSide, 0);
    auto *line = new QHBoxLayout;
    line->setSpacing(ChattingStyle::forwardGap);
    MyNetworkAvatar::Options avatar;
    avatar.url = chat.avatar;
    avatar.name = chat.name;
    avatar.size = 40;
    auto *picture = new MyNetworkAvatar([](double v) { return v; }, avatar);
    // Lets mouse events pass to the row, which carries the filter and the id; the name label below
    // does the same.
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(picture);
    auto *name = new PlainLabel(chat.name);
    // One unread message is enough for the heavier weight.
    name->setFont(AppFonts::inter(16, chat.unreadCount >= 1 ? 500 : 400));
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(name, 1);
    column->addLayout(line);
    auto *rule = new QFrame;
    rule->setFrameShape(QFrame::HLine);
    rule->setStyleSheet(QStringLiteral("color: %1; margin-left: %2;")
                            .arg(ChattingStyle::hex(ChattingStyle::lineGrey),
                                 cssPx(ChattingStyle::forwardRuleIndent)));
    column->addWidget(rule);
    m_rows << row;
    return row;
}

// One filter serves the content, the search field and the rows. Resize and focus events are passed
// on after use, while a release on a row is consumed.
bool ListGroundsForwardChat::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_content && event->type() == QEvent::Resize)
        placeCreatingButton();
    if (watched == m_search && event->type() == QEvent::FocusOut) {
        // A popup (the field's own menu) or another window taking the keyboard leaves the
        // field focused within the page, and a closing page searches nothing: only a real move
        // away submits.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason &&
            isVisible() && !m_search->text().isEmpty())
            submit();
    }
    if (event->type() == QEvent::MouseButtonRelease && watched->property("chatId").isValid()) {
        const int id = watched->property("chatId").toInt();
        // m_shown is the list behind the present rows. The loop stops at the first match, so one
        // release starts at most one forward, and an id that is not found starts none.
        for (const ChatInfo &chat : m_shown) {
            if (chat.id == id) {
                // The empty callback drops the answer, as forwardTo() reports the result itself.
                QCoro::connect(forwardTo(chat), this, [](bool) {});
                break;
            }
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Any answer, success or refusal, brings a toast and closes the page. The page may be destroyed
// during the await, so the texts and the guarded pointer are taken before it. target refers into
// m_shown, which render() can replace meanwhile, so it must not be read after the await.
QCoro::Task<bool> ListGroundsForwardChat::forwardTo(const ChatInfo &target)
{
    QPointer<ListGroundsForwardChat> self(this);
    auto forward = m_deps.forward;
    const auto texts = ChatTexts::of(this);
    if (!forward)
        co_return false;
    bool sent = false;
    try {
        auto forwarding = forward(int(m_messageId), int(m_chatId), int(target.id));
        const ForwardChatModel answer = co_await forwarding;
        sent = answer.success;
    } catch (const std::exception &error) {
        // The request never got an answer: no toast, and the page stays for another try.
        qWarning().noquote() << "[Chat] the forward failed:" << error.what();
        co_return false;
    }
    const QString text = texts->text(sent ? ChatText::success : ChatText::failed);
    // m_deps went with the page, so the toast is shown directly and there is nothing left to
    // close.
    if (!self) {
        MyToast::show(text, sent ? MyToastType::success : MyToastType::fail);
        co_return sent;
    }
    self->toast(text, sent);
    self->close();
    co_return sent;
}

// Pops only when the top route shows this page or a view that contains it. Otherwise an answer
// arriving late would take away another page opened on top in the meantime.
void ListGroundsForwardChat::close()
{
    Navigator *navigator = Navigator::of(this);
    if (navigator && navigator->topRoute() && navigator->topRoute()->view() &&
        (navigator->topRoute()->view() == this ||
         navigator->topRoute()->view()->isAncestorOf(this)))
        navigator->pop();
}

// A toast function supplied in m_deps replaces the standard one.
void ListGroundsForwardChat::toast(const QString &text, bool success) const
{
    if (m_deps.toast)
        m_deps.toast(text, success);
    else
        MyToast::show(text, success ? MyToastType::success : MyToastType::fail);
}

} // namespace zara::chatting
