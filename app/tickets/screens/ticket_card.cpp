/*
 * Draws one ticket as a card and turns taps on its labels into opened pages, or into a pick when
 * onPick is set. The constructor builds the empty labels once, and refresh() then fills them from
 * shownTicket(), which prefers the newest copy in m_override over the ticket first given. Saves
 * and task changes arrive from the shell's pulses or from an opened detail page and meet in
 * onSuccess() and onTaskUpdateSuccess(). Code that stores a new copy has to call refresh()
 * afterwards, because the labels hold plain text and follow nothing by themselves.
 */
#include "tickets/screens/ticket_card.h"

#include "shared_screens/feature_screens.h"
#include "shared_screens/my_dashboard_bottom_sheet.h"
#include "tickets/localization/ticket_texts.h"
#include "tickets/screens/ticket_detail.h"
#include "tickets/screens/ticket_divider.h"
#include "tickets/screens/ticket_progress_bar.h"
#include "tickets/screens/ticket_screens.h"
#include "tickets/screens/ticket_tap_label.h"
#include "tickets/screens/tickets_style.h"
#include "tickets/ticket_calls.h"
#include "tickets/ticket_presets_bloc.h"
#include "tickets/ticket_shell.h"
#include "ui/text/plain_label.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTextDocument>
#include <QVBoxLayout>

