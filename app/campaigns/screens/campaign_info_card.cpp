/*
 * Builds one campaign card of the older list, the placeholder card shown while that list loads,
 * and the count area with its animated dots. The card is laid out once in its constructor from a
 * copied campaign and begins with the counts the list already held. Its first show event queues a
 * single request for fresh counts. The answer goes to the onCount callback first and then to the
 * count area, if the card still exists. Taps on the two person rows travel through the card's
 * event filter, which tells the rows apart by object name.
 */
#include "campaigns/screens/campaign_info_card.h"

#include "campaigns/list/campaign_count_calls.h"
#include "campaigns/list/campaign_status.h"
#include "campaigns/localization/campaign_texts.h"
#include "campaigns/screens/campaign_widgets.h"
#include "campaigns/screens/campaigns_style.h"
#include "platform/guarded_zone.h"
#include "ui/buttons/three_bounce.h"
#include "ui/images/shimmer_bar.h"

#include <QDateTime>
#include <QDebug>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace zara::campaigns {

namespace {

using S = CampaignsStyle;

// A one pixel line between the card's sections. WA_StyledBackground has the plain widget paint the
// background named in its style sheet.
QWidget *cardRule()
{
    auto *rule = new QWidget;
    rule->setFixedHeight(1);
    rule->setAttribute(Qt::WA_StyledBackground, true);
    rule->setStyleSheet(QStringLiteral("background: %1;").arg(campaignCss(AppColors::cardDivider)));
    return rule;
}

// A clock face: a circle with two hands.
class ClockGlyph final : public QWidget
{
public:
    ClockGlyph() { setFixedSize(S::clockIcon, S::clockIcon); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor::fromRgba(S::grey), 1.5));
        // The inset equals the pen width: half of the 1.5 px stroke lies outside the ellipse, so
        // without it the circle would be clipped at the widget's edges.
        const QRectF face = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
        painter.drawEllipse(face);
        const QPointF centre = face.center();
        // The hands run up by 30% of the face and right by 25%, so the clock reads three.
        painter.drawLine(centre, centre - QPointF(0, face.height() * 0.3));
        painter.drawLine(centre, centre + QPointF(face.width() * 0.25, 0));
    }
};

// Shared by the real card and its shimmer, so both have the same outline. The style rule selects
// by object name; a bare "background" rule would also reach the labels and rows inside the card.
void styleCard(QWidget *card)
{
    card->setObjectName(QStringLiteral("campaignCard"));
    card->setAttribute(Qt::WA_StyledBackground, true);
    card->setStyleSheet(QStringLiteral("#campaignCard { background: white; border-radius: %1; }")
                            .arg(cssPx(S::cardRadius)));
    // The card takes ownership of the effect when it is set.
    auto *shadow = new QGraphicsDropShadowEffect(card);
    shadow->setBlurRadius(S::cardShadowBlur);
    shadow->setOffset(0, 1);
    shadow->setColor(QColor::fromRgba(S::cardShadow));
    card->setGraphicsEffect(shadow);
}

} // namespace

BounceDots::BounceDots(int size, QWidget *parent)
    : QWidget(parent)
    , m_size(size)
    , m_ticker(new QTimer(this))
{
    // The widget is fixed to the size the painter needs for dots of this size, so the layout does
    // not stretch it.
    setFixedSize(ThreeBounce::sizeFor(size).toSize());
    m_ticker->setInterval(33);
    // Each tick, about 30 a second, only asks for a repaint. The position in the cycle comes from
    // m_clock, so a late or dropped tick makes the motion skip ahead instead of slowing down.
    connect(m_ticker, &QTimer::timeout, this, [this] { update(); });
    m_clock.start();
}

void BounceDots::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    ThreeBounce::paint(painter, rect(), m_size, QColor::fromRgba(S::grey), m_clock.elapsed());
}

