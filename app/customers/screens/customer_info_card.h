#pragma once

#include "auth/models/hide_phone_number_options.h"
#include "customers/screens/customer_card_box.h"
#include "data/models/customer.h"

#include <functional>

namespace zara::customers {

// One customer in the customer list and picker: the name, the first phone number (masked by
// the account's rule), the address, the first history line and the first note. The phone row
// calls the full number; the history and note sections open their sheets when they hold two or
// more entries; any other tap is the card's action. With the own targets switched off (picker)
// every tap is the card's action.
class CustomerInfoCard final : public CustomerCardBox
{
public:
    struct Actions
    {
        std::function<void()> onTap;
        // Calls number for the customer named name.
        std::function<void(const QString &number, const QString &name)> call;
        bool ownTargetsOff = false;
        HidePhoneNumberOptions masking;
    };

    CustomerInfoCard(Customer customer, const RelativeUnit &sy, const RelativeUnit &sx,
                     QMarginsF margin, Actions actions, QWidget *parent = nullptr);

    const Customer &customer() const { return m_customer; }

    // Parts a person sees (null when not shown).
    QWidget *phoneRow() const { return m_phoneRow; }
    QWidget *historySection() const { return m_history; }
    QWidget *noteSection() const { return m_note; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void addInfo(const RelativeUnit &sy, const RelativeUnit &sx);
    QWidget *addSummary(const RelativeUnit &sy, const QString &heading, const QString &first,
                        bool more, std::function<void()> open);

    Customer m_customer;
    Actions m_actions;
    RelativeUnit m_sy;
    RelativeUnit m_sx;
    QWidget *m_phoneRow = nullptr;
    QWidget *m_history = nullptr;
    QWidget *m_note = nullptr;
};

} // namespace zara::customers
