// The conversation view's message actions, pinned bar and information page: what a bubble's
// menu and taps lead to, the bar floating over the messages and the page its header opens.
#include "chatting/chat_live_controller.h"
#include "chatting/chat_shell.h"
#include "chatting/internal_chat/internal_chat_bloc.h"
#include "chatting/internal_chat/internal_chat_calls.h"
#include "chatting/localization/chat_texts.h"
#include "chatting/pin_chat/pin_chat_bloc.h"
#include "chatting/screens/actions/chat_confirm_dialog.h"
#include "chatting/screens/chat_media_client.h"
#include "chatting/screens/chatting_icons.h"
#include "chatting/screens/chatting_style.h"
#include "chatting/screens/drop/chat_drop_wrapper.h"
#include "chatting/screens/forward/list_grounds_forward_chat.h"
#include "chatting/screens/info/internal_chat_info.h"
#include "chatting/screens/internal/chat_update2.h"
#include "chatting/screens/internal/internal_chat_detail.h"
#include "chatting/screens/internal_bubble/internal_chat_item.h"
#include "chatting/screens/menu/popup_action.h"
#include "chatting/screens/message_actions/message_actions.h"
#include "chatting/screens/pins/pinned_bar.h"
#include "platform/channels/messenger_link.h"
#include "platform/http/plain_http_client.h"
#include "ui/dialogs/circular_spinner.h"
#include "ui/images/network_picture.h"
#include "ui/media/video_page.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_route.h"
#include "ui/navigation/page_transition.h"
#include "ui/pickers/qt_file_dialog_port.h"
#include "ui/sheets/show_app_bottom_sheet.h"

#include <QDateTime>
#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

namespace zara::chatting {

namespace {

// Keeps a floating widget over the top of another one, as wide as it.
class FloatOverTop final : public QObject
{
public:
    // The helper is a child of the floating widget and dies with it, so nobody keeps or deletes
    // it. The widget underneath is not its owner and may go first, which is why both are held as
    // QPointer and checked in place().
    FloatOverTop(QWidget *floating, QWidget *under, std::function<void()> placed)
        : QObject(floating)
        , m_floating(floating)
        , m_under(under)
        , m_placed(std::move(placed))
    {
        floating->installEventFilter(this);
        under->installEventFilter(this);
    }

    // Reads the position of the widget underneath in its parent's coordinates and writes it in
    // those of the floating widget's parent, so the two origins must coincide. The width is copied
    // first because the height may depend on it: a bar that wraps its text gets taller as the view
    // gets narrower.
    void place()
    {
        if (!m_floating || !m_under)
            return;
        const int width = m_under->width();
        const int height = m_floating->hasHeightForWidth() ? m_floating->heightForWidth(width)
                                                           : m_floating->sizeHint().height();
        m_floating->setGeometry(m_under->x(), m_under->y(), width, height);
        m_floating->raise();
        // Comes after setGeometry so that the callback already sees the new size;
        // refreshPinnedBusy derives the overlay's rectangle from it.
        m_placed();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Move:
        case QEvent::Show:
        case QEvent::LayoutRequest:
            // A move of the floating widget itself is ignored, since place() is what moves it. Its
            // other events do lead back into place(), for example when its content changes height.
            // That settles by itself: setting the geometry it already has sends no further resize.
            if (watched == m_under || event->type() != QEvent::Move)
                place();
            break;
        default:
            break;
        }
        // The events are only observed; returning true would keep both widgets from handling their
        // own resizes and layout requests.
        return false;
    }

private:
    QPointer<QWidget> m_floating;
    QPointer<QWidget> m_under;
    std::function<void()> m_placed;
};

// Runs an action when the widget is clicked (pressed and released inside it).
class ClickFilter final : public QObject
{
public:
    ClickFilter(QWidget *widget, std::function<void()> onClick)
        : QObject(widget)
        , m_onClick(std::move(onClick))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The second press of a double click arrives as MouseButtonDblClick, which is not handled
        // here, so a double click runs the action once. A press with another button clears
        // m_pressed and so cancels a click in progress.
        if (event->type() == QEvent::MouseButtonPress) {
            m_pressed = static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
        } else if (event->type() == QEvent::MouseButtonRelease && m_pressed) {
            m_pressed = false;
            auto *widget = static_cast<QWidget *>(watched);
            // The widget that took the press also gets the release when the pointer has left it,
            // so the position has to be tested. In a widget 300 wide, a release at x = 299 counts
            // and one at x = 300 does not.
            const QPoint at =
                widget->mapFromGlobal(static_cast<QMouseEvent *>(event)->globalPosition())
                    .toPoint();
            if (widget->rect().contains(at))
                m_onClick();
        }
        return false;
    }

private:
    std::function<void()> m_onClick;
    bool m_pressed = false;
};

} // namespace

