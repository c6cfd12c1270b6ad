#pragma once

#include "customers/screens/customer_screens_deps.h"
#include "data/models/customer.h"
#include "ui/sizing/relative_unit.h"

#include <QList>
#include <QWidget>
#include <optional>

class QLabel;
class QScrollArea;

namespace zara::customers {

// The detail page's first tab: who the customer is and how to reach them. A heading with the
// name and a button per social channel with a conversation, a contact panel (every phone number,
// the e-mail, the address) and an information panel of six fields. A phone number calls the
// full number; a channel button opens that conversation through the shell. Without a record it
// shows the name it was given and a shimmering bar for each value.
class CustomerInformation final : public QWidget
{
public:
    CustomerInformation(const RelativeUnit &sy, const RelativeUnit &sx,
                        std::optional<Customer> customer, const QString &customerName,
                        CustomerScreensDeps deps, QWidget *parent);

    QScrollArea *scrollArea() const { return m_area; }
    QLabel *heading() const { return m_heading; }
    // The entries' labels and values in order (a value is a label, or a shimmer bar while
    // loading).
    const QList<QLabel *> &labels() const { return m_labels; }
    const QList<QWidget *> &values() const { return m_values; }
    const QList<QWidget *> &socialButtons() const { return m_social; }

private:
    QWidget *buildHeading(const RelativeUnit &sy);
    void addEntry(QWidget *panel, const RelativeUnit &sy, const QString &label, QWidget *value);
    QWidget *valueOf(const RelativeUnit &sy, const QString &text, double placeholderWidth);
    QWidget *phoneValue(const RelativeUnit &sy, const QString &number);

    std::optional<Customer> m_customer;
    QString m_customerName;
    CustomerScreensDeps m_deps;
    QScrollArea *m_area;
    QLabel *m_heading = nullptr;
    QList<QLabel *> m_labels;
    QList<QWidget *> m_values;
    QList<QWidget *> m_social;
};

} // namespace zara::customers
