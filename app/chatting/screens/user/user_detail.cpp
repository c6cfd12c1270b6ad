/*
 * Shows a colleague's profile, first from the arguments the page was opened with and then from the
 * loaded record. The first show event builds the widgets and queues the load; success fills
 * m_userInfo and rebuilds sections and buttons, failure leaves the page. The header floats over
 * the scroll area outside any layout, so scrolling, resizing and new content lead to placeHeader,
 * which computes its geometry. Opening a chat is a round trip: directChat shows a loader and sends
 * an event, and listener ends the wait. Calls, tickets and tasks are handed to the shell.
 */
#include "chatting/screens/user/user_detail.h"

#include "chatting/internal_chat/internal_chat_bloc.h"
#include "chatting/internal_chat/staff_profile_reading.h"
#include "chatting/localization/chat_texts.h"
#include "chatting/screens/chatting_style.h"
#include "platform/guarded_zone.h"
#include "ui/assets/kit_assets.h"
#include "ui/buttons/my_icon_button.h"
#include "ui/buttons/same_color_icon_button.h"
#include "ui/dialogs/my_dialog.h"
#include "ui/images/my_network_avatar.h"
#include "ui/images/shimmer_bar.h"
#include "ui/motion/scroll_to_top.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_transition.h"
#include "ui/navigation/route.h"
#include "ui/sizing/static_relative_builder.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_fonts.h"
#include "ui/toast/my_toast.h"

#include <QDebug>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace zara::chatting {

namespace {

constexpr int scrollToTopMs = 320;

constexpr char iconFolder[] = "assets/icons/solar_broken_line_icons/";

// The name chat becomes assets/icons/solar_broken_line_icons/chat.png.
QString iconOf(const char *name)
{
    return QLatin1String(iconFolder) + QLatin1String(name) + QStringLiteral(".png");
}

} // namespace

// Sets up no more than an empty layout and the two subscriptions; the widgets follow in build on
// the first show. A sign-in change can therefore arrive while there is no button row yet, which
// rebuildButtons checks for.
UserDetail::UserDetail(UserDetailDeps deps, Args args, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_args(std::move(args))
{
    setObjectName(QStringLiteral("UserDetail"));
    // A QWidget subclass does not paint a style sheet background by itself; this attribute makes
    // it do so.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#UserDetail { background: white; }"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_deps.chats)
        m_deps.chats->listen(this, [this](const InternalChatState &state) { listener(state); });
    if (m_deps.shell)
        m_deps.shell->listenSignIn(this, [this] { rebuildButtons(); });
}

UserDetail::~UserDetail() = default;

// The order of the list is the priority: alias, then extension, then phone. With an empty alias,
// extension 204 and some phone number, the result is 204. If all three are empty there is no
// result, and hasNumbers turns false.
std::optional<QString> UserDetail::firstNumber(const UserInfo &info)
{
    for (const QString *number : {&info.extensionAlias, &info.extension, &info.phone}) {
        if (!number->isEmpty())
            return *number;
    }
    return std::nullopt;
}

// Without a shell nobody counts as signed in, so the page is treated as somebody else's and keeps
// its chat and call buttons.
bool UserDetail::isOwnProfile() const
{
    return m_deps.shell && m_deps.shell->signedInUserId() == m_args.userId;
}

// False until the profile has loaded, so the buttons that need a number start disabled and are
// enabled when getUserInfo calls rebuildButtons.
bool UserDetail::hasNumbers() const
{
    return m_userInfo && firstNumber(*m_userInfo).has_value();
}

void UserDetail::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Show events come again whenever the page reappears; building twice would add a second set of
    // widgets to the layout and load again.
    if (m_built)
        return;
    m_built = true;
    build();
    // The profile is asked for once the first frame stands.
    QTimer::singleShot(0, this, [this] {
        // The timer has this page as its context, so a page destroyed before the event loop gets
        // here starts no load.
        spawn([this]() { return getUserInfo(); }, QStringLiteral("staff profile load"));
    });
}

