/*
 * Shows the internal conversations in a splitter of list, conversation and information pane, or as
 * the list alone in a narrow window. Chat states reach onState, which picks the rows and the view
 * for the list area. A tapped row goes through choose, which opens a page in one-pane mode and
 * otherwise reuses one detail view beside the list. Edits from that view run through
 * updateInternal, which saves them and passes the saved record to the chat state, the information
 * pane and the shell. applyWidth picks the layout again on each resize and show.
 */
#include "chatting/screens/internal/internal_chat.h"

#include "chatting/chat_live_controller.h"
#include "chatting/chat_shell.h"
#include "chatting/internal_chat/internal_chat_bloc.h"
#include "chatting/internal_chat/internal_chat_calls.h"
#include "chatting/localization/chat_texts.h"
#include "chatting/screens/cards/chat_card.h"
#include "chatting/screens/chatting_style.h"
#include "chatting/screens/info/internal_chat_info.h"
#include "chatting/screens/internal/chat_creating.h"
#include "chatting/screens/internal/internal_chat_detail.h"
#include "chatting/screens/list/chat_list_parts.h"
#include "chatting/screens/list/chat_shimmer.h"
#include "platform/guarded_zone.h"
#include "platform/lifecycle/app_status.h"
#include "ui/buttons/box_button.h"
#include "ui/lists/lazy_list_view.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_transition.h"
#include "ui/scaffold/error_view.h"
#include "ui/text_fields/search_text_field.h"
#include "ui/theme/app_colors.h"
#include "ui/toast/my_toast.h"

#include <QEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QSplitter>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zara::chatting {

namespace {

Q_LOGGING_CATEGORY(listLog, "zara.chat.internal.list", QtWarningMsg)

} // namespace

// With sx(500) at 500 pixels, a window 714 wide gives 499.8 and fails, while 715 gives 500.5 and
// fits.
bool InternalChat::listPaneFits(const RelativeUnit &sx, double windowWidth)
{
    return sx(500) < 0.7 * windowWidth;
}

bool InternalChat::infoPaneFits(const RelativeUnit &sx, double windowWidth)
{
    return sx(1400) < windowWidth;
}

