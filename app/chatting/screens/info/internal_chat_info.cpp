/*
 * Shows one conversation's details and sends the user's changes out through callbacks. The
 * conversation's record and the list of members on show are kept apart: a search narrows only the
 * list, and the rows are rebuilt from it after each change. A new name or picture goes to the
 * host, and the pane shows it once the host hands back a changed record. Leaving runs through a
 * confirmation and an asynchronous save, after which the pane drops the member from its own record
 * and tells the host.
 */
#include "chatting/screens/info/internal_chat_info.h"

#include "chatting/chat_live_controller.h"
#include "chatting/chat_shell.h"
#include "chatting/internal_chat/internal_chat_calls.h"
#include "chatting/localization/chat_texts.h"
#include "chatting/screens/chatting_icons.h"
#include "chatting/screens/chatting_style.h"
#include "chatting/screens/info/chat_picture_badge.h"
#include "platform/search/fuzzy_search.h"
#include "ui/buttons/my_icon_button.h"
#include "ui/images/my_network_avatar.h"
#include "ui/motion/scroll_to_top.h"
#include "ui/sheets/my_bottom_sheet.h"
#include "ui/text/plain_label.h"
#include "ui/text_fields/custom_text_field.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_fonts.h"
#include "ui/toast/my_toast.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zara::chatting {