void BounceDots::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The ticker runs between show and hide only, so a card whose dots are hidden causes no
    // repaints. The clock is not stopped, and the dots resume at the phase real time has reached.
    m_ticker->start();
}

void BounceDots::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_ticker->stop();
}

// Each number shares the row with its own dots, and the slash between them stays visible in both
// modes.
CampaignCountArea::CampaignCountArea(QWidget *parent)
    : QWidget(parent)
    , m_success(campaignLabel(QString(), S::textFont, S::black, true))
    , m_total(campaignLabel(QString(), S::textFont, S::black, true))
    , m_successDots(new BounceDots(S::countDots))
    , m_totalDots(new BounceDots(S::countDots))
{
    setObjectName(QStringLiteral("campaignCounts"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(S::countsGap);
    row->addWidget(m_success);
    row->addWidget(m_successDots);
    row->addWidget(campaignLabel(QStringLiteral("/"), S::textFont, S::black, true));
    row->addWidget(m_total);
    row->addWidget(m_totalDots);
    // Runs after the layout has adopted the labels and dots. Making a widget visible while it has
    // no parent would open it as a window of its own.
    setLoading(false);
}

// The one place that switches between numbers and dots, so that exactly one of each pair is shown
// and m_loading agrees with it.
void CampaignCountArea::setLoading(bool loading)
{
    m_loading = loading;
    m_success->setVisible(!loading);
    m_total->setVisible(!loading);
    m_successDots->setVisible(loading);
    m_totalDots->setVisible(loading);
}

// The texts are set before the dots go, so that the labels reappear with the new numbers.
void CampaignCountArea::showCount(const Count &count)
{
    m_success->setText(QString::number(count.success));
    m_total->setText(QString::number(count.total));
    setLoading(false);
}

void CampaignCountArea::showLoading()
{
    setLoading(true);
}

// The fixed slash label between the two letters completes "N / A".
void CampaignCountArea::showUnavailable()
{
    m_success->setText(QStringLiteral("N"));
    m_total->setText(QStringLiteral("A"));
    setLoading(false);
}

QString CampaignCountArea::text() const
{
    // The hidden labels keep their former texts during a load, so the flag has to be asked first:
    // after 3 and 10, a reload would otherwise still read "3 / 10".
    if (m_loading)
        return QStringLiteral("… / …");
    return m_success->text() + QStringLiteral(" / ") + m_total->text();
}

CampaignInfoCard::CampaignInfoCard(const Campaign &campaign,
                                   std::shared_ptr<CampaignCountCalls> counts,
                                   const CampaignTexts &texts, Actions actions, QWidget *parent)
    : QWidget(parent)
    , m_campaign(campaign)
    , m_countCalls(std::move(counts))
    , m_actions(std::move(actions))
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, S::cardMarginY, 0, S::cardMarginY);
    auto *card = new QWidget;
    styleCard(card);
    outer->addWidget(card);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(S::cardPadding, S::cardPadding, S::cardPadding, S::cardPadding);
    column->setSpacing(S::cardGap);

    // The id is filled in before the name, so a name that itself contains "%1" or "%2" is left as
    // it is.
    m_name = campaignLabel(QStringLiteral("[%1] - %2").arg(campaign.id).arg(campaign.name),
                           S::textFont, S::black, true);
    m_name->setObjectName(QStringLiteral("campaignName"));
    m_name->setWordWrap(true);
    column->addWidget(m_name);
    column->addWidget(cardRule());

    // A bold heading, ": " and a value on one line; the persons' lines open their profiles.
    const auto keyed = [this](const QString &key, const QString &value, QLabel *&valueLabel,
                              const char *rowName) {
        auto *row = new QWidget;
        // The row name is more than a label for lookups: eventFilter compares it to decide whose
        // profile to open, so the names given here and the strings there must change together.
        row->setObjectName(QLatin1String(rowName));
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(0);
        line->addWidget(campaignLabel(key, S::textFont, S::black, true));
        line->addWidget(campaignLabel(QStringLiteral(": "), S::textFont, S::black));
        valueLabel = campaignLabel(value, S::textFont, S::black);
        // Wrapping together with the stretch lets a long value continue on further lines in the
        // width left by its heading.
        valueLabel->setWordWrap(true);
        line->addWidget(valueLabel, 1);
        return row;
    };
    QWidget *creatorRow = keyed(texts.text(CampaignText::creator), campaign.createdBy.fullName,
                                m_creator, "campaignCreator");
    QWidget *processorRow = keyed(texts.text(CampaignText::owner), campaign.processedBy.fullName,
                                  m_processor, "campaignProcessor");
    for (QWidget *row : {creatorRow, processorRow}) {
        row->setCursor(Qt::PointingHandCursor);
        // The rows are plain widgets without a click signal, so the card watches their events
        // itself.
        row->installEventFilter(this);
        column->addWidget(row);
    }
    column->addWidget(cardRule());

    column->addWidget(
        keyed(texts.text(CampaignText::type), campaign.type.name, m_type, "campaignType"));
    // The template's type serves as the heading and its name goes on the line below, unlike the
    // keyed rows.
    column->addWidget(
        campaignLabel(campaign.template_.type + QStringLiteral(": "), S::textFont, S::black, true));
    auto *templateName = campaignLabel(campaign.template_.name, S::textFont, S::black);
    templateName->setObjectName(QStringLiteral("campaignTemplate"));
    templateName->setWordWrap(true);
    column->addWidget(templateName);
    column->addWidget(cardRule());

    const auto dated = [](const QString &key, qint64 seconds, QLabel *&valueLabel) {
        auto *line = new QHBoxLayout;
        line->setSpacing(S::dateGap);
        line->addWidget(new ClockGlyph);
        line->addWidget(campaignLabel(key + QStringLiteral(":"), S::textFont, S::black, true));
        line->addStretch(1);
        valueLabel = campaignLabel(dateText(seconds), S::textFont, S::black);
        line->addWidget(valueLabel);
        return line;
    };
    column->addLayout(dated(texts.text(CampaignText::creatingDate), campaign.createdAt, m_created));
    column->addLayout(
        dated(texts.text(CampaignText::processingDate), campaign.processedAt, m_processed));
    column->addWidget(cardRule());

    auto *bottom = new QHBoxLayout;
    m_statusColour = campaignStatusColour(campaign.status);
    m_status = campaignLabel(campaign.status.name, S::smallFont, S::white, true);
    m_status->setObjectName(QStringLiteral("campaignStatus"));
    // A style sheet set here replaces the label's whole previous one, so the text colour, size and
    // weight are stated again beside the badge's background.
    m_status->setStyleSheet(QStringLiteral("color: white; font-size: %1; font-weight: bold; "
                                           "background: %2; border-radius: %3; padding: %4 %5;")
                                .arg(cssPx(S::smallFont), campaignCss(m_statusColour),
                                     cssPx(S::badgeRadius), cssPx(S::statusPaddingY),
                                     cssPx(S::statusPaddingX)));
    bottom->addWidget(m_status);
    bottom->addStretch(1);
    m_counts = new CampaignCountArea;
    // The listed counts stand until fetchCount switches to the dots, and they stay for good when
    // the card has no count service.
    m_counts->showCount(campaign.count);
    bottom->addWidget(m_counts);
    column->addLayout(bottom);
}

