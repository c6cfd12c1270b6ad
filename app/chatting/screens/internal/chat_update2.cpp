/*
 * Lets the user pick the members of a group conversation and saves the choice. A zero-delay timer
 * started in the constructor loads the candidates once and builds the selector, which reports into
 * m_selected. Done runs startUpdating, which checks the name and the choice and spawns update;
 * that coroutine sends them, passes the saved record to the callback and closes the page. The
 * staff list must be in the chat state by the time the timer fires, or the page stays without a
 * selector.
 */
#include "chatting/screens/internal/chat_update2.h"

#include "chatting/internal_chat/internal_chat_bloc.h"
#include "chatting/internal_chat/internal_chat_calls.h"
#include "chatting/localization/chat_texts.h"
#include "chatting/screens/chatting_style.h"
#include "platform/guarded_zone.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_route.h"
#include "ui/selectors/search_selector2.h"
#include "ui/toast/my_toast.h"

#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zara::chatting {

namespace {

// The category starts at warning level, so the qCDebug line in update prints nothing until a
// logging rule turns debug on.
Q_LOGGING_CATEGORY(updateLog, "zara.chat.internal.update", QtWarningMsg)

QToolButton *headerButton(const QString &text, bool bold, double size, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setText(text);
    button->setAutoRaise(true);
    QFont font = button->font();
    font.setPixelSize(int(size));
    font.setWeight(bold ? QFont::DemiBold : QFont::Normal);
    button->setFont(font);
    button->setStyleSheet(QStringLiteral("QToolButton { color: white; border: none; }"));
    return button;
}

} // namespace

void ChatUpdate2::push(QWidget *context, InternalChatDeps deps, ChatInfo conversation,
                       std::function<void(const ChatInfo &)> updated, RelativeUnit sy,
                       RelativeUnit sx)
{
    Navigator *navigator = Navigator::of(context);
    if (!navigator)
        return;
    auto *edit = new ChatUpdate2(std::move(deps), std::move(conversation), std::move(updated),
                                 std::move(sy), std::move(sx));
    auto pushing = navigator->push(new PageRoute(edit));
    QCoro::connect(std::move(pushing), context, [](const QVariant &) {});
}

// m_name is copied from m_conversation and not from the parameter, which has been moved from by
// then; this relies on m_conversation being declared before m_name.
ChatUpdate2::ChatUpdate2(InternalChatDeps deps, ChatInfo conversation,
                         std::function<void(const ChatInfo &)> updated, RelativeUnit sy,
                         RelativeUnit sx, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_conversation(std::move(conversation))
    , m_updated(std::move(updated))
    , m_sy(std::move(sy))
    , m_sx(std::move(sx))
    , m_name(m_conversation.name)
{
    setObjectName(QStringLiteral("ChatUpdate2"));
    // A child widget paints its palette's Window colour only with autofill on; without it the fill
    // set below would not show.
    setAutoFillBackground(true);
    QPalette looks = palette();
    looks.setColor(QPalette::Window, AppColors::of(ChattingStyle::updateSheetFill));
    setPalette(looks);
    auto texts = ChatTexts::of(parent);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(px(m_sx(ChattingStyle::sheetSide)),
                               px(m_sy(ChattingStyle::updateSheetTop)),
                               px(m_sx(ChattingStyle::sheetSide)), 0);
    auto *top = new QHBoxLayout;
    auto *cancel = headerButton(texts->text(ChatText::cancelShort), false, m_sy(20), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    connect(cancel, &QToolButton::clicked, this, [this] {
        if (Navigator *navigator = Navigator::of(this))
            navigator->maybePop();
    });
    auto *done = headerButton(texts->text(ChatText::done), true, m_sy(20), this);
    done->setObjectName(QStringLiteral("done"));
    connect(done, &QToolButton::clicked, this, [this] { startUpdating(); });
    top->addWidget(cancel);
    top->addStretch(1);
    top->addWidget(done);
    column->addLayout(top);
    column->addStretch(1);
    m_cancel = cancel;
    m_done = done;

    // The white panel that holds the member selector once the candidates are loaded.
    m_panel = new QWidget(this);
    // The stylesheet below selects by this object name, so the two must change together. The id
    // also keeps the rounded white look off the widgets inside the panel.
    m_panel->setObjectName(QStringLiteral("memberPanel"));
    m_panel->setAttribute(Qt::WA_StyledBackground, true);
    m_panel->setFixedHeight(
        std::min(px(m_sy(ChattingStyle::memberPanelHeight)), ChattingStyle::memberPanelMax));
    // The corner radius follows the scale but stops at 24: if m_sy(40) comes to 18 pixels the
    // radius is 18, if it comes to 36 the radius is 24.
    m_panel->setStyleSheet(QStringLiteral("#memberPanel { background: white; "
                                          "border-top-left-radius: %1px; "
                                          "border-top-right-radius: %1px; }")
                               .arg(qMin(24, px(m_sy(40)))));
    auto *panelLayout = new QVBoxLayout(m_panel);
    panelLayout->setContentsMargins(0, px(m_sy(ChattingStyle::memberPanelTop)), 0, 0);
    m_panel->hide();
    column->addWidget(m_panel);

    // Loading waits for the event loop, so it runs after the constructor has returned.
    QPointer<ChatUpdate2> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->loadCandidates();
    });
}

