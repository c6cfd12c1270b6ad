/*
 * Shows one internal conversation, with its header, message rows, mention list, reply or edit
 * banner and composer, and keeps them in step with the server and the list's state machine. The
 * sender owns the loaded messages: pages, live messages and reactions are worked into a copy that
 * goes back through setDetails(), and the sender's signals then redraw rows and banner. Until
 * something is loaded, cached messages from the list's state stand in. A load is valid only for
 * the generation it began in, and a shared flag tells a waiting load that the view has gone.
 * Before a switch or the end of the view, leave() hands the messages back to the list's state.
 */
#include "chatting/screens/internal/internal_chat_detail.h"

#include "chatting/chat_live_controller.h"
#include "chatting/chat_shell.h"
#include "chatting/internal_chat/internal_chat_bloc.h"
#include "chatting/internal_chat/internal_chat_calls.h"
#include "chatting/localization/chat_texts.h"
#include "chatting/pin_chat/pin_chat_bloc.h"
#include "chatting/reload_session/reload_session_bloc.h"
#include "chatting/screens/chatting_style.h"
#include "chatting/screens/drop/chat_drop_wrapper.h"
#include "chatting/screens/info/chat_picture_badge.h"
#include "chatting/screens/internal/message_area_floaters.h"
#include "chatting/screens/internal_bubble/internal_chat_item.h"
#include "chatting/screens/internal_bubble/internal_chat_sender.h"
#include "chatting/screens/internal_bubble/mentions.h"
#include "chatting/screens/internal_bubble/reactions.h"
#include "chatting/screens/internal_bubble/reply_banners.h"
#include "chatting/screens/pins/pinned_bar.h"
#include "platform/guarded_zone.h"
#include "ui/buttons/box_button.h"
#include "ui/images/my_network_avatar.h"
#include "ui/lists/lazy_list_view.h"
#include "ui/navigation/navigator.h"
#include "ui/scaffold/error_view.h"
#include "ui/sheets/modal_sheet_route.h"
#include "ui/sheets/my_bottom_sheet.h"
#include "ui/text/plain_label.h"
#include "ui/text_fields/custom_text_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace zara::chatting {

namespace {

// A failed page is logged at debug level, below this category's threshold, so it shows only when a
// logging rule asks for it.
Q_LOGGING_CATEGORY(detailLog, "zara.chat.internal", QtWarningMsg)

// The sending requests of the view's composer.
InternalChatSends internalDetailSends(std::shared_ptr<InternalChatCalls> calls)
{
    InternalChatSends sends;
    // Without calls the functions stay unset. Otherwise each closure holds the calls by shared
    // pointer, so they live at least as long as the sender that keeps the closures.
    if (!calls)
        return sends;
    sends.text = [calls](int chatId, QString text, std::optional<int> replyToId) {
        return calls->sendInternalMessage(chatId, std::move(text), replyToId);
    };
    sends.image = [calls](QString path, int chatId, InternalChatSends::Progress progress) {
        return calls->sendInternalImageMessage(std::move(path), chatId, std::move(progress));
    };
    sends.file = [calls](QString path, int chatId, InternalChatSends::Progress progress) {
        return calls->sendInternalFileMessage(std::move(path), chatId, std::move(progress));
    };
    return sends;
}

// The reaction requests of the view's bubbles and sheets.
SendEmote internalDetailSendEmote(std::shared_ptr<InternalChatCalls> calls)
{
    if (!calls)
        return {};
    return [calls](int messageId, QString code) {
        return calls->sendEmote(messageId, std::move(code));
    };
}

bool isEnglish(const QObject *context)
{
    // The language is found by a probe: the texts count as English when the word for one member is
    // "member". A change to that text would switch the whole view to Vietnamese.
    return ChatTexts::of(context)->text(ChatText::memberCountOne) == QLatin1String("member");
}

QWidget *progressRow()
{
    auto *row = new PlainLabel(QStringLiteral("…"));
    row->setObjectName(QStringLiteral("progressRow"));
    row->setAlignment(Qt::AlignCenter);
    row->setFixedHeight(ChattingStyle::progressRowHeight);
    return row;
}

} // namespace

ChatShell &InternalChatDeps::shell() const
{
    // The controller must be set: the view reaches the shell through it from its constructor to
    // its destructor, without a test for null.
    return live->shell();
}

std::function<void(const QString &, bool)> InternalChatDeps::toaster() const
{
    return [live = live](const QString &text, bool success) { live->shell().toast(text, success); };
}

QString InternalChatDetail::memberCountText(int members, bool english)
{
    static const ChatTextTableVi vi;
    static const ChatTextTableEn en;
    const ChatTextTable &texts = english ? static_cast<const ChatTextTable &>(en) : vi;
    // The plural starts at two, so 0 takes the singular like 1: in English "0 member" and "1
    // member".
    const QString word =
        texts.text(members >= 2 ? ChatText::memberCountMany : ChatText::memberCountOne);
    return QString::number(members) + QLatin1Char(' ') + word;
}

