/*
 * Lets the user edit the criteria for a task list and hands them back as a map. The choices live
 * in m_values, which is read from the incoming map; field callbacks write there, and the render
 * methods rebuild the customer, ticket, hours and selector parts from it, so a rebuild keeps the
 * choices. Sheets that pick or create a customer or ticket store their result in the same place
 * and then render it. Applying passes the values on as a map, resetting passes an empty map, and
 * both then close the sheet. Changes in the item and store lists rebuild the selector fields.
 */
#include "tasks/screens/task_filter.h"

#include "data/utils/constants.h"
#include "shared_screens/hide_phone_number.h"
#include "shared_screens/my_dashboard_bottom_sheet.h"
#include "tasks/localization/task_texts.h"
#include "tasks/screens/tasks_style.h"
#include "tasks/task_items_bloc.h"
#include "ui/assets/icon_font.h"
#include "ui/buttons/box_button.h"
#include "ui/forms/normal_text_field.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/sheet_closing.h"
#include "ui/scaffold/pinned_sections.h"
#include "ui/sheets/modal_sheet_route.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_fonts.h"

#include <QCheckBox>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zara::tasks {

using filter_style = TaskListStyle;

namespace {

QIcon glyphIcon(const QString &asset, QRgb colour, int size)
{
    QPixmap pixmap(size * 2, size * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(0, 0, size, size);
    if (!IconFont::paint(painter, box, asset, QColor::fromRgba(colour)))
        IconFont::paintStandIn(painter, box, asset, QColor::fromRgba(colour));
    return QIcon(pixmap);
}

QToolButton *iconButton(const QString &name, const QString &asset, QRgb colour, int size,
                        const QString &label, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setIcon(glyphIcon(asset, colour, size));
    button->setIconSize(QSize(size, size));
    button->setCursor(Qt::PointingHandCursor);
    // An empty label leaves an icon-only button; otherwise the text stands beside the icon in the
    // same colour.
    if (!label.isEmpty()) {
        button->setText(label);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setStyleSheet(QStringLiteral("QToolButton{color:%1;font-weight:600;border:none;}")
                                  .arg(QColor::fromRgba(colour).name(QColor::HexArgb)));
    }
    return button;
}

// The magnifier of the ticket title, straight from the icon font.
QIcon searchIcon(QRgb colour, int size)
{
    // Uses the same double-size pixmap as glyphIcon but draws the character directly. It needs the
    // icon font to be loaded, so the constructor checks the family name before calling it.
    QPixmap pixmap(size * 2, size * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QFont font(IconFont::family());
    font.setPixelSize(size);
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(colour));
    painter.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, QString(QChar(0xe8b6)));
    return QIcon(pixmap);
}

FieldOption optionOf(const IdName &item)
{
    QVariant id;
    // The integer test must come first, because is_number is also true for integers. A number held
    // as 7.0 becomes 7, a string stays a string, and any other kind leaves the id as an invalid
    // QVariant.
    if (item.id.is_number_integer())
        id = int(item.id.get<qint64>());
    else if (item.id.is_number())
        id = int(item.id.get<double>());
    else if (item.id.is_string())
        id = QString::fromStdString(item.id.get<std::string>());
    return FieldOption{id, item.name, item.nameVi, item.nameEn};
}

// Turns a stored date text into the form the date picker takes. Text that yields no date gives no
// value, which leaves the field empty or the bound unset.
std::optional<QDateTime> midnightOf(const QString &text)
{
    const auto date = TaskFilterValues::dateOf(text);
    if (!date)
        return std::nullopt;
    return QDateTime(*date, QTime(0, 0));
}

void clearLayout(QLayout *layout)
{
    // takeAt passes ownership of the item to this loop, so it has to be deleted here. Widgets go
    // through deleteLater, since the rebuild may have been started from one of them, and remain
    // children of their parent until the event loop runs. A nested layout is emptied first and is
    // then itself the item being deleted.
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        else if (QLayout *inner = item->layout())
            clearLayout(inner);
        delete item;
    }
}

} // namespace

