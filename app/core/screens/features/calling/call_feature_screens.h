#pragma once

#include "auth/models/permissions_checker.h"
#include "calling/screens/call_setting_sheets.h"
#include "calling/screens/customer_view1.h"

class QWidget;

namespace zara {

class App;
class ProviderScope;

// The calling screens that need other parts of the application, wired by the shell: the
// call-settings sheet over the preloads state, the call rating page over the notification
// callback, and the call screen's customer panel with its own organisation list and the
// purchase-history search.
class CallFeatureScreens final
{
public:
    // Registers "call_setting_sheet" and "call_rating" over the signed-in scope of app.
    static void install(App *app);

    // The call-settings sheets' view of the preloads state of scope.
    static calling::CallSettingPorts callSettingPorts(ProviderScope *scope);

    // Whether the user's rights show the panel's purchase-history button: creating a campaign, a
    // customer or a ticket.
    static bool mayOpenPurchaseHistory(const PermissionsChecker &rights);

    // The rating page of notification id, reporting through the notification callback.
    static QWidget *callRating(QWidget *context, const QString &id);

    // The customer panel of a call: a new organisation list (asked for at once) that lives as
    // long as the panel, the user's rights from scope, and the purchase history pushed over a
    // search state of its own.
    static QWidget *customerPanel(ProviderScope *scope, const calling::CustomerData &data,
                                  const QString &phone, bool vietnamese);
};

} // namespace zara
