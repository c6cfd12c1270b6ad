#pragma once

#include "campaigns/approvals/campaign_decisions.h"
#include "campaigns/exceptions/confirm_user.h"
#include "campaigns/screens/campaign_screens_deps.h"

#include <QCheckBox>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <memory>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

namespace zara::campaigns {

class CampaignTexts;

// A request's note on at most two lines, cut with an ellipsis (plain text).
class RequestNote final : public QWidget
{
public:
    explicit RequestNote(QString text, QWidget *parent = nullptr);

    const QString &text() const { return m_text; }
    // The lines as drawn at the current width.
    QStringList shownLines() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
};

// "Duyệt nhân viên" / "Approve Employees": the pending exception requests of one campaign, as
// GetConfirmUserBloc holds them (opening does not reload). Ticked requests are approved, or
// rejected with a reason; with nothing ticked "Không có dữ liệu" shows and nothing is sent. After
// an answer the page closes and both the requests and Home's campaigns reload; a request that
// fails shows "Không thể thực hiện!" and the page stays with its ticks.
class ConfirmTransferRequestList final : public QWidget
{
    Q_OBJECT

public:
    ConfirmTransferRequestList(CampaignScreensDeps deps, qint64 campaignId,
                               QWidget *parent = nullptr);

    // What the body shows: "noData" or "requests".
    QString bodyKind() const { return m_bodyKind; }
    QLabel *noDataLabel() const { return m_noData; }
    QCheckBox *selectAllBox() const { return m_selectAll; }
    QPushButton *approveButton() const { return m_approve; }
    QPushButton *rejectButton() const { return m_reject; }
    const QList<QCheckBox *> &requestBoxes() const { return m_boxes; }
    const QList<RequestNote *> &notes() const { return m_notes; }
    const TickSelection &selection() const { return m_selection; }
    const QString &reason() const { return *m_reason; }

    // The buttons' taps: the dialog, then the decision.
    void approve();
    void reject();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void render();
    void sizeButtons();
    void setBusy(bool busy);
    QCoro::Task<> decide(bool accept);

    CampaignScreensDeps m_deps;
    qint64 m_campaignId;
    const CampaignTexts &m_texts;
    std::shared_ptr<DecisionSender> m_sender;
    std::shared_ptr<QString> m_reason = std::make_shared<QString>();
    bool m_busy = false;
    bool m_shownOnce = false;
    QList<ConfirmUser> m_requests;
    TickSelection m_selection;
    QString m_bodyKind;
    QVBoxLayout *m_body = nullptr;
    QPointer<QLabel> m_noData;
    QPointer<QCheckBox> m_selectAll;
    QPointer<QPushButton> m_approve;
    QPointer<QPushButton> m_reject;
    QList<QCheckBox *> m_boxes;
    QList<RequestNote *> m_notes;
};

} // namespace zara::campaigns
