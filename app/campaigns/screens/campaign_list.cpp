/*
 * Shows the campaign list screen: a title bar, a search field, lazily built cards and a footer
 * that holds either the loading card or the empty view. User actions become events for the shared
 * campaign bloc, and each state it reports comes back through render, which decides what is
 * visible. The rows on screen mirror m_shown, while m_keyword decides whether scrolling,
 * refreshing and the empty message concern the search or the browsed list. The bloc is held by
 * shared pointer, so a card's count can still be stored after the screen has gone.
 */
#include "campaigns/screens/campaign_list.h"

#include "campaigns/campaign_shell.h"
#include "campaigns/list/campaign_count_calls.h"
#include "campaigns/localization/campaign_texts.h"
#include "campaigns/screens/campaign_info_card.h"
#include "campaigns/screens/campaign_widgets.h"
#include "campaigns/screens/campaigns_style.h"
#include "ui/assets/kit_assets.h"
#include "ui/buttons/box_button.h"
#include "ui/lists/lazy_list_view.h"
#include "ui/motion/pull_to_refresh.h"
#include "ui/motion/scroll_to_top.h"
#include "ui/navigation/navigator.h"
#include "ui/scaffold/error_view.h"
#include "ui/text_fields/search_text_field.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

namespace zara::campaigns {

namespace {

using S = CampaignsStyle;

// Passes sizes through unscaled to widgets that expect a scaling function.
const RelativeUnit kOneToOne = [](double v) { return v; };

// True when the state holds one of the listed alternatives; the fold joins the single checks with
// "or".
template <typename... Cases> bool campaignStateIs(const CampaignState &state)
{
    return (std::holds_alternative<Cases>(state) || ...);
}

QPushButton *titleBarButton(const char *icon, const char *name)
{
    auto *button = new QPushButton;
    button->setObjectName(QLatin1String(name));
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(S::buttonHeight, S::buttonHeight);
    button->setIconSize(QSize(S::titleBarIcon, S::titleBarIcon));
    button->setIcon(QIcon(KitAssets::pixmap(
        QLatin1String(icon), QSizeF(S::titleBarIcon, S::titleBarIcon), QColor(Qt::white))));
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    return button;
}

// The title bar over the chat picture: back, the title, and the search action at the right.
class CampaignTitleBar final : public QWidget
{
public:
    // The bar paints its whole background itself in paintEvent.
    CampaignTitleBar() { setAttribute(Qt::WA_StyledBackground, false); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor::fromRgba(S::background));
        // Cut to cover the bar, decoded once per size.
        if (m_pictureSize != size()) {
            m_picture = KitAssets::coverImage(QLatin1String(S::titleBarImage), size());
            m_pictureSize = size();
        }
        // A light pattern over the red, so that the white title stays readable.
        painter.setOpacity(0.2);
        if (!m_picture.isNull())
            painter.drawImage(rect(), m_picture);
    }

private:
    QImage m_picture;
    QSize m_pictureSize;
};

} // namespace