// Fills the scrolled column from top to bottom with the strip, the room for the header and the
// sections, and lays the header and the back arrow over it. The order matters: the scroll area
// must exist before the header, which is a child of its viewport, and the button row before
// rebuildButtons fills it.
void UserDetail::build()
{
    StaticRelativeBuilder units(this);
    // Both scaling functions are set before anything else because the render helpers called
    // further down size their widgets and fonts with them.
    m_sy = units.syFunction();
    m_sx = units.sxFunction();
    const auto texts = ChatTexts::of(this);

    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("UserDetailScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("UserDetailContent"));
    content->setAttribute(Qt::WA_StyledBackground);
    content->setStyleSheet(QStringLiteral("#UserDetailContent { background: white; }"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The avatar strip.
    m_strip = new QWidget;
    m_strip->setObjectName(QStringLiteral("UserDetailStrip"));
    m_strip->setAttribute(Qt::WA_StyledBackground);
    m_strip->setStyleSheet(QStringLiteral("#UserDetailStrip { background: %1; }")
                               .arg(AppColors::css(ChattingStyle::accentOrange)));
    m_strip->setFixedHeight(int(m_sy(ChattingStyle::userStripHeight)));
    auto *stripRow = new QHBoxLayout(m_strip);
    stripRow->setContentsMargins(0, 0, 0, 0);
    MyNetworkAvatar::Options avatar;
    avatar.url = m_args.avatar;
    avatar.name = m_args.fullName;
    avatar.heroTag = m_args.tag;
    avatar.size = ChattingStyle::userAvatar;
    avatar.showImageOnTap = true;
    m_avatar = new MyNetworkAvatar(m_sy, avatar);
    // Attached once here, so that followScroll only has to change the opacity. The avatar owns the
    // effect after setGraphicsEffect.
    auto *opacity = new QGraphicsOpacityEffect(m_avatar);
    opacity->setOpacity(1);
    m_avatar->setGraphicsEffect(opacity);
    stripRow->addWidget(m_avatar, 0, Qt::AlignCenter);
    column->addWidget(m_strip);

    // The header: name, username and the buttons. It is no part of the scrolling column: it lies
    // over the viewport, follows the strip until the strip has gone, then stays at the top and
    // shrinks while the sections pass beneath it (see placeHeader). The column keeps its room.
    m_headerSpace = new QWidget;
    m_headerSpace->setObjectName(QStringLiteral("UserDetailHeaderSpace"));
    column->addWidget(m_headerSpace);
    m_header = new QWidget(m_scroll->viewport());
    m_header->setObjectName(QStringLiteral("UserDetailHeader"));
    m_header->setAttribute(Qt::WA_StyledBackground);
    m_header->setStyleSheet(QStringLiteral("#UserDetailHeader { background: %1; }")
                                .arg(AppColors::css(ChattingStyle::accentOrange)));
    // A mouse release on the header scrolls the page to its top; eventFilter handles it.
    m_header->installEventFilter(this);
    const int pad = int(m_sx(ChattingStyle::userPadding));
    m_names = new QWidget(m_header);
    auto *names = new QVBoxLayout(m_names);
    names->setContentsMargins(pad, 0, pad, 0);
    names->setSpacing(int(m_sy(ChattingStyle::userNamesGap)));
    m_name = new PlainLabel(m_args.fullName);
    // The full name is kept as a property because placeHeader overwrites the label's text with a
    // shortened form. Shortening from the shown text instead would never let a name grow back when
    // the page gets wider.
    m_name->setProperty("fullText", m_args.fullName);
    m_name->setObjectName(QStringLiteral("UserDetailName"));
    m_name->setFont(AppFonts::inter(m_sy(ChattingStyle::userTitleFont), 700));
    m_name->setStyleSheet(QStringLiteral("color: white;"));
    m_name->setAlignment(Qt::AlignCenter);
    m_username = new PlainLabel(m_args.username);
    m_username->setProperty("fullText", m_args.username);
    m_username->setObjectName(QStringLiteral("UserDetailUsername"));
    m_username->setFont(AppFonts::inter(m_sy(ChattingStyle::userValueFont), 400));
    m_username->setStyleSheet(QStringLiteral("color: rgba(255, 255, 255, 60%);"));
    m_username->setAlignment(Qt::AlignCenter);
    names->addWidget(m_name);
    names->addWidget(m_username);
    // The names and the button row are positioned by hand, so no layout reacts when their content
    // changes size. The filter sees their LayoutRequest events and places the header anew.
    m_names->installEventFilter(this);
    m_buttonRow = new QWidget(m_header);
    m_buttonRow->setObjectName(QStringLiteral("UserDetailButtons"));
    auto *buttons = new QHBoxLayout(m_buttonRow);
    buttons->setContentsMargins(pad, 0, pad, 0);
    buttons->setSpacing(int(m_sx(ChattingStyle::userButtonsGap)));
    m_buttonRow->installEventFilter(this);
    // Fades the row as a whole, so the single buttons need no opacity of their own.
    m_buttonFade = new QGraphicsOpacityEffect(m_buttonRow);
    m_buttonFade->setOpacity(1);
    m_buttonRow->setGraphicsEffect(m_buttonFade);
    rebuildButtons();

    m_sections = new QWidget;
    auto *sections = new QVBoxLayout(m_sections);
    sections->setContentsMargins(0, 0, 0, 0);
    sections->setSpacing(0);
    column->addWidget(m_sections);
    // The stretch takes up spare height and keeps the sections at the top when the window is
    // taller than they are; the fixed blank after it remains at the end.
    column->addStretch(1);
    column->addSpacing(int(m_sy(ChattingStyle::userEndBlank)));
    renderContent();

    m_scroll->setWidget(content);
    layout()->addWidget(m_scroll);
    // setWidget has just made the content a child of the viewport too, on top of the older header,
    // which would be covered without this.
    m_header->raise();
    // No layout manages the header's width, so it has to be set again whenever the viewport is
    // resized.
    m_scroll->viewport()->installEventFilter(this);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int offset) { followScroll(offset); });
    placeHeader();

    // The top bar: only a back arrow over the strip.
    MyIconButton::Options back;
    back.icon = QString::fromLatin1(KitIcons::arrowBack);
    back.color = AppColors::of(AppColors::white);
    back.backgroundColor = AppColors::withOpacity(AppColors::white, 0.25);
    back.onTap = [this] { goBack(); };
    auto *backButton = new MyIconButton(m_sy, back, this);
    backButton->setObjectName(QStringLiteral("UserDetailBack"));
    // No layout sizes the arrow either. It needs its final size here because placeHeader reads its
    // width just below.
    backButton->adjustSize();
    backButton->move(pad, pad);
    m_back = backButton;
    // The placements before this one ran without an arrow. Now that m_back is set, the names are
    // shortened to stay clear of it.
    placeHeader();
    backButton->show();
    backButton->raise();
    Q_UNUSED(texts);
}

// The buttons follow the signed-in user, their rights and whether the profile has numbers.
void UserDetail::rebuildButtons()
{
    // Nothing is lost by returning before the page was first shown: build calls this method again
    // once the row exists.
    if (!m_buttonRow)
        return;
    auto *row = static_cast<QHBoxLayout *>(m_buttonRow->layout());
    // takeAt gives up the layout item but leaves the widget to its parent, so both are removed
    // separately. The stretches at either end have no widget, hence the check. deleteLater keeps a
    // button alive until control is back in the event loop, in case its own tap handler is what
    // led here.
    while (QLayoutItem *item = row->takeAt(0)) {
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    const auto texts = ChatTexts::of(this);
    const bool internal = m_deps.shell && m_deps.shell->canChatInternally();
    const bool numbers = hasNumbers();
    auto make = [this](const char *icon, const QString &label, bool enabled,
                       std::function<void()> onTap, const char *name) {
        SameColorIconButton::Options options;
        options.image = iconOf(icon);
        options.icon = options.image;
        options.label = label;
        options.color = AppColors::of(AppColors::white);
        options.labelColor = AppColors::of(AppColors::white);
        options.disabled = !enabled;
        options.onTap = std::move(onTap);
        auto *button = new SameColorIconButton(m_sy, options);
        button->setObjectName(QLatin1String(name));
        return button;
    };
    row->addStretch(1);
    // On the user's own profile these two stay null, and the loop that shows the buttons skips
    // them. Resetting them also drops the pointers to the buttons just given up.
    m_chat = nullptr;
    m_call = nullptr;
    if (!isOwnProfile()) {
        m_chat = make(
            "chat", texts->text(ChatText::chat), internal, [this] { directChat(); },
            "UserDetailChat");
        m_call = make(
            "call", texts->text(ChatText::call), numbers, [this] { callTap(); }, "UserDetailCall");
        row->addWidget(m_chat);
        row->addWidget(m_call);
    }
    // The ticket button shares its condition with the chat button, the right to use the internal
    // chat. The task button shares the one of the call button, a known number, and so stays
    // disabled until the profile has loaded.
    m_ticket = make(
        "add_ticket", texts->text(ChatText::ticketCreating), internal,
        [this] { openTicketCreating(); }, "UserDetailTicket");
    m_task = make(
        "add_task", texts->text(ChatText::taskCreating), numbers, [this] { openTaskCreating(); },
        "UserDetailTask");
    row->addWidget(m_ticket);
    row->addWidget(m_task);
    row->addStretch(1);
    // Shown now, so that the header measures them at once.
    for (QWidget *button : {m_chat.data(), m_call.data(), m_ticket.data(), m_task.data()}) {
        if (button)
            button->show();
    }
    // The new buttons can change the height of the row, and with it the full height of the header
    // and the room kept for it.
    placeHeader();
}

// Replaces all three sections as a whole instead of updating them. It runs from build while
// m_userInfo is empty, which gives loading bars, and again from getUserInfo with the values.
void UserDetail::renderContent()
{
    if (!m_sections)
        return;
    auto *column = static_cast<QVBoxLayout *>(m_sections->layout());
    for (QWidget *old : {m_callSection.data(), m_infoSection.data(), m_leaderSection.data()}) {
        if (old) {
            column->removeWidget(old);
            // The deletion waits for the event loop. Hidden now, the old section does not show
            // through or beside its successor until then.
            old->hide();
            old->deleteLater();
        }
    }
    m_callSection = renderCallInfo();
    m_infoSection = renderInfo();
    m_leaderSection = renderManager();
    column->addWidget(m_callSection);
    column->addWidget(m_infoSection);
    column->addWidget(m_leaderSection);
    // Only the stored full text changes here; placeHeader at the end of the method puts the
    // shortened form into the labels. Before the load, the name the page was opened with is used.
    if (m_name)
        m_name->setProperty("fullText", m_userInfo ? m_userInfo->name : m_args.fullName);
    if (m_username)
        m_username->setProperty("fullText", m_userInfo ? m_userInfo->username : m_args.username);
    placeHeader();
}

QWidget *UserDetail::renderLoading(double widthFactor)
{
    auto *bar = new ShimmerBar(m_sy, widthFactor);
    bar->setFixedHeight(int(m_sy(ChattingStyle::userShimmerBar)));
    return bar;
}

// Makes the label for one field. An empty value gives an italic notice and returns early, so it
// never becomes tappable even when callable is set. A callable value carries its number as a
// property and sends its events to eventFilter, which dials that number on release.
QLabel *UserDetail::valueLabel(const QString &value, bool callable)
{
    auto *label = new PlainLabel;
    label->setWordWrap(true);
    if (value.isEmpty()) {
        label->setText(ChatTexts::of(this)->text(ChatText::noInformation));
        QFont font = AppFonts::inter(m_sy(ChattingStyle::userValueFont), 400);
        font.setItalic(true);
        label->setFont(font);
        label->setStyleSheet(
            QStringLiteral("color: %1;").arg(AppColors::css(ChattingStyle::emptyInk)));
        label->setProperty("empty", true);
        return label;
    }
    label->setText(value);
    QFont font = AppFonts::inter(m_sy(ChattingStyle::userValueFont), callable ? 400 : 500);
    if (callable) {
        font.setItalic(true);
        font.setUnderline(true);
        label->setCursor(Qt::PointingHandCursor);
        label->setProperty("number", value);
        // Without the filter the property alone would do nothing, as the label has no tap handling
        // of its own here.
        label->installEventFilter(this);
    }
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: black;"));
    label->setProperty("empty", false);
    return label;
}

// Puts a caption above value. The row's layout makes both of them children of the row, so value is
// deleted together with its section.
QWidget *UserDetail::labelled(const QString &label, QWidget *value)
{
    auto *row = new QWidget;
    auto *column = new QVBoxLayout(row);
    column->setContentsMargins(0, 0, 0, int(m_sy(ChattingStyle::userFieldBottom)));
    column->setSpacing(int(m_sy(ChattingStyle::userFieldGap)));
    auto *title = new PlainLabel(label);
    title->setFont(AppFonts::inter(m_sy(ChattingStyle::userLabelFont), 400));
    title->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::css(0x99000000)));
    column->addWidget(title);
    column->addWidget(value);
    return row;
}

