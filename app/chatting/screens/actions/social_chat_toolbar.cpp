/*
 * Builds the row of action buttons of an open conversation and carries out what they start. Taps
 * either push a page, open a menu, ask for confirmation or run a coroutine that calls the server.
 * Conversation, dependencies and toast come from m_screen, which can go away at any time, so the
 * methods that use it check it first. The coroutines copy what they need before their first wait
 * and afterwards work on those copies or on guarded pointers. An answer gives its own toast, while
 * an exception ends in the shared failure report.
 */
#include "chatting/screens/actions/social_chat_toolbar.h"

#include "chatting/localization/chat_texts.h"
#include "chatting/screens/actions/chat_action_toast.h"
#include "chatting/screens/actions/chat_confirm_dialog.h"
#include "chatting/screens/actions/chat_note.h"
#include "chatting/screens/actions/select_user.h"
#include "chatting/screens/chatting_style.h"
#include "chatting/screens/social_detail/social_chat_detail.h"
#include "chatting/social_chat/social_chat_bloc.h"
#include "chatting/social_chat/social_chat_calls.h"
#include "platform/guarded_zone.h"
#include "ui/assets/kit_assets.h"
#include "ui/buttons/same_color_icon_button_second.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_transition.h"
#include "ui/sheets/modal_sheet_route.h"
#include "ui/sheets/my_bottom_sheet.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMenu>
#include <QPainter>

