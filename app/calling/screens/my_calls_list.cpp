#include "calling/screens/my_calls_list.h"

#include "calling/my_calls/my_calls_bloc.h"
#include "calling/screens/calling_language.h"
#include "ui/assets/kit_assets.h"
#include "ui/motion/pull_to_refresh.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <qcoro/qcorosignal.h>

namespace zara::calling {

namespace {

constexpr QRgb kCallsListBackground = 0xFFF2F2F2;

// Two placeholder rows: a faint call icon and two bars of 60 % and 40 % of the width.
class MyCallShimmer final : public QWidget
{
public:
    MyCallShimmer(RelativeUnit sy, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_sy(std::move(sy))
    {
        setObjectName(QStringLiteral("MyCallShimmer"));
        setFixedHeight(qRound(unit(72) * 2));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double rowHeight = unit(72);
        const double icon = unit(36);
        for (int i = 0; i < 2; ++i) {
            const double top = i * rowHeight;
            const QRectF box(unit(16), top + (rowHeight - icon) / 2, icon, icon);
            KitAssets::paint(painter, box, QStringLiteral("assets/icons/call.png"),
                             QColor::fromRgba(kCallsListBackground));
            const double left = box.right() + unit(12);
            const double width = this->width() - left - unit(16);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0xE6, 0xE6, 0xE6));
            painter.drawRoundedRect(
                QRectF(left, top + rowHeight / 2 - unit(12), width * 0.6, unit(10)), 4, 4);
            painter.drawRoundedRect(
                QRectF(left, top + rowHeight / 2 + unit(4), width * 0.4, unit(10)), 4, 4);
            painter.setPen(QColor(0xEE, 0xEE, 0xEE));
            painter.drawLine(QPointF(0, top + rowHeight - 0.5),
                             QPointF(this->width(), top + rowHeight - 0.5));
        }
    }

private:
    double unit(double v) const { return m_sy ? m_sy(v) : v; }
    RelativeUnit m_sy;
};

} // namespace

MyCallsList::MyCallsList(MyCallsBloc &bloc, RelativeUnit sx, RelativeUnit sy, bool missedOnly,
                         MyCallCardPorts ports, QWidget *parent)
    : QWidget(parent)
    , m_bloc(&bloc)
    , m_sx(std::move(sx))
    , m_sy(std::move(sy))
    , m_missedOnly(missedOnly)
    , m_ports(std::move(ports))
{
    setObjectName(missedOnly ? QStringLiteral("missedCallsList") : QStringLiteral("allCallsList"));
    setAutoFillBackground(true);
    QPalette looks = palette();
    looks.setColor(QPalette::Window, QColor::fromRgba(kCallsListBackground));
    setPalette(looks);
    const auto sy_ = [this](double v) { return qRound(m_sy ? m_sy(v) : v); };

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(sy_(8));
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("callsSearch"));
    m_search->setStyleSheet(QStringLiteral("QLineEdit { background: white; border: none; "
                                           "border-radius: %1px; padding: %2px %3px; }")
                                .arg(sy_(10))
                                .arg(sy_(8))
                                .arg(sy_(12)));
    m_search->setClearButtonEnabled(true);
    connect(m_search, &QLineEdit::returnPressed, this, [this] { search(m_search->text()); });
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (text.isEmpty() && !m_searchText.isEmpty())
            search(QString());
    });
    auto *searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(sy_(16), sy_(8), sy_(16), 0);
    searchRow->addWidget(m_search);
    column->addLayout(searchRow);

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("callsPanel"));
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(QStringLiteral("#callsPanel { background: white; "
                                        "border-top-left-radius: %1px; "
                                        "border-top-right-radius: %1px; }")
                             .arg(sy_(40)));
    auto *panelColumn = new QVBoxLayout(panel);
    panelColumn->setContentsMargins(0, sy_(16), 0, 0);
    m_pages = new QStackedWidget(panel);
    panelColumn->addWidget(m_pages);

    m_scroll = new QScrollArea(m_pages);
    m_scroll->setObjectName(QStringLiteral("callsScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rows = new QWidget;
    m_rows->setObjectName(QStringLiteral("callsRows"));
    m_rows->setStyleSheet(QStringLiteral("#callsRows { background: white; }"));
    m_rowsLayout = new QVBoxLayout(m_rows);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(0);
    m_moreRow = new MyCallShimmer(m_sy, m_rows);
    m_moreRow->hide();
    m_rowsLayout->addWidget(m_moreRow);
    m_rowsLayout->addStretch(1);
    m_scroll->setWidget(m_rows);
    m_pages->addWidget(m_scroll);
    m_pages->addWidget(new MyCallShimmer(m_sy, m_pages));

    auto *empty = new QWidget(m_pages);
    auto *emptyColumn = new QVBoxLayout(empty);
    emptyColumn->addStretch(1);
    m_emptyText = new QLabel(empty);
    m_emptyText->setObjectName(QStringLiteral("callsEmpty"));
    m_emptyText->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(m_emptyText);
    auto *reload = new QPushButton(empty);
    reload->setObjectName(QStringLiteral("callsReload"));
    reload->setFixedWidth(qRound(m_sx ? m_sx(256) : 256));
    reload->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid black; "
                                         "border-radius: 8px; padding: 8px; background: white; }"));
    connect(reload, &QPushButton::clicked, this,
            [this] { QCoro::connect(refresh(), this, [] {}); });
    emptyColumn->addSpacing(sy_(12));
    emptyColumn->addWidget(reload, 0, Qt::AlignHCenter);
    emptyColumn->addStretch(2);
    m_reload = reload;
    m_pages->addWidget(empty);
    column->addWidget(panel, 1);

    m_pull = new PullToRefresh(
        m_scroll, [this] { QCoro::connect(refresh(), this, [] {}); }, this);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { onScroll(); });

    bloc.listen(this, [this](const MyCallsState &state) { present(state); });
    present(bloc.state());
}

