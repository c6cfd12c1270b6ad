/*
 * Shows one day's call and chat figures as rounded cards side by side, with the flags passed at
 * construction deciding which cards exist. The constructor lays out only fixed-height frames; the
 * first show event looks up the two blocs, subscribes to them and requests the day. From then on
 * each state change rebuilds the matching half from the bloc's current state, so no figures are
 * cached in the widget. Calls and chat are independent: either can be absent, and a change in one
 * never redraws the other. The frames must exist before a rebuild, which is why every path to one
 * is guarded by the same flag that created the frame.
 */
#include "dashboard/screens/dashboard_call_and_chat.h"

#include "dashboard/localization/dashboard_texts.h"
#include "dashboard/screens/dashboard_style.h"
#include "dashboard/statistics/detail_call_bloc.h"
#include "dashboard/statistics/detail_chat_bloc.h"
#include "dashboard/statistics/statistics_period.h"
#include "platform/provider_scope.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_fonts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QVBoxLayout>

namespace zara::dashboard {

namespace {

// A white rounded card with a coloured mark in its top-left corner.
class StatisticsCard final : public QWidget
{
public:
    StatisticsCard(QRgb accent, QWidget *parent)
        : QWidget(parent)
        , m_accent(accent)
    {
    }

protected:
    // Paints the background by hand, the mark last so that it lies on the white. The mark covers x
    // from 10 to 28 (padding 10, size 18); cardTextStart is 10 * 2 + 18 = 38, which leaves the
    // text 10 pixels clear of it.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(dashboard_style::white));
        painter.drawRoundedRect(QRectF(rect()), dashboard_style::cardRadius,
                                dashboard_style::cardRadius);
        painter.setBrush(QColor::fromRgba(m_accent));
        const double s = dashboard_style::cardIconSize;
        painter.drawEllipse(
            QRectF(dashboard_style::cardPadding, dashboard_style::cardPadding, s, s));
    }

private:
    QRgb m_accent;
};

// The object name is what tells labels apart once the cards are built, for example "CallInCount"
// and "CallOutCount". The label belongs to the given parent, so deleting that card or content
// widget deletes it too.
QLabel *statisticsLabel(const QString &text, double size, int weight, const QString &name,
                        QWidget *parent)
{
    auto *label = new PlainLabel(text, parent);
    label->setObjectName(name);
    label->setFont(AppFonts::inter(size, weight));
    // QColor::name() gives "#rrggbb" without alpha, so cardText becomes "#1e1e1e"; a translucent
    // colour would turn opaque here.
    label->setStyleSheet(
        QStringLiteral("color: %1;").arg(QColor::fromRgba(dashboard_style::cardText).name()));
    return label;
}

// Call-in or call-out: title and count on the left, minutes above their unit on the right.
QWidget *callCard(const DashboardTextTable &texts, bool in, int count, int minutes, int height,
                  QWidget *parent)
{
    auto *card = new StatisticsCard(
        in ? dashboard_style::callInAccent : dashboard_style::callOutAccent, parent);
    const QString prefix = in ? QStringLiteral("CallIn") : QStringLiteral("CallOut");
    card->setObjectName(prefix + QStringLiteral("Card"));
    card->setFixedHeight(height);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(dashboard_style::cardTextStart, dashboard_style::cardPadding,
                            dashboard_style::cardTextEnd, dashboard_style::cardPadding);
    auto *left = new QVBoxLayout;
    left->addWidget(statisticsLabel(
        in ? texts.text(DashboardText::callIn) : texts.text(DashboardText::callOut),
        dashboard_style::cardTitleSize, dashboard_style::cardTitleWeight, prefix + "Title", card));
    left->addWidget(statisticsLabel(QString::number(count), dashboard_style::cardFigureSize,
                                    dashboard_style::cardFigureWeight, prefix + "Count", card));
    // The stretch of 1 gives spare width to the title side, which keeps the minutes column at its
    // natural width against the right edge.
    row->addLayout(left, 1);
    auto *right = new QVBoxLayout;
    auto *figure = statisticsLabel(QString::number(minutes), dashboard_style::cardFigureSize,
                                   dashboard_style::cardFigureWeight, prefix + "Minutes", card);
    figure->setAlignment(Qt::AlignRight);
    right->addWidget(figure);
    auto *unit = statisticsLabel(texts.text(DashboardText::minute), dashboard_style::cardUnitSize,
                                 dashboard_style::cardUnitWeight, prefix + "Unit", card);
    unit->setAlignment(Qt::AlignRight);
    right->addWidget(unit);
    row->addLayout(right);
    return card;
}

// Stands in for the call cards while their figures are on the way.
QWidget *progressIndicator(const QString &name, QWidget *parent)
{
    auto *busy = new QProgressBar(parent);
    busy->setObjectName(name);
    // Equal minimum and maximum put QProgressBar in its busy mode, which moves without showing a
    // percentage.
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    busy->setFixedHeight(dashboard_style::busyBarHeight);
    return busy;
}

} // namespace

