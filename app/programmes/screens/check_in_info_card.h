#pragma once

#include "programmes/attendance/check_in.h"
#include "ui/sizing/relative_unit.h"

#include <QDateTime>
#include <QMarginsF>
#include <QWidget>
#include <functional>

class QLabel;

namespace zara {
class MyNetworkImage;
}

namespace zara::programmes {

// One check-in: the photo taken then (tap to see it full screen) beside the person's name, unit
// and the line telling whether and when they checked in or out. Only the photo reacts to taps.
class CheckInInfoCard final : public QWidget
{
public:
    CheckInInfoCard(const CheckIn &checkIn, const RelativeUnit &sy, const RelativeUnit &sx,
                    QMarginsF margin, bool vietnamese, std::function<void()> onTap = {},
                    QWidget *parent = nullptr);

    // "Đã vào lúc 08:05 hôm nay" / "Checked out at 17:30 on Yesterday", from the local time of
    // checkedAt.
    static QString actionLine(const CheckIn &checkIn, bool vietnamese);

    MyNetworkImage *photo() const { return m_photo; }
    QLabel *nameLabel() const { return m_name; }
    QLabel *unitLabel() const { return m_unit; }
    QLabel *actionLabel() const { return m_action; }

private:
    MyNetworkImage *m_photo = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_unit = nullptr;
    QLabel *m_action = nullptr;
};

// The loading stand-in of a check-in row: a grey photo square with the list's letter and three
// shimmering bars where the texts go.
class CheckInShimmer final : public QWidget
{
public:
    CheckInShimmer(const RelativeUnit &sy, const RelativeUnit &sx, bool vietnamese,
                   QWidget *parent = nullptr);
};

// The relative day of a moment in the kit's words ("Hôm nay", "Yesterday", a written date).
QString programmeDayText(const QDateTime &moment, bool vietnamese);

} // namespace zara::programmes