namespace zara::chatting {

Q_LOGGING_CATEGORY(lcSocialActions, "zara.chat.actions")

namespace {

constexpr const char *kIconDir = "assets/icons/solar_broken_line_icons/";

QString icon(const char *name)
{
    return QLatin1String(kIconDir) + QLatin1String(name) + QLatin1String(".png");
}

using Toast = ChatActionToast;

// What a failure without an answer leaves behind: a log line and the plain failure toast.
void reportFailure(const char *action, const std::exception &failure, const Toast &toast,
                   const std::shared_ptr<ChatTextTable> &texts)
{
    // The exception text goes to the log alone; the user sees the general localized message.
    qCWarning(lcSocialActions).noquote() << action << "failed:" << failure.what();
    toast(texts->text(ChatText::unachievable), false);
}

} // namespace

// The layout has to be installed before build(), which fetches it through layout() and casts it
// without a check.
SocialChatToolbar::SocialChatToolbar(SocialChatDetail *screen, RelativeUnit sy, RelativeUnit sx,
                                     QWidget *parent)
    : QWidget(parent)
    , m_screen(screen)
    , m_sy(std::move(sy))
    , m_sx(std::move(sx))
{
    setObjectName(QStringLiteral("toolbar"));
    // A QWidget subclass does not paint a style sheet background by itself; without this attribute
    // the white fill and the borders would be missing.
    setAttribute(Qt::WA_StyledBackground);
    // The #toolbar selector ties the rule to the object name set above, so the borders are not
    // inherited by the buttons. Both %1 marks are filled by the single arg().
    setStyleSheet(QStringLiteral("#toolbar { background: white; border-top: 1px solid %1; "
                                 "border-bottom: 1px solid %1; }")
                      .arg(ChattingStyle::hex(ChattingStyle::divider)));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(
        int(m_sx(ChattingStyle::toolbarSide)), int(m_sy(ChattingStyle::toolbarPaddingV)),
        int(m_sx(ChattingStyle::toolbarSide)), int(m_sy(ChattingStyle::toolbarPaddingV)));
    row->setSpacing(0);
    build();
}

// Creates the buttons in the order of the entries and keeps them in m_buttons in that same order.
// Tap handlers hold a guarded pointer, so a tap that outlives the toolbar does nothing.
void SocialChatToolbar::build()
{
    auto *row = static_cast<QHBoxLayout *>(layout());
    struct Entry
    {
        QString image;
        std::function<void()> onTap;
    };
    QPointer<SocialChatToolbar> self(this);
    // Wraps a plain member function as a tap handler.
    auto run = [self](auto member) {
        return [self, member] {
            if (self)
                (self->*member)();
        };
    };
    // The same for a coroutine member: spawn() runs it detached, and the toolbar is checked again
    // inside the task before the member is called.
    auto start = [self](QCoro::Task<> (SocialChatToolbar::*member)()) {
        return [self, member] {
            if (!self)
                return;
            spawn([self, member]() -> QCoro::Task<> {
                if (self)
                    co_await (self.data()->*member)();
            });
        };
    };
    // Order matters: refresh() replaces the button at index 2, the lock entry, by its position.
    // That entry has no image here because its icon depends on the conversation. An entry inserted
    // before it would shift the index.
    const std::vector<Entry> entries{
        {icon("forward_left"), run(&SocialChatToolbar::confirmTakeOver)},
        {icon("forward_right"),
         [self] {
             if (self)
                 self->openSelectUser(SelectUserMode::transfer);
         }},
        {QString(), start(&SocialChatToolbar::lockOrUnlock)},
        {icon("add_new"),
         [self] {
             if (self)
                 self->openSelectUser(SelectUserMode::assign);
         }},
        {icon("icon_block_chat"), run(&SocialChatToolbar::blockChat)},
        {icon("edit"), run(&SocialChatToolbar::openNotes)},
        {icon("upload"),
         [self] {
             if (!self || !self->m_screen)
                 return;
             // The close-case menu is placed from the screen's top left corner, but its drop uses
             // the window's height. With a height of 1000 and m_sy(56) giving 56, it opens 256
             // pixels down.
             const QPoint origin = self->m_screen->mapToGlobal(QPoint(0, 0));
             const QWidget *window = self->window();
             self->showMenu(self->makeCloseCaseMenu(self),
                            origin + QPoint(int(self->m_sx(50)),
                                            int(window->height() * 0.2 + self->m_sy(56))));
         }},
        {icon("icon_more"),
         [self] {
             if (!self)
                 return;
             // This menu is placed from the window's corner, not the screen's, with the same drop
             // as the close-case menu.
             const QWidget *window = self->window();
             self->showMenu(
                 self->makeMoreMenu(self),
                 window->mapToGlobal(
                     QPoint(int(self->m_sx(150)), int(window->height() * 0.2 + self->m_sy(56)))));
         }},
        {icon("information"), run(&SocialChatToolbar::openCustomerRecord)},
    };
    for (const Entry &entry : entries) {
        auto *button =
            new SameColorIconButtonSecond(m_sy, {.image = entry.image, .onTap = entry.onTap}, this);
        // Equal stretch gives each button the same share of the width, with the icon centred in
        // it.
        row->addWidget(button, 1, Qt::AlignCenter);
        m_buttons.append(button);
    }
    // Has to follow the loop, since it needs the button at index 2 to exist.
    refresh();
}

// Brings the lock button in line with the conversation. It can be called repeatedly, as it returns
// early while the icon is already right. Without a screen the button stays as it is.
void SocialChatToolbar::refresh()
{
    if (!m_screen)
        return;
    // A conversation counts as locked when it carries the name of whoever locked it. The icon
    // shows what a tap will do, so a locked one gets "unblock".
    const bool locked = !m_screen->model()->conversation().lockedName.isEmpty();
    const QString wanted = icon(locked ? "unblock" : "block");
    if (wanted == m_lockIcon)
        return;
    m_lockIcon = wanted;
    auto *row = static_cast<QHBoxLayout *>(layout());
    auto *old = m_buttons[2];
    // The button is exchanged as a whole, so the new one needs its own tap handler; it does the
    // same as the one start() made in build().
    auto *button = new SameColorIconButtonSecond(m_sy,
                                                 {.image = wanted,
                                                  .onTap =
                                                      [self = QPointer(this)] {
                                                          if (!self)
                                                              return;
                                                          spawn([self]() -> QCoro::Task<> {
                                                              if (self)
                                                                  co_await self->lockOrUnlock();
                                                          });
                                                      }},
                                                 this);
    row->replaceWidget(old, button);
    // Deferred deletion lets a handler of the old button that is still running return before the
    // button is destroyed.
    old->deleteLater();
    m_buttons[2] = button;
}

void SocialChatToolbar::toast(const QString &text, bool success) const
{
    if (m_screen)
        m_screen->toast(text, success);
}

// Takes over the page: it goes into a route on the navigator, or is deleted here when there is no
// screen or navigator, so callers must not use it afterwards.
void SocialChatToolbar::pushPage(QWidget *page)
{
    Navigator *navigator = m_screen ? Navigator::of(m_screen) : nullptr;
    if (!navigator) {
        delete page;
        return;
    }
    auto pushing = navigator->push(new PageTransition(page, PageTransitionType::slideToLeft));
    // The page's result is of no use to the toolbar, so the callback is empty.
    QCoro::connect(std::move(pushing), this, [](const QVariant &) {});
}

// Expects a freshly built menu and gives up control of it: it deletes itself on closing. popup()
// returns at once, unlike exec(), so the choice arrives through the actions' handlers.
void SocialChatToolbar::showMenu(QMenu *menu, QPoint at)
{
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(at);
}

// The three ways to close a case share one icon and one handler; the kind captured by each action
// decides which server call closeCase() makes.
QMenu *SocialChatToolbar::makeCloseCaseMenu(QWidget *parent)
{
    const auto texts = ChatTexts::of(this);
    auto *menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("closeCaseMenu"));
    menu->setStyleSheet(ChattingStyle::toolbarMenuSheet());
    const QIcon closeIcon(KitAssets::pixmap(QStringLiteral("assets/icons/icon_close_this_case.png"),
                                            ChattingStyle::toolbarMenuIcon,
                                            AppColors::of(ChattingStyle::accentOrange)));
    const std::pair<ChatText, CloseCaseKind> entries[] = {
        {ChatText::closeCase, CloseCaseKind::close},
        {ChatText::closeCaseSilent, CloseCaseKind::silent},
        {ChatText::closeCaseUnhandled, CloseCaseKind::noProcessing},
    };
    QPointer<SocialChatToolbar> self(this);
    for (const auto &[text, kind] : entries) {
        menu->addAction(closeIcon, texts->text(text), this, [self, kind = kind] {
            spawn([self, kind]() -> QCoro::Task<> {
                if (self)
                    co_await self->closeCase(kind);
            });
        });
    }
    // Measured after the actions are added, because the size hint depends on their texts.
    menu->setMinimumWidth(menu->sizeHint().width() + ChattingStyle::toolbarMenuExtraWidth);
    return menu;
}