TaskFilter::TaskFilter(TaskScreensDeps deps, const QVariantMap &filter, Apply apply,
                       QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_apply(std::move(apply))
    , m_values(TaskFilterValues::fromMap(filter))
{
    setObjectName(QStringLiteral("TaskFilter"));
    const auto &sy = m_deps.sy;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Runs before m_sections exists, so nothing in it may rely on the sections; the first
    // placement of the buttons uses a fixed offset of 0.
    buildActionBar();
    column->addWidget(m_actionBar);

    m_sections = new PinnedSections(this);
    m_sections->setObjectName(QStringLiteral("TaskFilterSections"));
    const QColor fill = QColor::fromRgba(filter_style::white);
    const double radius = sy(filter_style::sectionRadius);
    const PermissionsChecker rights = m_deps.permissions();

    // The customer: a single title icon offers the one action the user may take.
    QWidget *customerIcon = nullptr;
    // True when exactly one of the two rights is held. With both, buildActionBar offers two
    // buttons instead; with neither, there is no customer action at all.
    if (rights.createCustomer != rights.listCustomer) {
        const bool create = rights.createCustomer;
        auto *icon =
            iconButton(QStringLiteral("TaskFilterCustomerIcon"),
                       create ? QStringLiteral("assets/icons/icon_add")
                              : QStringLiteral("assets/icons/icon_search_contact"),
                       filter_style::brand, qRound(sy(filter_style::filterIcon)), QString(), this);
        connect(icon, &QToolButton::clicked, this, [this, create] {
            if (create)
                showCustomerCreating();
            else
                showCustomerList();
        });
        customerIcon = icon;
    }
    m_customerIcon = customerIcon;
    m_customerBody = new QWidget;
    // renderCustomer fetches this layout again and casts it to QHBoxLayout, so the type must not
    // change on its own.
    new QHBoxLayout(m_customerBody);
    m_sections->addSection(
        sectionHeader(m_deps.text(TaskText::customerInformation), nullptr, customerIcon),
        m_customerBody, fill, radius);

    m_fieldsBody = new QWidget;
    m_fieldsColumn = new QVBoxLayout(m_fieldsBody);
    const int side = qRound(m_deps.sx(filter_style::filterSide));
    m_fieldsColumn->setContentsMargins(side, 0, side, side);
    // This must stay the first item of the column: renderFields finds it with itemAt(0) and
    // empties it. The divider and the hours rows are added after it and outside it, so they
    // survive each rebuild.
    auto *holderSlot = new QVBoxLayout;
    m_fieldsColumn->addLayout(holderSlot);
    auto *divider = new QFrame(m_fieldsBody);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(
        QStringLiteral("color:%1;").arg(QColor::fromRgba(filter_style::filterDivider).name()));
    m_fieldsColumn->addWidget(divider);
    const QString tick =
        QStringLiteral("QCheckBox::indicator:checked{background:%1;border:1px solid %1;"
                       "border-radius:%2px;}QCheckBox::indicator{width:%3px;height:%3px;}")
            .arg(QColor::fromRgba(filter_style::brand).name())
            .arg(filter_style::filterTickRadius)
            .arg(filter_style::filterTickSize);
    // Takes the address of the member pointer because the check box is created inside; the caller
    // can use m_overtime and m_standard only after the two calls.
    const auto hoursRow = [this, &tick](const QString &label, QCheckBox **box) {
        auto *row = new QHBoxLayout;
        row->addWidget(new PlainLabel(label, m_fieldsBody), 1);
        *box = new QCheckBox(m_fieldsBody);
        (*box)->setStyleSheet(tick);
        row->addWidget(*box);
        m_fieldsColumn->addLayout(row);
    };
    hoursRow(m_deps.text(TaskText::overtimeTask), &m_overtime);
    hoursRow(m_deps.text(TaskText::standardHoursTask), &m_standard);
    m_overtime->setObjectName(QStringLiteral("TaskFilterOvertime"));
    m_standard->setObjectName(QStringLiteral("TaskFilterStandardHours"));
    // Listens to clicked rather than toggled: renderHours calls setChecked, which does not emit
    // clicked, so redrawing the boxes cannot feed back into the values.
    connect(m_overtime, &QCheckBox::clicked, this, [this](bool ticked) {
        m_values.tickOvertime(ticked);
        renderHours();
    });
    connect(m_standard, &QCheckBox::clicked, this, [this](bool ticked) {
        m_values.tickStandardHours(ticked);
        renderHours();
    });
    m_sections->addSection(sectionHeader(m_deps.text(TaskText::taskInformation), nullptr, nullptr),
                           m_fieldsBody, fill, radius);

    auto *addTicket =
        iconButton(QStringLiteral("TaskFilterTicketAdd"), QStringLiteral("assets/icons/icon_add"),
                   filter_style::brand, qRound(sy(filter_style::filterIcon)), QString(), this);
    connect(addTicket, &QToolButton::clicked, this, [this] { createTicket(); });
    auto *findTicket =
        iconButton(QStringLiteral("TaskFilterTicketSearch"),
                   QStringLiteral("assets/icons/icon_search_contact"), filter_style::brand,
                   qRound(sy(filter_style::filterIcon)), QString(), this);
    // Without the icon font the button keeps the icon that iconButton gave it.
    if (!IconFont::family().isEmpty())
        findTicket->setIcon(searchIcon(filter_style::brand, qRound(sy(filter_style::filterIcon))));
    connect(findTicket, &QToolButton::clicked, this, [this] { pickTicket(); });
    m_ticketBody = new QWidget;
    new QHBoxLayout(m_ticketBody);
    m_sections->addSection(sectionHeader(m_deps.text(TaskText::ticket), addTicket, findTicket),
                           m_ticketBody, fill, radius);
    column->addWidget(m_sections, 1);
    // Scrolling the content moves and fades the buttons of the action bar.
    connect(m_sections->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int offset) { onScrolled(offset); });

    auto *bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("TaskFilterBottomBar"));
    auto *buttons = new QHBoxLayout(bottom);
    buttons->setContentsMargins(side, side / 2, side, side / 2);
    BoxButton::Options reset;
    reset.label = m_deps.text(TaskText::reset);
    reset.borderColor = QColor::fromRgba(filter_style::black);
    auto *resetButton = new BoxButton([this] { resetFilters(); }, m_deps.sx, sy, reset, bottom);
    resetButton->setObjectName(QStringLiteral("TaskFilterReset"));
    BoxButton::Options applyLook;
    applyLook.label = m_deps.text(TaskText::apply);
    auto *applyButton =
        new BoxButton([this] { startApplying(); }, m_deps.sx, sy, applyLook, bottom);
    applyButton->setObjectName(QStringLiteral("TaskFilterApply"));
    buttons->addWidget(resetButton, 1);
    buttons->addWidget(applyButton, 1);
    column->addWidget(bottom);

    // A list that failed to load is asked for once more.
    if (m_deps.taskItems) {
        if (std::holds_alternative<TaskItemsError>(m_deps.taskItems->state()))
            m_deps.taskItems->add(GetTaskItemsEvent{});
        // A rebuild on each new state fills in lists that arrive while the sheet is open. The
        // listener is tied to this widget, as the one for the stores is.
        m_deps.taskItems->listen(this, [this](const TaskItemsState &) { renderFields(); });
    }
    if (m_deps.ticketStores) {
        m_deps.ticketStores->reloadIfFailed();
        m_deps.ticketStores->listen(this, [this] { renderFields(); });
    }
    // The first drawing comes last because these methods use the bodies, the check boxes and the
    // slot created above.
    renderCustomer();
    renderFields();
    renderHours();
    renderTicket();
}

