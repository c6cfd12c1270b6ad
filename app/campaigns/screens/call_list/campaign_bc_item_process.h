#pragma once

#include "campaigns/call_list/customer_list_records.h"
#include "campaigns/screens/campaign_screens_deps.h"

#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace zara::campaigns {

// One phone stock of a campaign's call list. Collapsed it is one line: the row number and the
// contact's name, the masked phone ("*" and the last three characters of encrypted_phone) and the
// history line; expanded it adds the agent in charge, the contact channels (dial, ZNS or Zalo,
// Facebook, the customer view) and the store. The list owns every input and rebuilds the row when
// one changes; what the row starts (a dial with its get-number, a ZNS send, a chat, a detail
// screen) holds only copies, so it goes on when the row is scrolled away.
class CampaignBcItemProcess final : public QWidget
{
    Q_OBJECT

public:
    struct Inputs
    {
        int number = 1;
        qint64 campaignId = 0;
        CustomerDataList row;
        bool selectable = false;
        bool ticked = false;
        bool expanded = false;
        std::function<void()> onHeaderTap;
        std::function<void(std::optional<qint64> id, bool ticked)> onSelectionChange;
        std::function<void()> onTickToggle;
    };

    // What the row's ZNS place shows: nothing to send to (the Zalo icon instead), the yellow
    // picture of a contact at its limit, or the blue button, faded while a send is not allowed.
    enum class ZnsBadge { none, atLimit, ready, faded };

    CampaignBcItemProcess(CampaignScreensDeps deps, Inputs inputs, QWidget *parent = nullptr);

    // "*" and the last three characters of encrypted_phone while the contact has a phone, else
    // empty.
    static QString maskedPhone(const CustomerDataList &row);
    // The number as dialled: its digits, "+", "*" and "#".
    static QString dialNumber(const QString &phone);
    static ZnsBadge znsBadgeOf(const CustomerDataList &row);
    // Whether the row is the signed-in user's (a numeric compaign_user_id equal to userId).
    static bool isOwnRow(const CustomerDataList &row, std::optional<qint64> userId);

    const Inputs &inputs() const { return m_in; }
    QCheckBox *tickBox() const { return m_tick; }
    QLabel *nameLabel() const { return m_name; }
    // The colour the name is drawn in (red for a highlighted row).
    QColor nameColour() const { return m_nameColour; }
    QLabel *phoneLabel() const { return m_phone; }
    QLabel *historyLabel() const { return m_history; }
    QWidget *details() const { return m_details; }
    QLabel *agentLabel() const { return m_agent; }
    QLabel *storeLabel() const { return m_store; }
    QLabel *noticeLabel() const { return m_notice; }
    QPushButton *resultButton() const { return m_result; }
    QPushButton *dialButton() const { return m_dial; }
    QPushButton *znsButton() const { return m_zns; }
    QLabel *znsPicture() const { return m_znsPicture; }
    QPushButton *zaloButton() const { return m_zalo; }
    QPushButton *facebookButton() const { return m_facebook; }
    QPushButton *infoButton() const { return m_info; }

    // The taps of the row's controls.
    void dial();
    // The history text: the contact notes on their history tab.
    void tapHistory();
    void sendZns();
    void openConversation(bool facebook);
    void openCustomerView();
    // The contact notes on their result (0) or history (1) tab.
    void openNotes(int tab);

private:
    void buildLine();
    void buildDetails();
    QPushButton *channelButton(const char *name, const char *icon, QRgb tint);

    CampaignScreensDeps m_deps;
    Inputs m_in;
    QCheckBox *m_tick = nullptr;
    QLabel *m_name = nullptr;
    QColor m_nameColour;
    QLabel *m_phone = nullptr;
    QLabel *m_history = nullptr;
    QWidget *m_details = nullptr;
    QLabel *m_agent = nullptr;
    QLabel *m_store = nullptr;
    QLabel *m_notice = nullptr;
    QPushButton *m_result = nullptr;
    QPushButton *m_dial = nullptr;
    QPushButton *m_zns = nullptr;
    QLabel *m_znsPicture = nullptr;
    QPushButton *m_zalo = nullptr;
    QPushButton *m_facebook = nullptr;
    QPushButton *m_info = nullptr;
};

} // namespace zara::campaigns