// Connects the bubbles' callbacks, builds the pinned bar with its busy overlay and makes the
// header clickable. The bubble context, the drop zone and the header must exist before this runs:
// the first two are used without a check, and a header not found as a direct child named
// "detailHeader" simply gets no click handling.
void InternalChatDetail::wireMessageActions()
{
    m_bubbles->menuActions = [this](const ChatDetail &message, bool own, QWidget *row) {
        auto *actions = new MessageActions(message, own, messageActionPorts(), row);
        return actions->menuActions();
    };
    m_bubbles->onOpenAttachment = [this](const ChatDetail &message, QWidget *from) {
        openAttachment(message, from);
    };
    m_bubbles->onDeleteFailed = [this](const ChatDetail &message) { offerFailedDelete(message); };
    m_bubbles->onOpenProfile = [this](const ChatDetail &message) {
        openProfile(message.user.id, message.user.fullName, message.user.username,
                    message.user.avatar);
    };
    // A mention opens the profile of the first member of that user name; "@All" names nobody.
    m_bubbles->onUsernameTap = [this](const QString &username) {
        // The members are read at the moment of the tap, so the search follows a switch to another
        // conversation. Case is ignored: "Lan" finds "lan". The first match ends the search even
        // when its id is -1, in which case nothing opens.
        for (const ChatUserSuggested &member : currentChat().users) {
            if (member.username.toLower() == username.toLower()) {
                if (member.id != -1)
                    openProfile(member.id, member.name, member.username, member.avatar);
                return;
            }
        }
    };

    PinnedBar::Ports ports;
    ports.pins = m_deps.pins;
    // Without a calls service removePin stays unset. The callback captures its own copy of calls
    // and not the view, so it does not depend on the view still being there.
    if (auto calls = m_deps.calls) {
        ports.removePin = [calls](int messageId, int chatId) {
            return calls->removePin(messageId, chatId);
        };
    }
    ports.toast = m_deps.toaster();
    m_pinnedBar = new PinnedBar(std::move(ports), chatId(), m_sx, m_sy, this);
    // As a child of the bar the overlay moves and hides with it. The object name in the style
    // selector keeps the translucent background and the radius off the spinner inside.
    m_pinnedBusy = new QWidget(m_pinnedBar);
    m_pinnedBusy->setObjectName(QStringLiteral("PinnedBarBusy"));
    m_pinnedBusy->setAttribute(Qt::WA_StyledBackground);
    m_pinnedBusy->setStyleSheet(
        QStringLiteral("#PinnedBarBusy { background: rgba(255, 255, 255, 80%); "
                       "border-radius: %1; }")
            .arg(cssPx(ChattingStyle::pinnedBarRadius)));
    auto *busy = new QVBoxLayout(m_pinnedBusy);
    busy->setContentsMargins(0, 0, 0, 0);
    auto *spinner =
        new CircularSpinner(3.0, AppColors::of(ChattingStyle::accentOrange), m_pinnedBusy);
    spinner->setFixedSize(ChattingStyle::moreSpinner, ChattingStyle::moreSpinner);
    busy->addWidget(spinner, 0, Qt::AlignCenter);
    // Holds only until place() below runs refreshPinnedBusy for the first time, which shows the
    // overlay if a page is loading at that moment.
    m_pinnedBusy->hide();
    (new FloatOverTop(m_pinnedBar, m_drop, [this] { refreshPinnedBusy(); }))->place();

    // A click on the header outside its controls opens the information page.
    if (auto *header =
            findChild<QWidget *>(QStringLiteral("detailHeader"), Qt::FindDirectChildrenOnly))
        new ClickFilter(header, [this] { openInfo(); });
}

