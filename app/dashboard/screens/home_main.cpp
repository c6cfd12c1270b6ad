/*
 * Builds a scrolling home page whose widgets are replaced, not updated, when data changes. The
 * constructor sets up the scroll area, makes a first build, then subscribes to the shell and the
 * session; new figures or a new session state call rebuild(). It reads rights and figures afresh,
 * and one builder per section adds its card or leaves it out. Scrolling takes its own path:
 * scrolled() turns the scroll bar's value into m_collapse and m_atEnd, which outlive a rebuild and
 * are applied again to the new header and menu. The tiles open screens by name through push().
 */
#include "dashboard/screens/home_main.h"

#include "auth/bloc/authentication_bloc.h"
#include "dashboard/home/home_shell.h"
#include "dashboard/home/quick_create.h"
#include "dashboard/localization/dashboard_texts.h"
#include "dashboard/screens/dashboard_style.h"
#include "dashboard/screens/quick_create_button.h"
#include "shared_screens/appbar_main1.h"
#include "shared_screens/feature_screens.h"
#include "shared_screens/my_dashboard_bottom_sheet.h"
#include "ui/buttons/same_color_icon_button.h"
#include "ui/call_buttons/utils_button.h"
#include "ui/images/my_network_avatar.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_transition.h"
#include "ui/navigation/page_transition_type.h"
#include "ui/sizing/static_relative_builder.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_fonts.h"

#include <QEasingCurve>
#include <QGridLayout>
#include <QLocale>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace zara::dashboard {

namespace {

// Shared by buildFunctions(), which places the cells, and functionRows(), which reads them back;
// both must use the same width.
constexpr int kCellsPerRow = 3;

// The entry in the edition the page was built in.
QString homeMainText(bool vietnamese, DashboardText entry)
{
    // Both tables are made once, on the first call, and kept. Choosing by flag instead of by
    // widget lets the static methods give a text without a page.
    static const DashboardTextTableVi vi;
    static const DashboardTextTableEn en;
    return vietnamese ? vi.text(entry) : en.text(entry);
}

QString greyCard()
{
    return QColor::fromRgba(dashboard_style::legacyCardGrey).name();
}

QString functionIcon(const QString &name)
{
    return QStringLiteral("assets/icons/solar_broken_line_icons/") + name + QStringLiteral(".png");
}

// The "#name" selector keeps the fill and the corners on the box itself, so the children do not
// inherit them. The two-string arg() fills %1 and %2 together; the next one replaces both uses of
// %3 with the radius.
QWidget *card(const QString &name, const QString &fill, QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setObjectName(name);
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#%1 { background: %2; border-top-left-radius: %3px; "
                                      "border-top-right-radius: %3px; }")
                           .arg(name, fill)
                           .arg(dashboard_style::legacyCardRadius));
    return box;
}

} // namespace