// Builds the view from top to bottom in an order that later parts rely on: the sender before the
// bubbles that point to it, the bubbles before the row builder, the list before its floaters, and
// the refreshes last, when the widgets they touch exist. Some closures name m_composer before it
// is made; that works because they run only on later user actions.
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
    // The height follows the vertical unit up to a fixed maximum, so a tall window does not
    // stretch the header.
    header->setFixedHeight(
        px(std::min(m_sy(ChattingStyle::detailHeaderHeight), ChattingStyle::detailHeaderMax)));
    header->setAutoFillBackground(true);
    QPalette white = header->palette();
    white.setColor(QPalette::Window, Qt::white);
    header->setPalette(white);
    buildHeader(header);
    layout->addWidget(header);

    m_area = new QStackedWidget(this);
    m_area->setAutoFillBackground(true);
    QPalette grey = m_area->palette();
    grey.setColor(QPalette::Window, AppColors::of(ChattingStyle::messageAreaFill));
    m_area->setPalette(grey);
    m_list = new LazyListView(m_area);
    m_list->setObjectName(QStringLiteral("messageList"));
    // Row 0 is the newest message, at the foot. Live messages are put in front and older pages are
    // appended, so loading history leaves the indexes of the rows already there unchanged.
    m_list->setReversed(true);
    auto texts = ChatTexts::of(parent ? parent : this);
    const bool english = isEnglish(parent ? parent : this);

    // The sender owns the loaded messages; the bubbles read them from it.
    BubbleUser me{m_deps.shell().signedInUserId(), m_deps.shell().signedInUsername(),
                  m_deps.shell().signedInFullName()};
    InternalChatSender::Hooks hooks;
    hooks.saveCache = [this](qint64 id, const QList<ChatDetail> &messages) {
        // A write goes through only for the conversation now shown, and not after the list was
        // reset. The sender can call this late, when the view has already moved to another
        // conversation.
        if (m_reset || !m_deps.chats || id != chatId())
            return;
        const int user = m_deps.shell().signedInUserId();
        // With m_userId 7, a write is dropped when user 9 is signed in or when the shell gives a
        // negative id. A negative m_userId means the user is not recorded yet, and the comparison
        // is skipped.
        if (user < 0 || (m_userId >= 0 && user != m_userId))
            return;
        // Two copies are kept up to date: the one in the list's state, which refreshCache() reads
        // back, and the one the shell saves.
        m_deps.chats->add(UpdateInternalChatDetail{int(id), messages});
        m_deps.shell().saveChatDetail(int(id), messages);
    };
    hooks.announce = [this](const ChatDetail &message) {
        if (m_deps.chats)
            m_deps.chats->add(RefreshInternalChatWithChatDetailEvent{message});
    };
    hooks.toast = [this](const QString &text, bool) { m_deps.shell().toast(text, false); };
    m_sender = new InternalChatSender(internalDetailSends(m_deps.calls), me, std::move(hooks),
                                      !english, this);
    m_sender->setChatId(chatId());
    // The sender ends replies and edits as its sends go: the banner follows every change.
    connect(m_sender, &InternalChatSender::rowsInserted, this, [this] {
        refreshMessages();
        refreshBanner();
    });
    connect(m_sender, &InternalChatSender::listReset, this, [this] {
        refreshMessages();
        refreshBanner();
    });
    connect(m_sender, &InternalChatSender::rowChanged, this, [this](int index) {
        // Both functions return references, so equal addresses mean that the sender's own list is
        // on screen. When cached rows stand in, or the list has no such row yet, the index does
        // not fit and everything is refreshed.
        if (&shownRows() == &details() && index < m_list->count())
            m_list->refreshRow(index);
        else
            refreshMessages();
        refreshBanner();
    });
    connect(m_sender, &InternalChatSender::mentionMoment, this, [this] {
        refreshMentions();
        refreshBanner();
    });
    m_reactions = new ReactionSender(
        internalDetailSendEmote(m_deps.calls), !english,
        [this](const QString &text) { m_deps.shell().toast(text, false); }, this);

    m_bubbles = std::make_shared<BubbleContext>();
    m_bubbles->sx = m_sx;
    m_bubbles->sy = m_sy;
    m_bubbles->me = me;
    m_bubbles->vietnamese = !english;
    m_bubbles->emote = std::make_shared<MyEmote>(m_deps.shell().emote());
    m_bubbles->members = currentChat().users;
    m_bubbles->sender = m_sender;
    m_bubbles->windowWidth = [this] { return window() ? window()->width() : width(); };
    m_bubbles->onReply = [this](const ChatDetail &message) {
        setReplyTo(message);
        m_composer->setFocus();
    };
    m_bubbles->onTapQuote = [this](const ChatDetail &message) { scrollToMessage(message.id); };
    m_bubbles->onResend = [this](const ChatDetail &message) { m_sender->resend(message); };
    m_bubbles->onLikePressed = [this](const ChatDetail &message, QPoint at, QWidget *) {
        openReactions(message, at);
    };
    m_bubbles->onReactionsTapped = [this](const ChatDetail &message) {
        showMemberReactions(message);
    };
    // The explicit return type keeps this a reference; a plain lambda would return a copy of the
    // whole message list on each call.
    m_rows = std::make_unique<InternalBubbleRows>(
        m_bubbles, [this]() -> const QList<ChatDetail> & { return shownRows(); });
    m_list->setRowBuilder([this](int index) { return buildRow(index); },
                          [this](int index) { return estimateRow(index); });
    m_area->addWidget(m_list);
    // The floaters follow the loaded messages, not the cached rows that may be on screen in their
    // place.
    m_floaters = new MessageAreaFloaters(
        m_list, [this]() -> const QList<ChatDetail> & { return details(); }, this);

    m_mentions = new MentionCursor(this);
    m_mentionBadge = new QToolButton(this);
    m_mentionBadge->setObjectName(QStringLiteral("mentionBadge"));
    m_mentionBadge->setText(QStringLiteral("@"));
    m_mentionBadge->setFixedSize(ChattingStyle::mentionBadge, ChattingStyle::mentionBadge);
    m_mentionBadge->setStyleSheet(
        QStringLiteral("QToolButton { border-radius: %1; background: %2; color: white; "
                       "font-weight: bold; font-size: %3; }")
            .arg(cssPx(ChattingStyle::mentionBadge / 2),
                 ChattingStyle::hex(ChattingStyle::alertRed),
                 cssPx(ChattingStyle::mentionBadgeFont)));
    m_mentionBadge->hide();
    connect(m_mentionBadge, &QToolButton::clicked, this, [this] {
        // The returned flag tells the cursor whether the jump was made; an index for which the
        // list has no row is refused.
        m_mentions->next([this](int index) {
            if (index < 0 || index >= m_list->count())
                return false;
            m_list->scrollToIndex(index, 0.1, 400);
            return true;
        });
    });
    connect(m_mentions, &MentionCursor::badgeChanged, this, [this] {
        m_mentionBadge->setVisible(m_mentions->badgeShown());
        placeMentionBadge();
    });

    connect(m_mentions, &MentionCursor::highlightChanged, this, &InternalChatDetail::highlightRow);
    m_empty = new ErrorView({{}, {}, texts->text(ChatText::startTheChat), nullptr}, m_sy, m_sx);
    m_empty->setObjectName(QStringLiteral("emptyView"));
    m_area->addWidget(m_empty);
    BoxButton::Options reloadLook;
    reloadLook.label = texts->text(ChatText::reload);
    reloadLook.borderColor = AppColors::of(ChattingStyle::accentOrange);
    reloadLook.width = ChattingStyle::reloadWidth;
    // A failed load does not raise m_page, so asking for the next page repeats the one that
    // failed: after a failed first page m_page is 0 and page 1 is requested again.
    auto *reload = new BoxButton([this] { loadNextPage(); }, m_sx, m_sy, reloadLook);
    reload->setObjectName(QStringLiteral("reloadButton"));
    m_reload = reload;
    m_error =
        new ErrorView({{}, {}, texts->text(ChatText::cannotLoadChatResource), reload}, m_sy, m_sx);
    m_error->setObjectName(QStringLiteral("errorView"));
    m_area->addWidget(m_error);
    m_drop = new ChatDropWrapper(
        m_area, [this](const QStringList &paths) { m_sender->sendDropped(paths); }, this);
    m_drop->setObjectName(QStringLiteral("dropZone"));
    layout->addWidget(m_drop, 1);

    // The "@" list floats above the composer while a mention is being typed.
    m_suggestions = new MentionSuggestions(m_sy, !english, this);
    m_suggestions->setObjectName(QStringLiteral("mentionSuggestions"));
    layout->addWidget(m_suggestions);
    connect(m_suggestions, &MentionSuggestions::chosen, this, [this](const QString &username) {
        // When there is nothing to complete the text stays as typed, but the list still closes and
        // the focus returns to the composer.
        if (const auto completed = mentions::complete(m_composer->text(), username))
            m_composer->setText(*completed);
        m_suggestions->hide();
        m_composer->setFocus();
    });

    m_bannerSlot = new QWidget(this);
    m_bannerSlot->setObjectName(QStringLiteral("bannerSlot"));
    auto *bannerLayout = new QVBoxLayout(m_bannerSlot);
    bannerLayout->setContentsMargins(0, 0, 0, 0);
    m_bannerSlot->hide();
    layout->addWidget(m_bannerSlot);

    MyChatTextField::Operations operations;
    operations.onSend = [this](const QString &text) { sendText(text); };
    operations.onChangeText = [this](const QString &text) {
        // The members are read at each keystroke, so a switch of conversation or an updated record
        // takes effect at once. No answer hides the list; an answer, even an empty one, is handed
        // to it.
        const auto users = mentions::suggest(text, m_bubbles->members, m_bubbles->me.id);
        if (users)
            m_suggestions->setSuggestions(*users);
        else
            m_suggestions->hide();
    };
    operations.onSendImage = [this](QStringList paths, QString text) -> QCoro::Task<> {
        // The pictures show as pending rows at once; the composer may clear itself.
        m_sender->sendImages(paths, text);
        refreshBanner();
        co_return;
    };
    operations.onSendVideo = [this](const QString &path) { m_sender->sendFile(path, true); };
    operations.onSendFile = [this](const QString &path) { m_sender->sendFile(path, false); };
    m_composer = new MyChatTextField(std::move(operations), m_sy, m_sx, m_deps.composer, this);
    m_composer->setObjectName(QStringLiteral("composer"));
    layout->addWidget(m_composer);
    connect(m_sender, &InternalChatSender::composerCleared, m_composer,
            [this] { m_composer->setText(QString()); });

    connect(m_list, &LazyListView::visibleRowsChanged, this, &InternalChatDetail::onScrolled);
    connect(m_deps.live.get(), &ChatLiveController::internalMessage, this,
            &InternalChatDetail::onLiveMessage);
    m_deps.shell().listenOpenings(this, [this](const ChatOpening &opening) {
        if (const auto *updated = std::get_if<chat_openings::Updated>(&opening)) {
            // Updates of other conversations are ignored. From here on currentChat() returns the
            // new record, while the call alias is still read from the options.
            if (updated->chat.id == chatId()) {
                m_current = updated->chat;
                m_bubbles->members = currentChat().users;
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
    // A reloaded session starts the conversation over from page 1 and marks it read once that page
    // has arrived.
    if (m_deps.reloadSession) {
        m_deps.reloadSession->listen(this, [this](const ReloadSessionState &state) {
            if (state.kind == ReloadSessionKind::Loaded)
                load(chatId(), true, true);
        });
    }
    // The desktop page compares ids with this one before it opens a notification, which keeps a
    // conversation from getting a second page.
    m_deps.shell().setCurrentInternalChatId(chatId());
    wireMessageActions();
    refreshHeader();
    refreshMessages();
    // The first requests wait for the event loop, so they start after the constructor has returned
    // and the caller has placed the view.
    QPointer<InternalChatDetail> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->opened();
    });
}

// The order of the steps matters. The flag falls first, so a load still waiting for its answer
// touches nothing here. Then leave() reads the messages, which needs the sender, and only after
// that is the sender deleted.
InternalChatDetail::~InternalChatDetail()
{
    *m_alive = false;
    leave();
    // The sender flushes a pending cache write through hooks that read this view's members:
    // it goes while they still exist, not with the other children after them.
    delete m_sender;
    // With the pointer cleared, details() answers with an empty list instead of reading the
    // deleted sender.
    m_sender = nullptr;
    // No conversation is on screen any more, so a notification for this one may open a page again.
    m_deps.shell().setCurrentInternalChatId(-1);
}

const ChatInfo &InternalChatDetail::currentChat() const
{
    // A record received as an update wins over the one given at opening, until a switch of
    // conversation clears it.
    return m_current ? *m_current : m_options.chatInfo;
}

const QList<ChatDetail> &InternalChatDetail::details() const
{
    // A static list gives the returned reference something lasting to point to when there is no
    // sender.
    static const QList<ChatDetail> none;
    return m_sender ? m_sender->details() : none;
}

const QList<ChatDetail> &InternalChatDetail::shownRows() const
{
    // Cached rows show only while nothing is loaded: with 0 loaded and 30 cached messages the 30
    // are shown, with 1 loaded just that one. The reference is good only until either list
    // changes.
    return details().isEmpty() && !m_cached.isEmpty() ? m_cached : details();
}

bool InternalChatDetail::progressRowShown() const
{
    // While cached rows stand in for the first page, the load goes on without a progress row.
    return m_isLoading && !(details().isEmpty() && !m_cached.isEmpty());
}

void InternalChatDetail::setDetails(QList<ChatDetail> list)
{
    m_sender->setDetails(std::move(list));
}

void InternalChatDetail::buildHeader(QWidget *header)
{
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(px(m_sx(ChattingStyle::detailHeaderSide)), 0,
                            px(m_sx(ChattingStyle::detailHeaderSide)), 0);
    row->setSpacing(px(m_sx(ChattingStyle::detailHeaderGap)));
    if (!m_options.hideBackButton) {
        auto *back = new QToolButton(header);
        back->setObjectName(QStringLiteral("backButton"));
        back->setText(QStringLiteral("‹"));
        back->setAutoRaise(true);
        connect(back, &QToolButton::clicked, this, [this] {
            m_deps.shell().showSizeHeight();
            if (QWidget *focused = focusWidget())
                focused->clearFocus();
            // Without a navigator above the view the button only takes the focus away.
            if (Navigator *navigator = Navigator::of(this))
                navigator->maybePop();
        });
        row->addWidget(back);
    }
    // The slot keeps the picture's place in the header while refreshHeader() replaces the avatar
    // inside it.
    m_headerAvatarSlot = new QWidget(header);
    auto *slotLayout = new QHBoxLayout(m_headerAvatarSlot);
    slotLayout->setContentsMargins(0, 0, 0, 0);
    // The slot is as high as its picture, so the pencil sits on the picture's corner.
    row->addWidget(m_headerAvatarSlot, 0, Qt::AlignVCenter);
    // The pencil on the picture chooses a new one, saved as a renaming is.
    if (m_options.onUpdated)
        addChatPictureBadge(
            m_headerAvatarSlot, [](double v) { return v; }, 16, m_deps.composer.dialogs,
            [this](const QString &path) { m_options.onUpdated(currentChat(), path); });
    auto *column = new QVBoxLayout;
    column->setSpacing(ChattingStyle::detailTitleGap);
    // The name reads as text; its pencil renames the conversation.
    CustomTextField::Options nameOptions;
    nameOptions.hint = ChatTexts::of(this)->text(ChatText::inputChatName);
    nameOptions.onSubmit = [this](const QString &name) { rename(name); };
    // Read, the name opens the information page as the rest of the header does.
    nameOptions.onTap = [this] { openInfo(); };
    m_nameField = new CustomTextField(m_sy, m_sx, std::move(nameOptions), header);
    m_nameField->setObjectName(QStringLiteral("chatName"));
    // A long name scrolls inside the field instead of widening the header.
    m_nameField->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    m_memberCount = new PlainLabel(header);
    m_memberCount->setObjectName(QStringLiteral("memberCount"));
    QFont small = m_memberCount->font();
    small.setPixelSize(ChattingStyle::memberCountFont);
    m_memberCount->setFont(small);
    m_memberCount->setStyleSheet(
        QStringLiteral("color: %1").arg(ChattingStyle::hex(ChattingStyle::memberCountText)));
    column->addWidget(m_nameField);
    column->addWidget(m_memberCount);
    row->addLayout(column, 1);
    auto *call = new QToolButton(header);
    call->setObjectName(QStringLiteral("callButton"));
    call->setText(QStringLiteral("☎"));
    call->setFixedSize(ChattingStyle::callButton, ChattingStyle::callButton);
    call->setStyleSheet(QStringLiteral("QToolButton { border: %1 solid %2; border-radius: "
                                       "%3; color: %2; background: white; }")
                            .arg(cssPx(ChattingStyle::callButtonBorder),
                                 ChattingStyle::hex(ChattingStyle::callGreen),
                                 cssPx(ChattingStyle::callButton / 2)));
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
    // The tap carries the id of the record drawn here; after a switch the new avatar brings the
    // new id.
    const int id = chat.id;
    look.onTap = [this, id] {
        if (m_deps.reloadSession)
            m_deps.reloadSession->add(LoadReloadSession{id});
    };
    m_avatar = new MyNetworkAvatar([](double v) { return v; }, look, m_headerAvatarSlot);
    m_avatar->setObjectName(QStringLiteral("chatAvatar"));
    m_headerAvatarSlot->layout()->addWidget(m_avatar);
    m_nameField->setText(chat.name);
    m_memberCount->setText(memberCountText(int(chat.users.size()), isEnglish(this)));
    // The click reads its alias from the options too, so the button shows only when there is an
    // alias to call.
    m_callButton->setVisible(!m_options.chatInfo.directCall.isEmpty());
}

void InternalChatDetail::rename(const QString &name)
{
    // The header keeps the saved record's name: a saved rename comes back as the conversation's
    // new record, a failed one leaves the old name.
    m_nameField->restoreText(currentChat().name);
    if (!m_options.onUpdated)
        return;
    ChatInfo renamed = currentChat();
    renamed.name = name;
    // No picture path goes with the record, which marks this as a change of the name alone.
    m_options.onUpdated(renamed, std::nullopt);
}

void InternalChatDetail::opened()
{
    // Remembers whose session this is; leave() and the cache hook compare against it before they
    // write anything.
    m_userId = m_deps.shell().signedInUserId();
    const int id = chatId();
    m_deps.shell().markInternalChatNotificationsRead(id);
    if (m_deps.pins)
        m_deps.pins->add(GetPinListEvent{id});
    // The conversation is marked read right below without waiting for the page, so the load itself
    // is told not to do it.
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
    // Once reloadWithNewChat() has run in this view, further pages also mark the conversation read
    // as they arrive; before that, only opening it does.
    if (m_switched)
        load(chatId(), false, true);
    else
        load(chatId(), false, false);
}

void InternalChatDetail::load(int id, bool refresh, bool readAfter)
{
    // A refresh passes even while a page is loading, because it starts a new generation and so
    // makes the running load void. A next page is turned away during a load and after the last
    // page.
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
    // The state is set before the wait, so scrolls during the request find m_isLoading true and do
    // not ask for the same page twice.
    m_lastPageEmpty = false;
    m_isError = false;
    m_isLoading = true;
    m_isLastPage = false;
    if (refresh) {
        // Makes the answers of earlier loads stale. With three pages loaded, m_page falls from 3
        // to 0 and page 1 is requested.
        ++m_generation;
        m_page = 0;
        // With the sender's list emptied, shownRows() falls back on the cache, so known messages
        // can stay on screen during the refresh.
        if (!details().isEmpty())
            setDetails({});
    }
    refreshMessages();
    // Copied before the wait and compared after it: if a refresh raises the member from 4 to 5
    // meanwhile, the answer that still holds 4 is dropped.
    const quint64 generation = m_generation;
    const int page = m_page + 1;
    // This copy of the shared flag outlives the view, so it can be read after the wait when the
    // members no longer can.
    auto alive = m_alive;
    auto calls = m_deps.calls;
    try {
        auto request = calls->getInternalChatDetail(id, page);
        auto answer = co_await request;
        // The flag has to be tested first: once the view is deleted, even reading m_generation
        // would touch freed memory.
        if (!*alive || generation != m_generation)
            co_return;
        // An answer without data counts as an empty page.
        const QList<ChatDetail> messages = answer.data.value_or(QList<ChatDetail>{});
        if (messages.isEmpty()) {
            // An empty page leaves m_page as it is and is not taken for the last one, so a later
            // scroll requests the same number again. This path also ends before the read mark
            // below.
            m_lastPageEmpty = true;
            m_isError = false;
            m_isLoading = false;
            refreshMessages();
            co_return;
        }
        // Pages can overlap when new messages move older ones along. With 9, 8 and 7 loaded and 7
        // and 6 in the answer, only 6 is appended; the row already there keeps its place and
        // content.
        QList<ChatDetail> merged = details();
        QSet<qint64> known;
        for (const ChatDetail &message : std::as_const(merged))
            known.insert(message.id);
        for (const ChatDetail &message : messages) {
            if (!known.contains(message.id))
                merged.append(message);
        }
        m_isLoading = false;
        m_isError = false;
        m_lastPageEmpty = false;
        ++m_page;
        // An answer without paging data counts as the last page.
        m_isLastPage = !answer.meta || !answer.meta->next;
        // Lets onScrolled() test the distance to the end once without a scroll, so a page too
        // short to fill the area is followed by the next.
        m_reachCheck = true;
        // The list goes over last because the sender's signals redraw from the flags above; with
        // m_isLoading still true a progress row would remain.
        setDetails(std::move(merged));
    } catch (const std::exception &error) {
        // The failure of an outdated load must not show as an error of the load that replaced it.
        if (!*alive || generation != m_generation)
            co_return;
        qCDebug(detailLog) << "page" << page << "of" << id << "failed:" << error.what();
        m_isError = true;
        m_lastPageEmpty = false;
        m_isLoading = false;
        refreshMessages();
        co_return;
    }
    // Only a page that brought messages gets here. The mark waits for the event loop, and the view
    // may be gone by then.
    if (readAfter) {
        QPointer<InternalChatDetail> self(this);
        QTimer::singleShot(0, this, [self, id] {
            if (self)
                self->markRead(id);
        });
    }
}

void InternalChatDetail::onLiveMessage(const InternalChatModel &message)
{
    // The live message carries the message itself: it joins the conversation as the newest row
    // unless a row with its id is already shown (the answer of one's own send, a repeat).
    const ChatDetail &incoming = message.data.data;
    if (int(incoming.internalChatId) != chatId())
        return;
    QList<ChatDetail> rows = details();
    const bool known = std::any_of(rows.cbegin(), rows.cend(),
                                   [&](const ChatDetail &row) { return row.id == incoming.id; });
    if (!known) {
        // A message that comes while the first page is loading is not lost: loadPage() starts from
        // the list as it is after the wait and appends the page's other rows behind it.
        rows.prepend(incoming);
        setDetails(std::move(rows));
    }
    // A pushed message is a moment of the mention index, as a send is; a page is not.
    refreshMentions();
}

void InternalChatDetail::reloadWithNewChat(const ChatInfo &chat)
{
    // Has to come first: it writes the messages back under the old conversation's record, and both
    // are replaced below.
    leave();
    m_options.chatInfo = chat;
    // Otherwise an updated record of the old conversation would still win over the new options in
    // currentChat().
    m_current.reset();
    m_sender->setChatId(chat.id);
    m_sender->setReplyTo(std::nullopt);
    m_sender->cancelEdit();
    setDetails({});
    // Indexes of the last conversation's rows mean nothing here.
    refreshMentions();
    m_bubbles->members = chat.users;
    m_bubbles->emote = std::make_shared<MyEmote>(m_deps.shell().emote());
    // The popup belongs to a message of the conversation being left.
    if (m_popup)
        m_popup->close();
    m_lastPageEmpty = false;
    m_isError = false;
    m_isLastPage = false;
    // Set ahead of load() so that a refresh on the way there takes the conversation for loading,
    // not for empty. The load still passes, being a refresh.
    m_isLoading = true;
    m_page = 0;
    m_switched = true;
    m_composer->reset();
    m_suggestions->hide();
    refreshBanner();
    refreshHeader();
    load(chat.id, true, true);
    if (m_pinnedBar)
        m_pinnedBar->setConversation(chat.id);
    if (m_deps.pins)
        m_deps.pins->add(GetPinListEvent{chat.id});
    QPointer<InternalChatDetail> self(this);
    const int id = chat.id;
    // The same late steps as in opened(). The user is recorded again because the session may have
    // changed since the view was made.
    QTimer::singleShot(0, this, [self, id] {
        if (!self)
            return;
        self->m_userId = self->m_deps.shell().signedInUserId();
        self->m_deps.shell().markInternalChatNotificationsRead(id);
    });
    m_deps.shell().setCurrentInternalChatId(id);
    // refreshMessages() keeps the offset it finds, so without this the new conversation would
    // start at the old one's position.
    m_list->setScrollOffset(0);
}

void InternalChatDetail::setReplyTo(std::optional<ChatDetail> message)
{
    m_sender->setReplyTo(std::move(message));
    refreshBanner();
}

const std::optional<ChatDetail> &InternalChatDetail::replyTo() const
{
    return m_sender->replyTo();
}

void InternalChatDetail::setEditing(int messageId, const QString &text)
{
    // The edit has to start first, because refreshBanner() draws from the sender's state.
    m_sender->startEdit(messageId, text);
    refreshBanner();
    m_composer->setText(text);
    m_composer->setFocus();
}

int InternalChatDetail::editingMessageId() const
{
    return int(m_sender->editingMessageId());
}

void InternalChatDetail::refreshBanner()
{
    const auto &target = m_sender->replyTo();
    // The key says what the banner should show, and an edit wins over a reply: editing message 12
    // with the text "hi" gives "edit:12:hi", a reply to message 7 gives "reply:7", neither gives
    // an empty key. The sender's signals call this often, and an unchanged key spares a rebuild.
    const QString key = !m_sender->editMessage().isEmpty()
                            ? QStringLiteral("edit:") +
                                  QString::number(m_sender->editingMessageId()) + QLatin1Char(':') +
                                  m_sender->editMessage()
                        : target ? QStringLiteral("reply:") + QString::number(target->id)
                                 : QString();
    if (key == m_bannerKey)
        return;
    m_bannerKey = key;
    if (m_banner) {
        // The banner's own cancel signal can lead here, so it must not be deleted on the spot;
        // hiding it takes it off the screen until the event loop deletes it.
        m_banner->hide();
        m_banner->deleteLater();
        m_banner = nullptr;
    }
    if (!m_sender->editMessage().isEmpty()) {
        auto *edit = new EditBanner(m_sender->editMessage(), m_sy, m_bannerSlot);
        // Ending the edit leaves the composer's text; sent, it goes out as a new message.
        connect(edit, &EditBanner::cancelled, this, [this] {
            m_sender->cancelEdit();
            refreshBanner();
        });
        m_banner = edit;
    } else if (target) {
        auto *reply =
            new ReplyBanner(*target, m_bubbles->me.id, m_bubbles->vietnamese, m_sy, m_bannerSlot);
        connect(reply, &ReplyBanner::cancelled, this, [this] { setReplyTo(std::nullopt); });
        m_banner = reply;
    }
    if (m_banner) {
        m_banner->setObjectName(QStringLiteral("composerBanner"));
        m_bannerSlot->layout()->addWidget(m_banner);
    }
    m_bannerSlot->setVisible(m_banner != nullptr);
}

void InternalChatDetail::leave()
{
    // Writes only after an answer has arrived, be it a page of messages or an empty one. Before
    // that the list is empty merely because nothing has loaded, and writing it would wipe the
    // cached messages.
    if (!(m_page > 0 || m_lastPageEmpty) || !m_deps.chats || m_reset)
        return;
    // Nothing of a user who signed out is written back.
    const int user = m_deps.shell().signedInUserId();
    if (user < 0 || (m_userId >= 0 && user != m_userId))
        return;
    m_deps.chats->add(ReadInternalChatEvent{currentChat()});
    m_deps.chats->add(UpdateInternalChatDetail{chatId(), details()});
}

void InternalChatDetail::sendText(const QString &text)
{
    // Text of nothing but blanks is not sent; other text loses its outer blanks, so "  hi " goes
    // out as "hi".
    if (text.trimmed().isEmpty())
        return;
    m_suggestions->hide();
    // The reply banner stays until the answer or the failure of the send arrives.
    m_sender->sendMessage(text.trimmed());
    refreshBanner();
}

void InternalChatDetail::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeMentionBadge();
}