// Shows the same three numbers that firstNumber chooses from, in the same order. Each can be
// tapped to dial that very number, whereas the call button takes the first one that is filled.
QWidget *UserDetail::renderCallInfo()
{
    const auto texts = ChatTexts::of(this);
    auto *section = new QWidget;
    section->setObjectName(QStringLiteral("UserDetailCallInfo"));
    auto *column = new QVBoxLayout(section);
    const int pad = int(m_sx(ChattingStyle::userPadding));
    column->setContentsMargins(pad, pad, pad, 0);
    column->setSpacing(0);
    // The last entry of each row is the width factor of its loading bar: 0.4, 0.5 and 0.6 make the
    // bars differ while the values are awaited.
    const std::tuple<QString, QString, double> rows[] = {
        {QStringLiteral("Extension alias"), m_userInfo ? m_userInfo->extensionAlias : QString(),
         0.4},
        {QStringLiteral("Extension"), m_userInfo ? m_userInfo->extension : QString(), 0.5},
        {texts->text(ChatText::phoneNumber), m_userInfo ? m_userInfo->phone : QString(), 0.6}};
    for (const auto &[label, value, width] : rows) {
        QWidget *shown =
            m_userInfo ? static_cast<QWidget *>(valueLabel(value, true)) : renderLoading(width);
        // callValues finds the value labels by this mark, which the captions beside them lack.
        shown->setProperty("callValue", true);
        column->addWidget(labelled(label, shown));
    }
    return section;
}

