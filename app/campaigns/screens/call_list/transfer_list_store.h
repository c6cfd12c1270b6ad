#pragma once

#include "campaigns/approvals/campaign_store.h"
#include "campaigns/screens/campaign_screens_deps.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace zara {
class Route;
}

namespace zara::campaigns {

class TransferListStore;

// One store of the transfer screen: its header folds and unfolds the store's employees (as the
// app-wide employee list last loaded them); tapping an employee asks for a note and transfers
// the ticked phone stocks to that employee.
class EmployeeDropdown final : public QWidget
{
    Q_OBJECT

public:
    EmployeeDropdown(TransferListStore *screen, StoreData store, int position,
                     QWidget *parent = nullptr);

    const StoreData &store() const { return m_store; }
    bool isUnfolded() const { return m_unfolded; }
    std::optional<int> selectedEmployee() const { return m_selected; }
    QString note() const { return m_note; }
    QPushButton *header() const { return m_header; }
    QWidget *employeeList() const { return m_employees; }

    void setUnfolded(bool unfolded);
    // Taps.
    void tapHeader();
    void tapEmployee(int index);
    // Runs the transfer to the employee at index with the note as it is now.
    void save(int index);

private:
    void renderEmployees();
    QCoro::Task<> callApi(qint64 userId, QPointer<Route> noteDialog);
    void popupMessage(bool success, const QString &message);

    TransferListStore *m_screen;
    StoreData m_store;
    int m_position;
    bool m_unfolded = false;
    std::optional<int> m_selected;
    QString m_note;
    bool m_busy = false;
    QPushButton *m_header = nullptr;
    QLabel *m_arrow = nullptr;
    QWidget *m_employees = nullptr;
    QVBoxLayout *m_employeeLayout = nullptr;
};

// The change-employee screen: the campaign's stores, each unfolding to its employees; choosing
// one transfers the ticked phone stocks to that employee. It closes with the campaign id after
// a transfer's result was closed with "Đóng" / "Close", without a value by its back control.
class TransferListStore final : public QWidget
{
    Q_OBJECT

public:
    TransferListStore(CampaignScreensDeps deps, QList<qint64> phoneStocks, qint64 campaignId,
                      QWidget *parent = nullptr);

    const CampaignScreensDeps &deps() const { return m_deps; }
    const QList<qint64> &phoneStocks() const { return m_phoneStocks; }
    qint64 campaignId() const { return m_campaignId; }
    QList<EmployeeDropdown *> entries() const { return m_entries; }
    // "loading" or "stores".
    QString bodyKind() const { return m_bodyKind; }

    // Unfolds the store at position (folding it when it was unfolded) and folds every other.
    void toggleDropdown(int position);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void render();

    CampaignScreensDeps m_deps;
    QList<qint64> m_phoneStocks;
    qint64 m_campaignId;
    QVBoxLayout *m_body = nullptr;
    QList<EmployeeDropdown *> m_entries;
    QString m_bodyKind;
};

} // namespace zara::campaigns
