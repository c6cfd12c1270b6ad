/*
 * Converts the ticket list's filter between a key-value map and typed values, and shows the sheet
 * that edits them. The constructor parses the incoming map, while the widgets wait for the first
 * show, when buildBody makes them and then registers the listeners that refill them. Picks go
 * straight into m_values through callbacks; the option lists come from the items bloc and the
 * shell, and showOptions pushes them into the slots together with the choices held. Two picks
 * reach beyond their own field: a process unit requests its owners and resets the owner, and a day
 * moves the bounds of its partner. Apply builds a new map from m_values, while m_incoming stays as
 * given because a return to the incoming unit reads its owner again.
 */
#include "tickets/screens/ticket_filter.h"

#include "data/utils/constants.h"
#include "data/utils/filter_map.h"
#include "shared_screens/hide_phone_number.h"
#include "shared_screens/my_dashboard_bottom_sheet.h"
#include "tickets/localization/ticket_texts.h"
#include "tickets/screens/ticket_form_kit.h"
#include "tickets/screens/tickets_style.h"
#include "tickets/ticket_items_bloc.h"
#include "tickets/ticket_shell.h"
#include "ui/buttons/box_button.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/route.h"
#include "ui/scaffold/my_scaffold.h"
#include "ui/scaffold/pinned_sections.h"
#include "ui/sizing/keyboard_inset.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_fonts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace zara::tickets {

using namespace ticket_form;

namespace {

using Values = TicketFilterValues;

// The keys of the four ranges, start then finish.
constexpr const char *kRangeKeys[4][2] = {{"date_due_from", "date_due_to"},
                                          {"appoint_date_from", "appoint_date_to"},
                                          {"created_at_from", "created_at_to"},
                                          {"updated_at_from", "updated_at_to"}};

// Reads the day by position, so a time after it does no harm: "2024-03-09 10:00" gives 9 March
// 2024. Text under ten characters gives no day, and neither does an impossible date such as
// "2024-02-30". Letters where digits belong turn into 0, which QDate rejects as well.
std::optional<QDate> dayOf(const QString &text)
{
    if (text.size() < 10)
        return std::nullopt;
    const QDate day(text.mid(0, 4).toInt(), text.mid(5, 2).toInt(), text.mid(8, 2).toInt());
    return day.isValid() ? std::optional<QDate>(day) : std::nullopt;
}

} // namespace

// Fields whose keys are absent keep their defaults: -1 for the single ids, an empty text, or an
// unset optional. toMap leaves those single ids and texts out again, so a key added here needs its
// counterpart there.
TicketFilterValues TicketFilterValues::fromMap(const QVariantMap &map)
{
    Values v;
    // Three separate keys describe one customer, so whichever comes first creates it and the
    // others fill in the same object. With none of the three in the map the customer stays unset,
    // which renderCustomer shows as the hint.
    const auto customer = [&v]() -> customers::Customer & {
        if (!v.customer)
            v.customer = customers::Customer{};
        return *v.customer;
    };
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const QString &key = it.key();
        const QVariant &value = it.value();
        if (key == QLatin1String("id_process_unit"))
            v.processUnit = value.toInt();
        else if (key == QLatin1String("id_owner"))
            v.owner = value.toInt();
        else if (key == QLatin1String("id_store"))
            v.store = value.toInt();
        else if (key == QLatin1String("time_filter"))
            v.period = value.toString();
        else if (key == QLatin1String("content"))
            v.content = value.toString();
        else if (key == QLatin1String("id_status"))
            v.statuses = FilterMap::idsOf(value);
        else if (key == QLatin1String("ids_type"))
            v.types = FilterMap::idsOf(value);
        else if (key == QLatin1String("ids_follower"))
            v.followers = FilterMap::idsOf(value);
        else if (key == QLatin1String("ids_creator"))
            v.assigners = FilterMap::idsOf(value);
        else if (key == QLatin1String("service_category_ids"))
            v.serviceCategories = FilterMap::idsOf(value);
        else if (key == QLatin1String("priority"))
            v.priorities = FilterMap::idsOf(value);
        else if (key == QLatin1String("id_customer"))
            customer().id = value.toInt();
        else if (key == QLatin1String("customer_name"))
            customer().name = value.toString();
        else if (key == QLatin1String("phone"))
            customer().phone = {value.toString()};
        else {
            // A key that matched no branch above is compared with the eight range keys; one that
            // matches none of these either is dropped. The row found here is also the index into
            // ranges, so kRangeKeys must stay in the order of RangeRow.
            for (int row = 0; row < 4; ++row) {
                for (int end = 0; end < 2; ++end) {
                    if (key != QLatin1String(kRangeKeys[row][end]))
                        continue;
                    // The text is stored as it came, even when dayOf finds no day in it. An
                    // untouched range therefore goes back through toMap with the same text,
                    // including a time part if it had one.
                    Range &range = v.ranges[size_t(row)];
                    (end ? range.toText : range.fromText) = value.toString();
                    (end ? range.to : range.from) = dayOf(value.toString());
                }
            }
        }
    }
    return v;
}

