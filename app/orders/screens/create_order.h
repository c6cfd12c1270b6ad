#pragma once

#include "orders/clinic/order_list_model.h"
#include "orders/clinic/sample_stores.h"
#include "orders/clinic/type_order.h"
#include "orders/product/product.h"
#include "orders/screens/order_screens_deps.h"
#include "ui/sizing/relative_unit.h"

#include <QList>
#include <QWidget>
#include <memory>
#include <optional>

class QAbstractButton;
class QComboBox;
class QLabel;
class QRadioButton;
class QVBoxLayout;

namespace zara {
class NormalTextField;
class TextController;
} // namespace zara

namespace zara::orders {

// The clinic order form, opened for a new order, to edit an order or to show one. It looks the
// customer up by phone (once the phone holds exactly 10 characters), offers three sample stores,
// the order option lists' service categories and the catalogue's products as lines with a
// quantity and their own details, and a discount choice. It records nothing: the totals stay
// empty and the submit button does nothing. In view mode with an order the customer is read-only,
// the phone masked by the signed-in user's rule, and a pencil opens the same order for editing.
class CreateOrder final : public QWidget
{
    Q_OBJECT

public:
    CreateOrder(OrderScreensDeps deps, std::optional<OrderListModel> order, TypeOrder type,
                RelativeUnit sx, RelativeUnit sy, QWidget *parent = nullptr);
    ~CreateOrder() override;

    // One chosen product with what its line holds.
    struct Line
    {
        Product product;
        int quantity = 1;
        bool expanded = false;
        // unit, price before tax, tax rate, discount, price, note
        std::shared_ptr<QList<TextController *>> inputs;
    };

    TypeOrder type() const { return m_type; }
    bool customerEditable() const;
    const QList<Line> &lines() const { return m_lines; }
    std::optional<int> discountChoice() const { return m_discount; }
    std::optional<SampleStore> selectedStore() const { return m_store; }

    // Parts a person sees.
    NormalTextField *phoneField() const { return m_phoneField; }
    QLabel *maskedPhone() const { return m_maskedPhone; }
    NormalTextField *nameField() const { return m_nameField; }
    NormalTextField *addressField() const { return m_addressField; }
    NormalTextField *typeField() const { return m_typeField; }
    NormalTextField *storeAddressField() const { return m_storeAddressField; }
    QComboBox *storePicker() const { return m_storePicker; }
    QComboBox *categoryPicker() const { return m_categoryPicker; }
    QComboBox *productPicker() const { return m_productPicker; }
    QRadioButton *discountOption(int value) const;
    NormalTextField *discountInput() const { return m_discountInput; }
    QWidget *editButton() const { return m_edit; }
    QWidget *submitButton() const { return m_submit; }
    QWidget *lineWidget(int index) const;

    // What the controls do.
    void setPhone(const QString &text);
    void chooseStore(int index);
    void chooseCategory(int index);
    void chooseProduct(int index);
    void chooseDiscount(int value);
    void stepQuantity(int line, int delta);
    void toggleLine(int line);
    void removeLine(int line);
    void edit();
    void submit();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void buildCustomer(QVBoxLayout *card);
    void buildStores(QVBoxLayout *card);
    void buildProducts(QVBoxLayout *card);
    void buildDiscount(QVBoxLayout *card);
    void buildTotals(QVBoxLayout *card);
    void buildSubmit(QVBoxLayout *card);
    void onPhoneChanged(const QString &text);
    void fillCategories();
    void fillProducts();
    void renderLines();
    void renderDiscount();
    NormalTextField *field(const QString &title, const QString &hint, TextController *controller,
                           bool editable, bool several = false);

    OrderScreensDeps m_deps;
    std::optional<OrderListModel> m_order;
    TypeOrder m_type;
    RelativeUnit m_sx;
    RelativeUnit m_sy;
    QList<SampleStore> m_stores = sampleStores();
    std::optional<SampleStore> m_store;
    std::optional<IdName> m_category;
    QList<IdName> m_categories;
    QList<Product> m_products;
    QList<Line> m_lines;
    std::optional<int> m_discount;

    TextController *m_phone;
    TextController *m_name;
    TextController *m_address;
    TextController *m_customerType;
    TextController *m_storeAddress;
    TextController *m_discountText;

    NormalTextField *m_phoneField = nullptr;
    QLabel *m_maskedPhone = nullptr;
    NormalTextField *m_nameField = nullptr;
    NormalTextField *m_addressField = nullptr;
    NormalTextField *m_typeField = nullptr;
    NormalTextField *m_storeAddressField = nullptr;
    QComboBox *m_storePicker = nullptr;
    QComboBox *m_categoryPicker = nullptr;
    QComboBox *m_productPicker = nullptr;
    QWidget *m_productBox = nullptr;
    QRadioButton *m_percent = nullptr;
    QRadioButton *m_byProduct = nullptr;
    QLabel *m_percentLabel = nullptr;
    QLabel *m_byProductLabel = nullptr;
    NormalTextField *m_discountInput = nullptr;
    QWidget *m_linesBox = nullptr;
    QVBoxLayout *m_linesLayout = nullptr;
    QWidget *m_edit = nullptr;
    QWidget *m_submit = nullptr;
};

} // namespace zara::orders
