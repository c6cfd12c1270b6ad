#include "chatting/screens/internal/chat_creating.h"

#include "chatting/internal_chat/internal_chat_bloc.h"
#include "chatting/localization/chat_texts.h"
#include "chatting/screens/internal/internal_chat_detail.h"
#include "ui/buttons/box_button.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_transition.h"
#include "ui/sheets/show_app_bottom_sheet.h"
#include "ui/toast/my_toast.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zara::chatting {

namespace {

QLabel *fieldTitle(const QString &text, QWidget *parent)
{
    auto *title =
        new QLabel(text + QStringLiteral(" <span style=\"color:#CD1313\">*</span>"), parent);
    title->setTextFormat(Qt::RichText);
    return title;
}

} // namespace

ChatCreating::ChatCreating(InternalChatDeps deps, RelativeUnit sy, RelativeUnit sx, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_sy(std::move(sy))
    , m_sx(std::move(sx))
{
    setObjectName(QStringLiteral("ChatCreating"));
    setAutoFillBackground(true);
    QPalette looks = palette();
    looks.setColor(QPalette::Window, QColor(0xF2, 0xF2, 0xF2));
    setPalette(looks);
    auto texts = ChatTexts::of(parent);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(px(m_sx(16)), px(m_sy(8)), px(m_sx(16)), px(m_sy(16)));
    column->setSpacing(px(m_sy(10)));

    auto *handle = new QWidget(this);
    handle->setFixedSize(45, 5);
    handle->setStyleSheet(QStringLiteral("background: rgba(0,0,0,115); border-radius: 2px;"));
    column->addWidget(handle, 0, Qt::AlignHCenter);

    m_avatar = new QToolButton(this);
    m_avatar->setObjectName(QStringLiteral("avatarPicker"));
    const int diameter = px(m_sy(80));
    m_avatar->setFixedSize(diameter, diameter);
    m_avatar->setText(QStringLiteral("🖼"));
    m_avatar->setStyleSheet(QStringLiteral("QToolButton { background: #E4E4E4; border-radius: "
                                           "%1px; }")
                                .arg(diameter / 2));
    connect(m_avatar, &QToolButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(
            this, {}, {}, QStringLiteral("Images (*.png *.jpg *.jpeg *.gif *.webp)"));
        if (!path.isEmpty())
            setAvatar(path);
    });
    column->addWidget(m_avatar, 0, Qt::AlignHCenter);

    column->addWidget(fieldTitle(texts->text(ChatText::chatName), this));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("nameField"));
    m_name->setPlaceholderText(texts->text(ChatText::inputChatName));
    connect(m_name, &QLineEdit::textChanged, this, [this] { refreshErrorLooks(); });
    column->addWidget(m_name);

    column->addWidget(fieldTitle(texts->text(ChatText::members), this));
    m_members = new QListWidget(this);
    m_members->setObjectName(QStringLiteral("memberField"));
    m_members->setToolTip(texts->text(ChatText::chooseMembers));
    connect(m_members, &QListWidget::itemChanged, this, [this] { refreshErrorLooks(); });
    column->addWidget(m_members, 1);

    BoxButton::Options buttonLook;
    buttonLook.label = texts->text(ChatText::create);
    buttonLook.isDesktop = true;
    m_create = new BoxButton([this] { startCreating(); }, m_sx, m_sy, buttonLook, this);
    m_create->setObjectName(QStringLiteral("createChat"));
    column->addWidget(m_create);

    if (m_deps.chats) {
        m_deps.chats->listen(this, [this](const InternalChatState &state) { onState(state); });
        refreshCandidates(m_deps.chats->state());
        m_creating = m_deps.chats->state().kind == InternalChatKind::Creating;
        m_create->setLoading(m_creating);
    }
    refreshErrorLooks();
}

void ChatCreating::show(QWidget *context, const InternalChatDeps &deps, RelativeUnit sy,
                        RelativeUnit sx)
{
    auto *sheet = new ChatCreating(deps, std::move(sy), std::move(sx), context);
    sheet->setParent(nullptr);
    sheet->resize(qMin(context->window()->width(), 560), 640);
    auto shown = showAppBottomSheet(context, sheet);
    Q_UNUSED(shown);
}

QList<int> ChatCreating::memberIds() const
{
    QList<int> ids;
    for (int i = 0; i < m_members->count(); ++i) {
        if (m_members->item(i)->checkState() == Qt::Checked)
            ids << m_members->item(i)->data(Qt::UserRole).toInt();
    }
    return ids;
}

void ChatCreating::setAvatar(const QString &path)
{
    m_avatarPath = path;
    const QPixmap picture(path);
    if (!picture.isNull()) {
        m_avatar->setIcon(QIcon(picture));
        m_avatar->setIconSize(m_avatar->size());
        m_avatar->setText({});
    }
}

void ChatCreating::startCreating()
{
    // One creation at a time.
    if (m_creating || !m_deps.chats)
        return;
    const QList<int> members = memberIds();
    if (!m_name->text().isEmpty() && !members.isEmpty()) {
        m_creating = true;
        m_create->setLoading(true);
        m_deps.chats->add(CreateNewChatEvent{m_name->text(), members, m_avatarPath});
        return;
    }
    MyToast::show(ChatTexts::of(this)->text(ChatText::fillRequiredFields), MyToastType::fail);
    m_submitted = true;
    refreshErrorLooks();
}

void ChatCreating::refreshErrorLooks()
{
    const QString red = QStringLiteral("border: 1px solid #CD1313;");
    m_name->setStyleSheet(m_submitted && m_name->text().isEmpty() ? red : QString());
    m_members->setStyleSheet(m_submitted && memberIds().isEmpty() ? red : QString());
}

void ChatCreating::refreshCandidates(const InternalChatState &state)
{
    if (state.data.users == m_candidates)
        return;
    const QList<int> chosen = memberIds();
    m_candidates = state.data.users;
    QSignalBlocker quiet(m_members);
    m_members->clear();
    for (const ChatUserSuggested &user : std::as_const(m_candidates)) {
        auto *item = new QListWidgetItem(user.name, m_members);
        item->setData(Qt::UserRole, user.id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(chosen.contains(user.id) ? Qt::Checked : Qt::Unchecked);
    }
}

void ChatCreating::onState(const InternalChatState &state)
{
    refreshCandidates(state);
    using K = InternalChatKind;
    if (state.kind == K::Creating) {
        m_create->setLoading(true);
        return;
    }
    if (!m_creating)
        return;
    if (state.kind == K::CreateError) {
        m_creating = false;
        m_create->setLoading(false);
        MyToast::show(ChatTexts::of(this)->text(ChatText::cannotCreateChat), MyToastType::fail);
        return;
    }
    if (state.kind == K::Created && !state.data.chatList.isEmpty()) {
        m_creating = false;
        m_create->setLoading(false);
        Navigator *navigator = Navigator::of(this);
        if (!navigator)
            return;
        InternalChatDetail::Options options;
        options.chatInfo = state.data.chatList.first();
        options.hideBackButton = true;
        auto *page = new InternalChatDetail(m_deps, std::move(options), m_sy, m_sx);
        auto replaced =
            navigator->pushReplacement(new PageTransition(page, PageTransitionType::slideToLeft));
        Q_UNUSED(replaced);
    }
}

} // namespace zara::chatting
