/*
 * Supplies the generic programme list with what is particular to check-ins. The constructor passes
 * the base class the check-in source and a set of localized texts, and the two overrides build the
 * widget of a loaded entry and its loading placeholder. The language flag is kept because both
 * overrides need it after construction.
 */
#include "programmes/screens/check_in_list.h"

#include "programmes/attendance/check_in_bloc.h"
#include "programmes/localization/programme_texts.h"
#include "programmes/screens/check_in_info_card.h"
#include "programmes/screens/programmes_style.h"

namespace zara::programmes {

namespace {

// Runs while the base class is still being constructed, before m_vietnamese is set, so it is a
// free function that takes the language as a parameter.
ProgrammeList<CheckIn>::Looks checkInLooks(bool vietnamese)
{
    const ProgrammeTexts &texts = ProgrammeTexts::of(vietnamese);
    ProgrammeList<CheckIn>::Looks looks;
    looks.objectName = QStringLiteral("CheckInList");
    looks.title = texts.text(ProgrammeText::checkIn);
    looks.searchHint = texts.text(ProgrammeText::searchKeywords);
    looks.emptyWithKeyword = texts.text(ProgrammeText::noDataFound);
    looks.emptyWithoutKeyword = texts.text(ProgrammeText::noData);
    looks.reload = texts.text(ProgrammeText::reload);
    looks.cardEstimate = ProgrammeListStyle::checkInEstimate;
    return looks;
}

} // namespace

CheckInList::CheckInList(const ProgrammeScreensDeps &deps, QWidget *parent)
    : ProgrammeList<CheckIn>(deps.checkIns, checkInLooks(deps.vietnamese), parent)
    , m_vietnamese(deps.vietnamese)
{
}

QWidget *CheckInList::makeCard(const CheckIn &checkIn, const RelativeUnit &sy,
                               const RelativeUnit &sx)
{
    const double gap = ProgrammeListStyle::cardGap;
    // Made under the list, then moved into the rows.
    return new CheckInInfoCard(checkIn, sy, sx, QMarginsF(0, gap, 0, gap), m_vietnamese, {}, this);
}

QWidget *CheckInList::makeShimmer(const RelativeUnit &sy, const RelativeUnit &sx)
{
    return new CheckInShimmer(sy, sx, m_vietnamese);
}

} // namespace zara::programmes