MyCallsList::~MyCallsList() = default;

bool MyCallsList::vietnamese() const
{
    return callingSpeaksVietnamese(this);
}

const QList<MyCall> &MyCallsList::modeList(const MyCallsState &state) const
{
    return m_missedOnly ? state.myMissedCalls : state.myCalls;
}

const QList<MyCall> &MyCallsList::searchList(const MyCallsState &state) const
{
    return m_missedOnly ? state.searchMyMissedCalls : state.searchMyCalls;
}

bool MyCallsList::isLoading(const MyCallsState &state) const
{
    return state.kind ==
           (m_missedOnly ? MyCallsKind::MyMissedCallsLoading : MyCallsKind::MyCallsLoading);
}

bool MyCallsList::isRefreshing(const MyCallsState &state) const
{
    return state.kind ==
           (m_missedOnly ? MyCallsKind::MyMissedCallsRefreshing : MyCallsKind::MyCallsRefreshing);
}

bool MyCallsList::isSearchLoading(const MyCallsState &state) const
{
    return state.kind == (m_missedOnly ? MyCallsKind::SearchMyMissedCallsLoading
                                       : MyCallsKind::SearchMyCallsLoading);
}

bool MyCallsList::isSearchLoaded(const MyCallsState &state) const
{
    return state.kind == (m_missedOnly ? MyCallsKind::SearchMyMissedCallsLoaded
                                       : MyCallsKind::SearchMyCallsLoaded);
}

QString MyCallsList::content() const
{
    return m_content;
}

QString MyCallsList::emptyText() const
{
    return m_emptyText->text();
}

bool MyCallsList::showsMoreRow() const
{
    return !m_moreRow->isHidden();
}

bool MyCallsList::reachedLastPage() const
{
    if (!m_bloc)
        return false;
    const MyCallsState &state = m_bloc->state();
    if (!searchList(state).isEmpty())
        return m_missedOnly ? state.searchMissedCallHasReachedMax : state.searchHasReachedMax;
    return m_missedOnly ? state.missedCallHasReachedMax : state.hasReachedMax;
}