void InternalChatDetail::placeMentionBadge()
{
    // Over the whole view, 24 px from its right edge and 120 px from its foot.
    m_mentionBadge->move(width() - 24 - m_mentionBadge->width(),
                         height() - 120 - m_mentionBadge->height());
    // The drop zone and the composer are created after the badge and would otherwise be stacked
    // over it.
    m_mentionBadge->raise();
}

void InternalChatDetail::refreshMentions()
{
    // The cursor keeps positions in the loaded list, not ids. An appended page leaves them right,
    // but a live message in front moves them: a mention at row 2 is then at row 3.
    m_mentions->recompute(details(), m_bubbles->me.username);
}

void InternalChatDetail::highlightRow(int index)
{
    if (m_highlighted >= 0) {
        // The lazy list may have no widget for a row, either the old or the new one; then there is
        // nothing to restyle.
        if (QWidget *row = m_list->rowWidget(m_highlighted))
            row->setStyleSheet(QString());
    }
    m_highlighted = index;
    if (index >= 0) {
        if (QWidget *row = m_list->rowWidget(index)) {
            // Without this attribute Qt may leave the background of a style sheet unpainted on a
            // custom widget.
            row->setAttribute(Qt::WA_StyledBackground, true);
            row->setStyleSheet(ChattingStyle::highlightedItemSheet());
        }
    }
}