QVariantMap TicketFilterValues::toMap() const
{
    // For the three single ids -1 means no choice, so 0 would be sent like any other id.
    QVariantMap map;
    if (processUnit != -1)
        map.insert(QStringLiteral("id_process_unit"), processUnit);
    if (owner != -1)
        map.insert(QStringLiteral("id_owner"), owner);
    if (store != -1)
        map.insert(QStringLiteral("id_store"), store);
    if (!period.isEmpty())
        map.insert(QStringLiteral("time_filter"), period);
    FilterMap::putIds(map, QStringLiteral("id_status"), statuses);
    if (customer && customer->id != -1)
        map.insert(QStringLiteral("id_customer"), customer->id);
    // Written even when the name is empty. For a customer whose id is -1 and who has no phone it
    // is the one key left, and it is enough for fromMap to create the customer again.
    if (customer)
        map.insert(QStringLiteral("customer_name"), customer->name);
    FilterMap::putIds(map, QStringLiteral("ids_type"), types);
    FilterMap::putIds(map, QStringLiteral("ids_follower"), followers);
    if (!content.isEmpty())
        map.insert(QStringLiteral("content"), content);
    // The map has room for one number, so a customer with several phones goes out with the first
    // and comes back from fromMap with a list of one.
    if (customer && !customer->phone.isEmpty())
        map.insert(QStringLiteral("phone"), customer->phone.first());
    FilterMap::putIds(map, QStringLiteral("ids_creator"), assigners);
    FilterMap::putIds(map, QStringLiteral("service_category_ids"), serviceCategories);
    FilterMap::putIds(map, QStringLiteral("priority"), priorities);
    for (int row = 0; row < 4; ++row) {
        // The texts decide what is sent, not the parsed days, so whoever changes a day must change
        // its text too, as setDay does. Each end stands alone: a range with just a start sends
        // just its "from" key.
        const Range &range = ranges[size_t(row)];
        if (!range.fromText.isEmpty())
            map.insert(QString::fromLatin1(kRangeKeys[row][0]), range.fromText);
        if (!range.toText.isEmpty())
            map.insert(QString::fromLatin1(kRangeKeys[row][1]), range.toText);
    }
    return map;
}