// Holds the less frequent customer actions. Each of them asks something before the server is
// involved: the first two through popupCreate() and confirmUnlink(), the third inside
// deletePhone() itself.
QMenu *SocialChatToolbar::makeMoreMenu(QWidget *parent)
{
    const auto texts = ChatTexts::of(this);
    auto *menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("moreMenu"));
    menu->setStyleSheet(ChattingStyle::toolbarMenuSheet());
    const QColor orange = AppColors::of(ChattingStyle::accentOrange);
    QPointer<SocialChatToolbar> self(this);
    menu->addAction(
        QIcon(KitAssets::pixmap(icon("add_people"), ChattingStyle::toolbarMenuIcon, orange)),
        texts->text(ChatText::createAndLinkCustomer), this, [self] {
            if (self)
                self->popupCreate();
        });
    menu->addAction(
        QIcon(KitAssets::pixmap(icon("remove_people"), ChattingStyle::toolbarMenuIcon, orange)),
        texts->text(ChatText::cancelCustomerLink), this, [self] {
            if (self)
                self->confirmUnlink();
        });
    menu->addAction(
        QIcon(KitAssets::pixmap(icon("icon_remove_phone"), ChattingStyle::toolbarMenuIcon, orange)),
        texts->text(ChatText::deletePhoneNumber), this, [self] {
            // deletePhone() is a coroutine that shows its own dialog, so it is spawned directly
            // instead of going through a separate confirm method.
            spawn([self]() -> QCoro::Task<> {
                if (self)
                    co_await self->deletePhone();
            });
        });
    menu->setMinimumWidth(menu->sizeHint().width() + ChattingStyle::toolbarMenuExtraWidth);
    return menu;
}

// Takes the conversation over from its current holder. confirmTakeOver() leaves the screen right
// after starting this.
QCoro::Task<> SocialChatToolbar::revokeChat()
{
    if (!m_screen)
        co_return;
    // The screen is gone before the answer: only copies are used after it.
    auto calls = m_screen->deps().calls;
    const Toast toast = m_screen->toaster();
    const auto texts = ChatTexts::of(this);
    const qint64 id = m_screen->model()->conversation().id;
    try {
        auto request = calls->revokeChat(id);
        const RevokeChat answer = co_await request;
        // The text is the server's own, in success and refusal alike; the flag tells the toast
        // which of the two it is.
        toast(answer.errors, answer.success);
    } catch (const std::exception &failure) {
        reportFailure("take over", failure, toast, texts);
    }
}

