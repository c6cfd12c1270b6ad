/*
 * Shows a form for processing one ticket and sends what was changed. The constructor fills
 * m_values from the ticket, the first showEvent builds the fields, and their handlers write
 * straight into m_values. A tap on the button goes through startUpdating, which compares m_values
 * with m_ticket and turns away an unchanged or incomplete form, and then update sends it. After a
 * save the route is closed and the shell is told of the saved ticket.
 */
#include "tickets/screens/ticket_updating.h"

#include "platform/guarded_zone.h"
#include "tickets/localization/ticket_texts.h"
#include "tickets/screens/ticket_form_kit.h"
#include "tickets/screens/tickets_style.h"
#include "tickets/ticket_calls.h"
#include "tickets/ticket_items_bloc.h"
#include "tickets/ticket_shell.h"
#include "ui/buttons/box_button.h"
#include "ui/forms/normal_text_field_cs_view.h"
#include "ui/pickers/files_and_images_picker.h"
#include "ui/scaffold/my_scaffold.h"
#include "ui/scaffold/pinned_sections.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_fonts.h"
#include "ui/toast/my_toast.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace zara::tickets {

using namespace ticket_form;

TicketUpdating::TicketUpdating(TicketScreenDeps deps, Ticket ticket, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_ticket(std::move(ticket))
{
    setObjectName(QStringLiteral("TicketUpdating"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // These ids start as the ticket's own, because isUnchanged compares them with m_ticket. The
    // dates and the solution are not filled in, so that anything in them counts as a change.
    m_values.idFeedback = m_ticket.id;
    m_values.idProcessUnit = m_ticket.processUnit.id;
    m_values.idOwner = m_ticket.idOwner;
    m_values.idPriority = m_ticket.priority.id;
    m_values.idStatus = m_ticket.info.status.id;
    m_values.files = QStringList();
    m_values.images = QStringList();
    askItems(m_deps);
}

NormalTextField *TicketUpdating::field(const QString &title) const
{
    return fieldTitled(this, title);
}

void TicketUpdating::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A widget can be shown many times; building again would add a second scaffold and lose what
    // was entered.
    if (m_built)
        return;
    m_built = true;
    MyScaffold::Options frame;
    frame.builder = [this](QWidget *context, double, double, const RelativeUnit &sy,
                           const RelativeUnit &sx) { return buildBody(context, sy, sx); };
    frame.backgroundColor = AppColors::of(tickets_style::white);
    frame.contentOnly = true;
    layout()->addWidget(new MyScaffold(std::move(frame)));
}

QWidget *TicketUpdating::buildBody(QWidget *context, const RelativeUnit &sy, const RelativeUnit &sx)
{
    using namespace tickets_style;
    m_sections = new PinnedSections(context);
    m_sections->setObjectName(QStringLiteral("TicketUpdatingSections"));

    auto *header = new PlainLabel(m_deps.text(TicketText::ticket) + QStringLiteral(" #") +
                                  QString::number(m_ticket.id));
    header->setObjectName(QStringLiteral("TicketUpdatingTitle"));
    header->setAlignment(Qt::AlignCenter);
    header->setFixedHeight(int(sy(formHeaderHeight)));
    header->setFont(AppFonts::inter(sy(formTitleSize), 600));
    header->setStyleSheet(QStringLiteral("color: %1; background: white;")
                              .arg(QColor(tickets_style::ticketRed).name()));

    QWidget *body = sectionBody(sy, sx);
    // The cast relies on sectionBody giving its widget a QVBoxLayout.
    auto *column = static_cast<QVBoxLayout *>(body->layout());
    NormalTextField::Params status;
    status.type = NormalTextFieldType::combobox;
    status.title = m_deps.text(TicketText::status);
    status.hintText = m_deps.text(TicketText::chooseStatus);
    // A selection without an id leaves the status as it was.
    status.onSelected = [this](const QVariant &v) {
        if (auto id = idOf(v))
            m_values.idStatus = *id;
    };
    m_status = new TicketChoiceSlot(sy, sx, std::move(status), true, false);
    column->addWidget(m_status);

    // The handler keeps only the pointer to a field of m_values, which lives as long as this
    // screen. The references that date itself captures are good only while buildBody runs, so date
    // must not be stored.
    const auto date = [&](TicketText title, TicketText hint, const QString &shown, QString *value) {
        NormalTextField::Params params;
        params.type = NormalTextFieldType::datePicker;
        params.title = m_deps.text(title);
        params.hintText = m_deps.text(hint);
        // The ticket's present date is only shown. It is not copied into m_values, so a date
        // nobody touches stays empty there and counts as unchanged.
        params.initialText = shown;
        params.onDateChanged = [value](const std::optional<QDateTime> &moment) {
            *value = formDate(moment);
        };
        return new NormalTextFieldCsView(sy, sx, NormalTextFieldType1::datePicker,
                                         std::move(params));
    };
    auto *dates = new QHBoxLayout;
    dates->setSpacing(column->spacing());
    dates->addWidget(date(TicketText::deadline, TicketText::chooseDeadline, m_ticket.time.deadline,
                          &m_values.dateDue),
                     1);
    dates->addWidget(date(TicketText::appointmentDate, TicketText::chooseAppointmentDate,
                          m_ticket.time.start, &m_values.dateAppoint),
                     1);
    column->addLayout(dates);

    NormalTextField::Params solution;
    solution.type = NormalTextFieldType::speakToText;
    solution.isMultiple = true;
    solution.title = m_deps.text(TicketText::solution);
    solution.hintText = m_deps.text(TicketText::inputSolution);
    solution.onChanged = [this](const QString &text) { m_values.solution = text; };
    column->addWidget(
        new NormalTextFieldCsView(sy, sx, NormalTextFieldType1::speakToText, std::move(solution)));
    column->addWidget(new FilesAndImagesPicker(
        sy, sx, QMarginsF(), [this](const QStringList &images) { m_values.images = images; },
        [this](const QStringList &files) { m_values.files = files; }, dialogsOf(m_deps)));
    m_sections->addSection(header, body, AppColors::of(white), 0);

    BoxButton::Options button;
    button.label = m_deps.text(TicketText::update);
    m_button = new BoxButton([this] { startUpdating(); }, sx, sy, button);
    m_button->setObjectName(QStringLiteral("TicketUpdateButton"));
    m_sections->addSection(nullptr, buttonBand(sy, sx, m_button), AppColors::of(white), 0);

    // The options may come before or after the form is built, so this runs once now and again on
    // each state of items. It passes the status held in m_values, so a choice already made
    // survives a later state; -1 means that nothing is selected.
    const auto showStatuses = [this] {
        if (m_deps.items && m_status) {
            m_status->setOptions(options(ticketItemsOf(m_deps.items->state()).statuses),
                                 m_values.idStatus == -1 ? std::nullopt
                                                         : std::optional<int>(m_values.idStatus));
        }
    };
    if (m_deps.items)
        m_deps.items->listen(this, [showStatuses](const TicketItemsState &) { showStatuses(); });
    showStatuses();
    // The sheet measures the form again once its fields stand.
    QTimer::singleShot(0, this, [this] { updateGeometry(); });
    return m_sections;
}

// Adds up the hints of the sections, as the body may scroll and its own hint need not cover the
// whole form. With a header of 50, bodies of 300 and 60 and a frame of 1, the height is 410 + 2 +
// 16 = 428. The button's section has no header and adds only its body. Before the form is built,
// the plain widget hint is used.
QSize TicketUpdating::sizeHint() const
{
    if (!m_sections)
        return QWidget::sizeHint();
    int height = 0;
    for (int i = 0; i < m_sections->count(); ++i) {
        if (QWidget *header = m_sections->header(i))
            height += header->sizeHint().height();
        if (QWidget *body = m_sections->body(i))
            height += body->sizeHint().height();
    }
    // A little room for the sections' own spacing, so that no scroll bar shows.
    return {QWidget::sizeHint().width(), height + 2 * m_sections->frameWidth() + 16};
}

// The ids are compared with the ticket, while the dates, solution and attachments only have to be
// empty. Choosing another status and then the first one again therefore counts as no change. A
// field added to m_values needs its own test here, or a change to it alone would not be sent.
bool TicketUpdating::isUnchanged() const
{
    return m_values.idProcessUnit == m_ticket.processUnit.id &&
           m_values.idOwner == m_ticket.idOwner && m_values.idPriority == m_ticket.priority.id &&
           m_values.dateDue.isEmpty() && m_values.dateAppoint.isEmpty() &&
           m_values.idStatus == m_ticket.info.status.id && m_values.solution.isEmpty() &&
           m_values.files.value_or(QStringList()).isEmpty() &&
           m_values.images.value_or(QStringList()).isEmpty();
}

void TicketUpdating::startUpdating()
{
    // sendUpdate is given the address of this flag; while it is true, further taps do nothing.
    if (m_sending)
        return;
    if (isUnchanged()) {
        MyToast::show(m_deps.text(TicketText::noChangeNoticed), MyToastType::fail);
        return;
    }
    // No field of this form sets idOwner, so this is the ticket's own value. The check comes after
    // the one for changes, so an untouched form gets the message about no change even when the
    // owner is -1.
    if (m_values.idOwner == -1) {
        toastMissing(m_deps);
        return;
    }
    update();
}

// Hides QWidget::update(): within this class, update() sends the form and does not ask for a
// repaint. It makes no checks itself, so startUpdating has to come first.
void TicketUpdating::update()
{
    sendUpdate(
        this, m_deps, m_values, m_button, &m_sending,
        // The shell is held by the handler: closing the route may delete this screen.
        [this, shell = m_deps.shell](const Ticket &saved) {
            closeRouteOf(this);
            if (shell)
                shell->updateTicketInfo(saved);
        },
        "[Tickets] the processing step could not be saved:", QStringLiteral("ticket processing"));
}

} // namespace zara::tickets
