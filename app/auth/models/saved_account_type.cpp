/*
 * Gives each saved-account outcome its fixed text; a number cast to the enum that matches no
 * enumerator passes the switch and reads as none.
 */
#include "auth/models/saved_account_type.h"

namespace zara {

QString toText(SavedAccountType type)
{
    switch (type) {
    case SavedAccountType::none:
        return QStringLiteral("SavedAccountType.none");
    case SavedAccountType::existed:
        return QStringLiteral("SavedAccountType.existed");
    case SavedAccountType::existedButChange:
        return QStringLiteral("SavedAccountType.existedButChange");
    }
    return QStringLiteral("SavedAccountType.none");
}

} // namespace zara