// Both the shell and the session may be null: the page is then built with empty figures and
// default rights. The shell is a borrowed pointer, while the session is shared.
HomeMain::HomeMain(HomeMainDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
{
    setObjectName(QStringLiteral("HomeMain"));
    m_page = new QVBoxLayout(this);
    m_page->setContentsMargins(0, 0, 0, 0);
    m_page->setSpacing(0);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("homeMainScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_page->addWidget(m_scroll);
    // Made without a parent, as setWidget() takes ownership. It stays for the life of the page,
    // and rebuild() swaps just what is inside it.
    m_content = new QWidget;
    m_scroll->setWidget(m_content);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &HomeMain::scrolled);
    // Needs m_page, m_scroll and m_content, so it comes after they are set. It runs before the
    // subscriptions below, so the page has a layout even if no figures arrive.
    rebuild();

    if (m_deps.shell) {
        // The option lists of the forms this page opens.
        m_deps.shell->load(HomeLoad::TicketItems);
        m_deps.shell->load(HomeLoad::TaskItems);
        m_deps.shell->load(HomeLoad::CustomerItems);
        m_deps.shell->load(HomeLoad::BookingItems);
        m_deps.shell->listenLegacyFigures(this, [this] { rebuild(); });
        HomeShell *shell = m_deps.shell;
        // Record changes do not rebuild the page directly; they ask the shell to refresh, and the
        // listener above rebuilds when new figures are announced.
        m_deps.shell->listenRecordChanges(this, [shell] { shell->refreshUserAndPreloads(); });
    }
    // The state handed over is ignored because the builders read session->state() themselves.
    if (m_deps.session)
        m_deps.session->listen(this, [this](const AuthenticationState &) { rebuild(); });
}

bool HomeMain::isVietnamese() const
{
    return DashboardTexts::of(this)->isVietnamese();
}

// Finds the name by a linear search through the table. A name that is not listed falls through to
// the check-in entry, so the caller gets a label and a screen for any string: "order" gives
// OrderList, an unknown name CheckInList.
std::pair<QString, QString> HomeMain::functionEntry(const QString &name, bool vi)
{
    struct Entry
    {
        const char *name;
        DashboardText label;
        const char *screen;
    };
    // The empty screen of "task" is a signal to openFunction() to show the task sheet instead of
    // pushing a page.
    static const Entry entries[] = {
        {"task", DashboardText::functionTask, ""},
        {"customer", DashboardText::functionCustomer, "CustomerList"},
        {"campaign", DashboardText::functionProgram, "CampaignList"},
        {"contract", DashboardText::functionContract, "ContractList"},
        {"order", DashboardText::functionOrder, "OrderList"},
        {"product", DashboardText::functionProduct, "ProductList"},
        {"booking", DashboardText::functionReservation, "BookingList"},
    };
    for (const Entry &entry : entries) {
        if (name == QLatin1String(entry.name))
            return {homeMainText(vi, entry.label), QString::fromLatin1(entry.screen)};
    }
    return {homeMainText(vi, DashboardText::checkIn), QStringLiteral("CheckInList")};
}

// The month's name comes from a fixed locale for the chosen edition, not from the system's. A date
// in March puts "March" in the English text; an invalid date has month 0, for which QLocale gives
// an empty name.
QString HomeMain::kpiTitle(const QDate &today, bool vietnamese)
{
    const QString month = vietnamese
                              ? QLocale(QStringLiteral("vi")).monthName(today.month()).toLower()
                              : QLocale(QStringLiteral("en")).monthName(today.month());
    return homeMainText(vietnamese, DashboardText::personalKpiOf).arg(month);
}

void HomeMain::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The constructor may have run before the page had its final place in the widget tree, where
    // another language can apply. Comparing with the language of the last build spares a rebuild
    // when nothing changed.
    if (isVietnamese() != m_builtVietnamese)
        rebuild();
}

// Replaces the header, the sections and the utilities menu in one pass. The section builders reset
// their member pointers first, so that none keeps pointing at a widget that is about to be
// deleted.
void HomeMain::rebuild()
{
    // A new layout on a fresh inner widget: the old one goes with its children.
    auto *inner = new QWidget(m_content);
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, dashboard_style::legacyBottomRoom);
    column->setSpacing(0);
    // Must be set before buildHeader() and applyCollapse(), which take their language from it.
    m_builtVietnamese = isVietnamese();

    // The profile header stays pinned above the page it folds over.
    QWidget *header = buildHeader();
    if (m_header) {
        m_page->replaceWidget(m_header, header);
        // The replaced header is still a child of the page, so it is hidden at once. Deleting it
        // from the event loop keeps it valid for a handler that may still be running.
        m_header->hide();
        m_header->deleteLater();
    } else {
        m_page->insertWidget(0, header);
    }
    m_header = header;
    // The new labels start unfaded. Applying the stored m_collapse gives them the present state,
    // so a rebuild halfway through the fold keeps the text at half opacity.
    applyCollapse();

    // The order of these calls is the order of the sections from top to bottom. The stretch after
    // them takes up spare height, so that a short page stays at the top.
    buildSipStatus(column);
    buildStatistics(column);
    buildFunctions(column);
    buildTaskChart(column);
    column->addStretch(1);

    if (QLayout *old = m_content->layout()) {
        // takeAt() passes ownership of the layout item to the caller but does not touch its
        // widget, so the two are released separately. The holder layout itself is reused.
        while (QLayoutItem *item = old->takeAt(0)) {
            if (QWidget *w = item->widget()) {
                w->hide();
                w->deleteLater();
            }
            delete item;
        }
        old->addWidget(inner);
    } else {
        auto *holder = new QVBoxLayout(m_content);
        holder->setContentsMargins(0, 0, 0, 0);
        holder->addWidget(inner);
    }
    // The menu floats over the page instead of taking a row in the column, so it is built apart
    // from the sections.
    buildUtilities();
}

