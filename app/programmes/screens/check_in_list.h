#pragma once

#include "programmes/attendance/check_in.h"
#include "programmes/screens/programme_list.h"
#include "programmes/screens/programme_screens_deps.h"

namespace zara::programmes {

// The attendance log, "Điểm danh" / "Check in": the check-ins of CheckInBloc page by page, with
// a keyword search. Opened from the home page's grid.
class CheckInList final : public ProgrammeList<CheckIn>
{
public:
    explicit CheckInList(const ProgrammeScreensDeps &deps, QWidget *parent = nullptr);

protected:
    QWidget *makeCard(const CheckIn &checkIn, const RelativeUnit &sy,
                      const RelativeUnit &sx) override;
    QWidget *makeShimmer(const RelativeUnit &sy, const RelativeUnit &sx) override;

private:
    bool m_vietnamese;
};

} // namespace zara::programmes
