#pragma once

#include "campaigns/call_list/customer_list_records.h"
#include "campaigns/screens/zns/zns_screens.h"

#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

class QLabel;
class QPushButton;
class QVariantAnimation;

namespace zara::campaigns {

// One row of the ZNS customer list: the name and the phone's last four characters, the ZNS
// icon (a passive yellow picture, or the blue send button, half transparent and inert while the
// server says no message may go now) and the call button. In list mode a tap on the name opens
// the details (campaign, sender, sent count, the server's note); one row's details at a time.
// In select mode the tap asks whether to link the customer to the conversation; a row without
// a CRM customer offers no link. A send or a link runs under a processing dialog.
class ZnsCustomerItem final : public QWidget
{
    Q_OBJECT
public:
    struct Params
    {
        QString customerName;
        QString phone;
        qint64 customerId = 0;
        CustomerDataList data;
        qint64 conversationId = 0;
        QString conversationName;
        bool isSelectMode = false;
    };

    ZnsCustomerItem(ZnsScreensDeps deps, Params params, QWidget *parent = nullptr);
    ~ZnsCustomerItem() override;

    // Whether the row shows the passive picture rather than the send button.
    static bool isPassive(const CustomerDataList &row);
    // The last four characters of a phone of at least four, else nothing.
    static QString phoneTail(const QString &phone);
    // The details line of the server's note: its first error without double quotes, or the
    // "can continue" line when there is none.
    static QString noticeOf(const CustomerDataList &row, bool vietnamese);
    // The row whose details are open, if any.
    static ZnsCustomerItem *expandedRow();

    const Params &params() const { return m_params; }
    bool isExpanded() const { return m_expanded; }
    // The panel's shown fraction of its height (0 closed, 1 open).
    double heightFactor() const { return m_heightFactor; }
    QPushButton *nameArea() const { return m_nameArea; }
    QLabel *nameLabel() const { return m_name; }
    QLabel *phoneLabel() const { return m_phone; }
    // Null when the row shows the passive picture.
    QPushButton *znsButton() const { return m_znsButton; }
    QLabel *znsPicture() const { return m_znsPicture; }
    QPushButton *callButton() const { return m_call; }
    QWidget *details() const { return m_details; }
    // The values of the details lines, top to bottom.
    QStringList detailValues() const;

    void toggleDropdown();

private:
    void buildDetails();
    void setHeightFactor(double factor);
    void runAnimation(bool forward);
    void tapName();
    QCoro::Task<> sendZns();
    QCoro::Task<> confirmAndLink();

    ZnsScreensDeps m_deps;
    Params m_params;
    bool m_expanded = false;
    double m_heightFactor = 0;
    QVariantAnimation *m_controller = nullptr;
    QPushButton *m_nameArea = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_phone = nullptr;
    QPushButton *m_znsButton = nullptr;
    QLabel *m_znsPicture = nullptr;
    QPushButton *m_call = nullptr;
    QWidget *m_details = nullptr;
    QList<QLabel *> m_values;
};

} // namespace zara::campaigns
