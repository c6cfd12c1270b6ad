/*
 * Lets the user pick a colleague or a group to receive one conversation. Two blocs supply the
 * staff and group lists; the page listens to them, draws their states into two cards, and sends
 * reload, search and next-page events back. The last loaded lists stay in m_staff and m_groups, so
 * a state that carries no list can still be drawn. A row's forward button leads to a confirmation,
 * which either calls the assign function or adds a transfer event to the chat list bloc. The page
 * then closes without waiting for an answer, so work that runs on uses copies instead of the page.
 */
#include "chatting/screens/actions/select_user.h"

#include "chatting/localization/chat_texts.h"
#include "chatting/models/chat_action_results.h"
#include "chatting/screens/actions/chat_confirm_dialog.h"
#include "chatting/screens/chatting_style.h"
#include "chatting/social_chat/social_chat_bloc.h"
#include "chatting/transfer_chat/transfer_chat_group_bloc.h"
#include "chatting/transfer_chat/transfer_chat_user_bloc.h"
#include "platform/guarded_zone.h"
#include "ui/assets/kit_assets.h"
#include "ui/dialogs/circular_spinner.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_fonts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace zara::chatting {

Q_LOGGING_CATEGORY(lcSelectUser, "zara.chat.select_user")

namespace {

// PlainText matters here because names, e-mails and roles come from loaded data: markup in them is
// shown as typed characters and not rendered.
QLabel *label(const QString &text, const QFont &font, QWidget *parent,
              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *l = new PlainLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    l->setFont(font);
    l->setAlignment(alignment);
    return l;
}

} // namespace

QString toString(SelectUserMode mode)
{
    return mode == SelectUserMode::assign ? QStringLiteral("SelectUserMode.assign")
                                          : QStringLiteral("SelectUserMode.transfer");
}