namespace {

constexpr int membersToTopMs = 320;

// Opens what a tap on a widget asks for.
class TapFilter final : public QObject
{
public:
    TapFilter(QObject *parent, std::function<void()> onTap)
        : QObject(parent)
        , m_onTap(std::move(onTap))
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The tap counts on release, and the release is consumed so that it does not travel on to
        // the parent widgets.
        if (event->type() == QEvent::MouseButtonRelease) {
            m_onTap();
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_onTap;
};

// The filter belongs to the widget and lives as long as it does. Call this once per widget: the
// newest filter runs first and swallows the release, so an earlier action would no longer be
// reached.
void onTap(QWidget *widget, std::function<void()> action)
{
    widget->setCursor(Qt::PointingHandCursor);
    widget->installEventFilter(new TapFilter(widget, std::move(action)));
}

} // namespace

InternalChatInfo::Deps InternalChatInfo::depsOf(const InternalChatDeps &chatDeps,
                                                int signedInUserId, RelativeUnit sx,
                                                RelativeUnit sy)
{
    Deps deps;
    // Without calls saveMembers stays empty, and saveWithout then ends in its failure toast.
    if (auto calls = chatDeps.calls) {
        deps.saveMembers = [calls](QList<int> memberIds, int chatId, QString name) {
            return calls->updateChat(std::move(memberIds), std::nullopt, chatId, std::move(name));
        };
    }
    deps.signedInUserId = signedInUserId;
    deps.sx = std::move(sx);
    deps.sy = std::move(sy);
    deps.dialogs = chatDeps.composer.dialogs;
    deps.toast = chatDeps.toaster();
    return deps;
}

InternalChatInfo::InternalChatInfo(Deps deps, ChatInfo chat, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_chat(std::move(chat))
{
    setObjectName(QStringLiteral("InternalChatInfo"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#InternalChatInfo { background: %1; }")
                      .arg(AppColors::css(ChattingStyle::accentOrange)));
    const RelativeUnit &sy = m_deps.sy;
    const RelativeUnit &sx = m_deps.sx;
    const auto texts = ChatTexts::of(parent);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, int(sy(ChattingStyle::infoTop)), 0, 0);
    column->setSpacing(int(sy(ChattingStyle::infoGap)));

    m_avatarSlot = new QWidget;
    auto *slot = new QVBoxLayout(m_avatarSlot);
    slot->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_avatarSlot, 0, Qt::AlignHCenter);
    // Needs the slot and its layout, which were made just above.
    refreshAvatar();
    // Decided once, here: onChange has to be in the deps when the pane is built for the pencil to
    // appear.
    if (m_deps.onChange)
        addChatPictureBadge(m_avatarSlot, sy, sy(24), m_deps.dialogs,
                            [this](const QString &path) { m_deps.onChange(m_chat, path); });
    CustomTextField::Options name;
    name.text = m_chat.name;
    name.hint = texts->text(ChatText::inputChatName);
    // Typing "  Team " submits "Team". A blank or unchanged name is dropped. The new name goes out
    // on a copy, so m_chat keeps the old one until setChat or applyUpdate brings the changed
    // record.
    name.onSubmit = [this](const QString &submitted) {
        const QString trimmed = submitted.trimmed();
        if (trimmed.isEmpty() || trimmed == m_chat.name || !m_deps.onChange)
            return;
        ChatInfo renamed = m_chat;
        renamed.name = trimmed;
        m_deps.onChange(renamed, std::nullopt);
    };
    m_name = new CustomTextField(sy, sx, name);
    m_name->setObjectName(QStringLiteral("InternalChatInfoName"));
    // The name reads as a white title on the pane's colour.
    m_name->lineEdit()->setAlignment(Qt::AlignCenter);
    m_name->lineEdit()->setFont(AppFonts::inter(sy(20), 700));
    m_name->lineEdit()->setStyleSheet(
        QStringLiteral("QLineEdit { background: transparent; border: none; color: white; }"));
    auto *nameRow = new QHBoxLayout;
    nameRow->setContentsMargins(int(sx(ChattingStyle::infoSide)), 0,
                                int(sx(ChattingStyle::infoSide)), 0);
    nameRow->addWidget(m_name);
    column->addLayout(nameRow);
    m_count = new PlainLabel;
    m_count->setObjectName(QStringLiteral("InternalChatInfoCount"));
    m_count->setFont(AppFonts::inter(sy(14), 400));
    m_count->setStyleSheet(QStringLiteral("color: rgba(255, 255, 255, 80%);"));
    m_count->setAlignment(Qt::AlignCenter);
    column->addWidget(m_count);
    // A tap on the name block, outside the name, brings the members back to the top.
    onTap(m_count, [this] {
        if (m_scroll)
            animateScrollToTop(m_scroll, membersToTopMs);
    });

    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("InternalChatInfoPanel"));
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(QStringLiteral("#InternalChatInfoPanel { background: white; "
                                        "border-top-left-radius: %1; "
                                        "border-top-right-radius: %1; }")
                             .arg(cssPx(ChattingStyle::sheetCorner)));
    auto *panelColumn = new QVBoxLayout(panel);
    const int pad = int(sx(ChattingStyle::infoSide));
    panelColumn->setContentsMargins(pad, pad, pad, 0);
    panelColumn->setSpacing(int(sy(ChattingStyle::infoMembersGap)));
    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("InternalChatInfoSearch"));
    m_search->setPlaceholderText(texts->text(ChatText::inputSearchKeywords));
    m_search->setClearButtonEnabled(true);
    m_search->setFont(AppFonts::inter(sy(14), 400));
    m_search->setStyleSheet(
        QStringLiteral("QLineEdit { background: %1; border-radius: %2; padding: "
                       "%3; border: none; }")
            .arg(ChattingStyle::hex(ChattingStyle::paleFill),
                 cssPx(ChattingStyle::searchFieldRadius),
                 cssPx(ChattingStyle::searchFieldPadding)));
    // textEdited reports the user's edits but not clear() called from code. The methods that clear
    // the field therefore set m_members and render themselves.
    connect(m_search, &QLineEdit::textEdited, this, [this](const QString &text) { search(text); });
    panelColumn->addWidget(m_search);
    auto *add = new PlainLabel(texts->text(ChatText::addNewPeople));
    add->setObjectName(QStringLiteral("InternalChatInfoAdd"));
    add->setFont(AppFonts::inter(sy(16), 500));
    onTap(add, [this] {
        if (m_deps.onAddPeople)
            m_deps.onAddPeople(m_chat);
    });
    panelColumn->addWidget(add);

    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("InternalChatInfoScroll"));
    // The list takes the viewport's width, and its height too when the rows are shorter than that;
    // the stretch added in renderMembers then keeps the rows at the top.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_scroll = scroll;
    m_list = new QWidget;
    m_list->setObjectName(QStringLiteral("InternalChatInfoMembers"));
    m_list->setStyleSheet(QStringLiteral("#InternalChatInfoMembers { background: white; }"));
    // renderMembers casts this layout back to QVBoxLayout, so the type has to stay the same.
    auto *rows = new QVBoxLayout(m_list);
    rows->setContentsMargins(0, 0, 0, ChattingStyle::infoMembersBottom);
    rows->setSpacing(int(sy(ChattingStyle::infoMembersGap)));
    scroll->setWidget(m_list);
    panelColumn->addWidget(scroll, 1);
    m_empty = new PlainLabel;
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setFont(AppFonts::inter(sy(16), 500));
    panelColumn->addWidget(m_empty);
    column->addWidget(panel, 1);

    // Comes last because rendering writes to the count label, the list and the empty label, which
    // all have to exist by now.
    m_members = m_chat.users;
    renderMembers();
}