// Builds a fresh set of ports for each MessageActions object. An action can finish long after it
// was started, so the callbacks that lead back to the view go through a QPointer and do nothing
// once it has been destroyed.
MessageActionPorts InternalChatDetail::messageActionPorts()
{
    MessageActionPorts ports;
    if (auto calls = m_deps.calls) {
        ports.recall = [calls](int messageId) { return calls->detailChatDelete(messageId); };
    }
    ports.pins = m_deps.pins;
    // Without services of its own the view uses the application's.
    ports.dialogs = m_deps.composer.dialogs;
    // The shared_ptr is built from an empty owner and the address of the global port: it points at
    // the port without owning it, so dropping the last copy never deletes the global object.
    if (!ports.dialogs)
        ports.dialogs =
            std::shared_ptr<FileDialogPort>(std::shared_ptr<void>(), &QtFileDialogPort::global());
    ports.media = m_deps.composer.media ? m_deps.composer.media : ChatMediaClient::shared();
    ports.messenger =
        m_deps.composer.messenger ? m_deps.composer.messenger : &MessengerLink::global().appSide();
    // The toasts of an action may come after the view has gone: the controller holds the shell.
    ports.toast = m_deps.toaster();
    QPointer<InternalChatDetail> self(this);
    ports.onReply = [self](const ChatDetail &message) {
        if (self && self->m_bubbles->onReply)
            self->m_bubbles->onReply(message);
    };
    ports.onForward = [self](const ChatDetail &message) {
        if (self)
            self->openForward(message);
    };
    ports.onEdit = [self](qint64 id, const QString &text) {
        if (self)
            self->setEditing(int(id), text);
    };
    // Taken when the ports are built, not when the answer comes. If a recall starts in
    // conversation 12 and the view has switched to 15 by the time it succeeds, the ids differ and
    // the rows of 15 are left alone.
    const qint64 conversation = chatId();
    ports.onDeleted = [self, conversation](qint64 id) {
        // Applied only while the view still shows the conversation the message belongs to.
        if (self && self->chatId() == conversation)
            self->removeMessage(id);
    };
    return ports;
}

// Works on a copy of the loaded rows and hands it to setDetails only if something was removed, so
// an unknown id causes no refresh.
void InternalChatDetail::removeMessage(qint64 id)
{
    QList<ChatDetail> kept = details();
    const auto removed =
        kept.removeIf([id](const ChatDetail &message) { return message.id == id; });
    if (removed > 0)
        setDetails(std::move(kept));
}

void InternalChatDetail::refreshPinnedBusy()
{
    // The overlay does not exist until wireMessageActions has built it; calls before that do
    // nothing.
    if (!m_pinnedBusy)
        return;
    // It covers the card, inside the bar's margins.
    m_pinnedBusy->setGeometry(
        m_pinnedBar->rect().marginsRemoved(m_pinnedBar->layout()->contentsMargins()));
    m_pinnedBusy->setVisible(m_isLoading);
    // Keeps the overlay above children the bar may have added since the last call.
    m_pinnedBusy->raise();
}

// Sorts a tap three ways: a picture whose tile failed to load gives a toast, types 6 and -4 open
// the video page, and the rest goes to MessageActions with the cached messages of the
// conversation. Without a tile, or with one that is not a NetworkPicture, the failure test is
// skipped.
void InternalChatDetail::openAttachment(const ChatDetail &message, QWidget *from)
{
    const int type = int(message.type);
    // A picture that could not be drawn does not open.
    auto *tile = qobject_cast<NetworkPicture *>(from);
    if ((type == 2 || type == -2) && tile && tile->state() == NetworkPicture::State::failed) {
        m_deps.shell().toast(ChatTexts::of(this)->text(ChatText::cannotLoadImage), false);
        return;
    }
    if (type == 6 || type == -4) {
        if (message.href.isEmpty())
            return;
        // The player goes on the application's main navigator, growing from the tile.
        Navigator *root = Navigator::rootOf(this);
        if (!root)
            return;
        auto *video = new Video(m_sy, message.href);
        video->setObjectName(QStringLiteral("videoPage"));
        if (m_deps.composer.dialogs)
            video->setFileDialogs(m_deps.composer.dialogs.get());
        QWidget *window = root->window();
        const QRectF whole(QPointF(0, 0), QSizeF(window->size()));
        // Both rectangles are in window coordinates. A 120 by 90 tile at (40, 300) in a 400 by 800
        // window grows from (40, 300, 120, 90) to (0, 0, 400, 800). If the tile is missing or no
        // longer visible, the start stays an empty rectangle at the window's top left corner.
        QRectF begin(QPointF(0, 0), QSizeF(0, 0));
        if (from && from->isVisible())
            begin = QRectF(QPointF(from->mapTo(window, QPoint(0, 0))), QSizeF(from->size()));
        auto pushing =
            root->push(new PageTransition(video, PageTransitionType::position, {}, begin, whole));
        // The value the page returns when it closes is not needed, so the handler is empty; the
        // other pushes in this view do the same.
        QCoro::connect(std::move(pushing), this, [](const QVariant &) {});
        return;
    }
    auto *actions = new MessageActions(message, message.user.id == m_bubbles->me.id,
                                       messageActionPorts(), from ? from : this);
    const QList<ChatDetail> cached =
        m_deps.chats ? m_deps.chats->state().data.chatDetailCache.value(QString::number(chatId()))
                     : QList<ChatDetail>{};
    actions->openAttachment(cached);
    // The object is released as soon as the call returns, with deletion left to the event loop.
    // Work that openAttachment leaves running must not count on it, unlike the recall in
    // offerFailedDelete, which keeps its object until the answer.
    actions->deleteLater();
}

