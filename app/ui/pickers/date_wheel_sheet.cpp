/*
 * Shows a date picker whose whole state is one date, m_date, displayed by three wheels. A wheel
 * change is read back into a date, limited to the bounds, stored and written to the wheels again,
 * so the columns follow m_date. Only the date part is replaced on the way.
 */
#include "ui/pickers/date_wheel_sheet.h"

#include "ui/navigation/navigator.h"
#include "ui/navigation/sheet_closing.h"
#include "ui/pickers/pickers_style.h"
#include "ui/pickers/wheel_column.h"
#include "ui/sheets/kit_sheet_frame.h"
#include "ui/sheets/modal_sheet_route.h"

#include <QHBoxLayout>

namespace zara {

namespace {

constexpr int kYearsAround = 100; // years each way when unbounded

// Both ends are included and short values get leading zeros: 1 to 12 at width 2 gives "01" to
// "12".
QStringList wheelNumbers(int from, int to, int width)
{
    QStringList list;
    for (int v = from; v <= to; ++v)
        list << QStringLiteral("%1").arg(v, width, 10, QLatin1Char('0'));
    return list;
}

} // namespace

DateWheelSheet *DateWheelSheet::show(QWidget *context, RelativeUnit sy, RelativeUnit sx,
                                     Params params)
{
    Navigator *navigator = Navigator::of(context);
    if (!navigator) {
        qWarning("DateWheelSheet: no navigator holds the context; the sheet is not shown");
        return nullptr;
    }
    auto *sheet = new DateWheelSheet(sy, sx, std::move(params));
    const QMargins padding(px(sx(PickersStyle::wheelSide)), px(sy(PickersStyle::wheelTop)),
                           px(sx(PickersStyle::wheelSide)), px(sy(PickersStyle::wheelBottom)));
    auto *frame = new KitSheetFrame(sheet, sy(PickersStyle::wheelCorner), padding);
    // Set here and not in the constructor, because the frame is built around a finished sheet.
    sheet->m_panel = frame;
    ModalSheetRoute::Options options;
    options.fill = true;
    options.draggable = false; // the wheels take the drags
    options.maxHeight = [](int height) { return px(height * PickersStyle::wheelSheetShare); };
    navigator->push(new ModalSheetRoute(frame, std::move(options)));
    return sheet;
}

DateWheelSheet::DateWheelSheet(RelativeUnit sy, RelativeUnit sx, Params params)
    : m_sy(std::move(sy))
    , m_sx(std::move(sx))
    , m_params(std::move(params))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_day = new WheelColumn(m_sy(PickersStyle::wheelRow), m_sy(PickersStyle::wheelFont));
    m_month = new WheelColumn(m_sy(PickersStyle::wheelRow), m_sy(PickersStyle::wheelFont));
    m_year = new WheelColumn(m_sy(PickersStyle::wheelRow), m_sy(PickersStyle::wheelFont));
    for (WheelColumn *c : {m_day, m_month, m_year}) {
        row->addWidget(c);
        c->setOnChanged([this](int) { wheelsChanged(); });
    }
    // Limited before the first fill, which counts the year index from the first year: 2018 with a
    // first year of 2020 would give -2.
    m_date = clamp(m_params.initial);
    fill();
}

void DateWheelSheet::close()
{
    SheetClosing::close(this);
}

// Compares calendar days only, so a time of day earlier than the bound's on the same day is left
// alone.
QDateTime DateWheelSheet::clamp(QDateTime date) const
{
    if (m_params.firstDate && date.date() < m_params.firstDate->date())
        date.setDate(m_params.firstDate->date());
    if (m_params.lastDate && date.date() > m_params.lastDate->date())
        date.setDate(m_params.lastDate->date());
    return date;
}

void DateWheelSheet::fill()
{
    const QDate d = m_date.date();
    // Without bounds the range moves with the date: 2024 offers 1924 to 2124, and after a change
    // to 2030 it is 1930 to 2130.
    const int firstYear =
        m_params.firstDate ? m_params.firstDate->date().year() : d.year() - kYearsAround;
    const int lastYear =
        m_params.lastDate ? m_params.lastDate->date().year() : d.year() + kYearsAround;
    m_year->setValues(wheelNumbers(firstYear, lastYear, 4));
    m_year->setIndex(d.year() - firstYear);
    m_month->setValues(wheelNumbers(1, 12, 2));
    m_month->setIndex(d.month() - 1);
    m_day->setValues(wheelNumbers(1, d.daysInMonth(), 2));
    m_day->setIndex(d.day() - 1);
}

void DateWheelSheet::wheelsChanged()
{
    // The year is read from the wheel's text because its first value varies; months and days start
    // at 1, so index + 1 is enough.
    const int year = m_year->values().value(m_year->index()).toInt();
    const int month = m_month->index() + 1;
    // Cut to the length of the chosen month, since QDate(year, 4, 31) would be invalid: 31 January
    // moved to month 4 becomes 30 April.
    const int day = qMin(m_day->index() + 1, QDate(year, month, 1).daysInMonth());
    QDateTime next = m_date;
    next.setDate(QDate(year, month, day));
    next = clamp(next);
    // Compared after clamping: a turn that the bounds undo is not reported, yet fill still puts
    // the wheels back.
    const bool changed = next != m_date;
    m_date = next;
    fill(); // the day column follows the month's length and the bounds
    if (changed && m_params.onChanged)
        m_params.onChanged(m_date);
}

} // namespace zara