namespace zara::tickets {

namespace {

// The first arg() call fills %1 and %2 together, so a colour string is not searched for further
// place markers; the radius then takes %3 and the padding %4. QColor built from a QRgb drops the
// alpha, so a fill of 0x80123456 comes out as #ff123456, fully opaque.
QString chipStyle(QRgb fill, QRgb text, double radius, double padding)
{
    return QStringLiteral("background:%1;color:%2;border-radius:%3px;padding:2px %4px;")
        .arg(QColor(fill).name(QColor::HexArgb), QColor(text).name(QColor::HexArgb))
        .arg(radius)
        .arg(padding);
}

// The text colour through the palette: a style sheet per label costs each card several
// restylings.
void setInk(QLabel *label, QRgb ink)
{
    // Works on a copy of the label's palette, so the other colour roles stay as they were.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(ink));
    label->setPalette(palette);
}

} // namespace

NewTicketInfoCard::NewTicketInfoCard(TicketScreenDeps deps, Ticket ticket, Callbacks callbacks,
                                     QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_ticket(std::move(ticket))
    , m_callbacks(std::move(callbacks))
{
    // The labels have to exist before refresh() writes to them, and both steps come before
    // listening, so a pulse finds a complete card.
    build();
    refresh();
    if (m_deps.shell) {
        m_deps.shell->listen(this, [this](const TicketPulse &pulse) {
            if (const auto *saved = std::get_if<ticket_pulses::InfoUpdated>(&pulse)) {
                // Pulses about other tickets pass through here too, so the id decides. InfoUpdated
                // has its ticket shown as it is, while Refreshed makes the card read the ticket
                // again.
                if (saved->ticket.id == m_ticket.id)
                    onSuccess(saved->ticket);
            } else if (const auto *refreshed = std::get_if<ticket_pulses::Refreshed>(&pulse)) {
                if (refreshed->ticket.id == m_ticket.id)
                    onTaskUpdateSuccess();
            }
        });
    }
}

void NewTicketInfoCard::build()
{
    const auto &sy = m_deps.sy;
    auto *column = new QVBoxLayout(this);
    const int pad = int(sy(tickets_style::cardPadding));
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(int(sy(tickets_style::cardGap)));

    auto *nameRow = new QHBoxLayout;
    m_number = new TicketTapLabel([this] { tapName(); }, this);
    m_name = new TicketTapLabel([this] { tapName(); }, this);
    m_name->setWordWrap(true);
    QFont bold; // only the weight; the rest comes from the card
    bold.setBold(true);
    m_name->setFont(bold);
    nameRow->addWidget(m_number, 0, Qt::AlignTop);
    nameRow->addWidget(m_name, 1);
    column->addLayout(nameRow);

    auto *ownerRow = new QHBoxLayout;
    m_owner = new TicketTapLabel([this] { tapSolver(); }, this);
    m_status = new TicketTapLabel([this] { tapStatus(); }, this);
    ownerRow->addWidget(m_owner, 1);
    ownerRow->addWidget(m_status, 0, Qt::AlignRight);
    column->addLayout(ownerRow);

    // The two -1 values last only until refresh() passes the ticket's percent and status, which
    // the constructor does right after build().
    m_progress = new TicketProgressBar(-1, -1, int(sy(tickets_style::progressHeight)), this);
    column->addWidget(m_progress);
    column->addWidget(new TicketDivider(this));
    m_customer = new TicketTapLabel([this] { tapCustomer(); }, this);
    // refresh() composes markup for this label and for the content label, so the ticket's own
    // values must stay escaped there; a name such as "A<b" would otherwise be read as a tag.
    OutsideText::markSanitisedHtml(m_customer);
    column->addWidget(m_customer);
    column->addWidget(new TicketDivider(this));
    m_content = new TicketTapLabel([this] { tapName(); }, this);
    OutsideText::markSanitisedHtml(m_content);
    m_content->setWordWrap(true);
    column->addWidget(m_content);
    column->addWidget(new TicketDivider(this));

    auto *dates = new QHBoxLayout;
    m_start = new PlainLabel(this);
    m_finish = new PlainLabel(this);
    m_finish->setAlignment(Qt::AlignRight);
    dates->addWidget(m_start, 1);
    dates->addWidget(m_finish, 1);
    column->addLayout(dates);

    // In a picker the children let the mouse through, so a click anywhere reaches the card's own
    // mouseReleaseEvent(). This has to stay at the end of build(): findChildren() sees only the
    // widgets created so far, and one added later would catch its own clicks.
    if (m_callbacks.onPick) {
        for (QWidget *child : findChildren<QWidget *>())
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
        setCursor(Qt::PointingHandCursor);
    }
}

QRgb NewTicketInfoCard::numberChipColor() const
{
    return tickets_style::priorityColor(shownTicket().priority.id);
}

QRgb NewTicketInfoCard::finishColor() const
{
    return tickets_style::finishColor(shownTicket().progress.percent);
}

void NewTicketInfoCard::refresh()
{
    const Ticket &t = shownTicket();
    const auto &sy = m_deps.sy;
    m_number->setText(QStringLiteral("#") + QString::number(t.id));
    m_number->setStyleSheet(chipStyle(numberChipColor(), tickets_style::chipText,
                                      sy(tickets_style::chipRadius),
                                      sy(tickets_style::chipPadding)));
    m_name->setText(QStringLiteral(" - ") + t.info.name);
    setInk(m_name, tickets_style::ticketRed);
    m_owner->setText(m_deps.text(TicketText::owner) + QStringLiteral(": ") +
                     t.users.solver.fullName);
    m_status->setText(t.info.status.name);
    m_status->setStyleSheet(chipStyle(tickets_style::statusColor(t.info.status.id),
                                      tickets_style::white, sy(tickets_style::chipRadius),
                                      sy(tickets_style::chipPadding)) +
                            QStringLiteral("font-weight:bold;"));
    m_progress->setProgress(t.progress.percent, t.info.status.id);
    m_customer->setText(m_deps.text(TicketText::customer) + QStringLiteral(": <b>") +
                        t.customer.name.toHtmlEscaped() + QStringLiteral("</b>"));
    m_content->setText(QStringLiteral("<b>") + m_deps.text(TicketText::content) +
                       QStringLiteral("</b><br>") + t.info.plainContent.trimmed().toHtmlEscaped());
    // Caps the height at the content lines plus one for the bold heading, with 4 pixels to spare.
    // If a line took 16 pixels and contentLines were 3, the cap would be 16 * 4 + 4 = 68.
    const QFontMetrics metrics(m_content->font());
    m_content->setMaximumHeight(metrics.lineSpacing() * (tickets_style::contentLines + 1) + 4);
    m_start->setText(m_deps.text(TicketText::start) + QStringLiteral(":\n") + t.time.start);
    m_finish->setText(m_deps.text(TicketText::finish) + QStringLiteral(":\n") + t.time.deadline);
    setInk(m_finish, finishColor());
}

QStringList NewTicketInfoCard::texts() const
{
    QStringList out;
    for (QLabel *label :
         {m_number, m_name, m_owner, m_status, m_customer, m_content, m_start, m_finish}) {
        // Labels in rich text go through a document, which drops the tags and decodes the
        // entities, so "<b>A &amp; B</b>" is returned as "A & B".
        if (label->textFormat() != Qt::RichText) {
            out << label->text();
            continue;
        }
        QTextDocument doc;
        doc.setHtml(label->text());
        out << doc.toPlainText();
    }
    // Number, name, owner and status hold places 0 to 3, so inserting at 4 puts the progress text
    // between status and customer, as on the card. A label added above the bar moves this index.
    out.insert(4, m_progress->label());
    return out;
}

void NewTicketInfoCard::tapName()
{
    if (m_callbacks.onPick) {
        m_callbacks.onPick(shownTicket());
        return;
    }
    // Without a shell or the right to view tickets the tap does nothing.
    if (!m_deps.shell || !m_deps.shell->permissions().viewTicket)
        return;
    TicketDetail::Callbacks callbacks;
    // The detail page can outlive this card, for instance when the list drops it, so its callbacks
    // go through a guarded pointer and do nothing once the card is gone.
    QPointer<NewTicketInfoCard> self(this);
    callbacks.onTaskUpdateSuccess = [self](const std::optional<QVariant> &) {
        if (self)
            self->onTaskUpdateSuccess();
    };
    callbacks.onUpdateSuccess = [self](const Ticket &ticket) {
        if (self)
            self->onSuccess(ticket);
    };
    TicketScreens::push(this, new TicketDetail(m_deps, shownTicket(), std::move(callbacks)));
}

void NewTicketInfoCard::tapCustomer()
{
    if (m_callbacks.onPick) {
        m_callbacks.onPick(shownTicket());
        return;
    }
    if (!m_deps.shell || !m_deps.shell->permissions().viewCustomer)
        return;
    FeatureScreenArgs args;
    args.values = {{QStringLiteral("customer_id"), shownTicket().customer.id},
                   {QStringLiteral("customer_name"), shownTicket().customer.name}};
    TicketScreens::push(this, FeatureScreens::create(QStringLiteral("CustomerDetail"), args));
}

void NewTicketInfoCard::tapSolver()
{
    if (m_callbacks.onPick) {
        m_callbacks.onPick(shownTicket());
        return;
    }
    // No right is checked on this side; the shell gets the solver and handles the request.
    if (m_deps.shell)
        m_deps.shell->viewUserDetail(this, shownTicket().users.solver);
}

void NewTicketInfoCard::tapStatus()
{
    if (m_callbacks.onPick) {
        m_callbacks.onPick(shownTicket());
        return;
    }
    if (!m_deps.shell || !m_deps.shell->permissions().updateTicket)
        return;
    auto sheet =
        MyDashboardBottomSheet::showTicketUpdating(this, QVariant::fromValue(shownTicket()));
    Q_UNUSED(sheet);
}

void NewTicketInfoCard::onSuccess(const Ticket &ticket)
{
    // Stored and drawn before the list is told, so a callback that asks for shownTicket() already
    // gets the new copy.
    m_override = ticket;
    refresh();
    if (m_callbacks.onTicketUpdated)
        m_callbacks.onTicketUpdated(ticket);
}

void NewTicketInfoCard::onTaskUpdateSuccess()
{
    if (m_callbacks.onTaskUpdated)
        m_callbacks.onTaskUpdated();
    // The list has been told by now; without calls the card just keeps the copy it shows.
    if (!m_deps.calls)
        return;
    // Overlapping reads: the answer that arrives last wins; a failed one changes nothing.
    TicketScreens::readTicket(this, m_deps.calls, shownTicket().id, [this](const Ticket &t) {
        m_override = t;
        refresh();
    });
}

void NewTicketInfoCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double radius = m_deps.sy(tickets_style::cardRadius);
    QColor shadow(tickets_style::black);
    shadow.setAlphaF(tickets_style::shadowOpacity);
    painter.setPen(Qt::NoPen);
    painter.setBrush(shadow);
    // The shadow is shifted one pixel down against the white face drawn over it. On a card 100
    // pixels high it spans 1 to 100 and the face 0 to 99, which leaves a one-pixel edge at the
    // bottom.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0, 1, 0, 0), radius, radius);
    painter.setBrush(QColor(tickets_style::white));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0, 0, 0, -1), radius, radius);
}

void NewTicketInfoCard::mouseReleaseEvent(QMouseEvent *event)
{
    // Outside a picker onPick is empty and the labels answer their own taps.
    if (m_callbacks.onPick)
        m_callbacks.onPick(shownTicket());
    QWidget::mouseReleaseEvent(event);
}

} // namespace zara::tickets