DashboardCallAndChat::DashboardCallAndChat(const PersonalDashboardData &flags, QDate today,
                                           QWidget *parent)
    : QWidget(parent)
    , m_callIn(isOn(flags.callin))
    , m_callOut(isOn(flags.callout))
    , m_chat(isOn(flags.socialChat))
    , m_today(today)
{
    setObjectName(QStringLiteral("DashboardCallAndChat"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(dashboard_style::cardGap);
    if (!showsCalls() && !showsChat()) {
        // With nothing to show, both frame pointers stay null; start() tests the same flags and
        // returns before touching them.
        setFixedHeight(0);
        return;
    }
    if (showsCalls()) {
        m_callColumn = new QWidget(this);
        m_callColumn->setObjectName(QStringLiteral("CallColumn"));
        // A layout constructed with a widget installs itself on it, so the widget owns it and
        // showCalls() can fetch it again through layout().
        new QVBoxLayout(m_callColumn);
        m_callColumn->layout()->setContentsMargins(0, 0, 0, 0);
        m_callColumn->layout()->setSpacing(dashboard_style::cardGap);
        // Fixed at 2 * 70 + 8 = 148, the chat card's height too, so the row doesn't jump when the
        // progress bar gives way to cards.
        m_callColumn->setFixedHeight(dashboard_style::doubleCardHeight);
        row->addWidget(m_callColumn, 1);
    }
    if (showsChat()) {
        m_chatCard = new StatisticsCard(dashboard_style::chatAccent, this);
        m_chatCard->setObjectName(QStringLiteral("ChatCard"));
        m_chatCard->setFixedHeight(dashboard_style::doubleCardHeight);
        new QVBoxLayout(m_chatCard);
        row->addWidget(m_chatCard, 1);
    }
}

DashboardCallAndChat::~DashboardCallAndChat() = default;

// Show events repeat whenever the widget is hidden and shown again; m_started limits the lookup,
// the subscriptions and the requests to the first one.
void DashboardCallAndChat::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_started)
        start();
}

void DashboardCallAndChat::start()
{
    m_started = true;
    if (!showsCalls() && !showsChat())
        return;
    // The registry is searched for from this widget's place in the tree, so the widget must
    // already sit under its provider when first shown. Without a scope the bloc pointers stay null
    // and the halves draw default data.
    auto *scope = ProviderScope::of(this);
    const auto [from, to] = statisticsDay(m_today);
    if (showsCalls()) {
        if (scope)
            m_callBloc = scope->read<DetailCallBloc>();
        if (m_callBloc) {
            // Subscribed before the request is added, so that no state the request causes can be
            // missed.
            m_callBloc->listen(this, [this](const DetailCallState &) { showCalls(); });
            m_callBloc->add(FetchDetailCall{from, to});
        }
        // Draws the current state at once instead of waiting for the first change to arrive.
        showCalls();
    }
    if (showsChat()) {
        if (scope)
            m_chatBloc = scope->read<DetailChatBloc>();
        if (m_chatBloc) {
            m_chatBloc->listen(this, [this](const DetailChatState &) { showChat(); });
            m_chatBloc->add(FetchDetailChat{from, to});
        }
        showChat();
    }
}