QWidget *HomeMain::buildHeader()
{
    const bool vi = m_builtVietnamese;
    // Without a session the name and the avatar address are those of a default Authentication.
    const Authentication user =
        m_deps.session ? informationOf(m_deps.session->state()) : Authentication{};

    // The greeting header on the brand band, with the back button and the avatar.
    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("homeMainHeader"));
    header->setAttribute(Qt::WA_StyledBackground);
    header->setStyleSheet(QStringLiteral("#homeMainHeader { background: %1; }")
                              .arg(QColor::fromRgba(dashboard_style::orange).name()));
    // The filter is needed on each new header, since the one on the old header goes with it.
    // eventFilter() also compares with m_header, which rebuild() updates.
    header->installEventFilter(this);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(
        dashboard_style::legacyBoxPadding, dashboard_style::legacyBoxPadding,
        dashboard_style::legacyBoxPadding, dashboard_style::legacyBoxPadding);
    auto *back = new QPushButton(QStringLiteral("←"), header);
    back->setObjectName(QStringLiteral("back"));
    back->setFixedSize(dashboard_style::legacyBackSize, dashboard_style::legacyBackSize);
    back->setStyleSheet(
        QStringLiteral("background: %1; color: white; border-radius: %2px; "
                       "font-size: %3px;")
            .arg(QColor::fromRgba(dashboard_style::legacyBackFill).name(QColor::HexArgb))
            .arg(dashboard_style::legacyBackSize / 2)
            .arg(dashboard_style::legacyBackFont));
    connect(back, &QPushButton::clicked, this, [this] {
        if (Navigator *navigator = Navigator::of(this))
            navigator->maybePop();
    });
    headerRow->addWidget(back);
    auto *texts = new QVBoxLayout;
    m_greeting =
        new PlainLabel(homeMainText(vi, DashboardText::welcome) + QStringLiteral(","), header);
    m_greeting->setObjectName(QStringLiteral("greeting"));
    m_greeting->setFont(AppFonts::inter(14, QFont::Normal));
    texts->addWidget(m_greeting);
    // Kept apart from the label, because applyCollapse() overwrites the label's text when folded
    // and needs the name again when the header unfolds.
    m_fullName = user.fullName;
    m_title = new PlainLabel(user.fullName, header);
    m_title->setObjectName(QStringLiteral("fullName"));
    m_title->setFont(AppFonts::inter(22, QFont::DemiBold));
    texts->addWidget(m_title);
    // The stretch of 1 gives the texts the free width and pushes the avatar to the right edge.
    headerRow->addLayout(texts, 1);
    MyNetworkAvatar::Options looks;
    looks.url = user.avatar;
    looks.name = user.fullName;
    looks.backgroundColor = QColor::fromRgba(dashboard_style::legacyAvatarFill);
    looks.size = dashboard_style::legacyAvatarSize;
    // Holds a copy of the user from this build. A session change makes a new header and with it a
    // new copy.
    looks.onTap = [this, user] {
        if (m_deps.shell)
            m_deps.shell->viewUserDetail(this, user);
    };
    // The avatar loses a fifth of its size as the header folds.
    m_avatar = new MyNetworkAvatar(
        [this](double v) {
            return v * (1.0 - m_collapse * dashboard_style::legacyAvatarFolded /
                                  dashboard_style::legacyAvatarSize);
        },
        looks, header);
    m_avatar->setObjectName(QStringLiteral("homeMainAvatar"));
    headerRow->addWidget(m_avatar, 0, Qt::AlignTop);
    return header;
}

QString HomeMain::headerTitle() const
{
    return m_title ? m_title->text() : QString();
}