CampaignList::CampaignList(CampaignScreensDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_texts(CampaignTexts::of(m_deps.vietnamese))
{
    setObjectName(QStringLiteral("CampaignList"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_titleBar = new CampaignTitleBar;
    m_titleBar->setObjectName(QStringLiteral("campaignTitleBar"));
    // A release on the bar or its title scrolls the list up. The buttons accept their own mouse
    // events, so pressing them does not.
    m_titleBar->installEventFilter(this);
    auto *bar = new QHBoxLayout(m_titleBar);
    bar->setContentsMargins(S::titleBarPadding, S::titleBarPadding, S::titleBarPadding,
                            S::titleBarPadding);
    auto *back = titleBarButton(KitIcons::arrowBack, "campaignBack");
    QPointer<CampaignList> self(this);
    connect(back, &QPushButton::clicked, this, [self] {
        if (Navigator *navigator = self ? Navigator::of(self) : nullptr)
            navigator->maybePop();
    });
    bar->addWidget(back);
    auto *title = campaignLabel(m_texts.text(CampaignText::program), S::titleFont, S::white, true);
    title->setObjectName(QStringLiteral("campaignTitle"));
    title->setAlignment(Qt::AlignCenter);
    bar->addWidget(title, 1);
    m_searchAction = titleBarButton(KitIcons::search, "campaignSearchAction");
    connect(m_searchAction, &QPushButton::clicked, this, [this] { startSearching(); });
    bar->addWidget(m_searchAction);
    // Keeps the title centred while the action is hidden.
    auto *balance = new QWidget;
    balance->setFixedSize(0, S::buttonHeight);
    bar->addWidget(balance);
    column->addWidget(m_titleBar);

    SearchTextField::Options searching;
    searching.hint = m_texts.text(CampaignText::searchHint);
    searching.onSubmitted = [this](const QString &text) { search(text); };
    m_search = new SearchTextField(kOneToOne, kOneToOne, searching);
    m_search->setObjectName(QStringLiteral("campaignSearchField"));
    m_search->setContentsMargins(S::side, S::searchPaddingY, S::side, S::searchPaddingY);
    // Stays hidden until render finds both a running search and a browsed list to search in.
    m_search->hide();
    column->addWidget(m_search);

    m_area = new LazyListView;
    m_area->setObjectName(QStringLiteral("campaignRows"));
    m_area->viewport()->setBackgroundRole(QPalette::NoRole);
    m_area->viewport()->setAutoFillBackground(false);
    m_area->setFrameShape(QFrame::NoFrame);
    m_area->setListMargins(QMargins(S::side, S::listTop, S::side, S::side));
    m_area->setUniformRows(true);
    // Cards are made on demand from m_shown, with an estimated height standing in for rows not
    // built yet.
    m_area->setRowBuilder([this](int index) { return makeCard(index); },
                          [](int) { return S::cardEstimate; });
    // The empty view and the loading card follow the last card.
    auto *rows = new QWidget;
    rows->setAutoFillBackground(false);
    m_rowsLayout = new QVBoxLayout(rows);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(0);
    m_rows = rows;
    m_area->setFooter(rows);
    column->addWidget(m_area, 1);
    m_pull = new PullToRefresh(
        m_area, [this] { refresh(); }, this);
    // The indicator keeps turning until finishRefresh is called, so refresh() and the state
    // listener below share the duty of ending it.
    m_pull->setWaitsForFinish(true);
    connect(m_area->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { onScrolled(); });

    if (m_deps.campaigns) {
        m_deps.campaigns->listen(this, [this](const CampaignState &state) {
            const CampaignFields &fields = pagedFieldsOf(state);
            // A search without hits puts its message in the footer, so a list scrolled far down is
            // brought back to the top where the message can be seen. This is skipped while the
            // screen is not visible.
            if (std::holds_alternative<SearchCampaignLoaded>(state) &&
                fields.searchItems.isEmpty() && !fields.items.isEmpty() && isVisible())
                scrollToTop();
            // The first state other than CampaignRefreshing ends the pull, whether the refresh
            // succeeded or not. The flag keeps states that no pull is waiting for from ending one.
            if (m_waitingRefresh && !std::holds_alternative<CampaignRefreshing>(state)) {
                m_waitingRefresh = false;
                if (m_pull)
                    m_pull->finishRefresh();
            }
            render(state);
        });
        // The bloc may still hold the list from an earlier opening, so that is drawn at once and
        // the refresh is asked for afterwards.
        render(m_deps.campaigns->state());
        m_deps.campaigns->add(RefreshCampaignsEvent{});
    }
}

CampaignList::~CampaignList()
{
    // The search belongs to this opening; the browsed list stays for the next.
    if (m_deps.campaigns)
        m_deps.campaigns->add(SearchCampaignsEvent{QString(), false});
}

void CampaignList::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(S::lightGrey));
}

bool CampaignList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_titleBar && event->type() == QEvent::MouseButtonRelease)
        scrollToTop();
    return QWidget::eventFilter(watched, event);
}

QString CampaignList::emptyMessage() const
{
    if (!m_empty)
        return {};
    // The cast holds because renderEmpty is what fills m_empty, and it always makes an ErrorView.
    const auto *view = static_cast<const ErrorView *>(m_empty.data());
    return view->messageLabel() ? view->messageLabel()->text() : QString();
}

// Returns only the cards that are built at the moment, which can be fewer than the campaigns in
// m_shown. The cast relies on makeCard being the row builder.
QList<CampaignInfoCard *> CampaignList::cards() const
{
    QList<CampaignInfoCard *> made;
    if (!m_area)
        return made;
    for (int index : m_area->builtRows())
        made << static_cast<CampaignInfoCard *>(m_area->rowWidget(index));
    return made;
}

