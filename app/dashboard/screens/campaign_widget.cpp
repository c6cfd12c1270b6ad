/*
 * Shows the campaigns as cards in a pager with arrow buttons, or a notice when there are none, or
 * nothing when the flag turns the section off. The constructor builds every card from the state it
 * is given, and taps leave through the callbacks in m_actions. The pager holds the real position
 * while m_pageNow drives the arrows; the pager's callback and the navigation methods keep the two
 * together. Exception buttons start hidden and are switched on later, when the ids of the
 * campaigns with requests arrive.
 */
#include "dashboard/screens/campaign_widget.h"

#include "dashboard/campaigns/campaign_card_rules.h"
#include "dashboard/localization/dashboard_texts.h"
#include "dashboard/screens/blinking_container.h"
#include "dashboard/screens/campaign_pager.h"
#include "dashboard/screens/dashboard_style.h"
#include "dashboard/screens/dashed_line_painter.h"
#include "platform/connectivity/connectivity_checker.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_fonts.h"
#include "ui/toast/my_toast.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zara::dashboard {

namespace {

// A widget that reports taps: a press and a release inside it (header box, personal rows).
class CampaignTapArea final : public QWidget
{
public:
    // An empty function makes the area inert: the pointer keeps its normal shape and a click has
    // no effect.
    CampaignTapArea(std::function<void()> onTap, QWidget *parent)
        : QWidget(parent)
        , m_onTap(std::move(onTap))
    {
        if (m_onTap)
            setCursor(Qt::PointingHandCursor);
    }
    void tap()
    {
        if (m_onTap)
            m_onTap();
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // Other buttons are marked as not accepted, so the parent can still handle them. Each
        // press overwrites the flag, which matters after a pager drag: its release is consumed
        // before it arrives here and leaves the flag set, but the next press starts afresh.
        m_pressed = event->button() == Qt::LeftButton;
        event->setAccepted(m_pressed);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The release must fall inside the area too, so the user can cancel a tap by moving out
        // before letting go. The flag is cleared before the callback runs.
        const bool tapped = m_pressed && event->button() == Qt::LeftButton &&
                            rect().contains(event->position().toPoint());
        m_pressed = false;
        if (tapped)
            tap();
    }

private:
    std::function<void()> m_onTap;
    bool m_pressed = false;
};

// A timeline step: its dot and connector on the left edge.
class CampaignStep final : public QWidget
{
public:
    CampaignStep(int index, QWidget *parent)
        : QWidget(parent)
        , m_line(index)
    {
        setObjectName(QStringLiteral("CampaignStep%1").arg(index + 1));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Moves the origin to the axis of the timeline, so the connector and the dot share x = 0.
        // The dot is painted last and covers the line where they meet.
        painter.translate(dashboard_style::stepDotX, 0);
        m_line.paint(painter, size());
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(DashedLinePainter::colour));
        painter.drawEllipse(QPointF(0, dashboard_style::stepDotY), dashboard_style::stepDotRadius,
                            dashboard_style::stepDotRadius);
    }

private:
    DashedLinePainter m_line;
};

// The object name is optional and is set only when given; setExceptionRequestCampaigns shows how
// widgets on a card are found again by such names.
QLabel *cardLabel(const QString &text, double size, int weight, QWidget *parent,
                  const QString &name = {})
{
    auto *label = new PlainLabel(text, parent);
    if (!name.isEmpty())
        label->setObjectName(name);
    label->setFont(AppFonts::inter(size, weight));
    return label;
}

QLabel *chip(const QString &text, QWidget *parent, const QString &name = {})
{
    auto *label = cardLabel(text, dashboard_style::chipTextSize, dashboard_style::chipTextWeight,
                            parent, name);
    // The first arg call fills %1 and %2 together, and each later one fills the lowest number
    // left, so the calls must stay in this order. QColor::name gives #rrggbb, so any alpha in the
    // constants is dropped.
    label->setStyleSheet(
        QStringLiteral(
            "QLabel { background: %1; color: %2; border-radius: %3px; padding: %4px %5px; }")
            .arg(QColor::fromRgba(dashboard_style::chipFill).name(),
                 QColor::fromRgba(dashboard_style::chipText).name())
            .arg(dashboard_style::chipRadius)
            .arg(dashboard_style::chipPaddingY)
            .arg(dashboard_style::chipPaddingX));
    return label;
}

