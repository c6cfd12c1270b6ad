#pragma once

#include "ui/sizing/relative_unit.h"

#include <QDateTime>
#include <QWidget>
#include <functional>
#include <optional>

namespace zara {

class WheelColumn;

// The light wheel date picker in a modal sheet rising from the bottom of a window: day, month
// and year columns that snap to a value, bounded by an earliest and a latest date. Every change
// is reported at once; there is no confirm button, a tap outside the sheet closes it and the last
// shown date stays.
class DateWheelSheet final : public QWidget
{
public:
    struct Params
    {
        QDateTime initial;
        std::optional<QDateTime> firstDate;
        std::optional<QDateTime> lastDate;
        std::function<void(const QDateTime &)> onChanged;
    };

    // Opens the sheet over window (it deletes itself when closed).
    static DateWheelSheet *show(QWidget *window, RelativeUnit sy, RelativeUnit sx, Params params);

    QDateTime shownDate() const { return m_date; }
    WheelColumn *dayColumn() const { return m_day; }
    WheelColumn *monthColumn() const { return m_month; }
    WheelColumn *yearColumn() const { return m_year; }
    QWidget *panel() const { return m_panel; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    DateWheelSheet(QWidget *window, RelativeUnit sy, RelativeUnit sx, Params params);
    void fill();
    void wheelsChanged();
    QDateTime clamp(QDateTime date) const;

    RelativeUnit m_sy;
    RelativeUnit m_sx;
    Params m_params;
    QDateTime m_date;
    QWidget *m_panel;
    WheelColumn *m_day;
    WheelColumn *m_month;
    WheelColumn *m_year;
};

} // namespace zara