int CampaignList::shimmerCount() const
{
    int count = 0;
    if (m_rows) {
        // Hidden shimmers are left out: a removed one is hidden at once but remains a child until
        // its deferred deletion has run.
        for (QWidget *row : m_rows->findChildren<QWidget *>(QStringLiteral("CampaignShimmer"),
                                                            Qt::FindDirectChildrenOnly))
            count += row->isHidden() ? 0 : 1;
    }
    return count;
}

// Maps a bloc state to the screen. A finished search without hits comes first, then an empty
// browsed list, and otherwise cards are shown, from the search or from the browsed list.
void CampaignList::render(const CampaignState &state)
{
    const CampaignFields &fields =
        std::visit([](const auto &s) -> const CampaignFields & { return s; }, state);
    // Looks at the browsed list, not at the hits, so the search field stays in place when a search
    // finds nothing.
    const bool any = !fields.items.isEmpty();
    m_search->setVisible(any && m_searching);
    m_searchAction->setVisible(any && !m_searching);

    if (std::holds_alternative<SearchCampaignLoaded>(state) && fields.searchItems.isEmpty()) {
        renderEmpty();
        return;
    }
    if (!any) {
        clearRows();
        // Only CampaignLoading gets the shimmer here; an empty list in another state shows the
        // empty view with its reload button.
        if (std::holds_alternative<CampaignLoading>(state)) {
            m_loadingRow = new CampaignShimmer(m_rows);
            m_rowsLayout->insertWidget(0, m_loadingRow);
            m_area->footerChanged();
        } else {
            renderEmpty();
        }
        return;
    }
    const bool searchLoading = std::holds_alternative<SearchCampaignLoading>(state);
    // While a search loads, its hits are used even when there are none yet. With 20 browsed
    // campaigns and no hits so far, the screen shows no cards and one shimmer, rather than browsed
    // cards that look like results.
    const QList<Campaign> &shown =
        !fields.searchItems.isEmpty() || searchLoading ? fields.searchItems : fields.items;
    renderRows(shown, campaignStateIs<SearchCampaignLoading, CampaignLoading>(state));
}

