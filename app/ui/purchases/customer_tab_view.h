#pragma once

#include "data/models/order_info.h"
#include "ui/sizing/relative_unit.h"

#include <QString>
#include <QWidget>
#include <array>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace zara {

// The texts of the order panels, each feature with its own wording.
enum class PurchaseText {
    noData,
    latestOrderDetails,
    date,
    dateColon,
    totalAmount,
    totalAmountColon,
    discount,
    staffInCharge,
    orderCode,
    productCode,
    productCodeLong,
    productName,
    productNameLong,
    quantityShort,
    totalPrice,
    recentOrders,
    topSkusByQty,
    topSkusBySales,
    vouchers,
    vouchersSpa,
    voucherName,
    status,
    value,
};
inline constexpr int kPurchaseTextCount = int(PurchaseText::value) + 1;

struct PurchaseTabTexts
{
    std::array<QString, kPurchaseTextCount> texts;
    // What follows a voucher's value in the vouchers tab and in the spa vouchers tab.
    QString voucherSuffix = QStringLiteral(" đ");
    QString spaVoucherSuffix = QStringLiteral(" đ");

    QString text(PurchaseText entry) const { return texts[std::size_t(entry)]; }
};

// A chip of the tab row: its label in white bold on amber when selected, orange otherwise; the
// first and the last round their outer top corner.
class CustomTab final : public QWidget
{
    Q_OBJECT

public:
    CustomTab(const QString &label, bool selected, bool first, bool last,
              std::function<void()> onTap, RelativeUnit sx, RelativeUnit sy,
              QWidget *parent = nullptr);
    // The same chip at another height and label size (design units).
    CustomTab(const QString &label, bool selected, bool first, bool last,
              std::function<void()> onTap, RelativeUnit sx, RelativeUnit sy, double height,
              double labelSize, QWidget *parent = nullptr);

    QString label() const { return m_label; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_label;
    bool m_selected;
    bool m_first;
    bool m_last;
    std::function<void()> m_onTap;
    RelativeUnit m_sy;
    double m_labelSize;
};

// The latest order of the customer panel: its summary and its lines, three of them until the
// arrow shows all.
class DetailLastProduct final : public QWidget
{
    Q_OBJECT

public:
    DetailLastProduct(OrderInfo info, RelativeUnit sx, RelativeUnit sy, PurchaseTabTexts texts,
                      QWidget *parent = nullptr);

    bool allLines() const { return m_allLines; }
    void toggleAllLines();
    // Shows another order part; the all-lines flag stays.
    void setOrderInfo(OrderInfo info);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void build();

    OrderInfo m_info;
    RelativeUnit m_sx;
    RelativeUnit m_sy;
    PurchaseTabTexts m_texts;
    bool m_allLines = false;
    QWidget *m_body = nullptr;
};

// Five tabs of the customer panel: recent orders, two top-SKU lists, vouchers and spa vouchers.
// One expanded row position is shared by tabs 0, 3 and 4; tabs 1 to 4 list ten rows until their
// arrow shows all.
class CustomerTabView final : public QWidget
{
    Q_OBJECT

public:
    CustomerTabView(OrderInfo info, RelativeUnit sx, RelativeUnit sy, PurchaseTabTexts texts,
                    QWidget *parent = nullptr);

    int currentTab() const { return m_tab; }
    void selectTab(int tab);
    // Shows another order part; the shown tab, the open row and the show-all flags stay.
    void setOrderInfo(OrderInfo info);
    // The expanded row position, -1 for none.
    int expandedRow() const { return m_expanded; }
    // What a tap on row `row` of the shown tab does (tabs 0, 3 and 4).
    void tapRow(int row);
    bool showsAll(int tab) const { return tab >= 1 && tab <= 4 && m_showAll[tab]; }
    void toggleShowAll(int tab);
    // The body of a tab (the hidden ones stay built).
    QWidget *body(int tab) const;
    QList<CustomTab *> chips() const { return m_chips; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void rebuild();
    QWidget *buildBody(int tab);

    OrderInfo m_info;
    RelativeUnit m_sx;
    RelativeUnit m_sy;
    PurchaseTabTexts m_texts;
    int m_tab = 0;
    int m_expanded = -1;
    std::array<bool, 5> m_showAll{};
    QList<CustomTab *> m_chips;
    QWidget *m_stack = nullptr;
    std::vector<QWidget *> m_bodies;
};

} // namespace zara
