#include "ui/pickers/date_wheel_sheet.h"

#include "ui/pickers/wheel_column.h"
#include "ui/theme/app_colors.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace zara {

namespace {

constexpr double kSheetShare = 0.4; // of the window height
constexpr double kTopRadius = 40;   // vertical units
constexpr double kRow = 36;         // vertical units per wheel row
constexpr double kWheelFont = 18;   // vertical units
constexpr double kBarrierOpacity = 0.54;
constexpr int kYearsAround = 100; // years each way when unbounded

QStringList numbers(int from, int to, int width)
{
    QStringList list;
    for (int v = from; v <= to; ++v)
        list << QStringLiteral("%1").arg(v, width, 10, QLatin1Char('0'));
    return list;
}

// The sheet's white panel with rounded top corners.
class SheetPanel final : public QWidget
{
public:
    SheetPanel(double radius, QWidget *parent)
        : QWidget(parent)
        , m_radius(radius)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        const QRectF r(rect());
        path.addRoundedRect(r.adjusted(0, 0, 0, m_radius), m_radius, m_radius);
        painter.fillPath(path, AppColors::of(AppColors::white));
    }

private:
    double m_radius;
};

} // namespace

DateWheelSheet *DateWheelSheet::show(QWidget *window, RelativeUnit sy, RelativeUnit sx,
                                     Params params)
{
    auto *sheet = new DateWheelSheet(window, std::move(sy), std::move(sx), std::move(params));
    sheet->setGeometry(window->rect());
    sheet->QWidget::show();
    sheet->raise();
    return sheet;
}

DateWheelSheet::DateWheelSheet(QWidget *window, RelativeUnit sy, RelativeUnit sx, Params params)
    : QWidget(window)
    , m_sy(std::move(sy))
    , m_sx(std::move(sx))
    , m_params(std::move(params))
{
    setAttribute(Qt::WA_DeleteOnClose);
    window->installEventFilter(this);
    m_panel = new SheetPanel(m_sy(kTopRadius), this);
    auto *row = new QHBoxLayout(m_panel);
    row->setContentsMargins(px(m_sx(16)), px(m_sy(24)), px(m_sx(16)), px(m_sy(8)));
    m_day = new WheelColumn(m_sy(kRow), m_sy(kWheelFont));
    m_month = new WheelColumn(m_sy(kRow), m_sy(kWheelFont));
    m_year = new WheelColumn(m_sy(kRow), m_sy(kWheelFont));
    for (WheelColumn *c : {m_day, m_month, m_year}) {
        row->addWidget(c);
        c->setOnChanged([this](int) { wheelsChanged(); });
    }
    m_date = clamp(m_params.initial);
    fill();
}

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
    const int firstYear =
        m_params.firstDate ? m_params.firstDate->date().year() : d.year() - kYearsAround;
    const int lastYear =
        m_params.lastDate ? m_params.lastDate->date().year() : d.year() + kYearsAround;
    m_year->setValues(numbers(firstYear, lastYear, 4));
    m_year->setIndex(d.year() - firstYear);
    m_month->setValues(numbers(1, 12, 2));
    m_month->setIndex(d.month() - 1);
    m_day->setValues(numbers(1, d.daysInMonth(), 2));
    m_day->setIndex(d.day() - 1);
}

void DateWheelSheet::wheelsChanged()
{
    const int year = m_year->values().value(m_year->index()).toInt();
    const int month = m_month->index() + 1;
    const int day = qMin(m_day->index() + 1, QDate(year, month, 1).daysInMonth());
    QDateTime next = m_date;
    next.setDate(QDate(year, month, day));
    next = clamp(next);
    const bool changed = next != m_date;
    m_date = next;
    fill(); // the day column follows the month's length and the bounds
    if (changed && m_params.onChanged)
        m_params.onChanged(m_date);
}

void DateWheelSheet::resizeEvent(QResizeEvent *)
{
    const int h = px(height() * kSheetShare);
    m_panel->setGeometry(0, height() - h, width(), h);
}

bool DateWheelSheet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void DateWheelSheet::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), AppColors::withOpacity(AppColors::black, kBarrierOpacity));
}

void DateWheelSheet::mousePressEvent(QMouseEvent *event)
{
    // A tap on the barrier closes the sheet; the last shown date stays with the owner.
    event->accept();
    if (!m_panel->geometry().contains(event->position().toPoint()))
        close();
}

} // namespace zara
