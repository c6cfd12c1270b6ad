#pragma once

#include "programmes/screens/programme_screens_deps.h"

#include <functional>

class QWidget;

namespace zara::programmes {

// Registers the programme screens that the dashboard opens by name: "GiftListCampaign" (the
// campaign list, which opens the recipients and the handover form itself), "CheckInList" and
// "ContractList" (the older home page's grid). Each screen is made with the
// dependencies as deps answers them then, around the widget it opens from.
class ProgrammeScreens final
{
public:
    using DepsSource = std::function<ProgrammeScreensDeps(QWidget *context)>;

    static void install(DepsSource deps);
    static void uninstall();
};

} // namespace zara::programmes
