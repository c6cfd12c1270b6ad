#pragma once

#include "campaigns/approvals/campaign_decisions.h"
#include "campaigns/screens/campaign_screens_deps.h"

#include <QCheckBox>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

namespace zara::campaigns {

class CampaignTexts;

// "Duyệt chương trình" / "Approve program": the stores of one campaign with their staff, and the
// approval of its reopening in the mode of the highest flag the user holds. A manager approves
// the whole campaign (rows numbered); a store manager or a supervisor ticks stores. Approving
// asks first, then sends; the answer is toasted, the page closes and Home's campaigns reload in
// place. A request that fails shows "Không thể thực hiện!" and the page stays.
class ConfirmReopenCampaignList final : public QWidget
{
    Q_OBJECT

public:
    struct Campaign
    {
        QString name;
        qint64 id = 0;
        bool managerButton = false;
        bool storeManagerButton = false;
        bool supervisorButton = false;
    };

    ConfirmReopenCampaignList(CampaignScreensDeps deps, Campaign campaign,
                              QWidget *parent = nullptr);

    ApprovalMode mode() const { return m_mode; }
    bool showCheckboxes() const { return m_mode != ApprovalMode::WholeCampaign; }
    // What the body shows: "spinner" or "stores".
    QString bodyKind() const { return m_bodyKind; }
    QPushButton *approveButton() const { return m_approve; }
    // Null in whole-campaign mode.
    QCheckBox *selectAllBox() const { return m_selectAll; }
    // One per store in per-store mode, in list order.
    const QList<QCheckBox *> &storeBoxes() const { return m_boxes; }
    // The row numbers (whole-campaign mode), the store names and staff lines, in list order.
    const QList<QLabel *> &rowNumbers() const { return m_numbers; }
    const QList<QLabel *> &storeNames() const { return m_names; }
    const QList<QLabel *> &staffLines() const { return m_staff; }
    const TickSelection &selection() const { return m_selection; }

    // The approve button's tap: confirmation, then the request.
    void approve();

    // The staff line of a store: each full name's last word followed by a space.
    static QString staffLine(const QList<QString> &fullNames);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void render();
    void sizeButtons();
    void setBusy(bool busy);
    QCoro::Task<> confirmAndSubmit();

    CampaignScreensDeps m_deps;
    Campaign m_campaign;
    const CampaignTexts &m_texts;
    ApprovalMode m_mode;
    std::shared_ptr<DecisionSender> m_sender;
    bool m_busy = false;
    TickSelection m_selection;
    QString m_bodyKind;
    QVBoxLayout *m_body = nullptr;
    QPointer<QPushButton> m_approve;
    QPointer<QCheckBox> m_selectAll;
    QList<QCheckBox *> m_boxes;
    QList<QLabel *> m_numbers;
    QList<QLabel *> m_names;
    QList<QLabel *> m_staff;
};

} // namespace zara::campaigns
