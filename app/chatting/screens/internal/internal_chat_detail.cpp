#include "chatting/screens/internal/internal_chat_detail.h"

#include "chatting/chat_live_controller.h"
#include "chatting/chat_shell.h"
#include "chatting/internal_chat/internal_chat_bloc.h"
#include "chatting/internal_chat/internal_chat_repository.h"
#include "chatting/localization/chat_texts.h"
#include "chatting/pin_chat/pin_chat_bloc.h"
#include "chatting/reload_session/reload_session_bloc.h"
#include "chatting/screens/list/chat_list_view.h"
#include "platform/guarded_zone.h"
#include "ui/buttons/box_button.h"
#include "ui/images/my_network_avatar.h"
#include "ui/navigation/navigator.h"
#include "ui/scaffold/error_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zara::chatting {

namespace {

Q_LOGGING_CATEGORY(detailLog, "zara.chat.internal", QtWarningMsg)

bool isEnglish(const QObject *context)
{
    return ChatTexts::of(context)->text(ChatText::memberCountOne) == QLatin1String("member");
}

QWidget *progressRow()
{
    auto *row = new QLabel(QStringLiteral("…"));
    row->setObjectName(QStringLiteral("progressRow"));
    row->setAlignment(Qt::AlignCenter);
    row->setFixedHeight(40);
    return row;
}

} // namespace

ChatShell &InternalChatDeps::shell() const
{
    return live->shell();
}

QWidget *plainMessageRow(const MessageRowContext &context)
{
    auto *row = new QLabel;
    row->setObjectName(QStringLiteral("messageRow"));
    row->setWordWrap(true);
    row->setTextFormat(Qt::PlainText);
    row->setContentsMargins(12, 6, 12, 6);
    row->setAlignment(context.own ? Qt::AlignRight : Qt::AlignLeft);
    const ChatDetail &message = *context.message;
    row->setText(context.own ? message.content
                             : message.senderName + QStringLiteral(": ") + message.content);
    return row;
}

QString InternalChatDetail::memberCountText(int members, bool english)
{
    const QString word = !english       ? QStringLiteral("thành viên")
                         : members >= 2 ? QStringLiteral("members")
                                        : QStringLiteral("member");
    return QString::number(members) + QLatin1Char(' ') + word;
}

