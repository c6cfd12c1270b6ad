/*
 * Shows the home page's social panel: a row of two chips over a stack that holds one content
 * widget at a time. TabChatSocial puts off its building until it is first shown, then setIndex()
 * replaces the content on each change of chip. ChatCs is the chat content; it picks the list or a
 * no-permission view when made and afterwards opens the conversation waiting in GlobalVars, if
 * there is one.
 */
#include "core/screens/features/chatting/home_social_panel.h"

#include "chatting/chat_live_controller.h"
#include "chatting/chat_shell.h"
#include "chatting/localization/chat_texts.h"
#include "chatting/screens/chat_page_opening.h"
#include "chatting/screens/chatting_style.h"
#include "chatting/social_chat/social_chat_bloc.h"
#include "chatting/social_chat/social_chat_calls.h"
#include "core/global_vars.h"
#include "platform/guarded_zone.h"
#include "platform/provider_scope.h"
#include "shared_screens/feature_screens.h"
#include "ui/dialogs/my_dialog.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_transition.h"
#include "ui/purchases/customer_tab_view.h"
#include "ui/scaffold/error_view.h"
#include "ui/sizing/static_relative_builder.h"
#include "ui/theme/app_colors.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace zara {

namespace {

Q_LOGGING_CATEGORY(homeSocialLog, "zara.home.social", QtWarningMsg)

constexpr double kPanelHeight = 700;
constexpr double kChipHeight = 60;
constexpr double kChipLabel = 15;

} // namespace

ChatCs::ChatCs(chatting::SocialChatDeps deps, RelativeUnit sy, RelativeUnit sx, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
{
    setObjectName(QStringLiteral("ChatCs"));
    setAutoFillBackground(true);
    QPalette looks = palette();
    looks.setColor(QPalette::Window, AppColors::of(AppColors::brand));
    setPalette(looks);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // `live` is tested first because the permissions are reached through the shell. The choice is
    // made once; a later change of permission shows only when the content is made anew.
    if (m_deps.live && m_deps.shell().permissions().social) {
        m_list = new chatting::SocialChat(m_deps, sy, sx, this);
        layout->addWidget(m_list);
    } else {
        auto texts = chatting::ChatTexts::of(parent);
        auto *denied = new ErrorView({{}, {}, texts->text(chatting::ChatText::noPermission), {}},
                                     sy, sx, this);
        denied->setObjectName(QStringLiteral("noPermission"));
        layout->addWidget(denied);
    }
    QPointer<ChatCs> self(this);
    // The zero timer runs init() from the event loop, after the constructor has ended and
    // setIndex() has put this widget in the stack, so a conversation does not open over a
    // half-built panel.
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->init();
    });
}

// Runs on a change of chip as well as on leaving the page, since setIndex() deletes the content it
// replaces.
ChatCs::~ChatCs()
{
    // Leaving drops the running social search.
    if (m_deps.chats)
        m_deps.chats->add(chatting::SearchSocialChatEvent{QString(), false});
}

void ChatCs::init()
{
    const int waiting = GlobalVars::socialChatId;
    // Cleared before anything is opened, so one request opens one conversation: with 57 waiting,
    // this ChatCs opens 57 and the next one made finds -1 and returns.
    GlobalVars::socialChatId = -1;
    if (waiting == -1)
        return;
    spawn(
        [self = QPointer<ChatCs>(this), waiting]() -> QCoro::Task<> {
            // A change of chip can delete the panel before this body runs, hence the second look
            // at the guarded pointer.
            if (!self)
                co_return;
            auto opening = self->goToSocialDetail(waiting);
            co_await opening;
        },
        QStringLiteral("home social opening"));
}

QCoro::Task<> ChatCs::goToSocialDetail(int id)
{
    auto opening = chatting::chat_page_opening::social(this, m_deps.live, m_deps.calls, id,
                                                       homeSocialLog, "opening");
    co_await opening;
}

TabChatSocial::TabChatSocial(bool sideBySide, QWidget *parent)
    : QWidget(parent)
    , m_sideBySide(sideBySide)
{
    setObjectName(QStringLiteral("TabChatSocial"));
}

// Building waits for the first show because it looks up the scope and the size units from this
// widget, and registerScreen() creates it without a parent. `m_built` keeps later shows from
// building again.
void TabChatSocial::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_built)
        build();
}

