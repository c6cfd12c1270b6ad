/*
 * A form that creates an internal conversation from a name, some members and an optional picture.
 * The fields copy their values into members of the class, which the create button checks before it
 * adds an event to the shared chat machine. The machine's states come back through one listener,
 * which also refreshes the staff list behind the member field. A flag marks the time between
 * sending and answer: it stops a second creation and tells the form's own result from one it did
 * not wait for. Success replaces the form with the new conversation's page.
 */
#include "chatting/screens/internal/chat_creating.h"

#include "chatting/internal_chat/internal_chat_bloc.h"
#include "chatting/localization/chat_texts.h"
#include "chatting/screens/chatting_style.h"
#include "chatting/screens/internal/internal_chat_detail.h"
#include "ui/buttons/box_button.h"
#include "ui/forms/normal_text_field.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_transition.h"
#include "ui/sheets/show_app_bottom_sheet.h"
#include "ui/toast/my_toast.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zara::chatting {

ChatCreating::ChatCreating(InternalChatDeps deps, RelativeUnit sy, RelativeUnit sx, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_sy(std::move(sy))
    , m_sx(std::move(sx))
{
    setObjectName(QStringLiteral("ChatCreating"));
    setAutoFillBackground(true);
    QPalette looks = palette();
    looks.setColor(QPalette::Window, AppColors::of(ChattingStyle::internalBackground));
    setPalette(looks);
    auto texts = ChatTexts::of(parent);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(
        px(m_sx(ChattingStyle::sheetSide)), px(m_sy(ChattingStyle::createSheetTop)),
        px(m_sx(ChattingStyle::sheetSide)), px(m_sy(ChattingStyle::sheetBottom)));
    column->setSpacing(px(m_sy(ChattingStyle::createSheetGap)));

    auto *handle = new QWidget(this);
    handle->setFixedSize(ChattingStyle::sheetHandle);
    handle->setStyleSheet(QStringLiteral("background: %1; border-radius: %2;")
                              .arg(AppColors::css(ChattingStyle::createHandleFill),
                                   cssPx(ChattingStyle::sheetHandleRadius)));
    column->addWidget(handle, 0, Qt::AlignHCenter);

    m_avatar = new QToolButton(this);
    m_avatar->setObjectName(QStringLiteral("avatarPicker"));
    const int diameter = px(m_sy(80));
    m_avatar->setFixedSize(diameter, diameter);
    m_avatar->setText(QStringLiteral("🖼"));
    m_avatar->setStyleSheet(
        QStringLiteral("QToolButton { background: %1; border-radius: %2; }")
            .arg(ChattingStyle::hex(ChattingStyle::avatarPickerFill), cssPx(diameter / 2)));
    connect(m_avatar, &QToolButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(
            this, {}, {}, QStringLiteral("Images (*.png *.jpg *.jpeg *.gif *.webp)"));
        // A cancelled dialog returns an empty path, and the picture chosen before stays.
        if (!path.isEmpty())
            setAvatar(path);
    });
    column->addWidget(m_avatar, 0, Qt::AlignHCenter);

    NormalTextField::Params nameParams;
    nameParams.type = NormalTextFieldType::speakToText;
    nameParams.title = texts->text(ChatText::chatName);
    nameParams.hintText = texts->text(ChatText::inputChatName);
    nameParams.isInvalid = false;
    nameParams.onChanged = [this](const QString &text) {
        m_nameText = text;
        refreshErrorLooks();
    };
    m_nameBox = new NormalTextField(m_sy, m_sx, std::move(nameParams), this);
    m_nameBox->setObjectName(QStringLiteral("nameField"));
    column->addWidget(m_nameBox);

    // The member field is made with the candidates (refreshCandidates).
    m_memberSlot = new QVBoxLayout;
    m_memberSlot->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_memberSlot);
    column->addStretch(1);

    BoxButton::Options buttonLook;
    buttonLook.label = texts->text(ChatText::create);
    buttonLook.isDesktop = true;
    m_create = new BoxButton([this] { startCreating(); }, m_sx, m_sy, buttonLook, this);
    m_create->setObjectName(QStringLiteral("createChat"));
    column->addWidget(m_create);

    // Without the machine there is no member field, and the create button does nothing.
    if (m_deps.chats) {
        m_deps.chats->listen(this, [this](const InternalChatState &state) { onState(state); });
        refreshCandidates(m_deps.chats->state());
        // The machine is shared and may already be creating when the form opens; the button then
        // starts out loading and startCreating refuses.
        m_creating = m_deps.chats->state().kind == InternalChatKind::Creating;
        m_create->setLoading(m_creating);
    }
    refreshErrorLooks();
}