TaskFilter::~TaskFilter() = default;

void TaskFilter::buildActionBar()
{
    m_actionBar = new QWidget(this);
    m_actionBar->setObjectName(QStringLiteral("TaskFilterActionBar"));
    m_actionBar->setAutoFillBackground(true);
    QPalette palette = m_actionBar->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(filter_style::brand));
    m_actionBar->setPalette(palette);
    m_actionBar->setFixedHeight(qRound(m_deps.sy(filter_style::actionBarHeight)));
    // The bar has no final width yet, so its resize events are watched and the buttons are placed
    // again from eventFilter.
    m_actionBar->installEventFilter(this);
    const PermissionsChecker rights = m_deps.permissions();
    // With fewer than both rights m_actionButtons stays empty, and onScrolled then returns at
    // once; the single right is served by the icon in the customer section.
    if (!rights.createCustomer || !rights.listCustomer)
        return;
    const int size = qRound(m_deps.sy(filter_style::filterActionIcon));
    auto *create =
        iconButton(QStringLiteral("TaskFilterCreateCustomer"),
                   QStringLiteral("assets/icons/solar_broken_line_icons/add_customer"),
                   filter_style::white, size, m_deps.text(TaskText::customerCreating), m_actionBar);
    connect(create, &QToolButton::clicked, this, [this] { showCustomerCreating(); });
    auto *find = iconButton(QStringLiteral("TaskFilterFindCustomer"),
                            QStringLiteral("assets/icons/solar_broken_line_icons/search_customer"),
                            filter_style::white, size, m_deps.text(TaskText::customerSearching),
                            m_actionBar);
    connect(find, &QToolButton::clicked, this, [this] { showCustomerList(); });
    m_actionButtons = {create, find};
    for (QWidget *button : m_actionButtons) {
        // The button takes ownership of the effect. onScrolled casts the effect of each listed
        // button to this type without a check, so a button added to the list needs one too.
        auto *fade = new QGraphicsOpacityEffect(button);
        fade->setOpacity(1);
        button->setGraphicsEffect(fade);
    }
    onScrolled(0);
}

