/*
 * Builds the information tab of a ticket as a single widget tree and replaces that tree whenever
 * the ticket changes. The constructor and setTicket both go through rebuild, which reads m_ticket
 * and renews the stored pointers to the chip, pencil, content and file rows. A save heard from the
 * shell is not written to m_ticket here; it is handed to the owner's callback, and the view
 * changes when setTicket is called. Taps on the built labels lead to the editing form, the
 * processing sheet, a file or a person's page.
 */
#include "tickets/screens/ticket_information_tab.h"

#include "platform/widgets/url_launcher.h"
#include "shared_screens/feature_screens.h"
#include "shared_screens/my_dashboard_bottom_sheet.h"
#include "tickets/localization/ticket_texts.h"
#include "tickets/screens/ticket_screens.h"
#include "tickets/screens/ticket_tap_label.h"
#include "tickets/screens/tickets_style.h"
#include "tickets/ticket_shell.h"
#include "ui/html/my_html_widget.h"
#include "ui/text/plain_label.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <QTextDocument>
#include <QVBoxLayout>

namespace zara::tickets {

namespace {

QLabel *infoHeading(const QString &text, int weight, QWidget *parent)
{
    auto *label = new PlainLabel(text, parent);
    label->setStyleSheet(QStringLiteral("font-weight:%1;").arg(weight));
    return label;
}

} // namespace

TicketInforCsView::TicketInforCsView(TicketScreenDeps deps, Ticket ticket,
                                     std::function<void(const Ticket &)> onUpdateSuccess,
                                     QWidget *parent)
    : QScrollArea(parent)
    , m_deps(std::move(deps))
    , m_ticket(std::move(ticket))
    , m_onUpdateSuccess(std::move(onUpdateSuccess))
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    rebuild();
    if (m_deps.shell) {
        m_deps.shell->listen(this, [this](const TicketPulse &pulse) {
            const auto *saved = std::get_if<ticket_pulses::InfoUpdated>(&pulse);
            // The pulse may concern another ticket, so ids are compared first. The callback may
            // also be empty, and calling an empty std::function would throw.
            if (saved && saved->ticket.id == m_ticket.id && m_onUpdateSuccess)
                m_onUpdateSuccess(saved->ticket);
        });
    }
}

void TicketInforCsView::setTicket(const Ticket &ticket)
{
    // An equal ticket keeps the present widgets, so pointers taken from fileRows() or content()
    // stay valid. A differing one replaces them.
    if (ticket == m_ticket)
        return;
    m_ticket = ticket;
    rebuild();
}

QRgb TicketInforCsView::statusColor() const
{
    return tickets_style::statusColor(m_ticket.info.status.id);
}

QRgb TicketInforCsView::priorityColor() const
{
    return tickets_style::priorityColor(m_ticket.priority.id);
}

