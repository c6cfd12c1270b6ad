/*
 * Turns fetch and reset events into preset states. A fetch shows loading, waits for the repository
 * and then emits either the loaded list or an error.
 */
#include "tickets/ticket_presets_bloc.h"

#include "tickets/ticket_repository.h"

namespace zara::tickets {

TicketPresetsBloc::TicketPresetsBloc(std::shared_ptr<TicketRepository> repository, QObject *parent)
    : Bloc(TicketPresetsInitial{}, parent)
    , m_repository(std::move(repository))
{
    on<GetPresetsEvent>([this](GetPresetsEvent) { return getPresets(); });
    on<ResetPresetsEvent>([this](ResetPresetsEvent) -> QCoro::Task<> {
        ++m_resets;
        emit(TicketPresetsInitial{});
        co_return;
    });
}

QCoro::Task<> TicketPresetsBloc::getPresets()
{
    // Both are taken before the wait. A fetch started at count 0 finds 1 after a reset, and its
    // answer is dropped.
    std::weak_ptr<bool> alive = m_alive;
    const quint64 resets = m_resets;
    emit(TicketPresetLoading{presetsOf(state())});
    std::optional<QList<Preset>> received;
    QString failure;
    try {
        auto request = m_repository->getPresets();
        auto answer = co_await request;
        // An answer without data counts as an empty list, not as a failure.
        received = answer.data.value_or(QList<Preset>());
    } catch (...) {
        failure = GuardedZone::describe(std::current_exception());
    }
    // alive is tested first, because m_resets may be read only while the bloc exists.
    if (alive.expired() || resets != m_resets)
        co_return;
    if (!received) {
        emit(TicketPresetError{presetsOf(state()), failure});
        co_return;
    }
    emit(TicketPresetLoaded{std::move(*received)});
}

} // namespace zara::tickets