// The card bodies must exist before the blocs are listened to, since both render methods take the
// layouts of m_staffBody and m_groupBody. The requests go out last, when the listeners are already
// attached. The sy and sx parameters have been moved into the base class, so the body reads m_sy
// and m_sx.
SelectUser::SelectUser(qint64 conversationId, SelectUserMode mode, SelectUserDeps deps,
                       RelativeUnit sy, RelativeUnit sx, QWidget *parent)
    : ActionPageFrame(QStringLiteral("assets/images/background_chat.png"), std::move(sy),
                      std::move(sx), parent)
    , m_conversationId(conversationId)
    , m_mode(mode)
    , m_deps(std::move(deps))
{
    setObjectName(QStringLiteral("SelectUser"));
    bindText([this](const ChatTextTable &t) { setTitle(t.text(ChatText::selectUser)); });

    // The search field: search icon, hint, clear icon once a search was submitted with text.
    const SearchField search = addSearchField(int(m_sx(50)));
    m_search = search.edit;
    m_clear = search.clear;
    connect(m_search, &QLineEdit::returnPressed, this, &SelectUser::submitSearch);
    connect(m_clear, &QToolButton::clicked, this, &SelectUser::clearSearch);

    // Font shared by the column titles of both cards; the lambda below captures it by reference,
    // which is fine as it is called within this constructor.
    const QFont head = AppFonts::inter(14, 700);
    // Columns: a text of the table, or none for "#".
    auto header = [&](QWidget *parent,
                      const std::vector<std::pair<std::optional<ChatText>, int>> &columns) {
        auto *row = new QHBoxLayout;
        for (const auto &[text, share] : columns) {
            auto *l = label(QStringLiteral("#"), head, parent,
                            text ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
            l->setStyleSheet(QStringLiteral("color: %1;")
                                 .arg(QColor::fromRgba(ChattingStyle::warningRed).name()));
            // The id is copied out of the column list because that vector is a temporary, gone
            // once header() returns, while the binding can run again later.
            if (text)
                bindText([l, id = *text](const ChatTextTable &t) { l->setText(t.text(id)); });
            row->addWidget(l, share);
        }
        return row;
    };

    m_staffCard = ActionPageFrame::card(this);
    auto *staffColumn = new QVBoxLayout(m_staffCard);
    staffColumn->setContentsMargins(
        int(m_sx(ChattingStyle::tableCardPadding)), int(m_sy(ChattingStyle::tableCardPadding)),
        int(m_sx(ChattingStyle::tableCardPadding)), int(m_sy(ChattingStyle::tableCardPadding)));
    // The shares 1, 4, 2, 2 must match the stretch factors used for each row in renderStaff(), or
    // titles and cells drift apart. Of 9 shares the name column takes 4.
    staffColumn->addLayout(header(m_staffCard, {{std::nullopt, 1},
                                                {ChatText::employeeName, 4},
                                                {ChatText::role, 2},
                                                {ChatText::action, 2}}));
    staffColumn->addWidget(greyRule(m_staffCard));
    m_staffBody = new QWidget(m_staffCard);
    new QVBoxLayout(m_staffBody);
    m_staffBody->layout()->setContentsMargins(0, 0, 0, 0);
    staffColumn->addWidget(m_staffBody);
    body()->addWidget(m_staffCard);

    m_groupCard = ActionPageFrame::card(this);
    auto *groupColumn = new QVBoxLayout(m_groupCard);
    groupColumn->setContentsMargins(
        int(m_sx(ChattingStyle::tableCardPadding)), int(m_sy(ChattingStyle::tableCardPadding)),
        int(m_sx(ChattingStyle::tableCardPadding)), int(m_sy(ChattingStyle::tableCardPadding)));
    // Shares 1, 4, 3 are repeated by the rows in renderGroups(); change them together.
    groupColumn->addLayout(
        header(m_groupCard, {{std::nullopt, 1}, {ChatText::userGroups, 4}, {ChatText::action, 3}}));
    groupColumn->addWidget(greyRule(m_groupCard));
    m_groupBody = new QWidget(m_groupCard);
    new QVBoxLayout(m_groupBody);
    m_groupBody->layout()->setContentsMargins(0, 0, 0, 0);
    groupColumn->addWidget(m_groupBody);
    body()->addWidget(m_groupCard);
    body()->addStretch(1);

    // Either bloc may be absent; its card then keeps its titles and an empty body. The present
    // state is drawn right away, so the card has content before the next state change.
    if (m_deps.users) {
        m_deps.users->listen(this, [this](const TransferChatUserState &s) { renderStaff(s); });
        renderStaff(m_deps.users->state());
    }
    if (m_deps.groups) {
        m_deps.groups->listen(this, [this](const TransferChatGroupState &s) { renderGroups(s); });
        renderGroups(m_deps.groups->state());
    }
    reload();
}

// Draws both tables again from the states the blocs hold now, without a new request. Row paddings,
// table heights and the dot size are worked out from m_sx and m_sy while drawing, so a redraw is
// what renews them.
void SelectUser::placed()
{
    if (m_deps.users)
        renderStaff(m_deps.users->state());
    if (m_deps.groups)
        renderGroups(m_deps.groups->state());
}

// Asks for the unfiltered lists, staff from page 1. Groups have no page number, as that table is
// not paged.
void SelectUser::reload()
{
    if (m_deps.users)
        m_deps.users->add(GetTransferListUserEvent{1});
    if (m_deps.groups)
        m_deps.groups->add(GetTransferListGroupEvent{});
}

// An empty field means "no filter" and goes through reload(). A field holding just a space is not
// empty, so it is sent as a search and the clear icon appears.
void SelectUser::submitSearch()
{
    // The text is sent as typed, spaces included.
    const QString text = m_search->text();
    if (text.isEmpty()) {
        reload();
    } else {
        if (m_deps.users)
            m_deps.users->add(SearchByNameEvent{text, 1});
        if (m_deps.groups)
            m_deps.groups->add(SearchByGroupNameEvent{text});
    }
    m_clear->setVisible(!text.isEmpty());
}

// Clearing a QLineEdit in code does not emit returnPressed, so submitSearch() does not run and the
// reload has to be asked for here.
void SelectUser::clearSearch()
{
    m_search->clear();
    reload();
    m_clear->hide();
}

// Shared by both tables; the id may belong to a user or a group, and popupTransfer() is not told
// which.
QWidget *SelectUser::forwardButton(qint64 id, const QString &name, QWidget *parent)
{
    auto *forward = new QToolButton(parent);
    forward->setObjectName(QStringLiteral("forward"));
    forward->setCursor(Qt::PointingHandCursor);
    forward->setIcon(QIcon(KitAssets::pixmap(
        QStringLiteral("assets/icons/solar_broken_line_icons/forward_right.png"),
        ChattingStyle::forwardIcon, QColor::fromRgba(ChattingStyle::accentOrange))));
    forward->setIconSize(ChattingStyle::forwardIcon);
    forward->setStyleSheet(QStringLiteral("QToolButton { border: none; }"));
    // Id and name are captured by value because m_staff and m_groups are replaced when another
    // list loads.
    connect(forward, &QToolButton::clicked, this, [this, id, name] { popupTransfer(id, name); });
    return forward;
}

// Rebuilds the whole staff body for each state. Loading shows a spinner box, an empty list shows
// the "no data" text, and otherwise a new scroll table is made with one row per user.
void SelectUser::renderStaff(const TransferChatUserState &state)
{
    auto *column = static_cast<QVBoxLayout *>(m_staffBody->layout());
    // Read before clearRows() takes the old table away. A Loading state leaves no table, so the
    // list drawn after it starts at 0, while a redraw during "loading more" keeps its place.
    const int keptScroll = m_staffScroll ? m_staffScroll->verticalScrollBar()->value() : 0;
    clearRows(column);
    // Reset before the early returns below, so staffTable() and onStaffScrolled() see null, not a
    // removed table, while a spinner or the empty text is shown.
    m_staffScroll = nullptr;
    if (state.kind == TransferListUserKind::Loading) {
        column->addWidget(loadingBox(m_staffBody, int(m_sx(250))));
        return;
    }
    // A state that is neither Loading nor Loaded leaves m_staff alone, so the last loaded list is
    // drawn again; if none was ever loaded, the empty text appears.
    if (state.kind == TransferListUserKind::Loaded)
        m_staff = state.transferListUser.data;
    const auto texts = ChatTexts::of(this);
    if (m_staff.isEmpty()) {
        auto *empty = label(texts->text(ChatText::noData), AppFonts::inter(14, 300), m_staffBody,
                            Qt::AlignCenter);
        empty->setMinimumHeight(int(m_sy(ChattingStyle::userEmptyHeight)));
        column->addWidget(empty);
        return;
    }
    const Table table = makeTable(m_staffBody, int(m_sx(280)));
    m_staffScroll = table.scroll;
    m_staffScroll->setObjectName(QStringLiteral("staffTable"));
    QWidget *rows = table.rows;
    QVBoxLayout *rowColumn = table.column;
    for (int i = 0; i < m_staff.size(); ++i) {
        const UserData &user = m_staff.at(i);
        auto *row = new QWidget(rows);
        row->setObjectName(QStringLiteral("staffRow"));
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, int(m_sy(ChattingStyle::userRowPaddingV)), 0,
                                 int(m_sy(ChattingStyle::userRowPaddingV)));
        // The number is the position in the list, not the user's id: i = 0 gives "1.".
        line->addWidget(label(QString::number(i + 1) + QLatin1Char('.'), AppFonts::inter(14, 700),
                              row, Qt::AlignCenter),
                        1);
        auto *nameBox = new QVBoxLayout;
        auto *nameLine = new QHBoxLayout;
        if (user.online == 1) {
            auto *dot = new QWidget(row);
            dot->setObjectName(QStringLiteral("online"));
            // Half the side as corner radius turns the square into a circle: a side of 8 gets a
            // radius of 4.
            const int d = int(m_sx(8));
            dot->setFixedSize(d, d);
            dot->setStyleSheet(
                QStringLiteral("background: %1; border-radius: %2;")
                    .arg(ChattingStyle::hex(ChattingStyle::onlineGreen), cssPx(d / 2)));
            nameLine->addWidget(dot);
        }
        auto *name = label(user.fullName, AppFonts::inter(14, 500), row);
        name->setWordWrap(true);
        nameLine->addWidget(name, 1);
        nameBox->addLayout(nameLine);
        auto *email = label(user.email, AppFonts::inter(10), row);
        email->setStyleSheet(
            QStringLiteral("color: %1;").arg(ChattingStyle::hex(ChattingStyle::emailGrey)));
        nameBox->addWidget(email);
        line->addLayout(nameBox, 4);
        line->addWidget(label(user.role, AppFonts::inter(13), row, Qt::AlignCenter), 2);
        line->addWidget(forwardButton(user.id, user.fullName, row), 2, Qt::AlignCenter);
        rowColumn->addWidget(row);
        rowColumn->addWidget(greyRule(rows));
    }
    // The spinner goes below the last row, so the loaded rows stay readable while the next page is
    // fetched.
    if (state.kind == TransferListUserKind::Loaded && state.isLoadingMore)
        rowColumn->addWidget(moreSpinner(rows), 0, Qt::AlignHCenter);
    rowColumn->addStretch(1);
    m_staffScroll->setWidget(rows);
    column->addWidget(m_staffScroll);
    // The rows are sized before the scroll position is restored, because a scroll bar clamps
    // setValue() to its current range.
    rows->adjustSize();
    m_staffScroll->verticalScrollBar()->setValue(keptScroll);
    // Connected after setValue() so that restoring the position does not count as scrolling. With
    // a maximum of 700, putting back 600 would already lie past the paging mark of 500 and ask for
    // a page during drawing.
    connect(m_staffScroll->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &SelectUser::onStaffScrolled);
}