InternalChat::InternalChat(InternalChatDeps deps, RelativeUnit sy, RelativeUnit sx, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_sy(std::move(sy))
    , m_sx(std::move(sx))
{
    setObjectName(QStringLiteral("InternalChat"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("panes"));
    m_splitter->setHandleWidth(8);
    m_splitter->setChildrenCollapsible(false);
    // The gradient draws a thin line down the middle of the handle: across its 8 pixels the line
    // colour fades in from 3.6, peaks at 4 and is gone at 4.4.
    m_splitter->setStyleSheet(
        QStringLiteral("QSplitter::handle { background: qlineargradient(x1:0, "
                       "x2:1, stop:0 %1, "
                       "stop:0.45 %1, stop:0.5 %2, stop:0.55 %1, stop:1 %1); }")
            .arg(ChattingStyle::hex(ChattingStyle::internalBackground),
                 ChattingStyle::hex(ChattingStyle::splitterLine)));
    layout->addWidget(m_splitter);

    buildListPane();
    m_conversationPane = new QStackedWidget(m_splitter);
    m_conversationPane->setObjectName(QStringLiteral("conversationPane"));
    m_welcome =
        chat_list::welcomeView(m_conversationPane, m_sx,
                               ChatTexts::of(parent)->text(ChatText::welcomeToZara), px(m_sx(16)));
    m_conversationPane->addWidget(m_welcome);

    m_infoPane = chat_list::whitePanel(m_splitter);
    m_infoPane->setObjectName(QStringLiteral("infoPane"));
    auto *infoLayout = new QVBoxLayout(m_infoPane);
    buildInfoPane(infoLayout);

    for (QWidget *side : {m_listPane, m_infoPane}) {
        side->setMinimumWidth(kMinPane);
        side->setMaximumWidth(kMaxPane);
    }
    // This order fixes the indexes used below: 0 list, 1 conversation, 2 information. With stretch
    // 0 on both sides, extra window width goes to the conversation.
    m_splitter->addWidget(m_listPane);
    m_splitter->addWidget(m_conversationPane);
    m_splitter->addWidget(m_infoPane);
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 7);
    m_splitter->setStretchFactor(2, 0);
    m_splitter->setSizes({kMinPane, 1000, kMinPane});

    // This comes after the panes are built, because onState writes to the search box, the list and
    // the empty view. The direct call applies the present state without waiting for the next
    // change.
    if (m_deps.chats) {
        m_deps.chats->listen(this, [this](const InternalChatState &state) { onState(state); });
        onState(m_deps.chats->state());
    }
    m_deps.shell().listenOpenings(this, [this](const ChatOpening &opening) {
        if (const auto *updated = std::get_if<chat_openings::Updated>(&opening)) {
            if (updated->chat.id == m_chat.id && m_info)
                m_info->applyUpdate(updated->chat);
        }
    });
    // Back in the foreground: the list goes to its top and loads again.
    if (m_deps.status) {
        connect(m_deps.status.get(), &AppStatus::lifecycleChanged, this,
                [this](AppLifecycle state) {
                    if (state != AppLifecycle::resumed)
                        return;
                    if (m_list->count() > 0)
                        m_list->scrollToIndex(0, 0, kScrollToTopMs);
                    refresh();
                });
    }
    applyWidth();
    refresh();
}

InternalChat::~InternalChat() = default;

bool InternalChat::infoPaneShown() const
{
    return m_infoShown;
}

void InternalChat::buildListPane()
{
    auto texts = ChatTexts::of(parentWidget());
    m_listPane = chat_list::whitePanel(m_splitter);
    m_listPane->setObjectName(QStringLiteral("listPane"));
    auto *column = new QVBoxLayout(m_listPane);
    column->setContentsMargins(0, px(m_sy(ChattingStyle::listPaneTop)), 0, 0);
    SearchTextField::Options searchOptions;
    searchOptions.hint = texts->text(ChatText::inputSearchKeywords);
    // Typing sends a local search event and leaves the stored search text alone; submitting goes
    // through search, which stores the text first.
    searchOptions.onChanged = [this](const QString &text) {
        if (m_deps.chats)
            m_deps.chats->add(LocalSearchInternalChatEvent{text});
    };
    searchOptions.onSubmitted = [this](const QString &text) { search(text); };
    m_search = new SearchTextField(m_sy, m_sx, searchOptions, m_listPane);
    m_search->setObjectName(QStringLiteral("searchBox"));
    column->addWidget(m_search);

    const chat_list::Area area = chat_list::makeArea(
        m_listPane, m_sy, m_sx, [this](int index) { return buildRow(index); },
        [this] { refresh(); });
    m_listArea = area.stack;
    m_list = area.list;
    m_shimmer = area.shimmer;
    m_empty = area.empty;
    column->addWidget(m_listArea, 1);

    // The button is in no layout, so eventFilter places it whenever the list pane is resized.
    auto *create = new QToolButton(m_listPane);
    create->setObjectName(QStringLiteral("createButton"));
    create->setText(QStringLiteral("+"));
    create->setFixedSize(ChattingStyle::createButton, ChattingStyle::createButton);
    create->setStyleSheet(QStringLiteral("QToolButton { background: %1; color: white; "
                                         "border-radius: %2; font-size: %3; }")
                              .arg(AppColors::css(AppColors::brand),
                                   cssPx(ChattingStyle::createButton / 2),
                                   cssPx(ChattingStyle::createButtonFont)));
    connect(create, &QToolButton::clicked, this,
            [this] { ChatCreating::show(this, m_deps, m_sy, m_sx); });
    m_create = create;
    m_listPane->installEventFilter(this);
}

bool InternalChat::eventFilter(QObject *watched, QEvent *event)
{
    // The "+" floats at the list pane's bottom right.
    if (watched == m_listPane && event->type() == QEvent::Resize && m_create) {
        // With a pane 400 wide, a button 56 wide and a margin of 16, the button's left edge lands
        // at 328. raise keeps it above the list area, which is its sibling.
        const int margin = px(m_sx(16));
        m_create->move(m_listPane->width() - m_create->width() - margin,
                       m_listPane->height() - m_create->height() - margin);
        m_create->raise();
    }
    return QWidget::eventFilter(watched, event);
}

const QList<ChatInfo> &InternalChat::rows() const
{
    return m_rows;
}

void InternalChat::onState(const InternalChatState &state)
{
    const InternalChatData &data = state.data;
    using K = InternalChatKind;
    m_search->setVisible(!data.chatList.isEmpty());
    if (state.kind == K::SearchLoaded && data.chatListSearch.isEmpty() && !data.chatList.isEmpty())
        m_list->setScrollOffset(0);
    // The flag outlives the error: states such as Loading or SearchLoading leave it as it is, and
    // a finished load or refresh clears it. Until then the empty view names the failure, as long
    // as no search text is stored.
    if (state.kind == K::Error)
        m_loadFailed = true;
    else if (state.kind == K::Loaded || state.kind == K::Refreshed)
        m_loadFailed = false;
    auto texts = ChatTexts::of(this);
    if (m_loadFailed && m_deps.live->internalSearchText().isEmpty())
        m_empty->messageLabel()->setText(texts->text(ChatText::cannotLoadData));
    else
        m_empty->messageLabel()->setText(m_deps.live->internalSearchText().isEmpty()
                                             ? texts->text(ChatText::noMessage)
                                             : texts->text(ChatText::noMessageFound));
    // The list is the default, so an error with conversations already loaded keeps them on screen.
    // A search that found nothing shows the empty view even when chatList has entries, and a first
    // load shows the shimmer.
    QWidget *shown = m_list;
    if (state.kind == K::SearchLoading)
        shown = m_shimmer;
    else if (state.kind == K::SearchLoaded && data.chatListSearch.isEmpty())
        shown = m_empty;
    else if (data.chatList.isEmpty() && data.chatListSearch.isEmpty())
        shown = state.kind == K::Loading ? m_shimmer : m_empty;
    m_listArea->setCurrentWidget(shown);
    const bool fromSearch = !data.chatListSearch.isEmpty();
    m_rows = fromSearch ? data.chatListSearch : data.chatList;
    // While the plain list loads it gets one extra row: 20 conversations give a count of 21, and
    // buildRow(20) finds no entry and returns a shimmer.
    m_loadingRow = !fromSearch && state.kind == K::Loading;
    chat_list::recount(m_list, int(m_rows.size()) + (m_loadingRow ? 1 : 0));
}

QWidget *InternalChat::buildRow(int index)
{
    if (index >= m_rows.size())
        return new ChatShimmer(m_sy);
    const ChatInfo &chat = m_rows[index];
    const bool own = m_deps.shell().signedInUserId() == chat.lastUser.id;
    auto *card = new ChatCard(
        chat, own, [this](const ChatInfo &tapped) { choose(tapped); }, m_sx, m_sy);
    card->setObjectName(QStringLiteral("chat-%1").arg(chat.id));
    if (chat.id == m_chat.id && !m_singlePane)
        chat_list::markChosen(card);
    return card;
}

void InternalChat::search(const QString &text)
{
    // The text is stored before the event goes out, because onState reads the stored text to word
    // an empty result.
    m_deps.live->setInternalSearchText(text);
    if (m_deps.chats)
        m_deps.chats->add(SearchInternalChatEvent{m_deps.live->internalSearchText(), true});
}

void InternalChat::refresh()
{
    m_deps.live->refreshInternal();
}

// The task captures the calls object and the id but not the widget, so it can finish after the tab
// is gone. A failure goes to the log and not to the user.
void InternalChat::readMessage(int chatId)
{
    auto calls = m_deps.calls;
    spawn(
        [calls, chatId]() -> QCoro::Task<> {
            try {
                auto reading = calls->readMessage(chatId);
                co_await reading;
            } catch (const std::exception &error) {
                qCDebug(listLog) << "read mark of" << chatId << "failed:" << error.what();
            }
        },
        QStringLiteral("internal chat read mark"));
}

// The view beside the list is a child of the conversation pane and is deleted with this widget, so
// its callbacks may capture this. A page gets no parent here and neither callback.
InternalChatDetail *InternalChat::makeDetail(const ChatInfo &chat, bool asPage)
{
    InternalChatDetail::Options options;
    options.chatInfo = chat;
    options.hideBackButton = true;
    if (!asPage) {
        options.onRead = [this](int id) { readMessage(id); };
        options.onUpdated = [this](const ChatInfo &edited, std::optional<QString> avatar) {
            spawn(
                [self = QPointer<InternalChat>(this), edited, avatar]() -> QCoro::Task<> {
                    if (!self)
                        co_return;
                    auto saving = self->updateInternal(edited, avatar);
                    co_await saving;
                },
                QStringLiteral("internal chat update"));
        };
    }
    return new InternalChatDetail(m_deps, std::move(options), m_sy, m_sx,
                                  asPage ? nullptr : m_conversationPane);
}

// m_chat changes first because showConversation and the chosen mark in buildRow read it. In
// one-pane mode, a tap on the conversation that is already open ends at the id check, so no second
// page is pushed.
void InternalChat::choose(const ChatInfo &chat)
{
    m_chat = chat;
    m_info->setChat(chat);
    if (m_singlePane) {
        // One conversation never has two live views.
        if (chat.id == m_deps.shell().currentInternalChatId())
            return;
        Navigator *navigator = Navigator::of(this);
        if (!navigator)
            return;
        InternalChatDetail *page = makeDetail(chat, true);
        auto pushed = navigator->push(new PageTransition(page, PageTransitionType::slideToLeft));
        Q_UNUSED(pushed);
        return;
    }
    showConversation();
    chat_list::recount(m_list, m_list->count());
}

// Keeps one detail view and reloads it when the id differs; the same id just comes to the front
// with its content kept. m_detail is a QPointer, so a deleted view reads as null and is built
// anew. An empty createdAt counts as no conversation.
void InternalChat::showConversation()
{
    if (m_chat.createdAt.isEmpty())
        return;
    if (m_detail) {
        if (m_detail->chatId() != m_chat.id)
            m_detail->reloadWithNewChat(m_chat);
    } else {
        m_detail = makeDetail(m_chat, false);
        m_conversationPane->addWidget(m_detail);
    }
    m_conversationPane->setCurrentWidget(m_detail);
}

// The parameters are taken by value so that they live in the coroutine frame across the wait. The
// chat state gets the saved record even when this widget is gone; the steps after the self check
// need it alive.
QCoro::Task<> InternalChat::updateInternal(ChatInfo chat, std::optional<QString> avatarPath)
{
    QPointer<InternalChat> self(this);
    QList<int> members;
    for (const ChatUserSuggested &user : chat.users)
        members << user.id;
    auto calls = m_deps.calls;
    auto chats = m_deps.chats;
    try {
        auto saving = calls->updateChat(members, avatarPath, chat.id, chat.name);
        const ChatInfo saved = co_await saving;
        if (chats)
            chats->add(UpdateChatInfoEvent{saved});
        if (!self)
            co_return;
        self->m_chat = saved;
        self->m_info->applyUpdate(saved);
        self->m_deps.shell().sendChatUpdated(saved);
    } catch (const std::exception &error) {
        qCDebug(listLog) << "update failed:" << error.what();
        if (self)
            MyToast::show(ChatTexts::of(self)->text(ChatText::updateFailed), MyToastType::fail);
    }
}

// Measures the whole window, not this widget. With sx(500) at 500, a window 700 wide gives 490 and
// runs in one pane; a list still held to kMaxPane could not fill it, so the limit is lifted.
void InternalChat::applyWidth()
{
    const double width = window()->width();
    const bool single = !listPaneFits(m_sx, width);
    const bool info = !single && infoPaneFits(m_sx, width);
    // With the panes side by side, the block runs when the mode changes or the list is hidden. In
    // one-pane mode the second test is true while the list is not hidden, so the block repeats on
    // later calls and sets the same values.
    if (single != m_singlePane || m_listPane->isHidden() == !single) {
        m_singlePane = single;
        // One pane: the list alone, without its width limit.
        m_listPane->setMaximumWidth(single ? QWIDGETSIZE_MAX : kMaxPane);
        m_conversationPane->setVisible(!single);
    }
    m_listPane->setVisible(true);
    // Kept as its own flag because isVisible would also be false while an ancestor is hidden.
    m_infoShown = info;
    m_infoPane->setVisible(info);
}

void InternalChat::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyWidth();
}

// The widget can be built before it sits in its final window, so the width is read again on show.
void InternalChat::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    applyWidth();
}

} // namespace zara::chatting