// Replaces the avatar only when its address or name differs, so an update that touches just the
// members leaves the picture alone. The new avatar becomes a child of the slot, which makes the
// badge's filter raise the pencil above it again.
void InternalChatInfo::refreshAvatar()
{
    if (m_avatar && m_avatar->options().url == m_chat.avatar &&
        m_avatar->options().name == m_chat.name)
        return;
    delete m_avatar;
    MyNetworkAvatar::Options avatar;
    avatar.url = m_chat.avatar;
    avatar.name = m_chat.name;
    avatar.size = 100;
    avatar.showImageOnTap = true;
    m_avatar = new MyNetworkAvatar(m_deps.sy, avatar, m_avatarSlot);
    m_avatarSlot->layout()->addWidget(m_avatar);
}

// Unlike setChat, this shows the full member list even when the conversation is the one already
// open.
void InternalChatInfo::applyUpdate(const ChatInfo &chat)
{
    if (chat.id != m_chat.id)
        return;
    m_chat = chat;
    m_name->setText(chat.name);
    refreshAvatar();
    m_search->clear();
    m_members = chat.users;
    renderMembers();
}

void InternalChatInfo::setChat(const ChatInfo &chat)
{
    // Has to be compared before m_chat is overwritten, or the ids would always match.
    const bool other = chat.id != m_chat.id;
    m_chat = chat;
    m_name->setText(chat.name);
    refreshAvatar();
    if (other) {
        m_search->clear();
        m_members = chat.users;
    }
    // Needed for the same conversation as well: the count and the empty text come from the new
    // record even though the rows keep the members shown.
    renderMembers();
}

QString InternalChatInfo::countText() const
{
    return m_count ? m_count->text() : QString();
}

QString InternalChatInfo::emptyText() const
{
    // isHidden tells whether the label itself was hidden, so the answer is right even before the
    // pane is on screen.
    return m_empty && !m_empty->isHidden() ? m_empty->text() : QString();
}

// Names are compared without diacritics, usernames as they are.
void InternalChatInfo::search(const QString &text)
{
    const QString query = FuzzySearch::fold(text.trimmed());
    // A query of nothing but spaces counts as empty and brings all members back.
    if (query.isEmpty()) {
        m_members = m_chat.users;
        renderMembers();
        return;
    }
    FuzzyOptions options;
    options.threshold = 0.2;
    options.distance = 100;
    options.location = 0;
    // The order of the keys matters: the accessor below answers key 0 with the name and key 1 with
    // the username. Both weigh the same.
    FuzzySearch fuzzy({{QStringLiteral("name"), 0.5}, {QStringLiteral("username"), 0.5}}, options);
    const QList<ChatUserSuggested> &users = m_chat.users;
    fuzzy.setCollection(int(users.size()), [&](int index, int key) {
        return key == 0 ? users.at(index).name : users.at(index).username;
    });
    m_members.clear();
    // A hit's index points into the collection, which is m_chat.users and not the narrowed list,
    // so each search starts from all members. The rows follow the order of the hits.
    for (const FuzzyHit &hit : fuzzy.search(query))
        m_members << users.at(hit.index);
    renderMembers();
}