InternalChatDetail::InternalChatDetail(InternalChatDeps deps, Options options, RelativeUnit sy,
                                       RelativeUnit sx, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_options(std::move(options))
    , m_sy(std::move(sy))
    , m_sx(std::move(sx))
{
    setObjectName(QStringLiteral("InternalChatDetail"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("detailHeader"));
    header->setFixedHeight(px(m_sy(100) > 64 ? 64 : m_sy(100)));
    header->setAutoFillBackground(true);
    QPalette white = header->palette();
    white.setColor(QPalette::Window, Qt::white);
    header->setPalette(white);
    buildHeader(header);
    layout->addWidget(header);

    m_area = new QStackedWidget(this);
    m_area->setAutoFillBackground(true);
    QPalette grey = m_area->palette();
    grey.setColor(QPalette::Window, QColor(0xF5, 0xF5, 0xF5));
    m_area->setPalette(grey);
    m_list = new ChatListView(m_area);
    m_list->setObjectName(QStringLiteral("messageList"));
    m_list->setReversed(true);
    m_list->setRowBuilder([this](int index) { return buildRow(index); });
    m_area->addWidget(m_list);
    auto texts = ChatTexts::of(parent ? parent : this);
    m_empty = new ErrorView({{}, {}, texts->text(ChatText::startTheChat), nullptr}, m_sy, m_sx);
    m_empty->setObjectName(QStringLiteral("emptyView"));
    m_area->addWidget(m_empty);
    BoxButton::Options reloadLook;
    reloadLook.label = texts->text(ChatText::reload);
    reloadLook.borderColor = QColor(0xFF, 0x8A, 0x4B);
    reloadLook.width = 256;
    auto *reload = new BoxButton([this] { loadNextPage(); }, m_sx, m_sy, reloadLook);
    reload->setObjectName(QStringLiteral("reloadButton"));
    m_reload = reload;
    m_error =
        new ErrorView({{}, {}, texts->text(ChatText::cannotLoadChatResource), reload}, m_sy, m_sx);
    m_error->setObjectName(QStringLiteral("errorView"));
    m_area->addWidget(m_error);
    layout->addWidget(m_area, 1);

    MyChatTextField::Operations operations;
    operations.onSend = [this](const QString &text) { sendText(text); };
    m_composer = new MyChatTextField(std::move(operations), m_sy, m_sx, m_deps.composer, this);
    m_composer->setObjectName(QStringLiteral("composer"));
    layout->addWidget(m_composer);

    connect(m_list, &ChatListView::visibleRowsChanged, this, &InternalChatDetail::onScrolled);
    connect(m_deps.live.get(), &ChatLiveController::internalMessage, this,
            &InternalChatDetail::onLiveMessage);
    m_deps.shell().listenOpenings(this, [this](const ChatOpening &opening) {
        if (const auto *updated = std::get_if<chat_openings::Updated>(&opening)) {
            if (updated->chat.id == chatId()) {
                m_current = updated->chat;
                refreshHeader();
            }
        }
    });
    if (m_deps.chats)
        m_deps.chats->listen(this, [this](const InternalChatState &state) {
            // The list was reset (the user signed out): nothing of it is written back.
            if (state.kind == InternalChatKind::Initial)
                m_reset = true;
            refreshMessages();
        });
    if (m_deps.reloadSession) {
        m_deps.reloadSession->listen(this, [this](const ReloadSessionState &state) {
            if (state.kind == ReloadSessionKind::Loaded)
                load(chatId(), true, true);
        });
    }
    m_deps.shell().setCurrentInternalChatId(chatId());
    refreshHeader();
    refreshMessages();
    QPointer<InternalChatDetail> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->opened();
    });
}

InternalChatDetail::~InternalChatDetail()
{
    *m_alive = false;
    leave();
    m_deps.shell().setCurrentInternalChatId(-1);
}

const ChatInfo &InternalChatDetail::currentChat() const
{
    return m_current ? *m_current : m_options.chatInfo;
}

const QList<ChatDetail> &InternalChatDetail::shownRows() const
{
    return m_details.isEmpty() && !m_cached.isEmpty() ? m_cached : m_details;
}

bool InternalChatDetail::progressRowShown() const
{
    return m_isLoading && !(m_details.isEmpty() && !m_cached.isEmpty());
}

void InternalChatDetail::buildHeader(QWidget *header)
{
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(px(m_sx(12)), 0, px(m_sx(12)), 0);
    row->setSpacing(px(m_sx(10)));
    if (!m_options.hideBackButton) {
        auto *back = new QToolButton(header);
        back->setObjectName(QStringLiteral("backButton"));
        back->setText(QStringLiteral("‹"));
        back->setAutoRaise(true);
        connect(back, &QToolButton::clicked, this, [this] {
            m_deps.shell().showSizeHeight();
            if (QWidget *focused = focusWidget())
                focused->clearFocus();
            if (Navigator *navigator = Navigator::of(this))
                navigator->maybePop();
        });
        row->addWidget(back);
    }
    m_headerAvatarSlot = new QWidget(header);
    auto *slotLayout = new QHBoxLayout(m_headerAvatarSlot);
    slotLayout->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_headerAvatarSlot);
    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    m_nameLabel = new QLabel(header);
    m_nameLabel->setObjectName(QStringLiteral("chatName"));
    m_nameLabel->setTextFormat(Qt::PlainText);
    QFont bold = m_nameLabel->font();
    bold.setBold(true);
    bold.setPixelSize(16);
    m_nameLabel->setFont(bold);
    m_memberCount = new QLabel(header);
    m_memberCount->setObjectName(QStringLiteral("memberCount"));
    QFont small = m_memberCount->font();
    small.setPixelSize(14);
    m_memberCount->setFont(small);
    m_memberCount->setStyleSheet(QStringLiteral("color: #555555"));
    column->addWidget(m_nameLabel);
    column->addWidget(m_memberCount);
    row->addLayout(column, 1);
    auto *call = new QToolButton(header);
    call->setObjectName(QStringLiteral("callButton"));
    call->setText(QStringLiteral("☎"));
    call->setFixedSize(40, 40);
    call->setStyleSheet(QStringLiteral("QToolButton { border: 2px solid #2EB82E; border-radius: "
                                       "20px; color: #2EB82E; background: white; }"));
    connect(call, &QToolButton::clicked, this, [this] {
        // The alias of the conversation given to the view.
        const QString alias = m_options.chatInfo.directCall;
        m_deps.shell().placeCall(this, alias, alias);
    });
    m_callButton = call;
    row->addWidget(call);
}