// Uses the nearest navigator, not the root one the video page takes, and does nothing without it.
// From depsOf just the forward service is taken; the chats and the toaster are the view's own.
void InternalChatDetail::openForward(const ChatDetail &message)
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator)
        return;
    ListGroundsForwardChat::Deps deps;
    deps.forward = ListGroundsForwardChat::depsOf(m_deps).forward;
    deps.chats = m_deps.chats;
    deps.toast = m_deps.toaster();
    auto *picker = new ListGroundsForwardChat(std::move(deps), message.id, message.internalChatId);
    picker->setObjectName(QStringLiteral("forwardPicker"));
    auto pushing = navigator->push(new PageTransition(picker, PageTransitionType::slideToLeft));
    QCoro::connect(std::move(pushing), this, [](const QVariant &) {});
}

// Deleting takes two steps: the sheet offers the action, then a dialog asks for confirmation, and
// a confirmed answer starts the recall. The view or the sheet may vanish between these steps, so
// each callback checks its guarded pointers again.
void InternalChatDetail::offerFailedDelete(const ChatDetail &message)
{
    const auto texts = ChatTexts::of(this);
    auto *sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("failedImageSheet"));
    sheet->setAttribute(Qt::WA_StyledBackground);
    sheet->setStyleSheet(QStringLiteral("#failedImageSheet { background: white; "
                                        "border-top-left-radius: %1; "
                                        "border-top-right-radius: %1; }")
                             .arg(cssPx(ChattingStyle::actionSheetCorner)));
    auto *box = new QVBoxLayout(sheet);
    box->setContentsMargins(
        int(m_sx(ChattingStyle::actionSheetPadding)), int(m_sy(ChattingStyle::actionSheetPadding)),
        int(m_sx(ChattingStyle::actionSheetPadding)), int(m_sy(ChattingStyle::actionSheetPadding)));
    QPointer<InternalChatDetail> self(this);
    QPointer<QWidget> sheetAlive(sheet);
    auto *remove = new PopupAction(
        ChattingIcons::deleteOutline, texts->text(ChatText::deleteAction), ChattingStyle::actionRed,
        [self, sheetAlive, message] {
            if (!self)
                return;
            // The sheet closes as the question opens.
            if (sheetAlive) {
                if (Navigator *navigator = Navigator::of(sheetAlive))
                    navigator->maybePop();
            }
            const auto words = ChatTexts::of(self.data());
            ChatConfirmDialog::Options options;
            options.title = words->text(ChatText::deleteThisMessage);
            options.cancel = words->text(ChatText::cancelShort);
            options.confirm = words->text(ChatText::confirm);
            options.redButtons = true;
            auto asking = ChatConfirmDialog::ask(self, std::move(options));
            QCoro::connect(std::move(asking), self.data(), [self, message](bool confirmed) {
                if (!confirmed || !self)
                    return;
                // The same request as a recall: a row the server never had just goes.
                auto *actions =
                    new MessageActions(message, true, self->messageActionPorts(), self.data());
                // The actions object is both the context of the connection and the owner of the
                // request, so it has to live until the answer and is deleted there, whether the
                // recall succeeded or not.
                QCoro::connect(actions->recall(), actions,
                               [actions](bool) { actions->deleteLater(); });
            });
        },
        sheet);
    remove->setObjectName(QStringLiteral("failedImageDelete"));
    box->addWidget(remove, 0, Qt::AlignLeft);
    auto showing = showAppBottomSheet(this, sheet);
    // Runs when the sheet has closed, whichever way that happened, so the rows are refreshed even
    // if nothing was deleted.
    QCoro::connect(std::move(showing), this, [self](const QVariant &) {
        if (self)
            self->refreshMessages();
    });
}

