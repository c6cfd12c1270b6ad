#pragma once

#include "orders/search_order/search_order_model.h"
#include "orders/search_order/search_order_state.h"
#include "ui/sizing/relative_unit.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class QLabel;
class QLineEdit;
class QToolButton;
class QVBoxLayout;

namespace zara::orders {

class SearchOrderBloc;

// One purchase of the list: its number and receipt id, the number of its lines and its date;
// a tap opens its lines.
class SearchOderDetail final : public QWidget
{
    Q_OBJECT

public:
    SearchOderDetail(PurchaseDetail purchase, int number, RelativeUnit sx, RelativeUnit sy,
                     bool vietnamese, QWidget *parent = nullptr);

    void open();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    PurchaseDetail m_purchase;
    bool m_vietnamese;
};

// The lines of one purchase, on a white panel under the title bar.
class OrderDetail final : public QWidget
{
    Q_OBJECT

public:
    OrderDetail(PurchaseDetail purchase, bool vietnamese, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *) override;
};

// The purchase history of one customer within one brand: a content search, a phone search and
// the receipts of the latest answer. It asks for the first page when it opens. The phone input
// keeps digits only and never sends an empty phone; each search is disabled while it runs.
class SearchOrderScreen final : public QWidget
{
    Q_OBJECT

public:
    SearchOrderScreen(QString phone, QString brand, std::shared_ptr<SearchOrderBloc> bloc,
                      bool vietnamese, QWidget *parent = nullptr);

    QLineEdit *contentField() const { return m_content; }
    QLineEdit *phoneField() const { return m_phoneInput; }
    QToolButton *contentButton() const { return m_contentButton; }
    QToolButton *phoneButton() const { return m_phoneButton; }
    // The receipt rows shown now.
    QList<SearchOderDetail *> rows() const;
    // What the result area shows: "spinner", "noData" or "rows".
    QString resultKind() const { return m_resultKind; }

    void searchContent(bool fromKeyboard);
    void searchPhone(bool fromKeyboard);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void render(const SearchOrderState &state);
    void refreshButtons();

    QString m_phone;
    QString m_brand;
    std::shared_ptr<SearchOrderBloc> m_bloc;
    bool m_vietnamese;
    bool m_busy = false;
    QString m_resultKind;
    RelativeUnit m_sx;
    RelativeUnit m_sy;
    QLineEdit *m_content = nullptr;
    QLineEdit *m_phoneInput = nullptr;
    QToolButton *m_contentButton = nullptr;
    QToolButton *m_phoneButton = nullptr;
    QWidget *m_result = nullptr;
    QVBoxLayout *m_resultLayout = nullptr;
};

} // namespace zara::orders
