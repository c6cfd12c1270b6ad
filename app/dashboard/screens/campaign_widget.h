#pragma once

#include "dashboard/campaigns/campaign_new_state.h"

#include <QDate>
#include <QList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace zara {
class ConnectivityChecker;
}

namespace zara::dashboard {

class CampaignPager;

// What the campaign card opens; each opens its screen on the Home tab's stack.
struct CampaignCardActions
{
    // The phone-stock list: campaign id, its lock, an optional call-result status filter.
    std::function<void(int id, bool locked, std::optional<int> status)> openPhoneStock;
    std::function<void(const CampaignNew &campaign)> openApproval;
    std::function<void(int id)> openExceptions;
    // Asked before the header opens the phone-stock list; offline shows a failure toast.
    std::shared_ptr<ConnectivityChecker> connectivity;
};

// The home screen's current campaigns, one page per campaign: header (name, code, type,
// number), dates with the end-date warning, lock badge, approval and exception-request buttons
// and the three-step statistics timeline; a sideways drag, a horizontal wheel or the arrows page
// through them. Hidden when the personal
// dashboard's "campaign" is "0"; an empty list shows the empty presentation.
class CampaignWidget final : public QWidget
{
public:
    CampaignWidget(const CampaignNewState &state, const QString &campaignFlag,
                   CampaignCardActions actions, QDate today = QDate::currentDate(),
                   QWidget *parent = nullptr);

    // The campaign ids of the pending exception requests (GetConfirmUserBloc's list).
    void setExceptionRequestCampaigns(const QList<int> &campaignIds);

    int pageNow() const { return m_pageNow; }
    int pageCount() const { return int(m_campaigns.size()); }
    void nextPage();
    void previousPage();
    // Shows a page at once (the page on screen before the campaigns were reloaded in place).
    void jumpToPage(int index);
    // The arrows, shown by the page on screen.
    QWidget *previousArrow() const { return m_previous; }
    QWidget *nextArrow() const { return m_next; }
    // The page view (null without campaigns).
    CampaignPager *pager() const { return m_pages; }
    // The page of a campaign (its widgets are named "CampaignHeader", "CampaignEnd", ...).
    QWidget *page(int index) const;

private:
    QWidget *buildPage(const CampaignNew &campaign);
    QWidget *buildTimeline(const CampaignNew &campaign);
    void setPageNow(int index);
    void openFromHeader(const CampaignNew &campaign);

    QList<CampaignNew> m_campaigns;
    CampaignCardActions m_actions;
    QDate m_today;
    int m_pageNow = 0;
    QList<int> m_requestCampaigns;
    CampaignPager *m_pages = nullptr;
    QWidget *m_previous = nullptr;
    QWidget *m_next = nullptr;
};

} // namespace zara::dashboard
