#include "ui/selectors/multi_select_notifier.h"

namespace zara {

MultiSelectNotifier &MultiSelectNotifier::instance()
{
    // Made at first use and kept for the whole run.
    static auto *notifier = new MultiSelectNotifier;
    return *notifier;
}

} // namespace zara
