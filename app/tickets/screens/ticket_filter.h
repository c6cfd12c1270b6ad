#pragma once

#include "data/models/customer.h"
#include "tickets/localization/ticket_texts.h"
#include "tickets/screens/ticket_form_kit.h"
#include "tickets/screens/ticket_screen_deps.h"
#include "ui/buttons/box_button.h"
#include "ui/forms/normal_text_field.h"
#include "ui/scaffold/pinned_sections.h"

#include <QDate>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

namespace zara {
class PinnedSections;
class NormalTextField;
} // namespace zara

namespace zara::tickets {

class TicketChoiceSlot;
class TicketCustomerBand;
class TicketTapBox;

// What the ticket filter sheet holds while it is open.
struct TicketFilterValues
{
    // One range of days: the text sent ("yyyy-MM-dd", "" for none) and the day itself.
    struct Range
    {
        QString fromText;
        std::optional<QDate> from;
        QString toText;
        std::optional<QDate> to;
    };
    // The four ranges, in the order of the sheet's rows.
    enum RangeRow { deadline, appointment, created, updated };

    std::optional<customers::Customer> customer;
    QString period;
    std::optional<QList<int>> statuses;
    int store = -1;
    int processUnit = -1;
    int owner = -1;
    std::optional<QList<int>> followers;
    std::optional<QList<int>> assigners;
    std::array<Range, 4> ranges;
    QString content;
    std::optional<QList<int>> types;
    std::optional<QList<int>> priorities;
    std::optional<QList<int>> serviceCategories;

    // The values of a map this sheet built (keys it does not know are skipped).
    static TicketFilterValues fromMap(const QVariantMap &map);
    // The map Apply hands back: only the keys whose values are set.
    QVariantMap toMap() const;
};

// The sheet in which the ticket list's filter is set: a customer, a period, statuses, a store,
// a process unit and its owner, followers, assigners, four day ranges, content, types,
// priorities and service categories. It starts from the map it is given and never changes it;
// Apply hands back a new map, Reset an empty one, and both close the sheet. Dismissed, it hands
// back nothing.
class TicketFilter final : public QWidget
{
public:
    using Apply = std::function<void(const QVariantMap &)>;

    TicketFilter(TicketScreenDeps deps, QVariantMap filter, Apply onApply,
                 QWidget *parent = nullptr);
    // The lists that hang on a choice (the owners among them) are emptied.
    ~TicketFilter() override;

    const TicketFilterValues &values() const { return m_values; }

    // Parts a person sees (null before the first show).
    PinnedSections *sections() const { return m_sections; }
    TicketCustomerBand *band() const { return m_band; }
    TicketTapBox *headerButton() const { return m_headerButton; }
    QWidget *customerBody() const { return m_customerBody; }
    TicketTapBox *trashButton() const { return m_trash; }
    QWidget *applyButton() const { return m_applyButton; }
    QWidget *resetButton() const { return m_resetButton; }
    // The shown field titled title (its label starts with it); the nth when several share it.
    NormalTextField *field(const QString &title, int nth = 0) const;
    // The start and finish fields of a range row.
    NormalTextField *rangeField(TicketFilterValues::RangeRow row, bool finish) const;

    // The whole sheet's height once it is built (its sheet keeps it within the window).
    QSize sizeHint() const override;

    // What the buttons and the pickers do.
    void apply();
    void reset();
    void chooseCustomer(const std::optional<customers::Customer> &customer);
    void showCustomerList();
    void showCustomerCreating();

protected:
    void showEvent(QShowEvent *event) override;

private:
    class DateSlot;

    QWidget *buildBody(QWidget *context, const RelativeUnit &sy, const RelativeUnit &sx);
    QWidget *ticketSection(const RelativeUnit &sy, const RelativeUnit &sx);
    TicketChoiceSlot *choice(TicketText title, TicketText hint, bool searchable, bool multiple,
                             bool hideWhenEmpty, std::function<void(const QVariant &)> onSelected,
                             std::function<void(const QList<int> &)> onMany = {});
    void showOptions();
    // The customer section body again, switched with its animation when animate.
    void renderCustomer(bool animate = false);
    void onProcessUnitSelected(int id);
    void setDay(TicketFilterValues::RangeRow row, bool finish, const std::optional<QDateTime> &day);
    void close();

    TicketScreenDeps m_deps;
    QVariantMap m_incoming;
    Apply m_onApply;
    TicketFilterValues m_values;
    bool m_built = false;
    RelativeUnit m_sy;
    RelativeUnit m_sx;
    QPointer<PinnedSections> m_sections;
    QPointer<TicketCustomerBand> m_band;
    QPointer<TicketTapBox> m_headerButton;
    QPointer<QWidget> m_customerBody;
    QPointer<TicketTapBox> m_trash;
    QPointer<QWidget> m_applyButton;
    QPointer<QWidget> m_resetButton;
    QPointer<QWidget> m_bar;
    TicketChoiceSlot *m_period = nullptr;
    TicketChoiceSlot *m_statuses = nullptr;
    TicketChoiceSlot *m_store = nullptr;
    TicketChoiceSlot *m_unit = nullptr;
    TicketChoiceSlot *m_owner = nullptr;
    TicketChoiceSlot *m_followers = nullptr;
    TicketChoiceSlot *m_assigners = nullptr;
    TicketChoiceSlot *m_types = nullptr;
    TicketChoiceSlot *m_priorities = nullptr;
    TicketChoiceSlot *m_categories = nullptr;
    std::array<std::array<DateSlot *, 2>, 4> m_dates{};
};

} // namespace zara::tickets
