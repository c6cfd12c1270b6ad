#pragma once

#include <QString>
#include <variant>

namespace zara::dashboard {

// The states of a home statistics state machine over the answer record Model. The initial and
// the error state carry the empty record; loading carries the record it had before.
template <typename Model> struct StatisticsInitial
{
    Model model;
    friend bool operator==(const StatisticsInitial &, const StatisticsInitial &) = default;
};
template <typename Model> struct StatisticsLoading
{
    Model model;
    friend bool operator==(const StatisticsLoading &, const StatisticsLoading &) = default;
};
template <typename Model> struct StatisticsLoaded
{
    Model model;
    friend bool operator==(const StatisticsLoaded &, const StatisticsLoaded &) = default;
};
template <typename Model> struct StatisticsError
{
    Model model;
    QString message;
    friend bool operator==(const StatisticsError &, const StatisticsError &) = default;
};
template <typename Model>
using StatisticsState = std::variant<StatisticsInitial<Model>, StatisticsLoading<Model>,
                                     StatisticsLoaded<Model>, StatisticsError<Model>>;

// The record a state carries.
template <typename Model> const Model &modelOf(const StatisticsState<Model> &state)
{
    return std::visit([](const auto &s) -> const Model & { return s.model; }, state);
}

} // namespace zara::dashboard