// Locks or unlocks depending on the state at the moment of the tap, then loads the conversation
// again so that screen and list show the new state.
QCoro::Task<> SocialChatToolbar::lockOrUnlock()
{
    if (!m_screen)
        co_return;
    // Both the server call and the reload are waited for, and the screen may close during either;
    // this pointer then turns null.
    QPointer<SocialChatDetail> screen = m_screen;
    auto calls = m_screen->deps().calls;
    auto list = m_screen->deps().list;
    const Toast toast = m_screen->toaster();
    const auto texts = ChatTexts::of(this);
    // A copy, so the id and the chosen direction stay fixed even if the screen's model changes
    // while waiting.
    const ConversationInfo conversation = m_screen->model()->conversation();
    const bool unlock = !conversation.lockedName.isEmpty();
    try {
        LockUnlockChat answer;
        if (unlock) {
            auto request = calls->unlockChat(conversation.id);
            answer = co_await request;
        } else {
            auto request = calls->lockChat(conversation.id);
            answer = co_await request;
        }
        // A refusal ends here: nothing is reloaded, and the icon keeps offering the same action.
        if (!answer.success) {
            qCWarning(lcSocialActions)
                << (unlock ? "unlock" : "lock") << "refused for" << conversation.id;
            toast(texts->text(ChatText::unachievable), false);
            co_return;
        }
        // The answer is used just for its success flag, so the new lock holder has to be fetched
        // separately.
        auto fetch = calls->getConversationInfo(conversation.id);
        const ConversationInfo fresh = co_await fetch;
        // The list is told even when the screen has closed meanwhile, since its row has to change
        // too.
        if (list)
            list->add(RefreshSocialChatWithIdEvent{conversation.id});
        if (screen)
            screen->replaceWith(fresh);
    } catch (const std::exception &failure) {
        reportFailure(unlock ? "unlock" : "lock", failure, toast, texts);
    }
}

// One method for the three kinds, as they differ in the server call and share the answer type and
// both result texts.
QCoro::Task<> SocialChatToolbar::closeCase(CloseCaseKind kind)
{
    if (!m_screen)
        co_return;
    auto calls = m_screen->deps().calls;
    const Toast toast = m_screen->toaster();
    const auto texts = ChatTexts::of(this);
    const qint64 id = m_screen->model()->conversation().id;
    try {
        LockUnlockChat answer;
        if (kind == CloseCaseKind::close) {
            auto request = calls->closeCase(id);
            answer = co_await request;
        } else if (kind == CloseCaseKind::silent) {
            auto request = calls->closeCaseInSilent(id);
            answer = co_await request;
        } else {
            auto request = calls->closeCaseNoProcessing(id);
            answer = co_await request;
        }
        toast(
            texts->text(answer.success ? ChatText::closeCaseSucceeded : ChatText::closeCaseFailed),
            answer.success);
    } catch (const std::exception &failure) {
        reportFailure("close case", failure, toast, texts);
    }
}

// Runs after confirmUnlink() has asked. It reports the result by toast and does not reload the
// conversation itself.
QCoro::Task<> SocialChatToolbar::unassignCustomers()
{
    if (!m_screen)
        co_return;
    auto calls = m_screen->deps().calls;
    const Toast toast = m_screen->toaster();
    const auto texts = ChatTexts::of(this);
    const qint64 id = m_screen->model()->conversation().id;
    try {
        auto request = calls->unassignCustomersChat(id);
        const UnassignCustomers answer = co_await request;
        toast(texts->text(answer.success ? ChatText::unlinkSucceeded : ChatText::unlinkFailed),
              answer.success);
    } catch (const std::exception &failure) {
        reportFailure("unlink", failure, toast, texts);
    }
}

