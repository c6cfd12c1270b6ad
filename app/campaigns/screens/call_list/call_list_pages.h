#pragma once

#include "campaigns/call_list/customer_list_records.h"
#include "campaigns/screens/campaign_screens_deps.h"

#include <QPointer>

class QWidget;

namespace zara {
class Route;
}

namespace zara::campaigns {

// Opens the processing dialog ("Đang xử lý" / "Processing"), which a tap beside it does not
// close; its route, to close it once the work ends.
QPointer<Route> openProcessingDialog(QWidget *context, const QString &text);

// Pushes page on the navigator that holds from; when it closes with a number, the call list
// reloads the first page of that campaign, and closing without one changes nothing.
void pushAndReload(QWidget *from, QWidget *page, std::shared_ptr<CustomerListBloc> list);

// The contact notes of a phone stock on their result (0) or history (1) tab.
QWidget *contactNotesPage(const CampaignScreensDeps &deps, qint64 idCampaignPhonestock,
                          qint64 campaignId, int tab, QWidget *context);

// The customer view of a row.
QWidget *customerViewPage(const CampaignScreensDeps &deps, const CustomerDataList &row,
                          qint64 campaignId, QWidget *context);

// The contact's conversation on a social channel, looked up and opened on the chat tab.
void openSocialConversation(const CampaignScreensDeps &deps, qint64 socialId, qint64 socialType);

} // namespace zara::campaigns