void InternalChatDetail::scrollToMessage(qint64 id)
{
    const QList<ChatDetail> &rows = shownRows();
    // Only the rows now shown are searched. A quoted message on a page not loaded yet is not
    // found, and the list stays where it is.
    for (int i = 0; i < rows.size(); ++i) {
        if (rows[i].id == id) {
            m_list->scrollToIndex(i, 0.1, 320);
            return;
        }
    }
}

ReactionPopup *InternalChatDetail::reactionPopup() const
{
    return qobject_cast<ReactionPopup *>(m_popup.data());
}

void InternalChatDetail::refreshEmotes()
{
    // The table may have loaded after the view opened.
    MyEmote emote = m_deps.shell().emote();
    // An empty table is not taken over, so one already in use is kept. A new object replaces the
    // old one, which leaves earlier holders with an unchanged table.
    if (!emote.data.isEmpty())
        m_bubbles->emote = std::make_shared<MyEmote>(std::move(emote));
}

void InternalChatDetail::openReactions(const ChatDetail &message, QPoint globalPos)
{
    // One popup at a time: opening reactions on another message closes the one still up.
    if (m_popup)
        m_popup->close();
    refreshEmotes();
    auto *popup = new ReactionPopup(*m_bubbles->emote, globalPos, window());
    popup->setObjectName(QStringLiteral("reactionPopup"));
    m_popup = popup;
    // The popup works on a copy, since the rows and their messages may be replaced while it is
    // open.
    const ChatDetail target = message;
    connect(popup, &ReactionPopup::chosen, this, [this, target](const QString &code) {
        // The row changes only when the reaction sender calls back, which may be after the view
        // has gone; hence the QPointer.
        m_reactions->send(target, code,
                          [self = QPointer<InternalChatDetail>(this)](const ChatDetail &sent,
                                                                      const QString &chosen) {
                              if (self)
                                  self->applyReaction(sent, chosen);
                          });
    });
    popup->show();
    popup->raise();
}