// Rebuilds the count, the rows and the empty text from m_chat and m_members; call it after
// changing either. The count is that of the whole conversation: with 12 members and 3 hits it
// still says 12.
void InternalChatInfo::renderMembers()
{
    const auto texts = ChatTexts::of(this);
    const int count = int(m_chat.users.size());
    // Equal words for one and for many mean that the language has no plural form. Otherwise 0 and
    // 1 take the singular and 5 takes the plural.
    const bool vietnamese = texts->text(ChatText::member) == texts->text(ChatText::members);
    const QString word =
        (vietnamese || count < 2 ? texts->text(ChatText::member) : texts->text(ChatText::members))
            .toLower();
    m_count->setText(QString::number(count) + QLatin1Char(' ') + word);
    auto *rows = static_cast<QVBoxLayout *>(m_list->layout());
    // takeAt hands over the layout item but not its widget, so each is disposed of separately; the
    // stretch has no widget. A row is hidden at once because deleteLater leaves it alive until the
    // event loop runs, and it may be in the middle of handling an event.
    while (QLayoutItem *item = rows->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    // The old bin is only due for deletion, so the pointer would still lead to it. memberRow sets
    // it again if the signed-in user is among the members shown; a search that leaves them out
    // leaves it null.
    m_leave = nullptr;
    for (const ChatUserSuggested &member : m_members)
        rows->addWidget(memberRow(member));
    rows->addStretch(1);
    m_empty->setVisible(m_members.isEmpty());
    // Tells a conversation without members from a search without hits.
    m_empty->setText(m_chat.users.isEmpty() ? texts->text(ChatText::noMember)
                                            : texts->text(ChatText::noMemberFound));
}

QWidget *InternalChatInfo::memberRow(const ChatUserSuggested &member)
{
    const RelativeUnit &sy = m_deps.sy;
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("InternalChatInfoMember"));
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(int(m_deps.sx(ChattingStyle::infoMemberGap)));
    MyNetworkAvatar::Options avatar;
    avatar.url = member.avatar;
    avatar.name = member.name;
    avatar.size = 48;
    auto *picture = new MyNetworkAvatar(sy, avatar);
    // The picture and the labels let the mouse through, so that a release over them reaches the
    // row, where the tap filter sits.
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(picture);
    auto *names = new QVBoxLayout;
    names->setSpacing(0);
    auto *name = new PlainLabel(member.name);
    name->setFont(AppFonts::inter(sy(16), 500));
    auto *username = new PlainLabel(member.username);
    username->setFont(AppFonts::inter(sy(14), 400));
    username->setStyleSheet(QStringLiteral("color: rgba(0, 0, 0, 60%);"));
    for (QLabel *label : {name, username}) {
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        names->addWidget(label);
    }
    line->addLayout(names, 1);
    if (member.id == m_deps.signedInUserId) {
        MyIconButton::Options bin;
        bin.image = ChattingIcons::resource(ChattingIcons::deleteOutline);
        bin.color = AppColors::of(ChattingStyle::actionRed);
        bin.backgroundColor = AppColors::of(AppColors::transparent);
        bin.onTap = [this] { leave(); };
        auto *button = new MyIconButton(sy, bin);
        button->setObjectName(QStringLiteral("InternalChatInfoLeave"));
        m_leave = button;
        line->addWidget(button);
    }
    // The member is captured by value because m_members may be replaced while the row is still
    // alive.
    onTap(row, [this, member] {
        if (m_deps.onOpenProfile)
            m_deps.onOpenProfile(member);
    });
    return row;
}

void InternalChatInfo::leave()
{
    const auto texts = ChatTexts::of(this);
    // The confirmation may be answered after the pane has gone, so its handler works through a
    // guarded pointer.
    QPointer<InternalChatInfo> self(this);
    const int me = m_deps.signedInUserId;
    MyBottomSheet::showConfirmation(
        this, texts->text(ChatText::leaveChatMessage),
        [self, me] {
            // The result is ignored because saveWithout shows its own failure toast and updates
            // the pane itself.
            if (self)
                QCoro::connect(self->saveWithout(me), self.data(), [](bool) {});
        },
        {}, m_deps.sx, m_deps.sy, texts->text(ChatText::leaveChatTitle));
}

// Everything needed from the pane is copied before the wait, since the pane may be destroyed
// during it. The answer is true only if the save went through, whether or not the pane is still
// there.
QCoro::Task<bool> InternalChatInfo::saveWithout(int userId)
{
    QPointer<InternalChatInfo> self(this);
    // Copied so that the callable outlives the pane while its task runs.
    auto saveMembers = m_deps.saveMembers;
    ChatInfo changed = m_chat;
    QList<int> ids;
    changed.users.clear();
    // With members 3, 7 and 9 and userId 7, the ids sent are 3 and 9, in their old order.
    for (const ChatUserSuggested &user : m_chat.users) {
        if (user.id != userId) {
            changed.users << user;
            ids << user.id;
        }
    }
    const auto texts = ChatTexts::of(this);
    std::optional<ChatInfo> saved;
    if (saveMembers) {
        try {
            auto updating = saveMembers(ids, int(changed.id), changed.name);
            ChatInfo answer = co_await updating;
            saved = std::move(answer);
        } catch (const std::exception &error) {
            qWarning().noquote() << "[Chat] leaving the chat failed:" << error.what();
        }
    }
    // The pane has gone: report the outcome without touching any member or showing a toast.
    if (!self)
        co_return saved.has_value();
    // Reached both when the save threw and when there was nothing to save with.
    if (!saved) {
        self->toast(texts->text(ChatText::cannotUpdateChat), false);
        co_return false;
    }
    self->m_search->clear();
    // The server's answer counts only as a sign of success; the rows and onUpdated use the list
    // put together before the wait.
    self->m_members = changed.users;
    self->m_chat.users = changed.users;
    self->renderMembers();
    // Called last, because the host may react by closing the pane; nothing after it uses self.
    if (self->m_deps.onUpdated)
        self->m_deps.onUpdated(changed);
    co_return true;
}

void InternalChatInfo::toast(const QString &text, bool success) const
{
    if (m_deps.toast)
        m_deps.toast(text, success);
    else
        MyToast::show(text, success ? MyToastType::success : MyToastType::fail);
}

} // namespace zara::chatting