// Brings the header's texts and avatar in line with m_collapse. It is called after a scroll step
// that changed the value and after a rebuild.
void HomeMain::applyCollapse()
{
    if (!m_header)
        return;
    // The header's texts fade as it folds: colours through the palette, which scrolling changes
    // step by step (a style sheet would restyle the labels at every step).
    const bool folded = m_collapse >= 1.0;
    QColor fading(Qt::white);
    // A collapse of 0.25 leaves an opacity of 0.75. At 1.0 the greeting is fully transparent,
    // while the title returns to opaque white because it now shows the page's name instead of the
    // user's.
    fading.setAlphaF(1.0 - m_collapse);
    for (QLabel *label : {m_greeting, m_title}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText,
                         label == m_title && folded ? QColor(Qt::white) : fading);
        label->setPalette(palette);
    }
    m_title->setText(folded ? homeMainText(m_builtVietnamese, DashboardText::homeTitle)
                            : m_fullName);
    m_title->setAlignment(folded ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    // The size callback has no way to know that m_collapse changed, so the layout is told to ask
    // for the size again and the avatar to repaint.
    m_avatar->updateGeometry();
    m_avatar->update();
}

void HomeMain::scrolled(int value)
{
    // With the fold at legacyHeaderFold, half that distance gives 0.5 and anything beyond it stays
    // at 1.0. Further scrolling then leaves the value equal, and the header is not touched.
    const double collapse = std::clamp(value / dashboard_style::legacyHeaderFold, 0.0, 1.0);
    if (collapse != m_collapse) {
        m_collapse = collapse;
        applyCollapse();
    }
    const bool atEnd = value >= m_scroll->verticalScrollBar()->maximum();
    // Acts on the change alone, so the menu is moved once on reaching the end and once on leaving
    // it, not at each scroll step.
    if (atEnd != m_atEnd) {
        m_atEnd = atEnd;
        if (m_utilities)
            m_utilities->setOffsetY(atEnd ? dashboard_style::legacyUtilitiesAway : 0.0);
    }
}

bool HomeMain::eventFilter(QObject *watched, QEvent *event)
{
    // The type is tested before the cast, which holds for mouse events only. Releases of other
    // buttons go on to the base class.
    if (watched == m_header && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // With no start value set, the animation begins at the bar's present position. Each step
        // emits valueChanged, so scrolled() unfolds the header along the way.
        auto *animation = new QPropertyAnimation(m_scroll->verticalScrollBar(), "value", this);
        animation->setDuration(dashboard_style::legacyScrollToTopMs);
        animation->setEasingCurve(QEasingCurve::InOutQuad);
        animation->setEndValue(0);
        animation->start(QAbstractAnimation::DeleteWhenStopped);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void HomeMain::buildSipStatus(QVBoxLayout *column)
{
    // Cleared before the early return, so sipBadge() is null when the account is missing or uses
    // neither TLS nor WSS.
    m_sipBadge = nullptr;
    const LegacyHomeFigures figures =
        m_deps.shell ? m_deps.shell->legacyFigures() : LegacyHomeFigures{};
    if (!figures.sip || (!figures.sip->isTls() && !figures.sip->isWss()))
        return;
    const PermissionsChecker rights =
        m_deps.session ? permissionsCheckerOf(m_deps.session->state()) : PermissionsChecker{};
    auto *row = new QWidget(column->parentWidget());
    row->setObjectName(QStringLiteral("homeMainSipRow"));
    row->setAttribute(Qt::WA_StyledBackground);
    // The row contrasts with the card below it: the statistics card is grey, so the row is white;
    // without ticket and task rights the white function card follows, and the row is grey.
    row->setStyleSheet(
        QStringLiteral("#homeMainSipRow { background: %1; }")
            .arg(rights.listTicket || rights.listTask ? QStringLiteral("white") : greyCard()));
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(
        dashboard_style::legacyBoxPadding, dashboard_style::legacySipRowPaddingY,
        dashboard_style::legacyBoxPadding, dashboard_style::legacySipRowPaddingY);
    m_sipBadge = makeSipStatusBadge(*figures.sip, row);
    line->addWidget(m_sipBadge);
    line->addStretch(1);
    column->addWidget(row);
}

void HomeMain::buildUtilities()
{
    // Deleted at once, unlike the sections, and set to null because the method may return without
    // a new menu. scrolled() and resizeEvent() check for that.
    delete m_utilities;
    m_utilities = nullptr;
    const PermissionsChecker rights =
        m_deps.session ? permissionsCheckerOf(m_deps.session->state()) : PermissionsChecker{};
    const auto entries = legacyUtilityEntries(rights, *DashboardTexts::of(this));
    if (entries.empty())
        return;
    m_utilities = makeQuickCreateButton(this, entries,
                                        QMarginsF(0, 0, dashboard_style::legacyUtilitiesRight,
                                                  dashboard_style::legacyUtilitiesBottom));
    m_utilities->setObjectName(QStringLiteral("homeMainUtilities"));
    // scrolled() moves the menu only when m_atEnd changes, so a menu rebuilt while the page is at
    // its end has to be moved away here.
    if (m_atEnd)
        m_utilities->setOffsetY(dashboard_style::legacyUtilitiesAway);
}

void HomeMain::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_utilities) {
        // The menu lies outside the layouts, so nothing else resizes it with the page. Raising it
        // keeps it above the header and the scroll area.
        m_utilities->setGeometry(rect());
        m_utilities->raise();
    }
}