// Follows the pattern of renderCallInfo, with values that are not callable and so get neither a
// number property nor a filter.
QWidget *UserDetail::renderInfo()
{
    const auto texts = ChatTexts::of(this);
    auto *section = new QWidget;
    section->setObjectName(QStringLiteral("UserDetailInfo"));
    section->setAttribute(Qt::WA_StyledBackground);
    const int radius = int(m_sy(ChattingStyle::userSectionCorner));
    // One argument fills both places marked %2, so the two upper corners share a radius.
    section->setStyleSheet(QStringLiteral("#UserDetailInfo { background: %1; "
                                          "border-top-left-radius: %2; "
                                          "border-top-right-radius: %2; }")
                               .arg(AppColors::css(ChattingStyle::paleFill), cssPx(radius)));
    auto *column = new QVBoxLayout(section);
    const int pad = int(m_sx(ChattingStyle::userPadding));
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(0);
    // An empty record stands in while loading, so the table below needs no separate case. Its
    // blank values are not shown, because the loop then chooses loading bars.
    const UserInfo info = m_userInfo.value_or(UserInfo{});
    // Of several units the first alone is shown; openTicketCreating passes on the same one.
    const QString unit = info.processUnits.isEmpty() ? QString() : info.processUnits.first().name;
    const std::tuple<QString, QString, double> rows[] = {
        {texts->text(ChatText::role), info.role, 0.3},
        {texts->text(ChatText::email), info.email, 0.5},
        {texts->text(ChatText::organization), info.organizationName, 0.9},
        {texts->text(ChatText::unit), unit, 0.8},
        {texts->text(ChatText::group), info.groupName, 0.7}};
    for (const auto &[label, value, width] : rows) {
        QWidget *shown =
            m_userInfo ? static_cast<QWidget *>(valueLabel(value, false)) : renderLoading(width);
        shown->setProperty("infoValue", true);
        column->addWidget(labelled(label, shown));
    }
    return section;
}