// The place of one day field, made again when the day its partner allows changes (the kit's
// picker takes its bounds once).
class TicketFilter::DateSlot final : public QWidget
{
public:
    // The slot starts out empty; field() returns null until make is called for the first time.
    DateSlot(RelativeUnit sy, RelativeUnit sx, NormalTextField::Params params)
        : m_sy(std::move(sy))
        , m_sx(std::move(sx))
        , m_params(std::move(params))
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
    }

    // Replaces the field when its bounds differ from those it was built with. The day is read only
    // on a rebuild, so a call with the same bounds and another day leaves the field as it is. The
    // first call builds a field even without bounds, because m_field is still null.
    void make(const std::optional<QDate> &day, const std::optional<QDate> &first,
              const std::optional<QDate> &last)
    {
        // The field keeps its own day; it is made again only for other bounds, so a picker
        // open on it keeps reporting to it.
        if (m_field && first == m_first && last == m_last)
            return;
        m_first = first;
        m_last = last;
        if (m_field) {
            // deleteLater leaves the old field alive until control is back in the event loop, so
            // it is taken out of the layout and hidden first; otherwise both fields would show for
            // a moment.
            layout()->removeWidget(m_field);
            m_field->hide();
            m_field->deleteLater();
        }
        // A copy is changed and moved away, so m_params keeps its title, hint and callback for the
        // next rebuild and picks up no bounds from this one.
        NormalTextField::Params params = m_params;
        if (day)
            params.initialDate = QDateTime(*day, QTime(0, 0));
        if (first)
            params.firstDate = QDateTime(*first, QTime(0, 0));
        if (last)
            params.lastDate = QDateTime(*last, QTime(0, 0));
        m_field = new NormalTextField(m_sy, m_sx, std::move(params));
        layout()->addWidget(m_field);
    }

    // The pointer holds until the next rebuild, so ask for it again after a day in the same range
    // has changed.
    NormalTextField *field() const { return m_field; }

private:
    RelativeUnit m_sy;
    RelativeUnit m_sx;
    NormalTextField::Params m_params;
    // The bounds the present field was built with, kept for the comparison in make.
    std::optional<QDate> m_first;
    std::optional<QDate> m_last;
    NormalTextField *m_field = nullptr;
};

