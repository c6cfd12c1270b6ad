#pragma once

#include "data/models/ticket.h"
#include "tickets/localization/ticket_texts.h"
#include "tickets/screens/ticket_form_kit.h"
#include "tickets/screens/ticket_screen_deps.h"
#include "tickets/ticket_updating_entity.h"
#include "ui/buttons/box_button.h"
#include "ui/forms/normal_text_field.h"
#include "ui/scaffold/pinned_sections.h"

#include <QPointer>
#include <QWidget>
#include <optional>

namespace zara {
class BoxButton;
class NormalTextField;
class PinnedSections;
} // namespace zara

namespace zara::tickets {

class TicketChoiceSlot;

// The page on which staff change a ticket's descriptive fields. It starts from the ticket's own
// values (its type, category, process unit, owner, dates, content, priority and status), offers
// the ticket option lists, and sends the whole set through the processing endpoint. After a save
// it announces the saved ticket and closes.
class TicketEditingScreen final : public QWidget
{
public:
    TicketEditingScreen(TicketScreenDeps deps, Ticket ticket, QWidget *parent = nullptr);

    // A server date-time ("yyyy-MM-dd HH:mm:ss") as the form holds it ("yyyy-MM-dd HH:mm"); ""
    // for an empty or unreadable text.
    static QString parseDate(const QString &text);

    const TicketUpdatingEntity &values() const { return m_values; }
    bool isValidating() const { return m_validating; }
    bool isSending() const { return m_sending; }

    // Parts a person sees (null before the first show).
    PinnedSections *sections() const { return m_sections; }
    BoxButton *updateButton() const { return m_button; }
    NormalTextField *field(const QString &title) const;

    // What "Cập nhật" does.
    void updateTicket();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildBody(QWidget *context, const RelativeUnit &sy, const RelativeUnit &sx);
    TicketChoiceSlot *choice(const RelativeUnit &sy, const RelativeUnit &sx, TicketText title,
                             std::optional<TicketText> hint, bool searchable, bool required,
                             std::function<void(const QVariant &)> onSelected);
    void showOptions();
    void markRequired();
    void onServiceCategorySelected(int id);
    void onProcessUnitSelected(int id);
    void send();

    TicketScreenDeps m_deps;
    Ticket m_ticket;
    TicketUpdatingEntity m_values;
    bool m_unitPicked = false;
    bool m_validating = false;
    bool m_sending = false;
    bool m_built = false;
    QPointer<PinnedSections> m_sections;
    QPointer<BoxButton> m_button;
    TicketChoiceSlot *m_type = nullptr;
    TicketChoiceSlot *m_followers = nullptr;
    TicketChoiceSlot *m_category = nullptr;
    TicketChoiceSlot *m_unit = nullptr;
    TicketChoiceSlot *m_owner = nullptr;
    TicketChoiceSlot *m_priority = nullptr;
    TicketChoiceSlot *m_channel = nullptr;
    TicketChoiceSlot *m_status = nullptr;
};

} // namespace zara::tickets