const CampaignStatistic &bucketAt(const CampaignStatisticList &list, int index)
{
    // Fixes the order of the rows on the card, from success at 0 to inProgress at 5. The index
    // isn't checked, and the returned reference points into the list, which must outlive its use.
    const CampaignStatistic *buckets[] = {&list.success, &list.failed,    &list.scheduled,
                                          &list.spam,    &list.notCalled, &list.inProgress};
    return *buckets[index];
}

} // namespace

CampaignWidget::CampaignWidget(const CampaignNewState &state, const QString &campaignFlag,
                               CampaignCardActions actions, QDate today, QWidget *parent)
    : QWidget(parent)
    , m_campaigns(campaignsOf(state))
    , m_actions(std::move(actions))
    , m_today(today)
{
    setObjectName(QStringLiteral("CampaignWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(dashboard_style::bodyMargin, 0, dashboard_style::bodyMargin, 0);
    // Returns before any pager or arrow exists. The navigation methods therefore test m_pages
    // first and do nothing for a section that is turned off or empty.
    if (campaignFlag == QLatin1String("0")) {
        setFixedHeight(0);
        hide();
        return;
    }
    // The widget already has its parent here, so the lookup can walk up to an installed edition.
    // The texts are copied into the labels, so another language needs a newly built widget.
    const auto texts = DashboardTexts::of(this);
    if (m_campaigns.isEmpty()) {
        auto *empty = cardLabel(
            texts->text(DashboardText::noNewCampaigns), dashboard_style::campaignEmptySize,
            dashboard_style::campaignEmptyWeight, this, QStringLiteral("CampaignEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        empty->setMinimumHeight(dashboard_style::campaignEmptyHeight);
        empty->setStyleSheet(QStringLiteral("QLabel { background: %1; border-radius: %2px; }")
                                 .arg(QColor::fromRgba(dashboard_style::white).name())
                                 .arg(dashboard_style::cardRadius));
        layout->addWidget(empty);
        return;
    }
    auto *row = new QHBoxLayout;
    layout->addLayout(row);
    auto arrow = [this](Qt::ArrowType type, const QString &name) {
        auto *button = new QToolButton(this);
        button->setObjectName(name);
        button->setArrowType(type);
        button->setAutoRaise(true);
        return button;
    };
    auto *previous = arrow(Qt::LeftArrow, QStringLiteral("CampaignPrevious"));
    auto *next = arrow(Qt::RightArrow, QStringLiteral("CampaignNext"));
    // Both arrows must be stored before setPageNow runs, as it uses them without a check.
    m_previous = previous;
    m_next = next;
    m_pages = new CampaignPager(this);
    // Each card is finished before it is added, because the pager hooks only the widgets that
    // exist by then. Pages are added in the order of m_campaigns, so the same index is valid for
    // both.
    for (const CampaignNew &campaign : m_campaigns)
        m_pages->addPage(buildPage(campaign));
    // Covers the page changes that don't come from the arrows, such as drags and the wheel.
    m_pages->setOnPageChanged([this](int index) { setPageNow(index); });
    row->addWidget(previous);
    row->addWidget(m_pages, 1);
    row->addWidget(next);
    connect(previous, &QToolButton::clicked, this, [this] { previousPage(); });
    connect(next, &QToolButton::clicked, this, [this] { nextPage(); });
    // The pager starts on page 0 and reports only changes, so the first state of the arrows has to
    // be set by hand.
    setPageNow(0);
}

QWidget *CampaignWidget::page(int index) const
{
    return m_pages ? m_pages->page(index) : nullptr;
}

void CampaignWidget::nextPage()
{
    if (!m_pages)
        return;
    // On the last page the target is the page itself, so the call merely settles there. With 3
    // pages, index 1 leads to 2, and index 2 stays at 2.
    const int target = m_pageNow < pageCount() - 1 ? m_pageNow + 1 : m_pageNow;
    m_pages->animateToPage(target, dashboard_style::campaignPageMs);
    // Updates the arrows at once; the pager would report the new page only when the animation is
    // halfway there. A quick second click then counts from the target.
    setPageNow(target);
}

void CampaignWidget::previousPage()
{
    if (!m_pages)
        return;
    const int target = m_pageNow >= 1 ? m_pageNow - 1 : 0;
    m_pages->animateToPage(target, dashboard_style::campaignPageMs);
    setPageNow(target);
}

void CampaignWidget::jumpToPage(int index)
{
    if (!m_pages)
        return;
    m_pages->jumpToPage(index);
    // Takes the index back from the pager, which has clamped it; index 9 with 3 pages becomes 2.
    setPageNow(m_pages->currentPage());
}

void CampaignWidget::setPageNow(int index)
{
    m_pageNow = index;
    // Each arrow is visible only when there is a page on its side. With 3 pages, page 0 shows
    // next, page 1 shows both and page 2 shows previous; a single page shows neither.
    m_previous->setVisible(m_pageNow > 0);
    m_next->setVisible(m_pageNow < pageCount() - 1);
}

void CampaignWidget::setExceptionRequestCampaigns(const QList<int> &campaignIds)
{
    // The new list replaces the old one, so a campaign that is no longer in it loses its button
    // again.
    m_requestCampaigns = campaignIds;
    for (int i = 0; i < pageCount(); ++i) {
        auto *button = page(i)->findChild<QWidget *>(QStringLiteral("CampaignExceptions"));
        // Two conditions must hold: the campaign allows the exception list, and its id is among
        // those with requests. An id without showExceptionList changes nothing.
        if (button)
            button->setVisible(m_campaigns[i].showExceptionList &&
                               m_requestCampaigns.contains(m_campaigns[i].id));
    }
}

void CampaignWidget::openFromHeader(const CampaignNew &campaign)
{
    // The connectivity check finishes later, when this widget may be gone. The guarded pointer
    // reveals that, and the campaign is captured by value, so the handler doesn't depend on the
    // caller's reference.
    QPointer<CampaignWidget> self(this);
    auto check = isOnline(m_actions.connectivity);
    QCoro::connect(std::move(check), this, [self, campaign](bool online) {
        if (!self)
            return;
        if (!online) {
            MyToast::show(QStringLiteral("Không có kết nối mạng"), MyToastType::fail);
            return;
        }
        // A tap on the header passes no call status, while a tap on a personal row passes the
        // status of its bucket.
        if (self->m_actions.openPhoneStock)
            self->m_actions.openPhoneStock(campaign.id, campaign.lockInfo.isLocked, std::nullopt);
    });
}

QWidget *CampaignWidget::buildPage(const CampaignNew &campaign)
{
    const auto texts = DashboardTexts::of(this);
    // Created without a parent; the pager takes ownership when the page is added.
    auto *page = new QWidget;
    page->setAttribute(Qt::WA_StyledBackground);
    // Has no selector, so the rule also reaches the widgets inside the page. Labels that need
    // another background set their own.
    page->setStyleSheet(QStringLiteral("background: %1; border-radius: %2px;")
                            .arg(QColor::fromRgba(dashboard_style::white).name())
                            .arg(dashboard_style::cardRadius));
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(dashboard_style::cardPadding, dashboard_style::cardPadding,
                               dashboard_style::cardPadding, dashboard_style::cardPadding);

    // The campaign is copied into the callback, which runs long after this method has returned.
    auto *header = new CampaignTapArea([this, campaign] { openFromHeader(campaign); }, page);
    header->setObjectName(QStringLiteral("CampaignHeader"));
    auto *headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(0, 0, 0, 0);
    auto *name =
        cardLabel(campaign.name, dashboard_style::campaignNameSize,
                  dashboard_style::campaignNameWeight, header, QStringLiteral("CampaignName"));
    name->setWordWrap(true);
    headerColumn->addWidget(name);
    headerColumn->addWidget(cardLabel(
        texts->text(DashboardText::campaignCode) + campaign.code, dashboard_style::campaignTextSize,
        dashboard_style::campaignTextWeight, header, QStringLiteral("CampaignCode")));
    headerColumn->addWidget(cardLabel(
        texts->text(DashboardText::campaignType) + campaign.type, dashboard_style::campaignTextSize,
        dashboard_style::campaignTextWeight, header, QStringLiteral("CampaignType")));
    headerColumn->addWidget(
        cardLabel(texts->text(DashboardText::campaignNumber) + QString::number(campaign.id),
                  dashboard_style::campaignTextSize, dashboard_style::campaignTextWeight, header,
                  QStringLiteral("CampaignNumber")));
    column->addWidget(header);

    auto *dates = new QHBoxLayout;
    dates->addWidget(cardLabel(
        texts->text(DashboardText::startDate) + QStringLiteral(" ") + campaign.time.beginDate,
        dashboard_style::campaignTextSize, dashboard_style::campaignTextWeight, page,
        QStringLiteral("CampaignStart")));
    // One result drives three things: the heavier weight, the white text and the pulsing
    // background. The current day comes from the constructor's argument and not from the clock, so
    // it stays fixed for the life of the widget.
    const bool warn = is7DaysBeforeEnd(campaign.time.endDate, m_today);
    auto *end =
        cardLabel(texts->text(DashboardText::endDate) + QStringLiteral(" ") + campaign.time.endDate,
                  dashboard_style::campaignTextSize,
                  warn ? dashboard_style::campaignWarnWeight : dashboard_style::campaignTextWeight,
                  nullptr, QStringLiteral("CampaignEndText"));
    // The background is transparent in both cases; the white inherited from the page would
    // otherwise cover the pulse painted behind the text.
    end->setStyleSheet(warn ? QStringLiteral("color: %1; background: transparent;")
                                  .arg(QColor::fromRgba(dashboard_style::white).name())
                            : QStringLiteral("background: transparent;"));
    auto *blinking = new BlinkingContainer(warn, end, page);
    // Replaces the name that the container gives itself in its constructor.
    blinking->setObjectName(QStringLiteral("CampaignEnd"));
    dates->addWidget(blinking);
    dates->addStretch(1);
    // A small box without text that shows the lock state by its fill colour alone. The same state
    // is stored as the "locked" property, so it can be read without comparing colours.
    auto *lock =
        cardLabel(QString(), dashboard_style::campaignTextSize, dashboard_style::campaignTextWeight,
                  page, QStringLiteral("CampaignLock"));
    lock->setFixedSize(dashboard_style::lockSize, dashboard_style::lockSize);
    lock->setProperty("locked", campaign.lockInfo.isLocked);
    const QRgb lockFill =
        campaign.lockInfo.isLocked ? dashboard_style::lockedFill : dashboard_style::unlockedFill;
    lock->setStyleSheet(
        QStringLiteral("QLabel { background: %1; border-radius: %2px; padding: %3px %4px; }")
            .arg(QColor::fromRgba(lockFill).name())
            .arg(dashboard_style::chipRadius)
            .arg(dashboard_style::chipPaddingY)
            .arg(dashboard_style::lockPaddingX));
    dates->addWidget(lock);
    column->addLayout(dates);

    auto *buttons = new QHBoxLayout;
    if (campaign.displayApprovalButton.any()) {
        auto *approve = new QToolButton(page);
        approve->setObjectName(QStringLiteral("CampaignApprove"));
        approve->setText(texts->text(DashboardText::approveProgram));
        // The action is tested on the click, so the button appears even when no handler was
        // supplied and then does nothing.
        connect(approve, &QToolButton::clicked, this, [this, campaign] {
            if (m_actions.openApproval)
                m_actions.openApproval(campaign);
        });
        buttons->addWidget(approve);
    }
    buttons->addStretch(1);
    auto *exceptions = new QToolButton(page);
    // This name is the link to setExceptionRequestCampaigns, which searches each page for it; both
    // places must use the same string.
    exceptions->setObjectName(QStringLiteral("CampaignExceptions"));
    exceptions->setText(QStringLiteral("⇄"));
    exceptions->setVisible(false);
    // Captures just the id, the one value the action needs.
    connect(exceptions, &QToolButton::clicked, this, [this, id = campaign.id] {
        if (m_actions.openExceptions)
            m_actions.openExceptions(id);
    });
    buttons->addWidget(exceptions);
    column->addLayout(buttons);
    column->addWidget(buildTimeline(campaign));
    return page;
}

// Builds the three steps of a card: all customers, the user's own customers and the description.
// The first two share the code for their six rows and differ in the source of the numbers, the
// denominator and whether a row can be tapped.
QWidget *CampaignWidget::buildTimeline(const CampaignNew &campaign)
{
    const auto texts = DashboardTexts::of(this);
    auto *timeline = new QWidget;
    auto *steps = new QVBoxLayout(timeline);
    steps->setContentsMargins(0, 0, 0, 0);
    // Without a gap, the connector painted by one step can continue into the next.
    steps->setSpacing(0);
    const CampaignStatistics &stats = campaign.generalStatistics;
    for (int stepIndex = 0; stepIndex < 3; ++stepIndex) {
        auto *step = new CampaignStep(stepIndex, timeline);
        auto *content = new QVBoxLayout(step);
        content->setContentsMargins(dashboard_style::stepStart, dashboard_style::stepTop, 0,
                                    dashboard_style::stepBottom);
        const DashboardText titles[] = {DashboardText::totalCustomers, DashboardText::myCustomers,
                                        DashboardText::programDetails};
        auto *titleRow = new QHBoxLayout;
        titleRow->addWidget(chip(texts->text(titles[stepIndex]), step));
        // The overall total is already text and is shown as it came; the personal total is a
        // number and has to be converted.
        if (stepIndex == 0)
            titleRow->addWidget(chip(stats.total, step, QStringLiteral("CampaignTotal")));
        if (stepIndex == 1)
            titleRow->addWidget(chip(QString::number(stats.totalPersonal), step,
                                     QStringLiteral("CampaignTotalPersonal")));
        titleRow->addStretch(1);
        content->addLayout(titleRow);
        if (stepIndex == 2) {
            auto *description = cardLabel(campaign.description, dashboard_style::campaignTextSize,
                                          dashboard_style::campaignTextWeight, step,
                                          QStringLiteral("CampaignDescription"));
            description->setWordWrap(true);
            content->addWidget(description);
        } else {
            const bool personal = stepIndex == 1;
            const CampaignStatisticList &list = personal ? stats.personal : stats.statistic;
            // Each list is measured against its own total. The overall one is text, so
            // campaignTotalOf turns it into a number first.
            const int denominator = personal ? stats.totalPersonal : campaignTotalOf(stats.total);
            for (int b = 0; b < 6; ++b) {
                const CampaignStatistic &bucket = bucketAt(list, b);
                std::function<void()> onTap;
                // Only personal rows with at least one customer can be tapped; a bucket with total
                // 0 keeps the empty function and stays inert.
                if (personal && bucket.total > 0)
                    onTap = [this, campaign, status = bucket.id_call_result_status] {
                        if (m_actions.openPhoneStock)
                            m_actions.openPhoneStock(campaign.id, campaign.lockInfo.isLocked,
                                                     status);
                    };
                // The function is passed as a copy and must not be moved, because it is tested
                // again below to decide on the arrow.
                auto *row = new CampaignTapArea(onTap, step);
                // Gives names from PersonalBucket0 to PersonalBucket5, and the same with Campaign
                // for the first step.
                row->setObjectName(
                    QStringLiteral("%1Bucket%2").arg(personal ? "Personal" : "Campaign").arg(b));
                auto *line = new QHBoxLayout(row);
                line->setContentsMargins(0, dashboard_style::bucketPaddingY, 0,
                                         dashboard_style::bucketPaddingY);
                line->addWidget(chip(QString::number(bucket.total), row));
                line->addWidget(cardLabel(
                    bucketRowText(bucket.name, bucketPercentage(bucket.total, denominator),
                                  personal && b == 0),
                    dashboard_style::campaignTextSize, dashboard_style::campaignTextWeight, row,
                    QStringLiteral("BucketText")));
                line->addStretch(1);
                // The arrow marks exactly the rows that react to a tap, as it depends on the same
                // function.
                if (onTap)
                    line->addWidget(cardLabel(
                        QStringLiteral("➤"), dashboard_style::campaignTextSize,
                        dashboard_style::campaignTextWeight, row, QStringLiteral("BucketSend")));
                content->addWidget(row);
            }
        }
        steps->addWidget(step);
    }
    return timeline;
}

} // namespace zara::dashboard