void TabChatSocial::build()
{
    m_built = true;
    StaticRelativeBuilder units(this);
    m_sy = units.syFunction();
    m_sx = units.sxFunction();
    ProviderScope *scope = ProviderScope::of(this);
    m_deps.live = ProviderScope::tryRead<chatting::ChatLiveController>(scope);
    m_deps.chats = ProviderScope::tryRead<chatting::SocialChatBloc>(scope);
    m_deps.calls = chatting::RepositorySocialChatCalls::over(
        ProviderScope::tryRead<chatting::SocialChatRepository>(scope));

    setFixedHeight(px(m_sy(kPanelHeight)));
    auto *outer = new QVBoxLayout(this);
    // Side margins are used only beside another panel; standing alone, the box takes the full
    // width.
    const int side = m_sideBySide ? px(m_sy(chatting::ChattingStyle::homePanelSide)) : 0;
    outer->setContentsMargins(side, px(m_sy(chatting::ChattingStyle::homePanelTop)), side, 0);
    auto *box = new QFrame(this);
    box->setObjectName(QStringLiteral("panelBox"));
    // arg() fills the lowest-numbered marker first, so the radius goes to %1 and the colour to %2
    // although %2 stands earlier in the text.
    box->setStyleSheet(QStringLiteral("#panelBox { background: %2; border-radius: %1px; }")
                           .arg(px(m_sy(chatting::ChattingStyle::homePanelRadius)))
                           .arg(AppColors::css(AppColors::brand)));
    outer->addWidget(box);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *chipRow = new QHBoxLayout;
    chipRow->setSpacing(0);
    const QStringList labels = {chatting::ChatTexts::of(this)->text(chatting::ChatText::chatTab),
                                QStringLiteral("ZNS")};
    for (int i = 0; i < labels.size(); ++i) {
        // `i` is captured by value, so each chip selects its own index. With two labels, chip 0 is
        // marked as first and chip 1 as last.
        auto *chip = new CustomTab(
            labels[i], i == m_index, i == 0, i == labels.size() - 1, [this, i] { setIndex(i); },
            m_sx, m_sy, kChipHeight, kChipLabel, box);
        chip->setObjectName(QStringLiteral("chip-%1").arg(i));
        m_chips << chip;
        chipRow->addWidget(chip, 1);
    }
    column->addLayout(chipRow);
    auto *divider = new QFrame(box);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: rgba(255, 255, 255, 128);"));
    column->addWidget(divider);
    m_stack = new QStackedWidget(box);
    column->addWidget(m_stack, 1);
    const int chosen = m_index;
    // setIndex() ignores the index already current. With 0 chosen, setIndex(0) would return at
    // once and leave the stack empty; going through -1 makes it create the content.
    m_index = -1;
    setIndex(chosen);
}

void TabChatSocial::setIndex(int index)
{
    // Before build() there is no stack, so a call then is dropped and not remembered.
    if (index == m_index || !m_stack)
        return;
    m_index = index;
    // The cast relies on build() putting nothing but CustomTab objects in `m_chips`.
    for (int i = 0; i < m_chips.size(); ++i)
        static_cast<CustomTab *>(m_chips[i])->setSelected(i == index);
    // The content of the tab left goes; the chat content is made anew when chosen.
    while (m_stack->count() > 0) {
        QWidget *gone = m_stack->widget(0);
        // removeWidget() only takes the page out of the stack and does not delete it, so the
        // delete below is needed.
        m_stack->removeWidget(gone);
        delete gone;
    }
    QWidget *shown = nullptr;
    if (index == 0) {
        shown = new ChatCs(m_deps, m_sy, m_sx, m_stack);
    } else {
        shown = FeatureScreens::create(QStringLiteral("ZnsCustomerScreen"), {});
        shown->setObjectName(QStringLiteral("ZnsCustomerScreen"));
    }
    // The ZNS screen is created without a parent; adding it gives it to the stack, which then owns
    // it like the chat content.
    m_stack->addWidget(shown);
    m_stack->setCurrentWidget(shown);
}

// Null before the first show and while the ZNS content is shown, so callers must check.
ChatCs *TabChatSocial::chat() const
{
    return m_stack ? qobject_cast<ChatCs *>(m_stack->currentWidget()) : nullptr;
}

QWidget *TabChatSocial::content() const
{
    return m_stack ? m_stack->currentWidget() : nullptr;
}

// Registers the standalone form, without side margins, under its name in FeatureScreens; this is
// separate from the ScreenRegistry entry for the social chat tab.
void TabChatSocial::registerScreen()
{
    FeatureScreens::registerFactory(
        QStringLiteral("TabChatSocial"),
        [](const FeatureScreenArgs &) -> QWidget * { return new TabChatSocial(false); });
}

} // namespace zara
