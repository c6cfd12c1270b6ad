#pragma once

#include "campaigns/call_actions/call_action_records.h"
#include "campaigns/history/history_contact_model.h"
#include "campaigns/screens/call_result/result_contact.h"
#include "ui/sizing/relative_unit.h"

#include <QList>
#include <QWidget>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace zara {
class CustomTab;
}

namespace zara::campaigns {

class CallActionBloc;
class CustomerDetailBloc;
class HistoryContactBloc;

// The earlier call results of a phone stock: ID, customer name and status per row; a tapped row
// opens its operation, note and date (one open row at a time). A new list of the same length
// keeps the open row; another length closes it.
class HistoryContact final : public QWidget
{
    Q_OBJECT

public:
    HistoryContact(QList<ContactData> entries, bool vietnamese, RelativeUnit sx, RelativeUnit sy,
                   QWidget *parent = nullptr);

    void setEntries(QList<ContactData> entries);
    void tapRow(int row);
    // The open row, -1 for none.
    int openRow() const;

private:
    void rebuild();

    QList<ContactData> m_entries;
    QList<bool> m_open;
    bool m_vietnamese;
    RelativeUnit m_sx;
    RelativeUnit m_sy;
    QWidget *m_body = nullptr;
};

// What the contact notes screen is made with: the call result form's dependencies and the
// state machines it follows.
struct NoteHistoryContactDeps
{
    ResultContactDeps result;
    std::shared_ptr<CustomerDetailBloc> detail;
    std::shared_ptr<HistoryContactBloc> history;
    std::shared_ptr<CallActionBloc> callActions;
};

// The two tabs of the contact notes: the call result form and the contact history. Made, it
// asks for the history (campaign, phone stock) and then for the call actions.
class CustomerContactBc final : public QWidget
{
    Q_OBJECT

public:
    CustomerContactBc(NoteHistoryContactDeps deps, qint64 idCampaignPhonestock, qint64 campaignId,
                      int initialTab, RelativeUnit sx, RelativeUnit sy, QWidget *parent = nullptr);

    int currentTab() const { return m_tab; }
    void selectTab(int tab);
    // The form while this phone stock's call actions are known, else null ("No data").
    ResultContact *form() const { return m_form; }
    HistoryContact *history() const { return m_history; }

private:
    void showCallActions();

    NoteHistoryContactDeps m_deps;
    qint64 m_idPhonestock;
    qint64 m_campaignId;
    RelativeUnit m_sx;
    RelativeUnit m_sy;
    int m_tab = 0;
    QList<CustomTab *> m_chips;
    QWidget *m_pages[2] = {nullptr, nullptr};
    QVBoxLayout *m_resultLayout = nullptr;
    QWidget *m_resultContent = nullptr;
    ResultContact *m_form = nullptr;
    HistoryContact *m_history = nullptr;
    std::optional<CallAction> m_shownActions;
};

// The contact notes screen of one phone stock ("Ghi chú liên hệ"). Push it on a navigator and
// await its value: the campaign id when a call result was saved, none when the agent went back.
// Made, it asks the phone-stock detail by id; the tabs show once that lookup has ended (loaded or
// failed), a progress indicator until then.
//   deps: the feature's state machines and calls (see NoteHistoryContactDeps);
//   idCampaignPhonestock, campaignId: the row's phone stock and its campaign;
//   initialTab: 0 (none) opens the result form, 1 the contact history.
class NoteHistoryContact final : public QWidget
{
    Q_OBJECT

public:
    NoteHistoryContact(NoteHistoryContactDeps deps, qint64 idCampaignPhonestock, qint64 campaignId,
                       std::optional<int> initialTab, RelativeUnit sx, RelativeUnit sy,
                       QWidget *parent = nullptr);

    // The tabs while the detail lookup has ended, else null.
    CustomerContactBc *tabs() const { return m_tabs; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void render();

    NoteHistoryContactDeps m_deps;
    qint64 m_idPhonestock;
    qint64 m_campaignId;
    int m_initialTab;
    RelativeUnit m_sx;
    RelativeUnit m_sy;
    QVBoxLayout *m_layout = nullptr;
    QWidget *m_body = nullptr;
    CustomerContactBc *m_tabs = nullptr;
    bool m_ready = false;
};

} // namespace zara::campaigns
