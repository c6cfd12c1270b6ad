#pragma once

#include "data/models/ticket.h"
#include "tickets/screens/ticket_form_kit.h"
#include "tickets/screens/ticket_screen_deps.h"
#include "tickets/ticket_updating_entity.h"
#include "ui/buttons/box_button.h"
#include "ui/forms/normal_text_field.h"
#include "ui/scaffold/pinned_sections.h"

#include <QPointer>
#include <QWidget>

namespace zara {
class BoxButton;
class NormalTextField;
class PinnedSections;
} // namespace zara

namespace zara::tickets {

class TicketChoiceSlot;

// The processing form in its sheet: a step on one ticket (another status, new dates, a solution,
// attachments), sent only when something changed. The ticket's process unit, owner and priority
// go with it unchanged. After a save the sheet closes and the saved ticket is announced.
class TicketUpdating final : public QWidget
{
public:
    TicketUpdating(TicketScreenDeps deps, Ticket ticket, QWidget *parent = nullptr);

    const TicketUpdatingEntity &values() const { return m_values; }
    bool isSending() const { return m_sending; }

    // Parts a person sees (null before the first show).
    PinnedSections *sections() const { return m_sections; }
    BoxButton *updateButton() const { return m_button; }
    NormalTextField *field(const QString &title) const;

    // What "Cập nhật" does.
    void startUpdating();

    // The whole form's height once it is built, so that its sheet fits it.
    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildBody(QWidget *context, const RelativeUnit &sy, const RelativeUnit &sx);
    bool isUnchanged() const;
    void update();

    TicketScreenDeps m_deps;
    Ticket m_ticket;
    TicketUpdatingEntity m_values;
    bool m_sending = false;
    bool m_built = false;
    QPointer<PinnedSections> m_sections;
    QPointer<BoxButton> m_button;
    TicketChoiceSlot *m_status = nullptr;
};

} // namespace zara::tickets