// Returns the pushed page, or null when the view sits under no navigator. The page can report back
// after the view has gone or has switched conversation: the callbacks check the guarded pointer,
// and infoUpdated compares the ids.
QWidget *InternalChatDetail::openInfo()
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator)
        return nullptr;
    InternalChatInfo::Deps deps = InternalChatInfo::depsOf(m_deps, m_bubbles->me.id, m_sx, m_sy);
    QPointer<InternalChatDetail> self(this);
    deps.onUpdated = [self](const ChatInfo &chat) {
        if (self)
            self->infoUpdated(chat);
    };
    deps.onOpenProfile = [self](const ChatUserSuggested &member) {
        if (self)
            self->openProfile(member.id, member.name, member.username, member.avatar);
    };
    // A new name or picture is saved as the view's own are; without a saver both are read-only.
    if (m_options.onUpdated)
        deps.onChange = [self](const ChatInfo &chat, std::optional<QString> picturePath) {
            if (self && self->m_options.onUpdated)
                self->m_options.onUpdated(chat, std::move(picturePath));
        };
    // Copies for the add-people callback, which would otherwise have to read them through the
    // view.
    InternalChatDeps editing = m_deps;
    const RelativeUnit sy = m_sy;
    const RelativeUnit sx = m_sx;
    deps.onAddPeople = [self, editing, sy, sx](const ChatInfo &chat) {
        if (!self)
            return;
        ChatUpdate2::push(
            self, editing, chat,
            [self](const ChatInfo &saved) {
                if (self)
                    self->infoUpdated(saved);
            },
            sy, sx);
    };
    auto *info = new InternalChatInfo(std::move(deps), currentChat(), this);
    // Detached from the view before being pushed, so that destroying the view does not delete the
    // page as its child.
    info->setParent(nullptr);
    info->setObjectName(QStringLiteral("InternalChatInfo"));
    // The page follows the conversation's later updates, from wherever they come.
    m_deps.shell().listenOpenings(info, [info](const ChatOpening &opening) {
        if (const auto *updated = std::get_if<chat_openings::Updated>(&opening))
            info->applyUpdate(updated->chat);
    });
    auto pushing = navigator->push(new PageTransition(info, PageTransitionType::slideToLeft));
    QCoro::connect(std::move(pushing), this, [](const QVariant &) {});
    return info;
}

void InternalChatDetail::openProfile(qint64 userId, const QString &fullName,
                                     const QString &username, const QString &avatar)
{
    Navigator *navigator = Navigator::of(this);
    // Negative ids, such as the -1 of a member entry without a profile, open nothing. The shell
    // may also have no page to give, which is checked below.
    if (!navigator || userId < 0)
        return;
    QWidget *page = m_deps.shell().staffProfilePage(this, int(userId), fullName, username, avatar);
    if (!page)
        return;
    auto pushing = navigator->push(new PageTransition(page, PageTransitionType::slideToLeft));
    QCoro::connect(std::move(pushing), this, [](const QVariant &) {});
}

// Takes over a saved change of the conversation: adds a local line to the messages, refreshes the
// header and passes the record on to the chat list. An answer for a conversation the view has
// since left is dropped by the id check.
void InternalChatDetail::infoUpdated(const ChatInfo &chat)
{
    if (chat.id != chatId())
        return;
    // A line that only this view shows: the user updated the conversation.
    ChatDetail line;
    line.id = -1;
    line.internalChatId = chat.id;
    line.type = 0;
    line.content = ChatTexts::edition(m_bubbles->vietnamese).text(ChatText::updated);
    line.senderId = m_bubbles->me.id;
    line.user.id = m_bubbles->me.id;
    line.user.username = m_bubbles->me.username;
    line.user.fullName = m_bubbles->me.fullName;
    line.senderName = m_bubbles->me.fullName;
    line.createdAtTimestamp = QDateTime::currentSecsSinceEpoch();
    line.idQuotedReply = -1;
    // The record and the members are replaced before setDetails and refreshHeader, so that
    // whatever these rebuild already finds the new data.
    m_current = chat;
    m_bubbles->members = chat.users;
    QList<ChatDetail> list = details();
    // Goes to the front because the list runs from newest to oldest and the line carries the
    // current time, in seconds.
    list.prepend(line);
    setDetails(std::move(list));
    refreshHeader();
    if (m_deps.chats)
        m_deps.chats->add(RefreshInternalChatWithChatInfoEvent{chat});
}

} // namespace zara::chatting
