#pragma once

#include "auth/models/hide_phone_number_options.h"
#include "auth/models/permissions_checker.h"
#include "campaigns/call_list/customer_list_records.h"
#include "campaigns/phone_stock/customer_detail_model.h"
#include "campaigns/screens/call_result/note_history_contact.h"
#include "ui/sizing/relative_unit.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace zara {
class CustomerTabView;
class DetailLastProduct;
class UtilsButton;
} // namespace zara

namespace zara::campaigns {

class CampaignActionCalls;
class CampaignShell;
class CustomerInforHistoryTab;

// What the customer view is made with.
struct CustomerViewDeps
{
    // The contact notes it opens. Their phone-stock detail, saved call ids and language are the
    // view's own as well.
    NoteHistoryContactDeps notes;
    // Asked for a call id (get-number) at every dial.
    std::shared_ptr<CampaignActionCalls> actions;
    // The dial, the social conversations, the organisation list and the purchase history.
    std::shared_ptr<CampaignShell> shell;
    // The signed-in user's rights (the floating buttons) and phone-masking rule; none gives no
    // rights and the default rule.
    std::function<PermissionsChecker()> permissions;
    std::function<HidePhoneNumberOptions()> masking;
};

// The customer information screen of one phone stock ("Thông tin khách hàng"). Push it on a
// navigator and await its value: the campaign id when a call result was saved in the contact
// notes it opened, none when the agent went back.
// Made, it asks for this phone stock's saved call ids and for its detail: by the row's contact
// phone when the row has one, else by the phone-stock id (0 when none). Until the look-up has
// ended (loaded or failed) it shows a progress indicator, then the information card, the latest
// order and the five purchase tabs. Each tap on the card's phone icon dials through the shell
// and, at once and whatever the call comes to, asks for a call id that then joins the saved ids.
//   deps: the feature's state machines, calls and the shell's port (CustomerViewDeps);
//   row: the call list's record of the phone stock (none: an empty row);
//   campaignId: the list's campaign, handed back when a result is saved;
//   idCampaignPhonestock: the row's phone stock (none counts as 0);
//   sx, sy: the screen's horizontal and vertical scale functions.
class CustomerView final : public QWidget
{
    Q_OBJECT

public:
    CustomerView(CustomerViewDeps deps, std::optional<CustomerDataList> row, qint64 campaignId,
                 std::optional<qint64> idCampaignPhonestock, RelativeUnit sx, RelativeUnit sy,
                 QWidget *parent = nullptr);
    ~CustomerView() override;

    // The information card, the latest order and the tabs while the detail is shown, else null.
    CustomerInforHistoryTab *card() const { return m_card; }
    DetailLastProduct *latestOrder() const { return m_latest; }
    CustomerTabView *tabs() const { return m_tabs; }
    // The floating buttons, while the user's rights show them, else null.
    QWidget *cartButton() const;
    QWidget *notesButton() const;

    // What the card's phone icon does: the dial, then get-number.
    void dial();
    // What a chat button does with the channel's social id and type.
    void openChat(const QString &socialId, qint64 socialType);
    // What the contact-history picture and button do.
    void openContactNotes();
    // What the cart button does.
    void openPurchases();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void render();
    void refreshButtons();
    void placeButtons();
    qint64 phonestock() const { return m_idPhonestock.value_or(0); }
    QString rowPhone() const;

    CustomerViewDeps m_deps;
    CustomerDataList m_row;
    qint64 m_campaignId;
    std::optional<qint64> m_idPhonestock;
    RelativeUnit m_sx;
    RelativeUnit m_sy;
    QScrollArea *m_area = nullptr;
    QWidget *m_body = nullptr;
    CustomerInforHistoryTab *m_card = nullptr;
    DetailLastProduct *m_latest = nullptr;
    CustomerTabView *m_tabs = nullptr;
    QWidget *m_bar = nullptr;
    QPointer<UtilsButton> m_cart;
    QPointer<UtilsButton> m_notes;
    bool m_notesOpen = false;
    bool m_awaitingLookup = false;
};

// The information card of the customer view: the "Thông tin" band with the contact-history
// picture, over the contact's name, chat buttons and label and value lines. The name and phone
// come from the row, the other values from the detail's customer part.
class CustomerInforHistoryTab final : public QWidget
{
    Q_OBJECT

public:
    struct Actions
    {
        std::function<void()> dial;
        std::function<void(const QString &socialId, qint64 socialType)> chat;
        std::function<void()> history;
    };

    CustomerInforHistoryTab(const CustomerInfo &info, const CustomerDataList &row,
                            const HidePhoneNumberOptions &masking, bool vietnamese, Actions actions,
                            RelativeUnit sx, RelativeUnit sy, QWidget *parent = nullptr);

    // A new customer part (the same card stays).
    void setInfo(const CustomerInfo &info);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void buildBody();

    CustomerInfo m_info;
    CustomerDataList m_row;
    HidePhoneNumberOptions m_masking;
    bool m_vietnamese;
    Actions m_actions;
    RelativeUnit m_sx;
    RelativeUnit m_sy;
    QWidget *m_body = nullptr;
};

} // namespace zara::campaigns