void InternalChatDetail::refreshHeader()
{
    const ChatInfo &chat = currentChat();
    if (m_avatar)
        m_avatar->deleteLater();
    MyNetworkAvatar::Options look;
    look.url = chat.avatar;
    look.name = chat.name;
    look.size = 44;
    const int id = chat.id;
    look.onTap = [this, id] {
        if (m_deps.reloadSession)
            m_deps.reloadSession->add(LoadReloadSession{id});
    };
    m_avatar = new MyNetworkAvatar([](double v) { return v; }, look, m_headerAvatarSlot);
    m_avatar->setObjectName(QStringLiteral("chatAvatar"));
    m_headerAvatarSlot->layout()->addWidget(m_avatar);
    m_nameLabel->setText(chat.name);
    m_memberCount->setText(memberCountText(int(chat.users.size()), isEnglish(this)));
    m_callButton->setVisible(!m_options.chatInfo.directCall.isEmpty());
}

void InternalChatDetail::opened()
{
    m_userId = m_deps.shell().signedInUserId();
    const int id = chatId();
    m_deps.shell().markInternalChatNotificationsRead(id);
    if (m_deps.pins)
        m_deps.pins->add(GetPinListEvent{id});
    load(id, true, false);
    markRead(id);
}

void InternalChatDetail::markRead(int id)
{
    if (m_deps.chats)
        m_deps.chats->add(ReadMessage{id});
    if (m_options.onRead)
        m_options.onRead(id);
}

void InternalChatDetail::loadNextPage()
{
    if (m_switched)
        load(chatId(), false, true);
    else
        load(chatId(), false, false);
}

void InternalChatDetail::load(int id, bool refresh, bool readAfter)
{
    if (!refresh && (m_isLoading || m_isLastPage)) {
        // A turned-away load of a switched conversation still marks it read.
        if (readAfter) {
            QPointer<InternalChatDetail> self(this);
            QTimer::singleShot(0, this, [self, id] {
                if (self)
                    self->markRead(id);
            });
        }
        return;
    }
    spawn(
        [self = QPointer<InternalChatDetail>(this), id, refresh, readAfter]() -> QCoro::Task<> {
            if (!self)
                co_return;
            auto loading = self->loadPage(id, refresh, readAfter);
            co_await loading;
        },
        QStringLiteral("internal chat page"));
}