// Requests the next staff page near the end of the table. The new rows arrive as a state change
// and are drawn by renderStaff().
void SelectUser::onStaffScrolled(int value)
{
    if (!m_staffScroll || !m_deps.users)
        return;
    // With a maximum of 1000 the mark is 800: a value of 799 returns, 800 goes on. A table that
    // scrolls less than 200 pixels has a negative mark, so any movement passes.
    if (value < m_staffScroll->verticalScrollBar()->maximum() - pagingDistance)
        return;
    const TransferChatUserState &state = m_deps.users->state();
    // A drag emits many values past the mark; isLoadingMore keeps them from asking again while a
    // page is under way, and hasReachedMax ends paging.
    if (state.kind != TransferListUserKind::Loaded || state.hasReachedMax || state.isLoadingMore)
        return;
    m_deps.users->add(GetTransferListUserEvent{state.currentPage + 1});
}

// Works like renderStaff() but without paging, so the scroll area stays local and its position is
// not carried over to the next drawing.
void SelectUser::renderGroups(const TransferChatGroupState &state)
{
    auto *column = static_cast<QVBoxLayout *>(m_groupBody->layout());
    clearRows(column);
    if (state.kind == TransferListGroupKind::Loading) {
        column->addWidget(loadingBox(m_groupBody, int(m_sy(240))));
        return;
    }
    // As with the staff, other states keep the last loaded groups on screen.
    if (state.kind == TransferListGroupKind::Loaded)
        m_groups = state.transferListGroup.data;
    if (m_groups.isEmpty()) {
        auto *empty = label(ChatTexts::of(this)->text(ChatText::noData), AppFonts::inter(14, 300),
                            m_groupBody, Qt::AlignCenter);
        empty->setMinimumHeight(int(m_sy(ChattingStyle::userEmptyHeight)));
        column->addWidget(empty);
        return;
    }
    const Table table = makeTable(m_groupBody, int(m_sx(280)));
    QScrollArea *scroll = table.scroll;
    QWidget *rows = table.rows;
    QVBoxLayout *rowColumn = table.column;
    for (int i = 0; i < m_groups.size(); ++i) {
        const GroupData &group = m_groups.at(i);
        auto *row = new QWidget(rows);
        row->setObjectName(QStringLiteral("groupRow"));
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, int(m_sy(ChattingStyle::userRowPaddingV)), 0,
                                 int(m_sy(ChattingStyle::userRowPaddingV)));
        line->addWidget(label(QString::number(i + 1) + QLatin1Char('.'), AppFonts::inter(14, 700),
                              row, Qt::AlignCenter),
                        1);
        line->addWidget(label(group.name, AppFonts::inter(14, 500), row), 4);
        line->addWidget(forwardButton(group.id, group.name, row), 3, Qt::AlignCenter);
        rowColumn->addWidget(row);
        rowColumn->addWidget(greyRule(rows));
    }
    rowColumn->addStretch(1);
    scroll->setWidget(rows);
    column->addWidget(scroll);
}