void HomeMain::buildStatistics(QVBoxLayout *column)
{
    m_ticketTile = nullptr;
    m_taskTile = nullptr;
    const PermissionsChecker rights =
        m_deps.session ? permissionsCheckerOf(m_deps.session->state()) : PermissionsChecker{};
    // Either right is enough for the card; the tile of the missing right is left out and its
    // pointer stays null.
    if (!rights.listTicket && !rights.listTask)
        return;
    const bool vi = isVietnamese();
    const LegacyHomeFigures figures =
        m_deps.shell ? m_deps.shell->legacyFigures() : LegacyHomeFigures{};
    QWidget *box = card(QStringLiteral("homeMainStatistics"), greyCard(), column->parentWidget());
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(dashboard_style::legacyBoxPadding, dashboard_style::legacyBoxPadding,
                            dashboard_style::legacyBoxPadding, dashboard_style::legacyBoxPadding);
    row->setSpacing(dashboard_style::legacyBoxGap);
    // Captures the local box and row by reference, which is fine because it is called only within
    // this method. The equal stretch lets two tiles share the width and a single one fill it.
    auto tile = [&](const QString &objectName, const QString &label, const QString &badge) {
        auto *button = new QPushButton(box);
        button->setObjectName(objectName);
        button->setCursor(Qt::PointingHandCursor);
        button->setMinimumHeight(dashboard_style::legacyTileHeight);
        button->setText(badge.isEmpty() ? label : label + QStringLiteral("  ") + badge);
        button->setStyleSheet(QStringLiteral("QPushButton { background: white; border-radius: "
                                             "%1px; text-align: left; padding: %2px; "
                                             "font-size: %3px; font-weight: 500; color: black; }")
                                  .arg(dashboard_style::legacyTileRadius)
                                  .arg(dashboard_style::legacyTilePadding)
                                  .arg(dashboard_style::legacyTileFont));
        row->addWidget(button, 1);
        return button;
    };
    if (rights.listTicket) {
        const DashboardSummary &summary = figures.summary;
        const QString badge = summary.newTicket >= 1
                                  ? QStringLiteral("+%1 %2")
                                        .arg(summary.newTicket)
                                        .arg(homeMainText(vi, DashboardText::newBadge))
                                  : QString();
        auto *button =
            tile(QStringLiteral("ticketTile"), homeMainText(vi, DashboardText::request), badge);
        // The value -1 stands for no preset. With 3 new tickets the tile opens the list with the
        // summary's preset; with 0 it opens the plain list. The number is captured by value and
        // belongs to the figures of this build.
        const int preset = summary.newTicket >= 1 ? summary.newTicketPresetId : -1;
        connect(button, &QPushButton::clicked, this, [this, preset] { openTicketList(preset); });
        m_ticketTile = button;
    }
    if (rights.listTask) {
        const DashboardSummary &summary = figures.summary;
        // Unlike the ticket badge, this one also waits for figures.loaded.
        const QString badge = figures.loaded && summary.newTask > 0
                                  ? QStringLiteral("+%1  %2")
                                        .arg(summary.newTask)
                                        .arg(homeMainText(vi, DashboardText::newBadge))
                                  : QString();
        // The count of open tasks forms the first line and the label the second, where tile()
        // appends the badge. With 4 open and 2 new tasks the text is "4", a line break, the label,
        // then "+2" and the word for new.
        auto *button = tile(QStringLiteral("taskTile"),
                            QString::number(summary.incompleteTask) + QStringLiteral("\n") +
                                homeMainText(vi, DashboardText::taskSchedule),
                            badge);
        connect(button, &QPushButton::clicked, this, &HomeMain::openTaskCalendar);
        m_taskTile = button;
    }
    column->addWidget(box);
}