// The title is followed by one of three things: a single loading bar before the load, the notice
// for an empty value if the group has no managers, or a tappable row for each manager.
QWidget *UserDetail::renderManager()
{
    const auto texts = ChatTexts::of(this);
    auto *section = new QWidget;
    section->setObjectName(QStringLiteral("UserDetailLeaders"));
    section->setAttribute(Qt::WA_StyledBackground);
    section->setStyleSheet(QStringLiteral("#UserDetailLeaders { background: white; "
                                          "border-top-left-radius: %1px; "
                                          "border-top-right-radius: %1px; }")
                               .arg(int(m_sy(16))));
    auto *column = new QVBoxLayout(section);
    const int pad = int(m_sx(ChattingStyle::userPadding));
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(int(m_sy(ChattingStyle::userLeadersGap)));
    auto *title = new PlainLabel(texts->text(ChatText::leader));
    title->setFont(AppFonts::inter(m_sy(ChattingStyle::userValueFont + 2), 700));
    column->addWidget(title);
    if (!m_userInfo) {
        column->addWidget(renderLoading(1.0));
        return section;
    }
    if (m_userInfo->groupManager.isEmpty()) {
        column->addWidget(valueLabel(QString(), false));
        return section;
    }
    // Lines go between rows, not around them: three leaders get two lines.
    bool first = true;
    for (const ChatUser &leader : m_userInfo->groupManager) {
        if (!first) {
            auto *line = new QFrame;
            line->setFrameShape(QFrame::HLine);
            line->setStyleSheet(
                QStringLiteral("color: %1;").arg(ChattingStyle::hex(ChattingStyle::lineGrey)));
            column->addWidget(line);
        }
        first = false;
        auto *row = new QWidget;
        // The row remembers the id rather than a pointer into the list. eventFilter looks the
        // leader up in the current m_userInfo, so a row cannot point at a record that has been
        // replaced.
        row->setProperty("leaderId", leader.id);
        row->setCursor(Qt::PointingHandCursor);
        row->installEventFilter(this);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(int(m_sx(ChattingStyle::userLeaderGap)));
        MyNetworkAvatar::Options avatar;
        avatar.url = leader.avatar;
        avatar.name = leader.name;
        // openLeader passes the same id text to the page it opens, so the avatar here and the one
        // there carry the same hero tag.
        avatar.heroTag = QString::number(leader.id);
        avatar.size = ChattingStyle::userLeaderAvatar;
        auto *picture = new MyNetworkAvatar(m_sy, avatar);
        // The picture and the two labels let the mouse through, so the release reaches the row,
        // the only widget here that has the filter and the leader's id.
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->addWidget(picture);
        auto *names = new QVBoxLayout;
        names->setSpacing(0);
        auto *name = new PlainLabel(leader.name);
        name->setFont(AppFonts::inter(m_sy(ChattingStyle::userValueFont), 600));
        auto *username = new PlainLabel(leader.username);
        username->setFont(AppFonts::inter(m_sy(ChattingStyle::userLabelFont), 400));
        username->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::css(0x99000000)));
        for (QLabel *label : {name, username}) {
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
            names->addWidget(label);
        }
        line->addLayout(names, 1);
        column->addWidget(row);
    }
    return section;
}