bool TaskFilter::eventFilter(QObject *watched, QEvent *event)
{
    // The action buttons are placed anew at every width of the bar.
    if (watched == m_actionBar && event->type() == QEvent::Resize)
        onScrolled(m_sections ? m_sections->verticalScrollBar()->value() : 0);
    return QWidget::eventFilter(watched, event);
}

void TaskFilter::onScrolled(int offset)
{
    // The buttons slide down and fade into the bar as the content scrolls under it.
    if (m_actionButtons.isEmpty())
        return;
    const double bar = m_actionBar->height();
    // The fraction runs from 0 at the top to 1 once the content has scrolled by the height of the
    // bar. With a bar of 60, an offset of 15 gives 0.25, so the buttons are a quarter of the way
    // down at opacity 0.75; an offset of 200 is held at 1. The lower limit of 1.0 avoids a
    // division by zero.
    const double fraction = std::clamp(offset / std::max(1.0, bar), 0.0, 1.0);
    const double shift = fraction * m_deps.sy(filter_style::actionSlide);
    // Before the bar has a width, 500 stands in for it; the next resize puts the buttons in their
    // real places.
    const int width = m_actionBar->width() > 0 ? m_actionBar->width() : 500;
    for (int i = 0; i < m_actionButtons.size(); ++i) {
        QWidget *button = m_actionButtons[i];
        button->adjustSize();
        // Centres each button in its own half of the bar. With a width of 400 and buttons 120
        // wide, the first starts at (200 - 120) / 2 = 40 and the second at 40 + 200 = 240.
        const int x = (width / 2 - button->width()) / 2 + i * width / 2;
        button->move(x, qRound((bar - button->height()) / 2 + shift));
        static_cast<QGraphicsOpacityEffect *>(button->graphicsEffect())->setOpacity(1 - fraction);
    }
}

// Builds the title row of a section, with an optional button on either side; a null side is left
// out. The buttons are created as children of the filter and become children of the header here,
// so they are destroyed with it.
QWidget *TaskFilter::sectionHeader(const QString &title, QWidget *left, QWidget *right)
{
    auto *header = new QWidget;
    header->setFixedHeight(qRound(m_deps.sy(filter_style::filterHeader)));
    auto *row = new QHBoxLayout(header);
    const int side = qRound(m_deps.sx(filter_style::filterSide));
    row->setContentsMargins(side, 0, side, 0);
    if (left) {
        left->setParent(header);
        row->addWidget(left);
    }
    auto *label = new PlainLabel(title, header);
    label->setFont(AppFonts::inter(m_deps.sy(filter_style::filterTitleSize), 700));
    // The stretch gives the title all spare width, which pushes the right button to the edge.
    row->addWidget(label, 1);
    if (right) {
        right->setParent(header);
        row->addWidget(right);
    }
    return header;
}

