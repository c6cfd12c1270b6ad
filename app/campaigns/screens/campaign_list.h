#pragma once

#include "campaigns/list/campaign_bloc.h"
#include "campaigns/screens/campaign_screens_deps.h"
#include "ui/lists/lazy_list_view.h"
#include "ui/motion/pull_to_refresh.h"
#include "ui/text_fields/search_text_field.h"

#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

class QVBoxLayout;

namespace zara::campaigns {

class CampaignInfoCard;
class CampaignTexts;

// "Chương trình" / "Program": the older campaign list of CampaignBloc, page by page, with a
// keyword search, loading on scroll and pull-to-refresh. It refreshes when it opens (the stored
// list shows until then) and clears the search when it closes. Each card fetches its counts after
// its first frame; cards are keyed by campaign id, so a count stored into the list never rebuilds
// a card. Failures are not reported: the list stays, or the empty view offers a reload.
class CampaignList final : public QWidget
{
    Q_OBJECT

public:
    explicit CampaignList(CampaignScreensDeps deps, QWidget *parent = nullptr);
    ~CampaignList() override;

    LazyListView *listArea() const { return m_area; }
    SearchTextField *searchField() const { return m_search; }
    QPushButton *searchAction() const { return m_searchAction; }
    // The empty view's message and reload button (null while the list shows rows).
    QWidget *emptyView() const { return m_empty; }
    QString emptyMessage() const;
    QWidget *reloadButton() const { return m_reload; }
    PullToRefresh *pullToRefresh() const { return m_pull; }
    // The campaigns the list holds (shown or not yet made), and the cards made now.
    const QList<Campaign> &shownCampaigns() const { return m_shown; }
    QList<CampaignInfoCard *> cards() const;
    int shimmerCount() const;
    const QString &keyword() const { return m_keyword; }

    void startSearching();
    void search(const QString &text);
    void refresh();
    void scrollToTop();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void render(const CampaignState &state);
    void renderRows(const QList<Campaign> &shown, bool loadingRow);
    void renderEmpty();
    void clearRows();
    void onScrolled();
    QWidget *makeCard(int index);

    CampaignScreensDeps m_deps;
    const CampaignTexts &m_texts;
    bool m_searching = false;
    QString m_keyword;
    bool m_waitingRefresh = false;
    QWidget *m_titleBar = nullptr;
    QPointer<QPushButton> m_searchAction;
    QPointer<SearchTextField> m_search;
    QPointer<LazyListView> m_area;
    QPointer<PullToRefresh> m_pull;
    QPointer<QWidget> m_rows;
    QVBoxLayout *m_rowsLayout = nullptr;
    QPointer<QWidget> m_empty;
    QPointer<QWidget> m_reload;
    QPointer<QWidget> m_loadingRow;
    QList<Campaign> m_shown;
};

} // namespace zara::campaigns
