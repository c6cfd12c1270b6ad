#pragma once

#include "customers/customer_creating_entity.h"
#include "customers/localization/customer_texts.h"
#include "customers/screens/customer_screens_deps.h"
#include "data/models/customer.h"
#include "ui/buttons/box_button.h"
#include "ui/forms/normal_text_field.h"
#include "ui/scaffold/pinned_sections.h"
#include "ui/sizing/relative_unit.h"

#include <QPointer>
#include <QWidget>
#include <functional>

namespace zara {
class ScrollController;
} // namespace zara

namespace zara::customers {

class CustomerOptionSlot;

// The new-customer form: common information, personal information and address in pinned
// sections, then "Tạo". Only the name and the main phone are required. It reads its option lists
// from the app-wide state machines (customer option lists, ticket contact channels, the shell's
// address lists), hands the filled request to CustomerBloc, and on success closes itself and
// gives the created customer to its opener. A page with a title bar, or only its body in a sheet.
class CustomerCreating final : public QWidget
{
public:
    struct Options
    {
        bool inSheet = false;
        std::function<void(const Customer &)> onCustomerCreated;
        // The sheet's scroll position; the form makes its own when null.
        ScrollController *scrollController = nullptr;
    };

    CustomerCreating(CustomerScreensDeps deps, Options options, QWidget *parent = nullptr);
    // The address pickers' dependent lists go with the form.
    ~CustomerCreating() override;

    // The request as it would be sent now.
    const CustomerCreatingEntity &entity() const { return m_entity; }
    bool isValidating() const { return m_validating; }

    // Parts a person sees (null before the first show, or while hidden).
    PinnedSections *sections() const { return m_sections; }
    NormalTextField *nameField() const { return m_name; }
    NormalTextField *mainPhoneField() const { return m_phone; }
    NormalTextField *field(const QString &title) const;
    BoxButton *createButton() const { return m_button; }

    // What the "Tạo" button does.
    void create();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildBody(QWidget *context, const RelativeUnit &sy, const RelativeUnit &sx);
    QWidget *commonSection(const RelativeUnit &sy, const RelativeUnit &sx);
    QWidget *personalSection(const RelativeUnit &sy, const RelativeUnit &sx);
    QWidget *addressSection(const RelativeUnit &sy, const RelativeUnit &sx);
    NormalTextField *textField(const RelativeUnit &sy, const RelativeUnit &sx, int kind,
                               CustomerText title, CustomerText hint,
                               QString CustomerCreatingEntity::*value, bool required = false);
    CustomerOptionSlot *optionSlot(const RelativeUnit &sy, const RelativeUnit &sx,
                                   CustomerText title, CustomerText hint,
                                   std::optional<int> CustomerCreatingEntity::*value,
                                   bool searchable = false);
    void followLists();
    void showOptions();
    void showAddress();
    void onProvinceSelected(std::optional<int> id);
    void onDistrictSelected(std::optional<int> id);
    void onState();
    void markRequired();
    void setBusy();

    CustomerScreensDeps m_deps;
    Options m_options;
    CustomerCreatingEntity m_entity;
    bool m_validating = false;
    bool m_sending = false;
    bool m_built = false;
    RelativeUnit m_sy;
    QPointer<PinnedSections> m_sections;
    QPointer<NormalTextField> m_name;
    QPointer<NormalTextField> m_phone;
    QPointer<BoxButton> m_button;
    CustomerOptionSlot *m_types = nullptr;
    CustomerOptionSlot *m_sources = nullptr;
    CustomerOptionSlot *m_creators = nullptr;
    CustomerOptionSlot *m_cards = nullptr;
    CustomerOptionSlot *m_careers = nullptr;
    CustomerOptionSlot *m_channels = nullptr;
    CustomerOptionSlot *m_countries = nullptr;
    CustomerOptionSlot *m_provinces = nullptr;
    CustomerOptionSlot *m_districts = nullptr;
    CustomerOptionSlot *m_wards = nullptr;
};

} // namespace zara::customers