void TaskFilter::renderCustomer()
{
    QLayout *row = m_customerBody->layout();
    // The old widgets are only scheduled for deletion here. The pointers below are cleared at
    // once, because the phone and the trash button are not always made again.
    clearLayout(row);
    m_customerText = nullptr;
    m_customerPhone = nullptr;
    m_customerTrash = nullptr;
    const int side = qRound(m_deps.sx(filter_style::filterSide));
    row->setContentsMargins(side, 0, side, side);
    auto *text = new QVBoxLayout;
    m_customerText = new PlainLabel(m_customerBody);
    m_customerText->setObjectName(QStringLiteral("TaskFilterCustomerText"));
    m_customerText->setWordWrap(true);
    text->addWidget(m_customerText);
    static_cast<QHBoxLayout *>(row)->addLayout(text, 1);
    if (!m_values.customer) {
        m_customerText->setText(m_deps.text(TaskText::noCustomerChosen));
        m_customerText->setStyleSheet(
            QStringLiteral("color:%1;").arg(QColor::fromRgba(filter_style::filterNoChoice).name()));
        return;
    }
    const customers::Customer &customer = *m_values.customer;
    m_customerText->setText(m_deps.text(TaskText::name) + QStringLiteral(": ") + customer.name);
    // A customer can have several numbers; the first one is shown, and the row is left out when
    // there are none.
    if (!customer.phone.isEmpty()) {
        auto *phoneRow = new QHBoxLayout;
        phoneRow->addWidget(new PlainLabel(
            m_deps.text(TaskText::phoneNumber) + QStringLiteral(": "), m_customerBody));
        // The number is shown by the account's masking rule; only the criteria carry it whole.
        const HidePhoneNumberOptions rule =
            m_deps.shell ? m_deps.shell->masking() : HidePhoneNumberOptions{};
        auto *phone = new Hidephonenumber(customer.phone.first(), rule, Hidephonenumber::Look{},
                                          m_customerBody);
        phone->setObjectName(QStringLiteral("TaskFilterCustomerPhone"));
        m_customerPhone = phone;
        phoneRow->addWidget(phone, 1);
        text->addLayout(phoneRow);
    }
    auto *trash =
        iconButton(QStringLiteral("TaskFilterCustomerTrash"), QStringLiteral("assets/icons/trash"),
                   filter_style::trash, qRound(m_deps.sy(filter_style::filterActionIcon)),
                   QString(), m_customerBody);
    connect(trash, &QToolButton::clicked, this, [this] {
        // The value is dropped at once, but the redraw waits for the event loop, because it
        // removes the very button whose click is being handled. With this as the context, the call
        // does not happen if the filter is destroyed first.
        m_values.customer.reset();
        QTimer::singleShot(0, this, [this] { renderCustomer(); });
    });
    m_customerTrash = trash;
    row->addWidget(trash);
}

// Follows the pattern of renderCustomer: empty the row, show a muted text when nothing is chosen,
// otherwise show the name and number with a button that clears the choice.
void TaskFilter::renderTicket()
{
    QLayout *row = m_ticketBody->layout();
    clearLayout(row);
    m_ticketTrash = nullptr;
    const int side = qRound(m_deps.sx(filter_style::filterSide));
    row->setContentsMargins(side, 0, side, side);
    m_ticketText = new PlainLabel(m_ticketBody);
    m_ticketText->setObjectName(QStringLiteral("TaskFilterTicketText"));
    m_ticketText->setWordWrap(true);
    row->addWidget(m_ticketText);
    if (!m_values.ticket) {
        m_ticketText->setText(m_deps.text(TaskText::noTicketChosen));
        m_ticketText->setStyleSheet(
            QStringLiteral("color:%1;").arg(QColor::fromRgba(filter_style::filterNoChoice).name()));
        return;
    }
    m_ticketText->setText(m_deps.text(TaskText::name) + QStringLiteral(": ") +
                          m_values.ticket->info.name + QLatin1Char('\n') +
                          m_deps.text(TaskText::code) + QStringLiteral(": #") +
                          QString::number(m_values.ticket->id));
    auto *trash =
        iconButton(QStringLiteral("TaskFilterTicketTrash"), QStringLiteral("assets/icons/trash"),
                   filter_style::trash, qRound(m_deps.sy(filter_style::filterActionIcon)),
                   QString(), m_ticketBody);
    connect(trash, &QToolButton::clicked, this, [this] {
        // Deferred for the same reason as the customer's trash button: the redraw deletes the
        // sender of this click.
        m_values.ticket.reset();
        QTimer::singleShot(0, this, [this] { renderTicket(); });
    });
    m_ticketTrash = trash;
    row->addWidget(trash);
}