// Empties both the footer and the lazy list and resets the pointers into them. Rows are hidden at
// once but deleted later, which matters if the rebuild was set off by the reload button's own
// click: the button must outlive its handler.
void CampaignList::clearRows()
{
    for (QWidget *row : m_rows->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        m_rowsLayout->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    m_shown.clear();
    m_area->setCount(0);
    m_empty = nullptr;
    m_reload = nullptr;
    m_loadingRow = nullptr;
}

void CampaignList::renderRows(const QList<Campaign> &shown, bool loadingRow)
{
    // Cards are keyed by campaign id: the cards shown stay when the new list holds the same
    // campaigns first (a further page, or a count stored into the list).
    bool keeps = !m_empty && shown.size() >= m_shown.size();
    for (int i = 0; keeps && i < m_shown.size(); ++i)
        keeps = m_shown[i].id == shown[i].id;
    if (!keeps)
        clearRows();
    // Reached with a row only when the cards were kept, since clearRows has already dropped it
    // otherwise.
    if (m_loadingRow) {
        m_rowsLayout->removeWidget(m_loadingRow);
        m_loadingRow->hide();
        m_loadingRow->deleteLater();
        m_loadingRow = nullptr;
    }
    const int before = int(m_shown.size());
    // Must be assigned before the rows are announced, because makeCard reads m_shown by index.
    // When the list has not grown, the number of inserted rows is 0.
    m_shown = shown;
    m_area->insertRows(before, int(m_shown.size()) - before);
    if (loadingRow) {
        m_loadingRow = new CampaignShimmer(m_rows);
        m_rowsLayout->addWidget(m_loadingRow);
    }
    m_area->footerChanged();
}

// The callbacks hold the shell and the bloc by shared pointer and this screen only weakly, since a
// card's count request can finish after the screen is destroyed. Opening a profile needs the
// screen and is dropped without it; storing a count does not.
QWidget *CampaignList::makeCard(int index)
{
    CampaignInfoCard::Actions actions;
    const std::shared_ptr<CampaignShell> shell = m_deps.shell;
    QPointer<CampaignList> self(this);
    actions.viewUser = [self, shell](const User &user) {
        if (self && shell)
            shell->viewUserDetail(self, user);
    };
    // The one list machine of the session, also when this screen has gone meanwhile.
    const std::shared_ptr<CampaignBloc> campaigns = m_deps.campaigns;
    actions.onCount = [campaigns](qint64 id, const Count &count) {
        if (campaigns)
            campaigns->updateACampaign(id, count);
    };
    return new CampaignInfoCard(m_shown.at(index), m_deps.campaignCounts, m_texts,
                                std::move(actions), this);
}

void CampaignList::renderEmpty()
{
    // Comes first, because it also resets m_reload and m_empty, which are set below.
    clearRows();
    BoxButton::Options reload;
    reload.label = m_texts.text(CampaignText::reload);
    reload.borderColor = QColor::fromRgba(AppColors::boxButtonFill);
    auto *button = new BoxButton([this] { refresh(); }, kOneToOne, kOneToOne, reload);
    button->setObjectName(QStringLiteral("campaignReload"));
    m_reload = button;
    // The message follows the submitted keyword: without one it speaks of creating a campaign,
    // with one it also suggests checking the search.
    const QString message = m_keyword.isEmpty() ? m_texts.text(CampaignText::createNewCampaign)
                                                : m_texts.text(CampaignText::checkOrCreateCampaign);
    m_empty = new ErrorView({{}, {}, message, button}, kOneToOne, kOneToOne, m_rows);
    m_empty->setObjectName(QStringLiteral("campaignEmpty"));
    m_rowsLayout->insertWidget(0, m_empty);
    m_area->footerChanged();
}

// Asks for more once the view is within nextPageZonePx of the end. If that zone were 200 and the
// maximum 3000, it would begin at 2800. Each further scroll step inside the zone adds the event
// again.
void CampaignList::onScrolled()
{
    if (!m_area || !m_deps.campaigns)
        return;
    const QScrollBar *bar = m_area->verticalScrollBar();
    if (bar->value() < bar->maximum() - S::nextPageZonePx)
        return;
    // The keyword picks which list grows. The flag is false here and true in search() and
    // refresh(), where the search is submitted anew.
    if (m_keyword.isEmpty())
        m_deps.campaigns->add(GetCampaignsEvent{});
    else
        m_deps.campaigns->add(SearchCampaignsEvent{m_keyword, false});
}

void CampaignList::startSearching()
{
    m_searching = true;
    // Rendering the unchanged state makes the field visible, which has to happen before it can
    // take the focus. With an empty browsed list the field stays hidden and gets no focus.
    if (m_deps.campaigns)
        render(m_deps.campaigns->state());
    if (m_search && m_search->isVisible())
        m_search->lineEdit()->setFocus();
}

void CampaignList::search(const QString &text)
{
    // Stored before the event is added, so that a render or scroll it causes already sees the new
    // keyword. Blank input becomes an empty keyword, and scrolling then loads browsed pages again.
    m_keyword = text.trimmed();
    if (m_deps.campaigns)
        m_deps.campaigns->add(SearchCampaignsEvent{m_keyword, true});
}

void CampaignList::refresh()
{
    if (!m_deps.campaigns)
        return;
    const CampaignState &state = m_deps.campaigns->state();
    // With a keyword, refreshing repeats the search unless one is already loading. The pull ends
    // right away, as the loading card shows the progress of a search.
    if (!m_keyword.isEmpty()) {
        if (!std::holds_alternative<SearchCampaignLoading>(state))
            m_deps.campaigns->add(SearchCampaignsEvent{m_keyword, true});
        if (m_pull)
            m_pull->finishRefresh();
        return;
    }
    // A refresh already running is not started twice, but the pull still waits for it and ends
    // when it settles.
    if (!std::holds_alternative<CampaignRefreshing>(state))
        m_deps.campaigns->add(RefreshCampaignsEvent{});
    // The pull's indicator turns until the refresh settles.
    m_waitingRefresh = true;
}

void CampaignList::scrollToTop()
{
    if (m_area)
        animateScrollToTop(m_area, S::scrollTopMs);
}

} // namespace zara::campaigns