// Picks the number first, asks second and calls the server last, so there is no dialog when there
// is nothing to delete.
QCoro::Task<> SocialChatToolbar::deletePhone()
{
    if (!m_screen)
        co_return;
    auto calls = m_screen->deps().calls;
    const Toast toast = m_screen->toaster();
    const auto texts = ChatTexts::of(this);
    // Copied before the dialog opens: the number deleted is the one selected at the tap, even if
    // the model changes while the dialog is up.
    const ConversationInfo conversation = m_screen->model()->conversation();
    // The position chosen in the header, not the first number that looks the same masked.
    const int index = m_screen->selectedPhoneIndex();
    // With two numbers, index 1 yields the second, while -1 or 2 yields an empty string. That
    // takes the same path as a stored empty number: a toast and no dialog.
    const QString phone = index >= 0 && index < conversation.phones.size()
                              ? conversation.phones.at(index)
                              : QString();
    if (phone.isEmpty()) {
        toast(texts->text(ChatText::noPhoneNumber), false);
        co_return;
    }
    auto asking =
        ChatConfirmDialog::ask(this, {.title = texts->text(ChatText::deleteThisPhoneNumber),
                                      .cancel = texts->text(ChatText::cancelShort),
                                      .confirm = texts->text(ChatText::confirm),
                                      .redButtons = true});
    // The wait lasts as long as the user leaves the dialog open. From here on just the copies made
    // above are used, not the toolbar or the screen.
    const bool confirmed = co_await asking;
    if (!confirmed)
        co_return;
    try {
        auto request = calls->deletePhone(conversation.id, phone);
        const AssignChatModel answer = co_await request;
        toast(texts->text(answer.success ? ChatText::success : ChatText::failed), answer.success);
    } catch (const std::exception &failure) {
        reportFailure("delete phone", failure, toast, texts);
    }
}

// Asks in a bottom sheet and then adds a block event to the chat list bloc. Without a list the
// sheet still opens, but confirming does no more than close it.
void SocialChatToolbar::blockChat()
{
    if (!m_screen)
        return;
    const auto texts = ChatTexts::of(this);
    auto list = m_screen->deps().list;
    // Set if at least one form in the list's state is "blocked". It changes the wording of the
    // sheet from "block" to "block or unblock"; the event sent is the same in both cases.
    bool toggles = false;
    if (list) {
        for (const ConversationForm &form : list->state().data.forms)
            toggles = toggles || form.form == QLatin1String("blocked");
    }
    const ConversationInfo conversation = m_screen->model()->conversation();
    // The close handler is needed to create the sheet, yet the sheet's route is known just
    // afterwards. This shared slot bridges the gap: the handlers hold it, and it is filled when
    // showConfirmation() returns.
    auto route = std::make_shared<QPointer<ModalSheetRoute>>();
    auto close = [route] {
        // The guarded pointer is null once the route has been destroyed, so closing a second time
        // after that does nothing.
        if (*route)
            Navigator::closeRoute(route->data());
    };
    *route = MyBottomSheet::showConfirmation(
        this, texts->text(toggles ? ChatText::blockToggleWarning : ChatText::removeChatWarning),
        [close, list, conversation] {
            // The sheet closes before the event is added. The conversation was copied when the
            // sheet opened, so the event concerns the one the user was asked about.
            close();
            if (list)
                list->add(BlockASocialChatEvent{conversation});
        },
        close, m_sx, m_sy,
        texts->text(toggles ? ChatText::blockOrUnblockThisChat : ChatText::blockThisChat),
        std::nullopt, texts->text(ChatText::cancel));
}

// Hands the number to the list bloc together with the conversation's id. No answer comes back
// here, so this method shows no toast.
void SocialChatToolbar::createCustomer(const QString &phone)
{
    if (!m_screen || !m_screen->deps().list)
        return;
    m_screen->deps().list->add(
        CreateAssignCustomerEvent{m_screen->model()->conversation().id, phone});
}

// Starts the request and leaves the screen without waiting for the result, which is why
// revokeChat() reports through copies.
void SocialChatToolbar::confirmTakeOver()
{
    const auto texts = ChatTexts::of(this);
    QPointer<SocialChatToolbar> self(this);
    auto asking = ChatConfirmDialog::ask(this, {.title = texts->text(ChatText::revokeThisChat),
                                                .cancel = texts->text(ChatText::cancelShort),
                                                .confirm = texts->text(ChatText::confirm),
                                                .redButtons = true});
    QCoro::connect(std::move(asking), this, [self](bool confirmed) {
        if (!confirmed || !self || !self->m_screen)
            return;
        // A QCoro task starts running when it is called, so revokeChat() has read the screen's
        // data by the time goBack() is reached. Swapping the two would put that at risk.
        auto revoking = self->revokeChat();
        QPointer<SocialChatDetail> screen = self->m_screen;
        // A task can be moved but not copied; holding it in a shared_ptr keeps the lambda
        // copyable.
        spawn([revoking = std::make_shared<QCoro::Task<>>(std::move(revoking))]() -> QCoro::Task<> {
            co_await std::move(*revoking);
        });
        if (screen)
            screen->goBack();
    });
}