// Needs m_callColumn, so it may run only when showsCalls() is true. It empties the column, then
// adds either the progress bar or one card per enabled direction.
void DashboardCallAndChat::showCalls()
{
    auto *column = static_cast<QVBoxLayout *>(m_callColumn->layout());
    // takeAt() only detaches an item: the widget remains a child of the column and the item passes
    // to the caller, so both are deleted here. Otherwise old cards would stay visible under the
    // new ones.
    while (auto *item = column->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const DetailCallState state = m_callBloc ? m_callBloc->state() : DetailCallState{};
    if (std::holds_alternative<DetailCallInitial>(state) ||
        std::holds_alternative<DetailCallLoading>(state)) {
        column->addWidget(progressIndicator(QStringLiteral("CallProgress"), m_callColumn), 0,
                          Qt::AlignVCenter);
        return;
    }
    const auto texts = DashboardTexts::of(this);
    // A state past loading may carry no data; the cards then show a default CallData instead of
    // disappearing.
    const CallData data = modelOf(state).data.value_or(CallData{});
    // A single card is as tall as two cards and their gap.
    const int height = m_callIn && m_callOut
                           ? dashboard_style::cardHeight
                           : 2 * dashboard_style::cardHeight + dashboard_style::cardGap;
    if (m_callIn)
        column->addWidget(callCard(*texts, true, data.cdrInAns,
                                   convertToMinutes(data.cdrInTalktime), height, m_callColumn));
    if (m_callOut)
        column->addWidget(callCard(*texts, false, data.cdrOutMiss,
                                   convertToMinutes(data.cdrOutTalktime), height, m_callColumn));
}

// Needs m_chatCard, so it may run only when showsChat() is true. Unlike the calls it has no
// progress bar: until data arrives the card shows the figures of a default ChatData.
void DashboardCallAndChat::showChat()
{
    // Rebuilt whole: the figures sit in one content widget that is replaced.
    auto *outer = static_cast<QVBoxLayout *>(m_chatCard->layout());
    // One item is enough to take, because the layout never holds more than the single content
    // widget; deleting that removes its labels and nested layouts as well.
    if (auto *item = outer->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    outer->setContentsMargins(dashboard_style::cardTextStart, dashboard_style::cardPadding,
                              dashboard_style::cardTextEnd, dashboard_style::cardPadding);
    auto *content = new QWidget(m_chatCard);
    outer->addWidget(content);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    const auto texts = DashboardTexts::of(this);
    const DetailChatState state = m_chatBloc ? m_chatBloc->state() : DetailChatState{};
    const ChatData data = modelOf(state).data.value_or(ChatData{});
    layout->addWidget(statisticsLabel(texts->text(DashboardText::yourChat),
                                      dashboard_style::cardTitleSize,
                                      dashboard_style::chatTitleWeight, "ChatTitle", content));
    auto *figures = new QHBoxLayout;
    // Adds a caption above its value. The value gets the plain name and the caption a suffix, as
    // in "ChatReplied" and "ChatRepliedLabel". Labels are parented to content directly, since the
    // figures layout isn't attached to it until later.
    auto figure = [&](DashboardText label, int value, const QString &name) {
        auto *column = new QVBoxLayout;
        column->addWidget(statisticsLabel(texts->text(label), dashboard_style::cardUnitSize,
                                          dashboard_style::cardUnitWeight, name + "Label",
                                          content));
        column->addWidget(statisticsLabel(QString::number(value), dashboard_style::cardFigureSize,
                                          dashboard_style::cardFigureWeight, name, content));
        figures->addLayout(column);
    };
    figure(DashboardText::received, data.total_page, QStringLiteral("ChatReceived"));
    figure(DashboardText::replied, data.replied, QStringLiteral("ChatReplied"));
    layout->addLayout(figures);
    auto *response =
        statisticsLabel(texts->text(DashboardText::responseTime) + QString::number(data.total_rt),
                        dashboard_style::cardUnitSize, dashboard_style::cardUnitWeight,
                        "ChatResponseTime", content);
    response->setWordWrap(false);
    layout->addWidget(response);
}

} // namespace zara::dashboard
