#pragma once

#include "core/preloads/caught_error.h"
#include "data/models/preset.h"
#include "data/models/setting.h"
#include "data/models/sip_account.h"

#include <QList>
#include <optional>
#include <variant>

namespace zara {

// What every preloads state carries: the signed-in user's SIP account, the ticket presets in
// server order and the SIP call setting.
struct PreloadsValues
{
    std::optional<SipAccount> sip;
    QList<Preset> presets;
    std::optional<Setting> callSetting;

    bool operator==(const PreloadsValues &) const = default;
};

// Start state: no account, no presets, no setting.
struct PreloadsInitial : PreloadsValues
{
    bool operator==(const PreloadsInitial &) const = default;
};

// The preload is running.
struct InformationLoading : PreloadsValues
{
    bool operator==(const InformationLoading &) const = default;
};

// The SIP account has arrived; the preload goes on.
struct SipAccountLoaded : PreloadsValues
{
    bool operator==(const SipAccountLoaded &) const = default;
};

// The preload has finished; also the state restored from the stored copy.
struct InformationLoaded : PreloadsValues
{
    bool operator==(const InformationLoaded &) const = default;
};

struct InformationError : PreloadsValues
{
    CaughtError error;
    bool operator==(const InformationError &) const = default;
};

struct PresetLoading : PreloadsValues
{
    bool operator==(const PresetLoading &) const = default;
};

struct PresetLoaded : PreloadsValues
{
    bool operator==(const PresetLoaded &) const = default;
};

struct PresetError : PreloadsValues
{
    CaughtError error;
    bool operator==(const PresetError &) const = default;
};

// A do-not-disturb change is on its way; the setting already shows the requested state.
struct DnDLoading : PreloadsValues
{
    bool operator==(const DnDLoading &) const = default;
};

struct DnDLoaded : PreloadsValues
{
    bool operator==(const DnDLoaded &) const = default;
};

// The change failed; the setting shows the do-not-disturb state held before it.
struct DnDError : PreloadsValues
{
    CaughtError error;
    bool operator==(const DnDError &) const = default;
};

struct ForwardLoading : PreloadsValues
{
    bool operator==(const ForwardLoading &) const = default;
};

struct ForwardLoaded : PreloadsValues
{
    bool operator==(const ForwardLoaded &) const = default;
};

struct ForwardError : PreloadsValues
{
    CaughtError error;
    bool operator==(const ForwardError &) const = default;
};

// The two states of the dashboard refresh pulse.
struct DashboardLoading : PreloadsValues
{
    bool operator==(const DashboardLoading &) const = default;
};

struct DashboardLoaded : PreloadsValues
{
    bool operator==(const DashboardLoaded &) const = default;
};

using PreloadsState = std::variant<PreloadsInitial, InformationLoading, SipAccountLoaded,
                                   InformationLoaded, InformationError, PresetLoading, PresetLoaded,
                                   PresetError, DnDLoading, DnDLoaded, DnDError, ForwardLoading,
                                   ForwardLoaded, ForwardError, DashboardLoading, DashboardLoaded>;

// The three values of any preloads state.
inline const PreloadsValues &preloadsValues(const PreloadsState &state)
{
    return std::visit([](const auto &s) -> const PreloadsValues & { return s; }, state);
}

} // namespace zara