// The day depends on the machine's time zone: 1700000000 gives "14-11-2023" in UTC but
// "15-11-2023" at UTC+7, where it is already past five in the morning.
QString CampaignInfoCard::dateText(qint64 secondsSinceEpoch)
{
    return QDateTime::fromSecsSinceEpoch(secondsSinceEpoch)
        .toLocalTime()
        .toString(QStringLiteral("dd-MM-yyyy"));
}

// Opens a profile on release of the left button only, and does nothing when no viewUser was given.
// The event is passed on to the base class instead of being consumed.
bool CampaignInfoCard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && m_actions.viewUser) {
        const auto *release = static_cast<QMouseEvent *>(event);
        if (release->button() == Qt::LeftButton) {
            if (watched->objectName() == QLatin1String("campaignCreator"))
                m_actions.viewUser(m_campaign.createdBy);
            else if (watched->objectName() == QLatin1String("campaignProcessor"))
                m_actions.viewUser(m_campaign.processedBy);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CampaignInfoCard::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The flag is set before the request is queued, so hiding and showing the card again does not
    // ask a second time. Without a count service nothing starts, and countSettled() stays false.
    if (m_started || !m_countCalls)
        return;
    m_started = true;
    // After the first frame, which shows the counts the list holds.
    QPointer<CampaignInfoCard> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self)
            spawn([self] { return self->fetchCount(); }, QStringLiteral("campaign count"));
    });
}