// Asks first and acts in the callback. For a target named "Support" the bold line reads
// "Support?".
void SelectUser::popupTransfer(qint64 targetId, const QString &name)
{
    const auto texts = ChatTexts::of(this);
    // The answer comes later, when the page may already be gone; the callback checks this pointer
    // before touching a member.
    QPointer<SelectUser> self(this);
    auto asking = ChatConfirmDialog::ask(this, {.title = texts->text(ChatText::forwardThisChatTo),
                                                .boldLine = name + QLatin1Char('?'),
                                                .cancel = texts->text(ChatText::cancelShort),
                                                .confirm = texts->text(ChatText::confirm)});
    QCoro::connect(std::move(asking), this, [self, targetId](bool confirmed) {
        if (!confirmed || !self)
            return;
        const qint64 conversationId = self->m_conversationId;
        if (self->m_mode == SelectUserMode::assign) {
            // A group's id goes in the user field too; how the server reads it is unconfirmed.
            auto assign = self->m_deps.assign;
            // Toast and texts are copied while the page is still there, since closePage() below
            // runs before the server has answered.
            const ChatActionToast toast = orAppToast(self->m_deps.toast);
            const auto table = ChatTexts::of(self);
            // The coroutine captures no page pointer, so it can finish and report after the page
            // has closed. Without an assign function it ends silently, and the page closes all the
            // same.
            spawn([assign, toast, table, targetId, conversationId]() -> QCoro::Task<> {
                if (!assign)
                    co_return;
                try {
                    auto request = assign(targetId, conversationId);
                    const AssignChatModel answer = co_await request;
                    toast(table->text(answer.success ? ChatText::transferSucceeded
                                                     : ChatText::transferFailed),
                          answer.success);
                } catch (const std::exception &failure) {
                    // Reached when the call throws instead of answering; a refusal by the server
                    // arrives as success == false and gets its own text above.
                    qCWarning(lcSelectUser).noquote() << "assign failed:" << failure.what();
                    toast(table->text(ChatText::unachievable), false);
                }
            });
        } else if (self->m_deps.list) {
            // Same flag as above: a group's id is sent as the user to transfer to.
            self->m_deps.list->add(TransferUserChatEvent{conversationId, targetId});
        }
        // Runs after either branch, and also in transfer mode without a list bloc, where nothing
        // is sent. Cancelling returns earlier and leaves the page open.
        self->closePage();
    });
}

} // namespace zara::chatting
