#pragma once

#include "data/models/preset.h"

#include <QList>
#include <QString>
#include <variant>

namespace zara::tickets {

// The states of TicketPresetsBloc; each holds the presets last known.
struct TicketPresetsInitial
{
    QList<Preset> presets;
    friend bool operator==(const TicketPresetsInitial &, const TicketPresetsInitial &) = default;
};
struct TicketPresetLoading
{
    QList<Preset> presets;
    friend bool operator==(const TicketPresetLoading &, const TicketPresetLoading &) = default;
};
struct TicketPresetLoaded
{
    QList<Preset> presets;
    friend bool operator==(const TicketPresetLoaded &, const TicketPresetLoaded &) = default;
};
struct TicketPresetError
{
    QList<Preset> presets;
    QString error;
    friend bool operator==(const TicketPresetError &, const TicketPresetError &) = default;
};

using TicketPresetsState =
    std::variant<TicketPresetsInitial, TicketPresetLoading, TicketPresetLoaded, TicketPresetError>;

inline const QList<Preset> &presetsOf(const TicketPresetsState &state)
{
    return std::visit([](const auto &s) -> const QList<Preset> & { return s.presets; }, state);
}

// Fetch the presets with their counts.
struct GetPresetsEvent
{
};
// Back to the empty start state (at logout).
struct ResetPresetsEvent
{
};
using TicketPresetsEvent = std::variant<GetPresetsEvent, ResetPresetsEvent>;

} // namespace zara::tickets