QCoro::Task<> InternalChatDetail::loadPage(int id, bool refresh, bool readAfter)
{
    m_lastPageEmpty = false;
    m_isError = false;
    m_isLoading = true;
    m_isLastPage = false;
    if (refresh) {
        ++m_generation;
        m_page = 0;
        m_details.clear();
    }
    refreshMessages();
    const quint64 generation = m_generation;
    const int page = m_page + 1;
    auto alive = m_alive;
    auto repository = m_deps.repository;
    try {
        auto request = repository->getInternalChatDetail(id, page);
        auto answer = co_await request;
        if (!*alive || generation != m_generation)
            co_return;
        const QList<ChatDetail> messages = answer.data.value_or(QList<ChatDetail>{});
        if (messages.isEmpty()) {
            m_lastPageEmpty = true;
            m_isError = false;
            m_isLoading = false;
            refreshMessages();
            co_return;
        }
        QSet<int> known;
        for (const ChatDetail &message : std::as_const(m_details))
            known.insert(int(message.id));
        for (const ChatDetail &message : messages) {
            if (!known.contains(int(message.id)))
                m_details.append(message);
        }
        m_isLoading = false;
        m_isError = false;
        m_lastPageEmpty = false;
        ++m_page;
        m_isLastPage = !answer.meta || !answer.meta->next;
        m_reachCheck = true;
        refreshMessages();
    } catch (const std::exception &error) {
        if (!*alive || generation != m_generation)
            co_return;
        qCDebug(detailLog) << "page" << page << "of" << id << "failed:" << error.what();
        m_isError = true;
        m_lastPageEmpty = false;
        m_isLoading = false;
        refreshMessages();
        co_return;
    }
    if (readAfter) {
        QPointer<InternalChatDetail> self(this);
        QTimer::singleShot(0, this, [self, id] {
            if (self)
                self->markRead(id);
        });
    }
}

QCoro::Task<> InternalChatDetail::fetchNewest(int id)
{
    const quint64 generation = m_generation;
    auto alive = m_alive;
    auto repository = m_deps.repository;
    try {
        auto request = repository->getInternalChatDetail(id, 1);
        auto answer = co_await request;
        if (!*alive || generation != m_generation)
            co_return;
        const QList<ChatDetail> messages = answer.data.value_or(QList<ChatDetail>{});
        QHash<int, int> at;
        for (int i = 0; i < m_details.size(); ++i)
            at.insert(int(m_details[i].id), i);
        QList<ChatDetail> fresh;
        for (const ChatDetail &message : messages) {
            auto found = at.find(int(message.id));
            if (found == at.end())
                fresh.append(message);
            else
                m_details[*found] = message;
        }
        for (int i = int(fresh.size()) - 1; i >= 0; --i)
            m_details.prepend(fresh[i]);
        refreshMessages();
    } catch (const std::exception &error) {
        qCDebug(detailLog) << "newest page of" << id << "failed:" << error.what();
    }
}

void InternalChatDetail::onLiveMessage(const InternalChatModel &message)
{
    const int id = chatId();
    if (int(message.data.data.internalChatId) != id)
        return;
    spawn(
        [self = QPointer<InternalChatDetail>(this), id]() -> QCoro::Task<> {
            if (!self)
                co_return;
            auto fetching = self->fetchNewest(id);
            co_await fetching;
        },
        QStringLiteral("internal chat newest page"));
}

void InternalChatDetail::reloadWithNewChat(const ChatInfo &chat)
{
    leave();
    m_options.chatInfo = chat;
    m_current.reset();
    m_details.clear();
    m_lastPageEmpty = false;
    m_isError = false;
    m_isLastPage = false;
    m_isLoading = true;
    m_page = 0;
    m_switched = true;
    m_replyTo.reset();
    m_editMessage.clear();
    m_editingId = 0;
    m_composer->reset();
    refreshHeader();
    load(chat.id, true, true);
    if (m_deps.pins)
        m_deps.pins->add(GetPinListEvent{chat.id});
    QPointer<InternalChatDetail> self(this);
    const int id = chat.id;
    QTimer::singleShot(0, this, [self, id] {
        if (!self)
            return;
        self->m_userId = self->m_deps.shell().signedInUserId();
        self->m_deps.shell().markInternalChatNotificationsRead(id);
    });
    m_deps.shell().setCurrentInternalChatId(id);
    m_list->setScrollOffset(0);
}