// Without a staff list the panel stays hidden and m_selected stays empty, so a later Done ends in
// the no-change toast.
void ChatUpdate2::loadCandidates()
{
    if (!m_deps.chats || m_deps.chats->state().data.users.isEmpty())
        return;
    m_candidates = m_deps.chats->state().data.users;
    m_selected = m_conversation.users;
    // The selector changes this list in place and reports it after every tap.
    auto selection = std::make_shared<QList<ChatUserSuggested>>(m_selected);
    m_selector = new SearchSelector2(
        m_sy, m_sx, m_candidates, selection,
        [this](const QList<ChatUserSuggested> &chosen) { m_selected = chosen; }, m_panel);
    m_selector->setObjectName(QStringLiteral("memberSelector"));
    m_panel->layout()->addWidget(m_selector);
    m_panel->show();
}

// Sorts a tap on Done into three outcomes. No members chosen and the name as it was gives the
// no-change toast; a name with at least one member starts the save; what is left, such as members
// chosen under an empty name, gives the required-fields toast.
void ChatUpdate2::startUpdating()
{
    auto texts = ChatTexts::of(this);
    if (m_name == m_conversation.name && m_selected.isEmpty()) {
        MyToast::show(texts->text(ChatText::noChangeNoticed), MyToastType::fail);
        return;
    }
    if (!m_name.isEmpty() && !m_selected.isEmpty()) {
        spawn(
            [self = QPointer<ChatUpdate2>(this)]() -> QCoro::Task<> {
                if (!self)
                    co_return;
                auto updating = self->update();
                co_await updating;
            },
            QStringLiteral("internal chat members update"));
        return;
    }
    MyToast::show(texts->text(ChatText::fillRequiredFields), MyToastType::fail);
}

// What is needed after the wait is copied into locals first, because the page, and its members
// with it, can be deleted while the request runs.
QCoro::Task<> ChatUpdate2::update()
{
    QList<int> ids;
    for (const ChatUserSuggested &member : std::as_const(m_selected))
        ids << member.id;
    QPointer<ChatUpdate2> self(this);
    auto calls = m_deps.calls;
    auto updated = m_updated;
    auto texts = ChatTexts::of(this);
    try {
        auto saving = calls->updateChat(ids, std::nullopt, m_conversation.id, m_name);
        const ChatInfo saved = co_await saving;
        // A page closed meanwhile still hands the result on, without a toast.
        if (updated)
            updated(saved);
        if (!self)
            co_return;
        if (Navigator *navigator = Navigator::of(self))
            navigator->maybePop();
        MyToast::show(texts->text(ChatText::updatedChat), MyToastType::success);
    } catch (const std::exception &error) {
        qCDebug(updateLog) << "members update failed:" << error.what();
        // A failure does not pop the page, so the choice is kept and Done can be tapped again.
        if (self)
            MyToast::show(texts->text(ChatText::cannotUpdateChat), MyToastType::fail);
    }
}

} // namespace zara::chatting