// Builds a complete new body before the old one is dropped. Pointers to the earlier labels, rows
// and content must not be used after this returns, since they belong to the old body.
void TicketInforCsView::rebuild()
{
    const auto &sy = m_deps.sy;
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    const int pad = int(sy(tickets_style::cardPadding));
    // The larger bottom margin lets the last row scroll clear of what floats over the page's lower
    // edge.
    column->setContentsMargins(pad, pad, pad,
                               int(sy(tickets_style::fabBottom)) + tickets_style::fabClearance);
    column->setSpacing(int(sy(tickets_style::cardGap)));

    auto *titleRow = new QHBoxLayout;
    auto *title = new PlainLabel(m_ticket.info.name, body);
    title->setWordWrap(true);
    title->setStyleSheet(QStringLiteral("color:%1;font-weight:600;font-size:%2px;")
                             .arg(QColor(tickets_style::ticketRed).name())
                             .arg(sy(tickets_style::titleSize)));
    m_edit = new TicketTapLabel([this] { navigateToEditing(); }, body);
    m_edit->setText(QStringLiteral("✎"));
    m_edit->setStyleSheet(QStringLiteral("color:%1;").arg(QColor(tickets_style::ticketRed).name()));
    titleRow->addWidget(title, 1);
    titleRow->addWidget(m_edit, 0, Qt::AlignTop);
    column->addLayout(titleRow);

    auto *stateRow = new QHBoxLayout;
    // Ids 1 and 2 get the downward arrow and other ids the upward one, so id 3 shows "▲ " before
    // its name.
    const bool low = m_ticket.priority.id == 1 || m_ticket.priority.id == 2;
    auto *priority = new PlainLabel(
        (low ? QStringLiteral("▼ ") : QStringLiteral("▲ ")) + m_ticket.priority.name, body);
    priority->setStyleSheet(QStringLiteral("color:%1;").arg(QColor(priorityColor()).name()));
    m_status = new TicketTapLabel([this] { showUpdating(); }, body);
    m_status->setText(m_ticket.info.status.name);
    m_status->setStyleSheet(QStringLiteral("background:%1;color:white;font-weight:600;"
                                           "border-radius:%2px;padding:%3px %4px;")
                                .arg(QColor(statusColor()).name())
                                .arg(sy(tickets_style::chipRadius))
                                .arg(tickets_style::statusChipPaddingY)
                                .arg(tickets_style::statusChipPaddingX));
    stateRow->addWidget(priority);
    stateRow->addStretch(1);
    stateRow->addWidget(m_status);
    column->addLayout(stateRow);

    column->addWidget(infoHeading(m_deps.text(TicketText::content), 700, body));
    m_content = new MyHtmlWidget(m_ticket.info.content, m_deps.sy, m_deps.sx, std::nullopt, body,
                                 MyHtmlWidget::Pictures::onTap);
    column->addWidget(m_content);
    // The old rows go away with the old body, so the list must not carry their pointers over.
    m_files.clear();
    if (!m_ticket.files.isEmpty()) {
        column->addWidget(infoHeading(m_deps.text(TicketText::files), 600, body));
        for (const FileModel &file : m_ticket.files) {
            // The file is captured by value, because the tap comes long after the loop and
            // m_ticket may have been replaced by then.
            auto *row = new TicketTapLabel([file] { launchFile(file); }, body);
            row->setText(file.fileName);
            // Ignoring the width hint keeps a long file name from forcing the whole content wider
            // than the viewport.
            row->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            m_files << row;
            column->addWidget(row);
        }
    }

    // Makes a tappable name for the owner, the requester and the followers. The user is copied
    // into the tap handler, and an empty name becomes a dash so that the row keeps something to
    // tap. Without a shell the tap does nothing.
    const auto person = [this, body](const User &user) {
        auto *label = new TicketTapLabel(
            [this, user] {
                if (m_deps.shell)
                    m_deps.shell->viewUserDetail(this, user);
            },
            body);
        label->setText(user.fullName.isEmpty() ? QStringLiteral("—") : user.fullName);
        return label;
    };
    column->addWidget(infoHeading(m_deps.text(TicketText::owner), 600, body));
    column->addWidget(person(m_ticket.users.solver));
    column->addWidget(infoHeading(m_deps.text(TicketText::requester), 600, body));
    column->addWidget(person(m_ticket.users.requester));
    column->addWidget(infoHeading(m_deps.text(TicketText::followers), 600, body));
    // With no followers the heading stands alone.
    for (const User &user : m_ticket.users.related)
        column->addWidget(person(user));

    for (const auto &[label, value] :
         {std::pair{m_deps.text(TicketText::start), m_ticket.time.start},
          std::pair{m_deps.text(TicketText::finish), m_ticket.time.deadline}}) {
        auto *row = new QHBoxLayout;
        row->addWidget(infoHeading(label + QLatin1Char(':'), 600, body));
        row->addStretch(1);
        row->addWidget(new PlainLabel(value, body));
        column->addLayout(row);
    }
    column->addStretch(1);
    // The position is read before setWidget, which deletes the old body and may move the bar. A
    // reader at 240 is put back to 240, or to the nearest value the bar's range allows.
    const int offset = verticalScrollBar() ? verticalScrollBar()->value() : 0;
    setWidget(body);
    verticalScrollBar()->setValue(offset);
}

QStringList TicketInforCsView::texts() const
{
    QStringList out;
    // Searches the current body only, at any depth, and leaves out labels without text.
    for (QLabel *label : widget()->findChildren<QLabel *>())
        if (!label->text().isEmpty())
            out << label->text();
    return out;
}

bool TicketInforCsView::launchFile(const FileModel &file)
{
    // Strict parsing rejects a malformed address instead of repairing it. An empty address is
    // invalid as well, so both return false without reaching the launcher.
    const QUrl url(file.downloadUrl, QUrl::StrictMode);
    if (!url.isValid())
        return false;
    return UrlLauncher::global().open(url);
}

void TicketInforCsView::navigateToEditing()
{
    FeatureScreenArgs args;
    // The form receives a copy of the ticket as it is at the tap; a later setTicket does not alter
    // that copy.
    args.values = {{QStringLiteral("ticket"), QVariant::fromValue(m_ticket)}};
    TicketScreens::push(this, FeatureScreens::create(QStringLiteral("TicketEditingScreen"), args));
}

void TicketInforCsView::showUpdating()
{
    // Without a shell there are no permissions to ask, so the tap is ignored just as it is when
    // the right is lacking.
    if (!m_deps.shell || !m_deps.shell->permissions().updateTicket)
        return;
    auto sheet = MyDashboardBottomSheet::showTicketUpdating(this, QVariant::fromValue(m_ticket));
    // The result is not kept. A save reaches this view through the pulse listener set up in the
    // constructor.
    Q_UNUSED(sheet);
}

} // namespace zara::tickets