// The filter is moved into m_incoming, and m_values is then parsed from that member. This relies
// on m_incoming being declared before m_values in the class, since members are initialized in
// declaration order.
TicketFilter::TicketFilter(TicketScreenDeps deps, QVariantMap filter, Apply onApply,
                           QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_incoming(std::move(filter))
    , m_onApply(std::move(onApply))
    , m_values(TicketFilterValues::fromMap(m_incoming))
{
    setObjectName(QStringLiteral("TicketFilter"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // If the lists are in the error state when the sheet opens, they are requested again; in other
    // states the sheet works with what the bloc already holds.
    if (m_deps.items && std::holds_alternative<TicketItemsError>(m_deps.items->state()))
        m_deps.items->add(GetTicketItemsEvent{});
}

// The refresh is tied to destruction, so it goes out however the sheet ends: by Apply, by Reset or
// by being dismissed.
TicketFilter::~TicketFilter()
{
    if (m_deps.items)
        m_deps.items->add(RefreshTicketItemsEvent{});
}

NormalTextField *TicketFilter::field(const QString &title, int nth) const
{
    return fieldTitled(this, title, nth);
}

// Null until ticketSection has created the slots. The field behind a slot can be replaced by
// setDay, so the result should not be kept across a change of day.
NormalTextField *TicketFilter::rangeField(TicketFilterValues::RangeRow row, bool finish) const
{
    DateSlot *slot = m_dates[size_t(row)][finish ? 1 : 0];
    return slot ? slot->field() : nullptr;
}

// Adds up the button bar and the headers and bodies of all the sections, so the height covers the
// whole content, scrolled or not. Sections without a header add just their body. Until buildBody
// has run there is nothing to add up, and the plain widget hint is used.
QSize TicketFilter::sizeHint() const
{
    if (!m_sections)
        return QWidget::sizeHint();
    int height = m_bar ? m_bar->sizeHint().height() : 0;
    for (int i = 0; i < m_sections->count(); ++i) {
        if (QWidget *header = m_sections->header(i))
            height += header->sizeHint().height();
        if (QWidget *body = m_sections->body(i))
            height += body->sizeHint().height();
    }
    return {QWidget::sizeHint().width(), height};
}

// Qt sends a show event each time the widget appears again, so m_built limits the building to the
// first one; a second pass would add another scaffold beside the first.
void TicketFilter::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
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

QWidget *TicketFilter::buildBody(QWidget *context, const RelativeUnit &sy, const RelativeUnit &sx)
{
    using namespace tickets_style;
    // Stored before anything else is built, because choice, called from ticketSection below, and
    // renderCustomer take their sizes from these members instead of from parameters.
    m_sy = sy;
    m_sx = sx;
    auto *page = new QWidget(context);
    auto *pageColumn = new QVBoxLayout(page);
    pageColumn->setContentsMargins(0, 0, 0, 0);
    pageColumn->setSpacing(0);

    const PermissionsChecker rights =
        m_deps.shell ? m_deps.shell->permissions() : PermissionsChecker{};
    m_sections = new PinnedSections(page);
    m_sections->setObjectName(QStringLiteral("TicketFilterSections"));
    const double radius = sy(formSectionRadius);
    // The band is told whether both rights are held. With exactly one of them the condition below
    // makes a button for the section header instead; with both or neither, m_headerButton stays
    // null and the header gets no button.
    m_band = new TicketCustomerBand(
        sy, m_deps, rights.createCustomer && rights.listCustomer,
        [this] { showCustomerCreating(); }, [this] { showCustomerList(); });
    m_sections->addSection(nullptr, m_band, AppColors::of(brand), 0);
    if (rights.createCustomer != rights.listCustomer) {
        m_headerButton = customerHeaderButton(
            sy, rights.createCustomer, [this] { showCustomerCreating(); },
            [this] { showCustomerList(); });
    }
    m_customerBody = sectionBody(sy, sx);
    m_sections->addSection(
        sectionHeader(sy, m_deps.text(TicketText::customerInformation), m_headerButton),
        m_customerBody, AppColors::of(white), radius);
    m_sections->addSection(sectionHeader(sy, m_deps.text(TicketText::ticketInformation)),
                           ticketSection(sy, sx), AppColors::of(formGrey), radius);
    // Section 0 is the band because it was added first, so a section put before it would break
    // this check. The band is also the context object of the connection, which Qt drops when the
    // band is destroyed.
    connect(m_sections, &PinnedSections::sectionScrolled, m_band, [this](int section, double f) {
        if (section == 0 && m_band)
            m_band->setScrolled(f);
    });
    pageColumn->addWidget(m_sections, 1);

    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("TicketFilterBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#TicketFilterBar { background: white; }"));
    auto *row = new QHBoxLayout(bar);
    // The keyboard is looked at once, while the page is being built; the bottom margin chosen here
    // does not follow later changes.
    const bool keyboard = KeyboardInset::height() > keyboardInsetPx;
    row->setContentsMargins(int(sx(formSide)), int(sy(formBottomKeyboard)), int(sx(formSide)),
                            keyboard ? int(sy(formBottomKeyboard)) : int(sy(formBottom)));
    row->setSpacing(int(sx(formFieldGap)));
    BoxButton::Options resetLook;
    resetLook.label = m_deps.text(TicketText::reset);
    resetLook.borderColor = QColor::fromRgba(brand);
    auto *resetButton = new BoxButton([this] { reset(); }, sx, sy, resetLook);
    resetButton->setObjectName(QStringLiteral("TicketFilterReset"));
    BoxButton::Options applyLook;
    applyLook.label = m_deps.text(TicketText::apply);
    auto *applyButton = new BoxButton([this] { apply(); }, sx, sy, applyLook);
    applyButton->setObjectName(QStringLiteral("TicketFilterApply"));
    m_resetButton = resetButton;
    m_applyButton = applyButton;
    row->addWidget(resetButton, 1);
    row->addWidget(applyButton, 1);
    pageColumn->addWidget(bar);
    m_bar = bar;
    // The sheet measures the filter again once its fields stand.
    QTimer::singleShot(0, this, [this] { updateGeometry(); });

    // Registered after ticketSection, since showOptions writes into the slots made there. Lists
    // that arrive while the sheet is open reach the fields through these two listeners.
    if (m_deps.items)
        m_deps.items->listen(this, [this](const TicketItemsState &) { showOptions(); });
    if (m_deps.shell)
        m_deps.shell->listenTaskOwners(this, [this] { showOptions(); });
    // A process unit of the incoming map asks for its owners and brings its owner back.
    if (m_values.processUnit != -1)
        onProcessUnitSelected(m_values.processUnit);
    // Fills the slots with whatever the bloc and the shell hold now, without waiting for their
    // next change. It follows onProcessUnitSelected so that the unit's owner is already settled in
    // m_values.
    showOptions();
    renderCustomer();
    return page;
}

// A single choice reports through onSelected and a multiple one through onMany; callers leave the
// other empty. The options are not set here but by showOptions.
TicketChoiceSlot *TicketFilter::choice(TicketText title, TicketText hint, bool searchable,
                                       bool multiple, bool hideWhenEmpty,
                                       std::function<void(const QVariant &)> onSelected,
                                       std::function<void(const QList<int> &)> onMany)
{
    NormalTextField::Params params;
    params.type =
        searchable ? NormalTextFieldType::comboboxWithSearch : NormalTextFieldType::combobox;
    params.title = m_deps.text(title);
    params.hintText = m_deps.text(hint);
    params.isMultiple = multiple;
    params.onSelected = std::move(onSelected);
    params.onMultiSelected = std::move(onMany);
    return new TicketChoiceSlot(m_sy, m_sx, std::move(params), false, hideWhenEmpty);
}

QWidget *TicketFilter::ticketSection(const RelativeUnit &sy, const RelativeUnit &sx)
{
    QWidget *body = sectionBody(sy, sx);
    // The cast is unchecked, so it depends on sectionBody giving its widget a QVBoxLayout.
    auto *column = static_cast<QVBoxLayout *>(body->layout());
    // Makes the callback for a multiple choice from a pointer to the member it should fill, so six
    // lists share one piece of code. The callback holds the member pointer by value and can
    // outlive this method. Once it has run the list is set, even if the ids it got are empty.
    const auto many = [this](std::optional<QList<int>> Values::*list) {
        return [this, list](const QList<int> &ids) { m_values.*list = ids; };
    };
    m_period = choice(TicketText::period, TicketText::choosePeriod, false, false, false,
                      [this](const QVariant &v) { m_values.period = v.toString(); });
    m_statuses = choice(TicketText::status, TicketText::chooseStatus, true, true, false, {},
                        many(&Values::statuses));
    m_store = choice(TicketText::storeName, TicketText::chooseStore, false, false, false,
                     [this](const QVariant &v) { m_values.store = idOf(v).value_or(-1); });
    m_unit = choice(TicketText::processUnit, TicketText::chooseProcessUnit, false, false, false,
                    [this](const QVariant &v) {
                        // Choosing the unit already held is ignored, since onProcessUnitSelected
                        // would replace the owner picked meanwhile. A selection without an id
                        // changes nothing either.
                        const auto id = idOf(v);
                        if (id && *id != m_values.processUnit)
                            onProcessUnitSelected(*id);
                    });
    // The one slot that hides while it has no options, as its list depends on the chosen process
    // unit.
    m_owner = choice(TicketText::owner, TicketText::chooseOwner, true, false, true,
                     [this](const QVariant &v) { m_values.owner = idOf(v).value_or(-1); });
    m_followers = choice(TicketText::followers, TicketText::chooseFollowers, true, true, false, {},
                         many(&Values::followers));
    m_assigners = choice(TicketText::assigner, TicketText::chooseAssigner, true, true, false, {},
                         many(&Values::assigners));
    for (QWidget *slot : {static_cast<QWidget *>(m_period), static_cast<QWidget *>(m_statuses),
                          static_cast<QWidget *>(m_store), static_cast<QWidget *>(m_unit),
                          static_cast<QWidget *>(m_owner), static_cast<QWidget *>(m_followers),
                          static_cast<QWidget *>(m_assigners)})
        column->addWidget(slot);

    // Same order as RangeRow and kRangeKeys: the loop index selects the title, the slot and the
    // stored range alike, so all of them must be reordered together.
    const TicketText rowTitles[4] = {TicketText::deadline, TicketText::appointmentDate,
                                     TicketText::creatingDate, TicketText::updatingDate};
    for (int row = 0; row < 4; ++row) {
        auto *line = new QHBoxLayout;
        line->setSpacing(int(sx(tickets_style::filterDateGap)));
        for (int end = 0; end < 2; ++end) {
            NormalTextField::Params params;
            params.type = NormalTextFieldType::datePicker;
            // The title stands over the start field only.
            params.title = end ? QString() : m_deps.text(rowTitles[row]);
            params.hintText =
                end ? m_deps.text(TicketText::finish) : m_deps.text(TicketText::start);
            const auto rangeRow = Values::RangeRow(row);
            // The row and the end are captured by value, and DateSlot keeps the callback in its
            // params, so a rebuilt field still reports to the right end of the right range.
            params.onDateChanged = [this, rangeRow, end](const std::optional<QDateTime> &day) {
                setDay(rangeRow, end == 1, day);
            };
            auto *slot = new DateSlot(sy, sx, std::move(params));
            m_dates[size_t(row)][size_t(end)] = slot;
            if (end) {
                auto *dash = new PlainLabel(QStringLiteral("-"));
                dash->setAlignment(Qt::AlignCenter);
                line->addWidget(dash, 0, Qt::AlignBottom);
            }
            line->addWidget(slot, 1, Qt::AlignBottom);
        }
        column->addLayout(line);
        // Each end limits the other by one day. With a start of 2024-03-05 the finish can be
        // picked from 2024-03-06; with a finish of 2024-03-20 the start can be picked up to
        // 2024-03-19. A missing end sets no limit. setDay uses the same bounds.
        const Values::Range &range = m_values.ranges[size_t(row)];
        m_dates[size_t(row)][0]->make(range.from, std::nullopt,
                                      range.to ? std::optional<QDate>(range.to->addDays(-1))
                                               : std::nullopt);
        m_dates[size_t(row)][1]->make(
            range.to, range.from ? std::optional<QDate>(range.from->addDays(1)) : std::nullopt,
            std::nullopt);
    }

    NormalTextField::Params content;
    content.type = NormalTextFieldType::speakToText;
    content.isMultiple = true;
    content.title = m_deps.text(TicketText::content);
    content.hintText = m_deps.text(TicketText::inputTicketContent);
    content.initialText = m_values.content;
    content.onChanged = [this](const QString &text) { m_values.content = text; };
    column->addWidget(new NormalTextField(sy, sx, std::move(content)));

    m_types = choice(TicketText::ticketType, TicketText::inputTicketType, true, true, false, {},
                     many(&Values::types));
    m_priorities = choice(TicketText::priority, TicketText::choosePriority, true, true, false, {},
                          many(&Values::priorities));
    m_categories = choice(TicketText::serviceCategory, TicketText::chooseServiceCategory, true,
                          true, false, {}, many(&Values::serviceCategories));
    for (QWidget *slot : {static_cast<QWidget *>(m_types), static_cast<QWidget *>(m_priorities),
                          static_cast<QWidget *>(m_categories)})
        column->addWidget(slot);
    return body;
}

// Runs at build time and again on each report from the bloc or the shell. It passes the held
// choices along with the options, so a refreshed list does not lose what was picked. The assigners
// come from the shell and are filled even when there is no items bloc.
void TicketFilter::showOptions()
{
    if (!m_period)
        return;
    m_period->setChoices(options(Constants::timeFilter()),
                         m_values.period.isEmpty() ? QVariant() : QVariant(m_values.period));
    if (m_deps.shell)
        m_assigners->setOptions(options(m_deps.shell->taskOwners()), m_values.assigners);
    if (!m_deps.items)
        return;
    const TicketItemsLists &lists = ticketItemsOf(m_deps.items->state());
    // Turns the stored -1 into "nothing selected" for the slots that take an optional id.
    const auto held = [](int id) { return id == -1 ? std::nullopt : std::optional<int>(id); };
    m_statuses->setOptions(options(lists.statuses), m_values.statuses);
    m_store->setOptions(options(lists.stores), held(m_values.store));
    m_unit->setOptions(options(lists.processUnits), held(m_values.processUnit));
    const std::vector<FieldOption> owners = options(lists.processUnitOwners);
    // Changes to other lists lead here too, so the owner slot is left alone unless its own options
    // differ from those it shows.
    if (owners != m_owner->options()) {
        // The owner shown first: the one held, else the signed-in user when they belong to the
        // chosen unit; it counts as chosen once the unit's owners hold it.
        const TicketStaff staff = m_deps.shell ? m_deps.shell->staff() : TicketStaff{};
        // Say unit 4 is chosen, no owner is held and the signed-in user, id 12, belongs to unit 4:
        // start becomes 12, and if the owners include 12 it is stored, so Apply sends it without a
        // tap. A held owner missing from the list is not cleared, which lets the incoming owner
        // wait until its unit's list arrives.
        std::optional<int> start = held(m_values.owner);
        if (!start && m_values.processUnit != -1 && staff.hasProcessUnit(m_values.processUnit))
            start = staff.id;
        if (start && holds(owners, *start))
            m_values.owner = *start;
        m_owner->setOptions(owners, start);
    }
    m_followers->setOptions(options(lists.users), m_values.followers);
    m_types->setOptions(options(lists.types), m_values.types);
    m_priorities->setOptions(options(lists.priorities), m_values.priorities);
    m_categories->setOptions(options(lists.serviceCategories), m_values.serviceCategories);
}

// An owner belongs to a unit, so a new unit drops the old owner. The exception is the unit the
// sheet was opened with: given unit 4 and owner 7, choosing 5 sets the owner to -1, and going back
// to 4 restores 7, even if another owner had been picked in between.
void TicketFilter::onProcessUnitSelected(int id)
{
    if (m_deps.items)
        m_deps.items->add(GetProcessUnitOwnersEvent{id});
    m_values.processUnit = id;
    const bool backAtIncoming = m_incoming.contains(QStringLiteral("id_process_unit")) &&
                                m_incoming.value(QStringLiteral("id_process_unit")).toInt() == id;
    m_values.owner = backAtIncoming && m_incoming.contains(QStringLiteral("id_owner"))
                         ? m_incoming.value(QStringLiteral("id_owner")).toInt()
                         : -1;
}

// Stores a picked or cleared day and moves the bounds of the partner field. With a start of
// 2024-03-10, a finish picked on that day or earlier becomes 2024-03-11; with a finish of
// 2024-03-15, a start of 2024-03-20 becomes 2024-03-14.
void TicketFilter::setDay(TicketFilterValues::RangeRow row, bool finish,
                          const std::optional<QDateTime> &day)
{
    Values::Range &range = m_values.ranges[size_t(row)];
    std::optional<QDate> picked = day ? std::optional<QDate>(day->date()) : std::nullopt;
    // A range spans at least two days: the start stays before the finish.
    if (picked && finish && range.from && *picked <= *range.from)
        picked = range.from->addDays(1);
    if (picked && !finish && range.to && *picked >= *range.to)
        picked = range.to->addDays(-1);
    // A cleared day gives an empty text, and toMap then leaves the key out.
    const QString text = picked ? picked->toString(QStringLiteral("yyyy-MM-dd")) : QString();
    (finish ? range.to : range.from) = picked;
    (finish ? range.toText : range.fromText) = text;
    DateSlot *start = m_dates[size_t(row)][0];
    DateSlot *end = m_dates[size_t(row)][1];
    // Just the partner is remade, because the bounds of the changed field depend on the partner's
    // day, which has not moved. It also means the field whose callback is running is not replaced
    // under it.
    if (finish && start) {
        start->make(range.from, std::nullopt,
                    range.to ? std::optional<QDate>(range.to->addDays(-1)) : std::nullopt);
    } else if (!finish && end) {
        end->make(range.to,
                  range.from ? std::optional<QDate>(range.from->addDays(1)) : std::nullopt,
                  std::nullopt);
    }
}

// The one way in for a listed, a newly created and a removed customer; an empty optional means
// removed. It redraws the section with the animation, unlike the first drawing in buildBody.
void TicketFilter::chooseCustomer(const std::optional<customers::Customer> &customer)
{
    m_values.customer = customer;
    renderCustomer(true);
}

void TicketFilter::showCustomerList()
{
    pickCustomer(this, [this](const customers::Customer &customer) { chooseCustomer(customer); });
}

void TicketFilter::showCustomerCreating()
{
    createCustomer(this, [this](const customers::Customer &customer) { chooseCustomer(customer); });
}

void TicketFilter::renderCustomer(bool animate)
{
    using namespace tickets_style;
    if (!m_customerBody)
        return;
    // The whole content is built anew each time, and switchBody returns the column it goes into.
    // Pointers to widgets of the previous content should not be kept.
    QVBoxLayout *column = switchBody(m_customerBody, new QWidget, animate);
    if (!m_values.customer) {
        column->addWidget(customerHint(m_deps, m_sy, false));
        return;
    }
    const TicketStaff staff = m_deps.shell ? m_deps.shell->staff() : TicketStaff{};
    auto *row = new QHBoxLayout;
    auto *lines = new QVBoxLayout;
    addCustomerLines(lines, m_deps, m_sy, *m_values.customer, staff.hidePhone);
    row->addLayout(lines, 1);
    // Made just when a customer is held. m_trash is a QPointer, so it turns null by itself once
    // the button is destroyed with its content.
    m_trash = iconButton(m_sy, QStringLiteral("assets/icons/trash.png"), 0xFFFF0000,
                         [this] { chooseCustomer(std::nullopt); });
    m_trash->setObjectName(QStringLiteral("TicketCustomerTrash"));
    row->addWidget(m_trash, 0, Qt::AlignVCenter);
    column->addLayout(row);
}

// The callback may destroy the sheet, for instance by closing its route, so the map is built
// beforehand and the QPointer is checked before close touches the object again.
void TicketFilter::apply()
{
    const QVariantMap map = m_values.toMap();
    QPointer<TicketFilter> self(this);
    if (m_onApply)
        m_onApply(map);
    if (self)
        close();
}

// Hands back an empty map instead of the cleared values. The fields on screen are not redrawn,
// because the sheet closes right after; the QPointer serves the same purpose as in apply.
void TicketFilter::reset()
{
    m_values = TicketFilterValues{};
    QPointer<TicketFilter> self(this);
    if (m_onApply)
        m_onApply(QVariantMap());
    if (self)
        close();
}

// Hides QWidget::close, which is not virtual: apply and reset get this version, which closes the
// route, while a call through a QWidget pointer would run Qt's own.
void TicketFilter::close()
{
    closeRouteOf(this);
}

} // namespace zara::tickets
