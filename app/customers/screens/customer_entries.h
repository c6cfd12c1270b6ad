#pragma once

#include "customers/localization/customer_texts.h"
#include "ui/sizing/relative_unit.h"

#include <QStringList>
#include <QWidget>
#include <optional>

class QScrollArea;

namespace zara {
class ScrollController;
}

namespace zara::customers {

// A read-only list of a customer's texts (notes or history lines) in its own scroll area: two
// shimmering bars while the entries are absent (customer still loading), the empty message for
// an empty list, else one wrapping row per entry with rules between rows. The detail page's tabs
// and the card's sheets show it.
class CustomerEntries : public QWidget
{
public:
    // The scroll area of the list, of the empty view or of the placeholder.
    QScrollArea *scrollArea() const { return m_area; }
    // The rows shown (empty without a list).
    QStringList rows() const;
    // The empty view's message, when it is shown.
    QString emptyMessage() const;
    bool isLoading() const { return m_loading; }

protected:
    // entries absent: loading; shownEmpty: the empty view with the message of the text pair
    // (read from the screen tree's text table once shown).
    CustomerEntries(const RelativeUnit &sy, const RelativeUnit &sx,
                    std::optional<QStringList> entries, bool shownEmpty, CustomerText empty,
                    ScrollController *controller, QWidget *parent);

    void showEvent(QShowEvent *event) override;

private:
    QScrollArea *m_area;
    QWidget *m_empty = nullptr;
    QStringList m_rows;
    CustomerText m_emptyText;
    bool m_loading = false;
};

} // namespace zara::customers