void MyCallsList::present(const MyCallsState &state)
{
    const bool vi = vietnamese();
    m_search->setPlaceholderText(vi ? QStringLiteral("Nhập từ khoá tìm kiếm...")
                                    : QStringLiteral("Input search keywords..."));
    m_search->setVisible(!modeList(state).isEmpty());
    m_emptyText->setText(
        m_searchText.isEmpty()
            ? (vi ? QStringLiteral("Không có cuộc gọi nào") : QStringLiteral("No call"))
            : (vi ? QStringLiteral("Không tìm thấy cuộc gọi nào")
                  : QStringLiteral("No call found")));
    static_cast<QPushButton *>(m_reload)->setText(vi ? QStringLiteral("Tải lại")
                                                     : QStringLiteral("Reload"));

    const bool searching = isSearchLoading(state) || !searchList(state).isEmpty();
    if (isSearchLoaded(state) && searchList(state).isEmpty()) {
        m_content = QStringLiteral("empty");
        m_pages->setCurrentIndex(2);
        return;
    }
    if (modeList(state).isEmpty()) {
        m_content = isLoading(state) ? QStringLiteral("loading") : QStringLiteral("empty");
        m_pages->setCurrentIndex(isLoading(state) ? 1 : 2);
        return;
    }
    m_content = QStringLiteral("list");
    m_pages->setCurrentIndex(0);
    const QList<MyCall> &shown = searching ? searchList(state) : modeList(state);
    // Cards already shown for the same leading entries stay; the rest is made anew.
    qsizetype keep = 0;
    while (keep < m_cards.size() && keep < shown.size() && m_cards[keep]->call() == shown[keep])
        ++keep;
    while (m_cards.size() > keep)
        delete m_cards.takeLast();
    for (qsizetype i = keep; i < shown.size(); ++i) {
        auto *card = new MyCallInfoCard(m_sx, m_sy, shown[i], i > 0, m_ports, m_rows);
        const MyCall &call = shown[i];
        card->setProperty("rowKey",
                          (call.isIncoming() ? call.callerInfo.src : call.receiverInfo.des) +
                              QStringLiteral("-") + QString::number(call.callDate));
        m_rowsLayout->insertWidget(int(i), card);
        m_cards.append(card);
    }
    m_moreRow->setVisible(searching ? isSearchLoading(state) : isLoading(state));
}

void MyCallsList::onScroll()
{
    if (!m_bloc)
        return;
    QScrollBar *bar = m_scroll->verticalScrollBar();
    if (bar->value() < bar->maximum() - pagingReach)
        return;
    if (!m_searchText.isEmpty()) {
        if (m_missedOnly)
            m_bloc->add(SearchMyMissedCallsEvent{m_searchText, false});
        else
            m_bloc->add(SearchMyCallsEvent{m_searchText, false});
    } else if (m_missedOnly) {
        m_bloc->add(GetMyMissedCallsEvent{});
    } else {
        m_bloc->add(GetMyCallsEvent{});
    }
}

void MyCallsList::search(const QString &text)
{
    if (!m_bloc)
        return;
    m_searchText = text.trimmed();
    if (m_missedOnly)
        m_bloc->add(SearchMyMissedCallsEvent{m_searchText, true});
    else
        m_bloc->add(SearchMyCallsEvent{m_searchText, true});
}

QCoro::Task<> MyCallsList::refresh()
{
    if (!m_bloc)
        co_return;
    QPointer<MyCallsBloc> bloc = m_bloc;
    const bool searching = !m_searchText.isEmpty();
    if (searching ? isSearchLoading(bloc->state()) : isRefreshing(bloc->state()))
        co_return;
    if (searching) {
        if (m_missedOnly)
            bloc->add(SearchMyMissedCallsEvent{m_searchText, true});
        else
            bloc->add(SearchMyCallsEvent{m_searchText, true});
    } else if (m_missedOnly) {
        bloc->add(RefreshMyMissedCallsEvent{});
    } else {
        bloc->add(RefreshMyCallsEvent{});
    }
    QPointer<MyCallsList> self(this);
    while (bloc) {
        auto changed = qCoro(bloc.data(), &BlocBase::stateChanged);
        co_await changed;
        if (!bloc || !self)
            co_return;
        const MyCallsState &state = bloc->state();
        if (searching ? !isSearchLoading(state) : !isRefreshing(state))
            co_return;
    }
}

void MyCallsList::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    QCoro::connect(refresh(), this, [] {});
}

} // namespace zara::calling