// Just the question; the request itself is made by unassignCustomers() once confirmed.
void SocialChatToolbar::confirmUnlink()
{
    const auto texts = ChatTexts::of(this);
    QPointer<SocialChatToolbar> self(this);
    auto asking = ChatConfirmDialog::ask(this, {.title = texts->text(ChatText::unlinkThisCustomer),
                                                .cancel = texts->text(ChatText::cancelShort),
                                                .confirm = texts->text(ChatText::confirm),
                                                .redButtons = true});
    QCoro::connect(std::move(asking), this, [self](bool confirmed) {
        if (!confirmed || !self)
            return;
        spawn([self]() -> QCoro::Task<> {
            if (self)
                co_await self->unassignCustomers();
        });
    });
}

void SocialChatToolbar::popupCreate()
{
    const auto texts = ChatTexts::of(this);
    auto *field = new QLineEdit;
    field->setObjectName(QStringLiteral("phoneField"));
    field->setPlaceholderText(texts->text(ChatText::phoneNumber));
    // A hint for on-screen keyboards, not a filter: other characters can still be entered.
    field->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    auto typed = std::make_shared<QString>();
    // Mirrors the text on every change, so the answer handler reads the shared string and does not
    // depend on the field still existing once the dialog has closed.
    connect(field, &QLineEdit::textChanged, field, [typed](const QString &t) { *typed = t; });
    QPointer<SocialChatToolbar> self(this);
    auto asking = ChatConfirmDialog::ask(this, {.title = texts->text(ChatText::inputPhoneNumber),
                                                .cancel = texts->text(ChatText::cancelShort),
                                                .confirm = texts->text(ChatText::confirm),
                                                .redButtons = true,
                                                .field = field});
    QCoro::connect(std::move(asking), this, [self, typed](bool confirmed) {
        if (confirmed && self)
            self->createCustomer(*typed);
    });
}

// Opens the same page for both modes. It gets the toast function of the screen, so its results
// appear in the same place as those of the toolbar.
void SocialChatToolbar::openSelectUser(SelectUserMode mode)
{
    if (!m_screen)
        return;
    const auto &deps = m_screen->deps();
    std::function<QCoro::Task<AssignChatModel>(qint64, qint64)> assign;
    // Without server calls the function stays empty, which SelectUser treats as "assign nothing".
    // The lambda holds its own copy of calls, as the request can outlast this method.
    if (auto calls = deps.calls) {
        assign = [calls](qint64 assigneeId, qint64 conversationId) {
            return calls->assignChat(assigneeId, conversationId);
        };
    }
    SelectUserDeps pageDeps{std::move(assign), deps.list, deps.transferUsers, deps.transferGroups,
                            m_screen->toaster()};
    pushPage(new SelectUser(m_screen->model()->conversation().id, mode, std::move(pageDeps), m_sy,
                            m_sx));
}

void SocialChatToolbar::openNotes()
{
    if (!m_screen)
        return;
    const auto &deps = m_screen->deps();
    std::function<QCoro::Task<AddChatNoteModel>(qint64, QString)> addNote;
    // Built like the assign function above: empty without server calls, otherwise holding its own
    // copy of them.
    if (auto calls = deps.calls) {
        addNote = [calls](qint64 conversationId, QString note) {
            return calls->addChatNote(conversationId, std::move(note));
        };
    }
    pushPage(new ChatNote(m_screen->model()->conversation().id,
                          {std::move(addNote), deps.list, m_screen->toaster()}, m_sy, m_sx));
}

// Opens the customer's page through the shell, or explains why it cannot.
void SocialChatToolbar::openCustomerRecord()
{
    if (!m_screen)
        return;
    const ConversationInfo &conversation = m_screen->model()->conversation();
    // The name, not the id, decides whether a customer is linked; with an empty one the user gets
    // a toast and no page.
    if (conversation.customerName.isEmpty()) {
        toast(ChatTexts::of(this)->text(ChatText::pleaseAssignPhone), false);
        return;
    }
    auto shell = m_screen->deps().shell;
    QWidget *page =
        shell ? shell->customerDetailPage(conversation.idCustomer, conversation.customerName)
              : nullptr;
    // Without a shell, or when the shell returns no page, nothing opens; pushPage() must not be
    // handed null.
    if (page)
        pushPage(page);
}

} // namespace zara::chatting