void InternalChatDetail::applyReaction(const ChatDetail &message, const QString &code)
{
    QList<ChatDetail> list = details();
    // The message may have left the list while the request ran, for example through a switch of
    // conversation; a negative index then leaves everything as it is.
    const int index = reactions::apply(list, message.id, m_bubbles->me, code);
    if (index < 0)
        return;
    setDetails(std::move(list));
}

void InternalChatDetail::showMemberReactions(const ChatDetail &message)
{
    refreshEmotes();
    auto *sheet = new ListMemberReact(
        message.detailReacts, m_sx, m_sy, *m_bubbles->emote, message,
        [self = QPointer<InternalChatDetail>(this)](const ChatDetail &sent, const QString &code) {
            if (self)
                self->applyReaction(sent, code);
        },
        internalDetailSendEmote(m_deps.calls), m_bubbles->me.id, m_bubbles->vietnamese,
        // The sheet may outlive the view; the controller holds the shell.
        [live = m_deps.live](const QString &text) { live->shell().toast(text, false); });
    sheet->setObjectName(QStringLiteral("memberReactions"));
    // Without a navigator the sheet is not shown, and it is gone already.
    QPointer<ModalSheetRoute> route = MyBottomSheet::showMemberReact(this, sheet, m_sx, m_sy);
    if (!route)
        return;
    // The route is held weakly because it may be closed in another way before the sheet asks for
    // it.
    connect(sheet, &ListMemberReact::closeRequested, this, [route] {
        if (route)
            Navigator::closeRoute(route);
    });
}