// Lays out one button per function name in the user's rights. The card is added even if the list
// is empty.
void HomeMain::buildFunctions(QVBoxLayout *column)
{
    const PermissionsChecker rights =
        m_deps.session ? permissionsCheckerOf(m_deps.session->state()) : PermissionsChecker{};
    const bool vi = isVietnamese();
    QWidget *box =
        card(QStringLiteral("homeMainFunctions"), QStringLiteral("white"), column->parentWidget());
    m_grid = new QGridLayout(box);
    m_grid->setContentsMargins(
        dashboard_style::legacyGridPadding, dashboard_style::legacyGridPadding,
        dashboard_style::legacyGridPadding, dashboard_style::legacyGridPadding);
    m_grid->setHorizontalSpacing(dashboard_style::legacyGridColumnGap);
    m_grid->setVerticalSpacing(dashboard_style::legacyGridRowGap);
    const StaticRelativeBuilder units(this);
    const QList<QString> names = rights.listFunction;
    for (int i = 0; i < names.size(); ++i) {
        const QString name = names[i];
        // The index still advances past an empty name, so its place in the grid stays blank and
        // later functions do not move up.
        if (name.isEmpty())
            continue;
        SameColorIconButton::Options cell;
        cell.image = functionIcon(name);
        cell.label = functionEntry(name, vi).first;
        cell.onTap = [this, name] { openFunction(name); };
        auto *button = new SameColorIconButton(units.syFunction(), cell, box);
        button->setObjectName(QStringLiteral("function:") + name);
        // functionRows() reads the label back from here.
        button->setAccessibleName(cell.label);
        // Index 4 goes to row 1, column 1, and index 6 starts row 2.
        m_grid->addWidget(button, i / kCellsPerRow, i % kCellsPerRow);
    }
    // Equal stretch holds the columns at the same share of the width, even when fewer than three
    // functions are present.
    for (int c = 0; c < kCellsPerRow; ++c)
        m_grid->setColumnStretch(c, 1);
    column->addWidget(box);
}