void TaskFilter::renderHours()
{
    // Both boxes show one value, so at most one of them is ticked. Clicking either box redraws
    // both, which unticks the other when the value switches.
    m_overtime->setChecked(m_values.overtime == true);
    m_standard->setChecked(m_values.overtime == false);
}

// Rebuilds the selectors, the content field and the two date rows from m_values and the lists
// loaded so far. It runs at construction, when a list changes state, and after a date changes.
void TaskFilter::renderFields()
{
    auto *slot = static_cast<QVBoxLayout *>(m_fieldsColumn->itemAt(0)->layout());
    clearLayout(slot);
    // The listed fields are about to be deleted. The list is filled again in the order the fields
    // are created, with the four date fields last.
    m_fields.clear();
    const auto &sx = m_deps.sx;
    const auto &sy = m_deps.sy;
    TaskItemsLists lists;
    // A missing bloc or store source gives empty lists, and the fields are still shown.
    if (m_deps.taskItems)
        lists = taskItemsOf(m_deps.taskItems->state());
    QList<IdName> stores;
    if (m_deps.ticketStores)
        stores = m_deps.ticketStores->options();

    std::vector<FieldOption> periods;
    for (const IdName &item : Constants::timeFilter())
        periods.push_back(optionOf(item));
    std::vector<FieldOption> statuses;
    // A status carries a single name, so the two language-specific names stay empty; priorities
    // are treated the same way.
    for (const Status &status : lists.statuses)
        statuses.push_back(FieldOption{status.id, status.name, {}, {}});
    std::vector<FieldOption> storeOptions;
    for (const IdName &store : stores)
        storeOptions.push_back(optionOf(store));
    std::vector<FieldOption> owners;
    for (const IdName &owner : lists.owners)
        owners.push_back(optionOf(owner));
    std::vector<FieldOption> priorities;
    for (const Priority &priority : lists.priorities)
        priorities.push_back(FieldOption{priority.id, priority.name, {}, {}});

    // Gives every field above the date rows the same gap below it and records it in m_fields.
    const auto add = [this, slot, &sx, &sy](NormalTextField::Params params) {
        params.margin = QMarginsF(0, 0, 0, sy(filter_style::filterGap));
        auto *field = new NormalTextField(sy, sx, std::move(params), m_fieldsBody);
        slot->addWidget(field);
        m_fields << field;
        return field;
    };
    const auto single = [&](TaskText title, TaskText hint, std::vector<FieldOption> items,
                            QVariant initial, std::function<void(const QVariant &)> onSelected) {
        NormalTextField::Params params;
        params.type = NormalTextFieldType::combobox;
        params.title = m_deps.text(title);
        params.hintText = m_deps.text(hint);
        params.items = std::move(items);
        params.initialValue = std::move(initial);
        params.onSelected = std::move(onSelected);
        add(std::move(params));
    };
    // The target points to a member of m_values. That stays valid across a reset, which assigns to
    // the same object instead of replacing it, so the callback can write through the pointer.
    const auto multiple = [&](TaskText title, TaskText hint, std::vector<FieldOption> items,
                              std::optional<QList<int>> *target) {
        NormalTextField::Params params;
        params.type = NormalTextFieldType::comboboxWithSearch;
        params.isMultiple = true;
        params.title = m_deps.text(title);
        params.hintText = m_deps.text(hint);
        params.items = std::move(items);
        // An unset criterion is shown as an empty selection. Once the user changes the field the
        // target is set, so clearing every entry leaves an empty list rather than an unset value.
        params.initialValues = target->value_or(QList<int>{});
        params.onMultiSelected = [target](const QList<int> &ids) { *target = ids; };
        add(std::move(params));
    };

    // An empty period text means no choice and is passed as an invalid QVariant. The way back
    // matches: an invalid value turns into an empty string.
    single(TaskText::period, TaskText::choosePeriod, periods,
           m_values.period.isEmpty() ? QVariant() : QVariant(m_values.period),
           [this](const QVariant &id) { m_values.period = id.toString(); });
    multiple(TaskText::status, TaskText::chooseStatus, statuses, &m_values.statusIds);
    // The store uses -1 for no choice, translated to and from an invalid QVariant at the field.
    single(TaskText::storeName, TaskText::chooseStore, storeOptions,
           m_values.storeId == -1 ? QVariant() : QVariant(m_values.storeId),
           [this](const QVariant &id) { m_values.storeId = id.isValid() ? id.toInt() : -1; });
    multiple(TaskText::assigner, TaskText::chooseAssigner, owners, &m_values.assignerIds);
    multiple(TaskText::followers, TaskText::chooseFollowers, owners, &m_values.followerIds);
    multiple(TaskText::priority, TaskText::choosePriority, priorities, &m_values.priorityIds);
    NormalTextField::Params content;
    content.type = NormalTextFieldType::speakToText;
    content.isMultiple = true;
    content.title = m_deps.text(TaskText::content);
    content.hintText = m_deps.text(TaskText::inputTaskContent);
    content.initialText = m_values.content;
    content.onChanged = [this](const QString &text) { m_values.content = text; };
    add(std::move(content));
    // Row 0 is the deadline and row 1 the start date; the numbers are the ones dateText expects.
    slot->addWidget(dateRow(0));
    slot->addWidget(dateRow(1));
}

