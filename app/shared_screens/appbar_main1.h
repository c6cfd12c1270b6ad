#pragma once

#include "data/models/sip_account.h"

#include <QWidget>
#include <functional>

class QHBoxLayout;

namespace zara {

class TopRightBadge;

// The switchboard badge: the account's alias on a light pill, named after the SIP path
// ("SipStatusWss" or "SipStatusTLS").
QWidget *makeSipStatusBadge(const SipAccount &account, QWidget *parent);

// The bar pinned to the top of the home screen: a white box with rounded bottom corners holding,
// at its right, the switchboard badge of the user's SIP path (only for a complete account) and
// the notification bell with the unread count. Tapping the bell calls onBellTapped.
class AppbarMain1 final : public QWidget
{
public:
    // The notification centre's tab, which the bell opens.
    static constexpr int notificationsTabIndex = 4;

    explicit AppbarMain1(QWidget *parent = nullptr);

    // The account of the latest preloads state (an empty one when there is none).
    void setSipAccount(const SipAccount &account);
    void setUnreadCount(int count);
    void setOnBellTapped(std::function<void()> onBellTapped);

    // The switchboard badge ("SipStatusWss" or "SipStatusTLS"), or null without one.
    QWidget *sipBadge() const { return m_sipBadge; }
    QWidget *bell() const;
    TopRightBadge *bellBadge() const { return m_bellBadge; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QHBoxLayout *m_row;
    QWidget *m_sipBadge = nullptr;
    TopRightBadge *m_bellBadge;
    std::function<void()> m_onBellTapped;
};

} // namespace zara
