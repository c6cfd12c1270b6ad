#include "chatting/screens/internal/chat_update2.h"

#include "chatting/internal_chat/internal_chat_bloc.h"
#include "chatting/internal_chat/internal_chat_repository.h"
#include "chatting/localization/chat_texts.h"
#include "platform/guarded_zone.h"
#include "ui/navigation/navigator.h"
#include "ui/toast/my_toast.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zara::chatting {

namespace {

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
    setAutoFillBackground(true);
    QPalette looks = palette();
    looks.setColor(QPalette::Window, QColor(0x2F, 0x3B, 0x52));
    setPalette(looks);
    auto texts = ChatTexts::of(parent);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(px(m_sx(16)), px(m_sy(16)), px(m_sx(16)), 0);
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

    m_selector = new QListWidget(this);
    m_selector->setObjectName(QStringLiteral("memberSelector"));
    m_selector->setFixedHeight(px(m_sy(850)) > 480 ? 480 : px(m_sy(850)));
    m_selector->setStyleSheet(QStringLiteral("QListWidget { background: white; border: none; "
                                             "border-top-left-radius: 24px; "
                                             "border-top-right-radius: 24px; padding: 16px; }"));
    m_selector->hide();
    connect(m_selector, &QListWidget::itemChanged, this, [this] { onSelectionChanged(); });
    column->addWidget(m_selector);

    QPointer<ChatUpdate2> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->loadCandidates();
    });
}

void ChatUpdate2::loadCandidates()
{
    if (!m_deps.chats || m_deps.chats->state().data.users.isEmpty())
        return;
    m_candidates = m_deps.chats->state().data.users;
    m_selected = m_conversation.users;
    QSignalBlocker quiet(m_selector);
    for (const ChatUserSuggested &user : std::as_const(m_candidates)) {
        auto *item = new QListWidgetItem(user.name, m_selector);
        item->setData(Qt::UserRole, user.id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        bool chosen = false;
        for (const ChatUserSuggested &member : std::as_const(m_selected))
            chosen = chosen || member.id == user.id;
        item->setCheckState(chosen ? Qt::Checked : Qt::Unchecked);
    }
    m_selector->show();
}

void ChatUpdate2::onSelectionChanged()
{
    // Those still ticked keep their place; newly ticked ones follow.
    QList<ChatUserSuggested> next;
    QSet<int> ticked;
    for (int i = 0; i < m_selector->count(); ++i) {
        if (m_selector->item(i)->checkState() == Qt::Checked)
            ticked.insert(m_selector->item(i)->data(Qt::UserRole).toInt());
    }
    QSet<int> kept;
    for (const ChatUserSuggested &member : std::as_const(m_selected)) {
        if (ticked.contains(member.id)) {
            next << member;
            kept.insert(member.id);
        }
    }
    for (const ChatUserSuggested &user : std::as_const(m_candidates)) {
        if (ticked.contains(user.id) && !kept.contains(user.id))
            next << user;
    }
    m_selected = next;
}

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

QCoro::Task<> ChatUpdate2::update()
{
    QList<int> ids;
    for (const ChatUserSuggested &member : std::as_const(m_selected))
        ids << member.id;
    QPointer<ChatUpdate2> self(this);
    auto repository = m_deps.repository;
    auto updated = m_updated;
    auto texts = ChatTexts::of(this);
    try {
        auto saving = repository->updateChat(ids, std::nullopt, m_conversation.id, m_name);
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
        if (self)
            MyToast::show(texts->text(ChatText::cannotUpdateChat), MyToastType::fail);
    }
}

} // namespace zara::chatting
