#pragma once

#include "data/models/customer.h"
#include "data/models/process_unit.h"
#include "data/models/ticket.h"
#include "tickets/localization/ticket_texts.h"
#include "tickets/screens/ticket_form_kit.h"
#include "tickets/screens/ticket_screen_deps.h"
#include "tickets/ticket_creating_entity.h"
#include "ui/buttons/box_button.h"
#include "ui/forms/normal_text_field.h"
#include "ui/scaffold/pinned_sections.h"
#include "ui/sizing/relative_unit.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace zara {
class BoxButton;
class NormalTextField;
class PinnedSections;
class ScrollController;
} // namespace zara

namespace zara::tickets {

class TicketChoiceSlot;
class TicketCustomerBand;
class TicketTapBox;

// The new-ticket form: the customer the ticket is for (picked from the customer list or made
// with the new-customer form), the ticket's information, then "Tạo". Its choices come from the
// ticket option lists; type, service category, priority, status (1), process unit and owner are
// preset once, when the form is first shown, from the lists as they stand then. A page with a
// title bar, or only its body in a sheet. After a creation it announces it, then hands the ticket
// to its opener (closing itself) or gives way to the ticket's page.
class TicketCreating final : public QWidget
{
public:
    struct Options
    {
        std::optional<customers::Customer> customer;
        bool inSheet = false;
        // The sheet's scroll position; the form makes its own when null.
        ScrollController *scrollController = nullptr;
        std::function<void(const Ticket &)> onCreated;
        std::optional<int> userId;
        std::optional<ProcessUnit> processUnit;
    };

    TicketCreating(TicketScreenDeps deps, Options options, QWidget *parent = nullptr);

    // The values the form holds, as they would be sent now.
    const TicketCreatingEntity &values() const { return m_values; }
    const std::optional<customers::Customer> &customer() const { return m_customer; }
    bool isValidating() const { return m_validating; }
    bool isSending() const { return m_sending; }
    bool isCustomerExpanded() const { return m_expanded; }

    // Parts a person sees (null before the first show).
    PinnedSections *sections() const { return m_sections; }
    TicketCustomerBand *band() const { return m_band; }
    TicketTapBox *headerButton() const { return m_headerButton; }
    QWidget *customerBody() const { return m_customerBody; }
    BoxButton *createButton() const { return m_button; }
    // The shown field titled title (its label starts with it).
    NormalTextField *field(const QString &title) const;

    // What the buttons and the pickers do.
    void startCreating();
    void chooseCustomer(const customers::Customer &customer);
    void toggleCustomer();
    void showCustomerList();
    void showCustomerCreating();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildBody(QWidget *context, const RelativeUnit &sy, const RelativeUnit &sx);
    QWidget *ticketSection(const RelativeUnit &sy, const RelativeUnit &sx);
    TicketChoiceSlot *choice(TicketText title, TicketText hint, bool searchable, bool multiple,
                             bool required, bool hideWhenEmpty,
                             std::function<void(const QVariant &)> onSelected);
    void applyPresets();
    void showOptions();
    // The customer section body again, switched with its animation when animate.
    void renderCustomer(bool animate = false);
    void markRequired();
    void onServiceCategorySelected(int id);
    void onRelatedServiceCategorySelected(int id);
    void onProcessUnitSelected(int id);
    void create();

    TicketScreenDeps m_deps;
    Options m_options;
    std::optional<customers::Customer> m_customer;
    TicketCreatingEntity m_values;
    bool m_expanded = false;
    bool m_validating = false;
    bool m_sending = false;
    bool m_built = false;
    RelativeUnit m_sy;
    RelativeUnit m_sx;
    RelativeUnit m_windowSy;
    QPointer<PinnedSections> m_sections;
    QPointer<TicketCustomerBand> m_band;
    QPointer<TicketTapBox> m_headerButton;
    QPointer<QWidget> m_customerBody;
    QPointer<BoxButton> m_button;
    QPointer<NormalTextField> m_content;
    TicketChoiceSlot *m_type = nullptr;
    TicketChoiceSlot *m_followers = nullptr;
    TicketChoiceSlot *m_category = nullptr;
    TicketChoiceSlot *m_related = nullptr;
    TicketChoiceSlot *m_reason = nullptr;
    TicketChoiceSlot *m_unit = nullptr;
    TicketChoiceSlot *m_owner = nullptr;
    TicketChoiceSlot *m_priority = nullptr;
    TicketChoiceSlot *m_channel = nullptr;
    TicketChoiceSlot *m_status = nullptr;
};

} // namespace zara::tickets
