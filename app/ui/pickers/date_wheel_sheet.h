#pragma once

#include "ui/sizing/relative_unit.h"

#include <QDateTime>
#include <QWidget>
#include <functional>
#include <optional>

namespace zara {

class WheelColumn;

// The light wheel date picker in the kit's modal sheet, 40 % of the navigator's height: day,
// month and year columns that snap to a value, bounded by an earliest and a latest date. Every
// change is reported at once; there is no confirm button, a tap outside the sheet closes it and
// the last shown date stays.
class DateWheelSheet final : public QWidget
{
    Q_OBJECT

public:
    struct Params
    {
        QDateTime initial;
        std::optional<QDateTime> firstDate;
        std::optional<QDateTime> lastDate;
        std::function<void(const QDateTime &)> onChanged;
    };

    // Opens the sheet on the nearest navigator of context; null (and nothing shown) without one.
    // The sheet goes with its route.
    static DateWheelSheet *show(QWidget *context, RelativeUnit sy, RelativeUnit sx, Params params);
    // Closes the sheet that shows this picker (one pop), when it is still open.
    void close();

    QDateTime shownDate() const { return m_date; }
    WheelColumn *dayColumn() const { return m_day; }
    WheelColumn *monthColumn() const { return m_month; }
    WheelColumn *yearColumn() const { return m_year; }
    // The white card of the sheet.
    QWidget *panel() const { return m_panel; }

private:
    DateWheelSheet(RelativeUnit sy, RelativeUnit sx, Params params);
    void fill();
    void wheelsChanged();
    QDateTime clamp(QDateTime date) const;

    RelativeUnit m_sy;
    RelativeUnit m_sx;
    Params m_params;
    QDateTime m_date;
    QWidget *m_panel = nullptr;
    WheelColumn *m_day;
    WheelColumn *m_month;
    WheelColumn *m_year;
};

} // namespace zara