void InternalChatDetail::refreshCache()
{
    // Cleared before the test below, so that without a state machine no rows of an earlier moment
    // remain.
    m_cached.clear();
    if (!m_deps.chats)
        return;
    // The cache is keyed by the id as text, so conversation 42 is found under "42"; a missing
    // entry gives an empty list.
    m_cached = m_deps.chats->state().data.chatDetailCache.value(QString::number(chatId()));
}

void InternalChatDetail::refreshMessages()
{
    refreshPinnedBusy();
    refreshCache();
    // The empty and error views need a conversation without any row, loaded or cached. A failed
    // load over cached rows therefore keeps the list, and a load under way shows the list with its
    // progress row.
    const bool nothing = details().isEmpty() && m_cached.isEmpty();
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
    if (index >= shownRows().size())
        return progressRow();
    QWidget *row = m_rows->build(index);
    // highlightRow() styles only a widget that exists at that moment; a row built or rebuilt later
    // gets the look here.
    if (index == m_highlighted) {
        row->setAttribute(Qt::WA_StyledBackground, true);
        row->setStyleSheet(ChattingStyle::highlightedItemSheet());
    }
    return row;
}

int InternalChatDetail::estimateRow(int index) const
{
    return index >= shownRows().size() ? 40 : m_rows->estimate(index);
}

void InternalChatDetail::onScrolled()
{
    // The list can report a change while the empty or error view is in front or before it has
    // rows; no page is due then.
    if (m_area->currentWidget() != m_list || m_list->count() == 0)
        return;
    // A scroll, or the first layout after a page with messages; an empty page is asked for
    // again only by the next scroll.
    const qint64 offset = m_list->scrollOffset();
    const bool scrolled = offset != m_lastOffset;
    m_lastOffset = offset;
    if (!scrolled && !m_reachCheck)
        return;
    // Cleared before the load, so one arrived page gives one test without a scroll.
    m_reachCheck = false;
    // A larger offset means older messages. If the maximum were 5000 and the reach 200, pages
    // would be requested from 4800 on. Repeated hits during a load are turned away in load().
    if (offset >= m_list->maxScrollOffset() - kPagingReach)
        loadNextPage();
}

} // namespace zara::chatting
