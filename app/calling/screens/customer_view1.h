#pragma once

#include "calling/customer/models/customer_data.h"
#include "ui/sizing/relative_unit.h"

#include <QPointer>
#include <QWidget>
#include <functional>

namespace zara {
class CustomerTabView;
class DetailLastProduct;
class UtilsButton;
} // namespace zara

namespace zara::calling {

// What the customer panel needs of the shell: the user's rights, the brand of the organisation
// list and the purchase-history search (other features). Empty members do nothing.
struct CustomerPanelPorts
{
    // Whether the user may create a campaign, a customer or a ticket (the cart button shows).
    std::function<bool()> mayOpenPurchases;
    // The first organisation's name; empty while no organisation is known.
    std::function<QString()> brand;
    // Calls f whenever the rights or the organisation list change, while context lives.
    std::function<void(QObject *context, std::function<void()> f)> listen;
    // Reloads the organisation list.
    std::function<void()> fetchOrganization;
    // Pushes the purchase-history search of phone within brand over context.
    std::function<void(QWidget *context, const QString &phone, const QString &brand)>
        openPurchaseHistory;
};

// The customer panel of a call: the customer card, the latest order and the five tabs of the
// phone-stock look-up the call screen holds, over the light background, under a white title
// bar; a cart button opens the purchase history when the user may and a brand is known.
class CustomerView1 final : public QWidget
{
    Q_OBJECT

public:
    CustomerView1(const CustomerData &data, RelativeUnit sx, RelativeUnit sy, QString phone,
                  CustomerPanelPorts ports, bool vietnamese, QWidget *parent = nullptr);

    // The cart button, when shown.
    QWidget *cartButton() const;
    CustomerTabView *tabs() const { return m_tabs; }
    DetailLastProduct *latestOrder() const { return m_latest; }
    // What the cart button does.
    void openPurchases();

    // Called by the title bar's back control; the default pops the page (or closes the call
    // screen's sheet that shows it).
    std::function<void()> onBack;

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void showEvent(QShowEvent *) override;

private:
    void refreshCart();
    void back();

    CustomerData m_data;
    RelativeUnit m_sx;
    RelativeUnit m_sy;
    QString m_phone;
    CustomerPanelPorts m_ports;
    bool m_vietnamese;
    bool m_fetched = false;
    DetailLastProduct *m_latest = nullptr;
    CustomerTabView *m_tabs = nullptr;
    QPointer<UtilsButton> m_cart;
};

} // namespace zara::calling
