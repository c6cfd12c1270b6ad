#pragma once

#include <QString>

namespace zara::notifications {

// The named entries of the notification centre's text table.
enum class NotificationText {
    all,
    readAll,
    readAllQuestion,
    no,
    yes,
    noData,
    reload,
    noConnection,
    readAllFailed,
};

// The notification centre's text table: a Vietnamese and an English edition; the screens take
// the edition of the active language. The two failure toasts read the same in both.
class NotificationTexts
{
public:
    virtual ~NotificationTexts();
    virtual QString text(NotificationText entry) const = 0;
    virtual bool isVietnamese() const = 0;

    static const NotificationTexts &vietnamese();
    static const NotificationTexts &english();
    static const NotificationTexts &of(bool vietnamese)
    {
        return vietnamese ? NotificationTexts::vietnamese() : english();
    }
};

} // namespace zara::notifications