void HomeMain::buildTaskChart(QVBoxLayout *column)
{
    // Reset before the rights check, so the accessors return null for a user without the task
    // right, for whom neither card is built.
    m_taskChart = nullptr;
    m_kpi = nullptr;
    const PermissionsChecker rights =
        m_deps.session ? permissionsCheckerOf(m_deps.session->state()) : PermissionsChecker{};
    if (!rights.listTask)
        return;
    const bool vi = isVietnamese();
    const LegacyHomeFigures figures =
        m_deps.shell ? m_deps.shell->legacyFigures() : LegacyHomeFigures{};
    QWidget *chartBox =
        card(QStringLiteral("homeMainTaskChart"), greyCard(), column->parentWidget());
    auto *chartColumn = new QVBoxLayout(chartBox);
    chartColumn->setContentsMargins(
        dashboard_style::legacyBoxPadding, dashboard_style::legacyBoxPadding,
        dashboard_style::legacyBoxPadding, dashboard_style::legacyBoxPadding);
    chartColumn->setSpacing(dashboard_style::legacyBoxGap);
    auto *title = new PlainLabel(homeMainText(vi, DashboardText::todaysTaskStatistics), chartBox);
    title->setStyleSheet(QStringLiteral("color: black; font-size: %1px; font-weight: 600;")
                             .arg(dashboard_style::legacyTitleFont));
    chartColumn->addWidget(title);
    FeatureScreenArgs args;
    // The chart screen is created by name, so the tasks travel as a QVariant under this key.
    args.values.insert(QStringLiteral("daily_tasks"), QVariant::fromValue(figures.dailyTasks));
    m_taskChart = FeatureScreens::create(QStringLiteral("TaskChart"), args);
    // The screen may come back null; the card then shows its title alone. A created one has to be
    // given a parent and a place in the layout here.
    if (m_taskChart) {
        m_taskChart->setParent(chartBox);
        m_taskChart->setMinimumHeight(dashboard_style::legacyChartHeight);
        chartColumn->addWidget(m_taskChart);
    }
    column->addWidget(chartBox);

    QWidget *kpiBox =
        card(QStringLiteral("homeMainKpi"), QStringLiteral("white"), column->parentWidget());
    auto *kpiColumn = new QVBoxLayout(kpiBox);
    kpiColumn->setContentsMargins(
        dashboard_style::legacyBoxPadding, dashboard_style::legacyKpiPaddingY,
        dashboard_style::legacyBoxPadding, dashboard_style::legacyKpiPaddingY);
    // The day comes from the dependencies, not from the clock, so the month stays the same through
    // later rebuilds.
    m_kpi = new PlainLabel(kpiTitle(m_deps.today, vi), kpiBox);
    m_kpi->setObjectName(QStringLiteral("kpiTitle"));
    m_kpi->setStyleSheet(QStringLiteral("color: black; font-size: %1px; font-weight: 600;")
                             .arg(dashboard_style::legacyTitleFont));
    kpiColumn->addWidget(m_kpi);
    column->addWidget(kpiBox);
}

// Reads the rows from the live grid, not from the rights. The names task, "", order, product give
// two rows: task, "", order and then product, "", "".
QList<QStringList> HomeMain::functionRows() const
{
    QList<QStringList> rows;
    if (!m_grid)
        return rows;
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        QStringList row;
        bool any = false;
        for (int c = 0; c < kCellsPerRow; ++c) {
            QLayoutItem *item = m_grid->itemAtPosition(r, c);
            QWidget *cell = item ? item->widget() : nullptr;
            row << (cell ? cell->accessibleName() : QString());
            any = any || cell;
        }
        // Rows without a button are dropped. This also covers an empty grid, for which QGridLayout
        // still reports a row.
        if (any)
            rows << row;
    }
    return rows;
}

// Takes ownership of the page and accepts null, so callers can pass on what
// FeatureScreens::create() returned unchecked.
void HomeMain::push(QWidget *page)
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator || !page) {
        // With no navigator nobody else would own the page, so it is freed here; deleting null
        // does nothing.
        delete page;
        return;
    }
    auto pushing = navigator->push(new PageTransition(page, PageTransitionType::slideToLeft));
    // The push is a coroutine task. Connecting it with this page as context lets the method return
    // at once, and the value it yields is ignored.
    QCoro::connect(std::move(pushing), this, [](const QVariant &) {});
}

void HomeMain::openFunction(const QString &name)
{
    // The language flag does not matter here, since the screen name is the same in both editions
    // and the label is dropped.
    const QString screen = functionEntry(name, true).second;
    if (screen.isEmpty()) {
        const StaticRelativeBuilder units(this);
        MyDashboardBottomSheet::showTaskList(this, units.sxFunction(), units.syFunction(), true);
        return;
    }
    push(FeatureScreens::create(screen, {}));
}

void HomeMain::openTicketList(int presetId)
{
    FeatureScreenArgs args;
    // For -1 the key is left out altogether, so the list screen receives no preset instead of an
    // invalid one.
    if (presetId != -1)
        args.values.insert(QStringLiteral("preset_id"), presetId);
    push(FeatureScreens::create(QStringLiteral("TicketList"), args));
}

void HomeMain::openTaskCalendar()
{
    push(FeatureScreens::create(QStringLiteral("MyTaskCalendar"), {}));
}

} // namespace zara::dashboard