QScrollArea *UserDetail::scrollArea() const
{
    return m_scroll;
}

// Searches the section as it stands now. The pointers are good only until renderContent replaces
// that section, so they should be fetched again after a load.
QList<QLabel *> UserDetail::callValues() const
{
    QList<QLabel *> found;
    if (!m_callSection)
        return found;
    for (QLabel *label : m_callSection->findChildren<QLabel *>()) {
        if (label->property("callValue").toBool())
            found << label;
    }
    return found;
}

QList<QLabel *> UserDetail::infoValues() const
{
    QList<QLabel *> found;
    if (!m_infoSection)
        return found;
    for (QLabel *label : m_infoSection->findChildren<QLabel *>()) {
        if (label->property("infoValue").toBool())
            found << label;
    }
    return found;
}

// The search goes through all descendants, and the leaderId property picks out the rows from the
// avatars and labels inside them. While the profile is loading, or if there are no leaders, the
// list is empty.
QList<QWidget *> UserDetail::leaderRows() const
{
    QList<QWidget *> found;
    if (!m_leaderSection)
        return found;
    for (QWidget *row : m_leaderSection->findChildren<QWidget *>()) {
        if (row->property("leaderId").isValid())
            found << row;
    }
    return found;
}

// One filter serves the viewport, the header and its parts, the number labels and the leader rows,
// telling them apart by pointer or by property. Resize and layout events are only observed and
// still reach their widget; a mouse release that is acted on is consumed by returning true.
bool UserDetail::eventFilter(QObject *watched, QEvent *event)
{
    if (m_scroll && watched == m_scroll->viewport() && event->type() == QEvent::Resize)
        placeHeader();
    if ((watched == m_names || watched == m_buttonRow) && event->type() == QEvent::LayoutRequest)
        placeHeader();
    if (event->type() != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    if (watched == m_header) {
        scrollToTop();
        return true;
    }
    const QVariant number = watched->property("number");
    if (number.isValid()) {
        call(number.toString());
        return true;
    }
    const QVariant leaderId = watched->property("leaderId");
    // A row whose id is not in the current list opens nothing, and its event is passed on
    // unhandled.
    if (leaderId.isValid() && m_userInfo) {
        for (const ChatUser &leader : m_userInfo->groupManager) {
            if (leader.id == leaderId.toInt()) {
                openLeader(leader);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The avatar shrinks and fades as the strip scrolls away; the header follows.
void UserDetail::followScroll(int offset)
{
    placeHeader();
    if (!m_avatar || !m_strip)
        return;
    // The lower bound of 1 avoids dividing by zero, and the type double avoids an integer
    // division. With a strip of 200 and an offset of 50, progress is 0.25: the avatar has three
    // quarters of its size and an opacity of 0.75. From offset 200 on, both are 0.
    const double height = std::max(1, m_strip->height());
    const double progress = std::clamp(offset / height, 0.0, 1.0);
    const int size = int(m_sy(ChattingStyle::userAvatar) * (1 - progress));
    m_avatar->setFixedSize(size, size);
    if (auto *effect = qobject_cast<QGraphicsOpacityEffect *>(m_avatar->graphicsEffect()))
        effect->setOpacity(1 - progress);
}

// The header in full holds the names and the buttons; collapsed, the names alone. It stands
// below the strip while the strip shows, then at the top of the viewport. As the sections scroll
// beneath it, it shrinks by as much as they moved (so their top stays at its lower edge until
// it is collapsed), and its buttons slide down by up to userButtonSlide and fade into its colour.
void UserDetail::placeHeader()
{
    if (!m_header || !m_scroll || !m_strip || !m_names || !m_buttonRow)
        return;
    const int width = m_scroll->viewport()->width();
    const int top = int(m_sy(ChattingStyle::userHeaderTop));
    const int bottom = int(m_sy(ChattingStyle::userPadding));
    const int gap = int(m_sy(ChattingStyle::userHeaderGap));
    // Size hints are used instead of current heights, because the latter are what this method sets
    // and may still be stale after a change of content.
    const int namesHeight = m_names->sizeHint().height();
    const int buttonsHeight = m_buttonRow->sizeHint().height();
    const int full = top + namesHeight + gap + buttonsHeight + bottom;
    const int collapsed = top + namesHeight + bottom;
    // The column keeps room for the full header even when it is collapsed. Shrinking the room
    // along with it would move the sections and change the scroll range this calculation depends
    // on. The comparison spares a layout pass on each scroll step.
    if (m_headerSpace && m_headerSpace->height() != full)
        m_headerSpace->setFixedHeight(full);
    const int offset = m_scroll->verticalScrollBar()->value();
    const int stripHeight = m_strip->height();
    // Take a top of 20, names 50, gap 10, buttons 60 and bottom 10: full is 150, collapsed is 80
    // and range is 70. Behind a strip of 200, offset 235 gives under 35, progress 0.5 and height
    // 115. From offset 270 on, the height stays at 80.
    const int under = std::max(0, offset - stripHeight);
    const int range = full - collapsed;
    m_headerProgress = range > 0 ? std::clamp(double(under) / range, 0.0, 1.0) : 0.0;
    const int height = full - int(std::lround(range * m_headerProgress));
    // The upper edge follows the lower edge of the strip and stops at 0 once the strip has
    // scrolled out.
    m_header->setGeometry(0, std::max(0, stripHeight - offset), width, height);
    m_names->setGeometry(0, top, width, namesHeight);
    // One line each, cut with an ellipsis, clear of the back arrow on either side.
    const int room = std::max(40, width - 2 * (int(m_sx(ChattingStyle::userPadding)) +
                                               (m_back ? m_back->width() + int(m_sx(8)) : 0)));
    // Padding, arrow and gap are taken off twice because the text is centred. A width of 400 with
    // padding 16, arrow 40 and gap 8 leaves 272; however narrow the page, the room stays at 40 or
    // more.
    for (QLabel *label : {m_name.data(), m_username.data()}) {
        const QString full = label->property("fullText").toString();
        label->setText(label->fontMetrics().elidedText(full, Qt::ElideRight, room));
        // The tooltip carries the full text only when it was cut; otherwise an empty one removes
        // what an earlier, narrower placement may have set.
        label->setToolTip(OutsideText::toolTip(label->text() == full ? QString() : full));
    }
    const int slide = int(std::lround(m_sy(ChattingStyle::userButtonSlide) * m_headerProgress));
    m_buttonRow->setGeometry(0, top + namesHeight + gap + slide, width, buttonsHeight);
    if (m_buttonFade)
        m_buttonFade->setOpacity(1 - m_headerProgress);
    m_header->raise();
    if (m_back)
        m_back->raise();
}

// Loads the record and then brings it into the page. The page can be destroyed while the request
// is awaited, so what is needed afterwards is taken into locals first, and members are reached
// through self, which turns null in that case.
QCoro::Task<> UserDetail::getUserInfo()
{
    QPointer<UserDetail> self(this);
    // A shared copy keeps the reader alive through the wait even if the page and its m_deps are
    // gone.
    std::shared_ptr<StaffProfileReading> reading = m_deps.reading;
    const int id = m_args.userId;
    // The toast's language comes from the main navigator: the page may be gone by then.
    QPointer<Navigator> root = Navigator::rootOf(this);
    std::optional<UserInfo> loaded;
    try {
        // A missing reader is treated like a failed request, so both end in the same warning,
        // return and message.
        if (!reading)
            throw std::runtime_error("no internal chat repository");
        auto request = reading->user(id);
        UserInfo info = co_await request;
        loaded = std::move(info);
    } catch (const std::exception &error) {
        qWarning().noquote() << "[Chat] the staff profile cannot be loaded:" << error.what();
    }
    // The message is shown even if the user has already left the page. goBack is called only on a
    // living page, and itself pops nothing when another entry lies on top.
    if (!loaded) {
        if (self)
            self->goBack();
        const auto texts = ChatTexts::of(root ? static_cast<QObject *>(root.data()) : nullptr);
        MyToast::show(texts->text(ChatText::cannotLoadData), MyToastType::fail);
        co_return;
    }
    // The page was closed during the wait; the loaded record is dropped without a message.
    if (!self)
        co_return;
    self->m_userInfo = std::move(loaded);
    if (self->m_avatar && !self->m_userInfo->avatar.isEmpty()) {
        // An empty address keeps the avatar the page was opened with. Otherwise the options are
        // copied from the old widget, so name, hero tag and size stay the same and only the
        // address changes.
        MyNetworkAvatar::Options avatar = self->m_avatar->options();
        avatar.url = self->m_userInfo->avatar;
        auto *fresh = new MyNetworkAvatar(self->m_sy, avatar);
        fresh->setGraphicsEffect(new QGraphicsOpacityEffect(fresh));
        self->m_strip->layout()->replaceWidget(self->m_avatar, fresh);
        self->m_avatar->deleteLater();
        self->m_avatar = fresh;
    }
    // Both calls read m_userInfo and so must follow its assignment: the first puts values in place
    // of the bars, the second enables the buttons that need a number.
    self->renderContent();
    self->rebuildButtons();
}

// Ends the wait that directChat began. States that arrive while this page is not waiting are
// ignored, so a chat requested elsewhere does not move this page's navigator.
void UserDetail::listener(const InternalChatState &state)
{
    // Directing means that the request is still under way, so the loader stays.
    if (!m_isOpeningChat || state.kind == InternalChatKind::Directing)
        return;
    Navigator *navigator = Navigator::of(this);
    // A chat made ready for a different user does not count as the answer: it falls through to the
    // end, where the loader is closed and no conversation opens.
    if (state.kind == InternalChatKind::Directed && state.userId == m_args.userId) {
        // Cleared before navigating, so that a state arriving during the change of pages is not
        // handled a second time.
        m_isOpeningChat = false;
        QWidget *view =
            m_deps.shell ? m_deps.shell->conversationView(this, state.chatInfo) : nullptr;
        if (navigator && view) {
            // The loader is the top entry at this point, so the conversation takes its place and
            // the profile stays beneath it for the way back.
            auto replacing = navigator->pushReplacement(
                new PageTransition(view, PageTransitionType::slideToLeft));
            QCoro::connect(std::move(replacing), this, [](const QVariant &) {});
        } else if (navigator) {
            // There is no view to put in the loader's place, so it is simply removed and the
            // profile shows again.
            navigator->pop();
        }
        return;
    }
    // Any other answer ends the wait: the loader goes, the profile stays as it was.
    m_isOpeningChat = false;
    if (navigator)
        navigator->pop();
}

// Before the load there is no number to choose, so a tap does nothing.
void UserDetail::callTap()
{
    if (!m_userInfo)
        return;
    if (const auto number = firstNumber(*m_userInfo))
        call(*number);
}

// Shared by the call button, which comes through callTap, and the number labels, which come
// through eventFilter. The loaded name is preferred to the one the page was opened with.
void UserDetail::call(const QString &number)
{
    if (!m_deps.shell || number.isEmpty())
        return;
    const QString name = m_userInfo ? m_userInfo->name : m_args.fullName;
    m_deps.shell->placeCall(this, number, name);
}

void UserDetail::directChat()
{
    // Nothing starts while this page is hidden or already waiting, nor while the bloc is still
    // directing a chat for someone else. A double tap therefore opens one loader and sends one
    // event.
    if (!m_deps.chats || !isVisible() || m_isOpeningChat ||
        m_deps.chats->state().kind == InternalChatKind::Directing)
        return;
    // The flag and the loader come before the event. listener ignores states while the flag is
    // false, so an answer delivered at once would be missed and the loader would stay.
    m_isOpeningChat = true;
    MyDialog::showLoaderDialog(this);
    m_deps.chats->add(DirectChatEvent{m_args.userId});
}

// Works before the load as well, with the id the page was opened with. The unit is then left
// empty, as it is for a user who has none.
void UserDetail::openTicketCreating()
{
    if (!m_deps.shell)
        return;
    const int id = m_userInfo ? m_userInfo->id : m_args.userId;
    std::optional<ProcessUnit> unit;
    if (m_userInfo && !m_userInfo->processUnits.isEmpty())
        unit = m_userInfo->processUnits.first();
    m_deps.shell->openTicketCreating(this, id, unit);
}

void UserDetail::openTaskCreating()
{
    if (!m_deps.shell)
        return;
    // Falls back to the opening id in the same way as the ticket form.
    m_deps.shell->openTaskCreating(this, m_userInfo ? m_userInfo->id : m_args.userId);
}

// Opens a second profile page above this one with the same dependencies. The leader's name,
// username and avatar are handed over, so the new page has something to show while it loads its
// own record.
void UserDetail::openLeader(const ChatUser &leader)
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator)
        return;
    auto *page = new UserDetail(m_deps, {leader.id, leader.name, leader.username, leader.avatar,
                                         QString::number(leader.id)});
    auto pushing = navigator->push(new PageTransition(page, PageTransitionType::slideToLeft));
    QCoro::connect(std::move(pushing), this, [](const QVariant &) {});
}

void UserDetail::scrollToTop()
{
    if (!m_scroll)
        return;
    // As the scroll position changes on the way up, followScroll brings back the strip, the avatar
    // and the full header.
    animateScrollToTop(m_scroll, scrollToTopMs);
}

// Used by the back arrow and by a failed load. The failure can arrive after a leader's page or a
// dialog was opened on top, and an unchecked pop would close that one instead.
void UserDetail::goBack()
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator)
        return;
    // Only when this page is still the top entry.
    Route *top = navigator->topRoute();
    // The view of the route may be this page itself or a widget that contains it; both count as
    // this page being on top.
    if (top && top->view() && (top->view() == this || top->view()->isAncestorOf(this)))
        navigator->pop();
}

} // namespace zara::chatting
