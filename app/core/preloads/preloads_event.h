#pragma once

#include "data/models/preset.h"

#include <QList>
#include <QString>
#include <variant>

namespace zara {

// Runs the preload after sign-in: SIP account, push-token registration, presets, call setting.
struct GetInformationEvent
{
};

// Fetches the ticket presets again (only when the device is online).
struct RefreshPresetsEvent
{
};

// Makes every screen built on the preloads state rebuild; no request.
struct RefreshDashboardEvent
{
};

// Replaces the presets with a list the ticket list loaded itself.
struct SetPresetsEvent
{
    QList<Preset> presets;
};

// Switches do-not-disturb on or off.
struct SetDnDEvent
{
    bool enable = false;
};

// Changes call forwarding.
struct SetForwardEvent
{
    bool failOverGsm = false;
    QString failOverNumber;
    QString forwardAll;
    QString forwardNoAnswer;
};

// Forgets the signed-in user's account, presets and call setting, in memory and in the stored
// copy (sent on logout, so that the next user never sees the previous user's SIP credentials).
struct ClearPreloadsEvent
{
};

using PreloadsEvent =
    std::variant<GetInformationEvent, RefreshPresetsEvent, RefreshDashboardEvent, SetPresetsEvent,
                 SetDnDEvent, SetForwardEvent, ClearPreloadsEvent>;

} // namespace zara