void InternalChatDetail::setEditing(int messageId, const QString &text)
{
    m_editMessage = text;
    m_editingId = messageId;
    m_composer->setText(text);
    m_composer->setFocus();
}

void InternalChatDetail::leave()
{
    if (!(m_page > 0 || m_lastPageEmpty) || !m_deps.chats || m_reset)
        return;
    // Nothing of a user who signed out is written back.
    const int user = m_deps.shell().signedInUserId();
    if (user < 0 || (m_userId >= 0 && user != m_userId))
        return;
    m_deps.chats->add(ReadInternalChatEvent{currentChat()});
    m_deps.chats->add(UpdateInternalChatDetail{chatId(), m_details});
}

void InternalChatDetail::sendText(const QString &text)
{
    if (text.trimmed().isEmpty())
        return;
    const int id = chatId();
    std::optional<int> reply;
    if (m_replyTo)
        reply = int(m_replyTo->id);
    m_replyTo.reset();
    auto alive = m_alive;
    auto repository = m_deps.repository;
    spawn(
        [self = QPointer<InternalChatDetail>(this), alive, repository, id, text,
         reply]() -> QCoro::Task<> {
            try {
                auto sending = repository->sendInternalMessage(id, text, reply);
                const ChatDetail sent = co_await sending;
                if (!*alive || !self || self->chatId() != id)
                    co_return;
                for (const ChatDetail &message : std::as_const(self->m_details)) {
                    if (message.id == sent.id)
                        co_return;
                }
                self->m_details.prepend(sent);
                self->refreshMessages();
            } catch (const std::exception &error) {
                qCDebug(detailLog) << "sending failed:" << error.what();
            }
        },
        QStringLiteral("internal chat send"));
}

void InternalChatDetail::refreshCache()
{
    m_cached.clear();
    if (!m_deps.chats)
        return;
    m_cached = m_deps.chats->state().data.chatDetailCache.value(QString::number(chatId()));
}

void InternalChatDetail::refreshMessages()
{
    refreshCache();
    const bool nothing = m_details.isEmpty() && m_cached.isEmpty();
    if (nothing && !m_isLoading && m_lastPageEmpty) {
        m_area->setCurrentWidget(m_empty);
        return;
    }
    if (nothing && m_isError) {
        m_area->setCurrentWidget(m_error);
        return;
    }
    m_area->setCurrentWidget(m_list);
    // Rows are counted from the newest end, so the offset stays where the user left it.
    const int rows = int(shownRows().size()) + (progressRowShown() ? 1 : 0);
    const qint64 offset = m_list->scrollOffset();
    m_list->setCount(rows);
    m_list->setScrollOffset(offset);
}

QWidget *InternalChatDetail::buildRow(int index)
{
    const QList<ChatDetail> &rows = shownRows();
    if (index >= rows.size())
        return progressRow();
    MessageRowContext context;
    context.message = &rows[index];
    context.newer = index > 0 ? &rows[index - 1] : nullptr;
    context.older = index + 1 < rows.size() ? &rows[index + 1] : nullptr;
    context.own = m_userId >= 0 && rows[index].senderId == m_userId;
    context.members = currentChat().users;
    context.sx = m_sx;
    context.sy = m_sy;
    return m_deps.rowFactory ? m_deps.rowFactory(context) : plainMessageRow(context);
}

void InternalChatDetail::onScrolled()
{
    if (m_area->currentWidget() != m_list || m_list->count() == 0)
        return;
    // A scroll, or the first layout after a page with messages; an empty page is asked for
    // again only by the next scroll.
    const qint64 offset = m_list->scrollOffset();
    const bool scrolled = offset != m_lastOffset;
    m_lastOffset = offset;
    if (!scrolled && !m_reachCheck)
        return;
    m_reachCheck = false;
    if (offset >= m_list->maxScrollOffset() - kPagingReach)
        loadNextPage();
}

} // namespace zara::chatting