void ChatCreating::show(QWidget *context, const InternalChatDeps &deps, RelativeUnit sy,
                        RelativeUnit sx)
{
    // The context is the parent only during construction, where the texts are looked up through
    // it. The sheet is then detached and handed to the bottom sheet.
    auto *sheet = new ChatCreating(deps, std::move(sy), std::move(sx), context);
    sheet->setParent(nullptr);
    sheet->resize(qMin(context->window()->width(), ChattingStyle::sheetMaxWidth),
                  ChattingStyle::createSheetHeight);
    auto shown = showAppBottomSheet(context, sheet);
    Q_UNUSED(shown);
}

QLineEdit *ChatCreating::nameField() const
{
    return m_nameBox->input();
}

void ChatCreating::setAvatar(const QString &path)
{
    // The path is what the creation sends; the icon is only a preview, so a file that Qt cannot
    // decode leaves the button looking as before.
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
    if (!m_nameText.isEmpty() && !members.isEmpty()) {
        // Set before the event is added, because onState ignores results while the flag is down
        // and the answer might come during the call.
        m_creating = true;
        m_create->setLoading(true);
        m_deps.chats->add(CreateNewChatEvent{m_nameText, members, m_avatarPath});
        return;
    }
    MyToast::show(ChatTexts::of(this)->text(ChatText::fillRequiredFields), MyToastType::fail);
    // From this first incomplete attempt on, empty fields are marked, and each edit brings the
    // marks up to date. Before it, the form shows no errors.
    m_submitted = true;
    refreshErrorLooks();
}

void ChatCreating::refreshErrorLooks()
{
    m_nameBox->setInvalid(m_submitted && m_nameText.isEmpty());
    // The member field does not exist until refreshCandidates has run once.
    if (m_members)
        m_members->setInvalid(m_submitted && m_memberIds.isEmpty());
}

void ChatCreating::refreshCandidates(const InternalChatState &state)
{
    // Runs on each state of the machine, so an unchanged list has to keep its field; a new one
    // would disturb a choice being made.
    if (m_members && state.data.users == m_candidates)
        return;
    m_candidates = state.data.users;
    // The field's options are fixed when it is made: a new staff list makes a new field, with
    // the members still on it ticked.
    QList<int> kept;
    // With 4 and 8 ticked and a new list of 8 and 9, only 8 stays ticked.
    for (const ChatUserSuggested &user : std::as_const(m_candidates))
        if (m_memberIds.contains(user.id))
            kept << user.id;
    m_memberIds = kept;
    auto texts = ChatTexts::of(this);
    NormalTextField::Params params;
    params.type = NormalTextFieldType::comboboxWithSearch;
    params.isMultiple = true;
    params.title = texts->text(ChatText::members);
    params.hintText = texts->text(ChatText::chooseMembers);
    // The new field has to take over the error mark, as refreshErrorLooks is not called here.
    params.isInvalid = m_submitted && m_memberIds.isEmpty();
    params.initialValues = m_memberIds;
    for (const ChatUserSuggested &user : std::as_const(m_candidates))
        params.items.push_back(FieldOption{user.id, user.name, {}, {}});
    params.onMultiSelected = [this](const QList<int> &ids) {
        m_memberIds = ids;
        refreshErrorLooks();
    };
    auto *field = new NormalTextField(m_sy, m_sx, std::move(params), this);
    field->setObjectName(QStringLiteral("memberField"));
    // Deleted later, since the old field may still be handling an event when the new state
    // arrives.
    if (m_members)
        m_members->deleteLater();
    m_members = field;
    m_memberSlot->addWidget(field);
}

// The candidates are refreshed first, whatever the state. Results matter only while m_creating is
// set, so conversations created elsewhere do not move this form.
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
        // Lowering the flag lets the user try again with the values still in the form.
        m_creating = false;
        m_create->setLoading(false);
        MyToast::show(ChatTexts::of(this)->text(ChatText::cannotCreateChat), MyToastType::fail);
        return;
    }
    if (state.kind == K::Created && !state.data.chatList.isEmpty()) {
        // Lowered before navigating, so that a later state cannot open a second page.
        m_creating = false;
        m_create->setLoading(false);
        Navigator *navigator = Navigator::of(this);
        if (!navigator)
            return;
        InternalChatDetail::Options options;
        // The new conversation is taken from the head of the list, so the machine has to put it
        // first.
        options.chatInfo = state.data.chatList.first();
        options.hideBackButton = true;
        auto *page = new InternalChatDetail(m_deps, std::move(options), m_sy, m_sx);
        // The form's own page is the one replaced, so nothing after this may rely on the form.
        auto replaced =
            navigator->pushReplacement(new PageTransition(page, PageTransitionType::slideToLeft));
        Q_UNUSED(replaced);
    }
}

} // namespace zara::chatting