// Everything needed after the wait is copied into locals first, because the card can be deleted
// while the coroutine is suspended. Past the co_await, members may be reached only through self,
// once it has been checked.
QCoro::Task<> CampaignInfoCard::fetchCount()
{
    QPointer<CampaignInfoCard> self(this);
    const qint64 id = m_campaign.id;
    const Count listed = m_campaign.count;
    const auto onCount = m_actions.onCount;
    const std::shared_ptr<CampaignCountCalls> counts = m_countCalls;
    m_counts->showLoading();
    std::optional<Count> fetched;
    // A failure is logged and leaves fetched empty, so the code below still settles the card and
    // takes the dots away.
    try {
        auto asking = counts->getLogCount(id);
        fetched = co_await asking;
    } catch (...) {
        qDebug().noquote() << "Campaign count of" << id
                           << "did not load:" << GuardedZone::describe(std::current_exception());
    }
    // A count still reaches the list when the card has gone meanwhile.
    if (fetched && onCount)
        onCount(id, *fetched);
    // Checked after both the wait and the onCount call, so a card deleted during either is not
    // touched.
    if (!self)
        co_return;
    self->m_settled = true;
    // A fetched 0 and 0 is a real answer and reads "0 / 0". After a failure, listed counts of 3
    // and 10 come back as "3 / 10", while listed zeros become "N / A", since they cannot be told
    // from counts that are not known.
    if (fetched)
        self->m_counts->showCount(*fetched);
    else if (listed.success != 0 || listed.total != 0)
        self->m_counts->showCount(listed);
    else
        self->m_counts->showUnavailable();
}

// The bars stand in groups of 1, 2, 2, 2 and 1 between the rules, matching the card's name,
// persons, type and template, dates and bottom row. CampaignList::shimmerCount finds this widget
// by its object name.
CampaignShimmer::CampaignShimmer(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CampaignShimmer"));
    const RelativeUnit unit = [](double v) { return v; };
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, S::cardMarginY, 0, S::cardMarginY);
    auto *card = new QWidget;
    styleCard(card);
    outer->addWidget(card);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(S::cardPadding, S::cardPadding, S::cardPadding, S::cardPadding);
    column->setSpacing(S::cardGap);
    column->addWidget(new ShimmerBar(unit, 0.7));
    column->addWidget(cardRule());
    column->addWidget(new ShimmerBar(unit, 0.5));
    column->addWidget(new ShimmerBar(unit, 0.55));
    column->addWidget(cardRule());
    column->addWidget(new ShimmerBar(unit, 0.4));
    column->addWidget(new ShimmerBar(unit, 0.8));
    column->addWidget(cardRule());
    column->addWidget(new ShimmerBar(unit, 1.0));
    column->addWidget(new ShimmerBar(unit, 1.0));
    column->addWidget(cardRule());
    column->addWidget(new ShimmerBar(unit, 0.3));
}

} // namespace zara::campaigns