// Maps a row and a side to the stored text, where side 0 is the beginning of the range and side 1
// its end. The pointer leads into m_values, so setDate changes the criteria through it.
QString *TaskFilter::dateText(int row, int side)
{
    if (row == 0)
        return side == 0 ? &m_values.deadlineFrom : &m_values.deadlineTo;
    return side == 0 ? &m_values.startFrom : &m_values.startTo;
}

QWidget *TaskFilter::dateRow(int row)
{
    auto *holder = new QWidget(m_fieldsBody);
    holder->setObjectName(row == 0 ? QStringLiteral("TaskFilterDeadlineRow")
                                   : QStringLiteral("TaskFilterStartRow"));
    auto *line = new QHBoxLayout(holder);
    line->setContentsMargins(0, 0, 0, 0);
    const QString from = *dateText(row, 0);
    const QString to = *dateText(row, 1);
    // The left field is built first, followed by the dash, so the row reads from start to finish.
    for (int side = 0; side < 2; ++side) {
        NormalTextField::Params params;
        params.type = NormalTextFieldType::datePicker;
        if (side == 0) {
            params.title =
                row == 0 ? m_deps.text(TaskText::deadline) : m_deps.text(TaskText::appointmentDate);
        } else {
            // The right field has no title; a blank one keeps both boxes level.
            params.title = QStringLiteral(" ");
        }
        params.hintText = side == 0 ? m_deps.text(TaskText::start) : m_deps.text(TaskText::finish);
        params.initialDate = midnightOf(side == 0 ? from : to);
        // Each side is bounded by the other's date, a whole day apart.
        if (side == 0) {
            // If the range ends on the 10th, the left picker stops at the 9th; if it begins on the
            // 10th, the right picker starts at the 11th. The two dates therefore cannot be picked
            // equal. When the other side is empty there is no bound.
            if (const auto other = midnightOf(to))
                params.lastDate = other->addSecs(-86400);
        } else if (const auto other = midnightOf(from)) {
            params.firstDate = other->addSecs(86400);
        }
        // Row and side are captured by value, since the loop variable is gone when the picker
        // answers.
        params.onDateChanged = [this, row, side](const std::optional<QDateTime> &date) {
            setDate(row, side, date ? std::optional<QDate>(date->date()) : std::nullopt);
        };
        auto *field = new NormalTextField(m_deps.sy, m_deps.sx, std::move(params), holder);
        line->addWidget(field, 1);
        m_fields << field;
        if (side == 0) {
            auto *dash = new PlainLabel(QStringLiteral("-"), holder);
            dash->setFont(AppFonts::inter(m_deps.sy(filter_style::filterTitleSize), 700));
            line->addWidget(dash, 0, Qt::AlignBottom);
        }
    }
    return holder;
}

void TaskFilter::setDate(int row, int side, const std::optional<QDate> &date)
{
    QString *text = dateText(row, side);
    // A cleared date is stored as empty text. Comparing before storing means that a field
    // reporting the date it already holds causes no rebuild.
    const QString value = date ? date->toString(QStringLiteral("yyyy-MM-dd")) : QString();
    if (*text == value)
        return;
    *text = value;
    // The other side's bound follows; the row is built again once the picker has returned.
    QTimer::singleShot(0, this, [this] { renderFields(); });
}

void TaskFilter::showCustomerList()
{
    // The answer comes from another sheet and may arrive after this filter is gone; the guarded
    // pointer turns that case into a no-op.
    QPointer<TaskFilter> self(this);
    // The route is kept so that onCustomerChosen can close the list once a customer is picked.
    m_customerPicker =
        MyDashboardBottomSheet::showCustomerList(this, [self](const QVariant &picked) {
            if (self)
                self->onCustomerChosen(picked.value<customers::Customer>());
        });
}

void TaskFilter::onCustomerChosen(const customers::Customer &customer)
{
    m_values.customer = customer;
    renderCustomer();
    // The route is closed only if it still exists as far as the member knows; the choice is stored
    // and drawn either way.
    if (m_customerPicker)
        Navigator::closeRoute(m_customerPicker);
}

void TaskFilter::showCustomerCreating()
{
    QPointer<TaskFilter> self(this);
    // Unlike the customer list, no route is kept here, so this callback only stores and draws the
    // new customer.
    MyDashboardBottomSheet::showCustomerCreating(this, [self](const QVariant &made) {
        if (!self)
            return;
        self->m_values.customer = made.value<customers::Customer>();
        self->renderCustomer();
    });
}

void TaskFilter::pickTicket()
{
    QPointer<TaskFilter> self(this);
    // The route is remembered for onTicketChosen, which closes the list before showing the choice.
    m_ticketPicker = MyDashboardBottomSheet::showTicketList(this, [self](const QVariant &picked) {
        if (self)
            self->onTicketChosen(picked.value<tickets::Ticket>());
    });
}

void TaskFilter::onTicketChosen(const tickets::Ticket &ticket)
{
    // Closing first does not affect the argument: it refers to a temporary made in the callback of
    // pickTicket, which lives until this method returns.
    if (m_ticketPicker)
        Navigator::closeRoute(m_ticketPicker);
    m_values.ticket = ticket;
    renderTicket();
}

void TaskFilter::createTicket()
{
    QPointer<TaskFilter> self(this);
    // The new ticket replaces any earlier choice, just as a picked one does.
    MyDashboardBottomSheet::showTicketCreating(this, [self](const QVariant &made) {
        if (!self)
            return;
        self->m_values.ticket = made.value<tickets::Ticket>();
        self->renderTicket();
    });
}

void TaskFilter::startApplying()
{
    finish(m_values.toMap());
}

void TaskFilter::resetFilters()
{
    // The values are cleared but not drawn again, since the sheet closes right after. The receiver
    // gets an empty map, not the map form of default values.
    m_values = TaskFilterValues{};
    finish({});
}

void TaskFilter::finish(const QVariantMap &filter)
{
    // The criteria are delivered while the sheet is still open, and closing comes last for both
    // buttons. Without a callback the sheet simply closes.
    if (m_apply)
        m_apply(filter);
    SheetClosing::close(this);
}

} // namespace zara::tasks
