/*
 * Handles the preload events as coroutines that share one set of values and emit it again under a
 * new state type at each step. Handlers that wait note their session first and ask ended after
 * each wait, in the catch blocks too, so that a clear or the bloc's destruction silences them.
 * Unlike DashboardOldBloc, toJson stores the values of any state, and fromJson brings them back as
 * InformationLoaded.
 */
#include "core/preloads/preloads_bloc.h"

#include "data/errors/unknown_exception.h"
#include "data/preloads/preloads_repository.h"
#include "data/record/record_read_error.h"
#include "platform/connectivity/connectivity_checker.h"

namespace zara {

namespace {

// A stored object that stands for "no record": absent, null or {}; anything else but an object
// fails the read.
template <typename R> std::optional<R> optionalRecord(const nlohmann::json &json, const char *key)
{
    const auto it = json.find(key);
    if (it == json.end() || it->is_null())
        return std::nullopt;
    // The message names the JSON type found: a "sip" of [] gives "expected an object, got array".
    if (!it->is_object())
        throw RecordReadError(key, std::string("expected an object, got ") + it->type_name());
    // recordOrEmpty writes {} for an absent record, so it has to read back as none, not as a
    // record of defaults.
    if (it->empty())
        return std::nullopt;
    return zara::fromJson<R>(*it);
}

// Writes an absent record as {}, the form optionalRecord reads back as none.
template <typename R> nlohmann::json recordOrEmpty(const std::optional<R> &record)
{
    return record ? zara::toJson(*record) : nlohmann::json::object();
}

// Builds the provisional value shown until the answer arrives. Only type is set; the rest of DnD
// keeps its defaults.
DnD requestedDnD(bool enable)
{
    DnD dnd;
    dnd.type = enable ? QStringLiteral("active") : QStringLiteral("deactive");
    return dnd;
}

} // namespace

PreloadsBloc::PreloadsBloc(std::shared_ptr<PreloadsRepository> repository,
                           std::shared_ptr<ConnectivityChecker> connectivity,
                           std::shared_ptr<StateStorage> storage, QObject *parent)
    : HydratedBloc(std::move(storage), PreloadsInitial{}, parent)
    , m_repository(std::move(repository))
    , m_connectivity(std::move(connectivity))
{
    on<GetInformationEvent>([this](GetInformationEvent e) { return onGetInformation(e); });
    on<RefreshPresetsEvent>([this](RefreshPresetsEvent e) { return onRefreshPresets(e); });
    on<RefreshDashboardEvent>([this](RefreshDashboardEvent e) { return onRefreshDashboard(e); });
    on<SetPresetsEvent>([this](SetPresetsEvent e) { return onSetPresets(std::move(e)); });
    on<SetDnDEvent>([this](SetDnDEvent e) { return onSetDnD(e); });
    on<SetForwardEvent>([this](SetForwardEvent e) { return onSetForward(std::move(e)); });
    on<ClearPreloadsEvent>([this](ClearPreloadsEvent e) { return onClear(e); });
    hydrate();
}

// Static, so the call itself needs no living bloc; self is read only when alive has not expired.
bool PreloadsBloc::ended(const PreloadsBloc *self, const Session &session)
{
    return session.alive.expired() || self->m_generation != session.generation;
}

// The requests run in a fixed order and the first failure ends the run. If registerToken fails,
// for example, the new SIP account is already in values() and stays in the InformationError, while
// presets and call setting are not requested.
QCoro::Task<> PreloadsBloc::onGetInformation(GetInformationEvent)
{
    const Session started = session();
    auto repository = m_repository;
    emit(InformationLoading{values()});
    try {
        std::optional<SipAccount> sip = co_await repository->getSipAccount();
        if (ended(this, started))
            co_return;
        // Announces the account before the slower rest, then returns to loading because requests
        // still follow. Presets and setting are read afresh, as another handler may have changed
        // them during the wait.
        emit(SipAccountLoaded{{sip, values().presets, values().callSetting}});
        emit(InformationLoading{{sip, values().presets, values().callSetting}});

        co_await repository->registerToken();
        if (ended(this, started))
            co_return;

        auto presets = co_await repository->getPresets();
        if (ended(this, started))
            co_return;

        std::optional<Setting> setting = co_await repository->getCallSetting();
        if (ended(this, started))
            co_return;

        // All three values come from this run's answers. A presets answer without data counts as
        // an empty list, not as a reason to keep the old presets.
        emit(InformationLoaded{{sip, presets.data.value_or(QList<Preset>{}), setting}});
    } catch (...) {
        // A request can also fail after a logout or after the bloc is gone, so this check has to
        // come before values() and emit.
        if (ended(this, started))
            co_return;
        emit(InformationError{values(), CaughtError{std::current_exception()}});
    }
}

QCoro::Task<> PreloadsBloc::onRefreshPresets(RefreshPresetsEvent)
{
    const Session started = session();
    auto repository = m_repository;
    auto connectivity = m_connectivity;
    emit(PresetLoading{values()});

    const bool online = co_await isOnline(connectivity);
    if (ended(this, started))
        co_return;
    // Being offline is no error here: the loading state is closed with the presets already held.
    if (!online) {
        emit(PresetLoaded{values()});
        co_return;
    }

    try {
        auto presets = co_await repository->getPresets();
        if (ended(this, started))
            co_return;
        emit(PresetLoaded{
            {values().sip, presets.data.value_or(QList<Preset>{}), values().callSetting}});
    } catch (...) {
        if (ended(this, started))
            co_return;
        emit(PresetError{values(), CaughtError{std::current_exception()}});
    }
}

// The two states are different variant alternatives, so each emission differs from the state
// before it although the values stay the same. A repeated pulse differs too, since it goes from
// DashboardLoaded back to DashboardLoading.
QCoro::Task<> PreloadsBloc::onRefreshDashboard(RefreshDashboardEvent)
{
    emit(DashboardLoading{values()});
    emit(DashboardLoaded{values()});
    co_return;
}

// Nothing is awaited before the emission, so no session check is needed.
QCoro::Task<> PreloadsBloc::onSetPresets(SetPresetsEvent event)
{
    emit(PresetLoaded{{values().sip, std::move(event.presets), values().callSetting}});
    co_return;
}

// Shows the requested state first, then confirms it with the server's answer or rolls it back.
QCoro::Task<> PreloadsBloc::onSetDnD(SetDnDEvent event)
{
    // Without a call setting there is nothing to switch, so the event ends with no request and no
    // new state.
    if (!values().callSetting)
        co_return;
    const Session started = session();
    auto repository = m_repository;
    // Has to be copied before the emission below replaces it. If do-not-disturb was off and
    // enabling it fails, this value puts the old state back over the provisional "active".
    const DnD before = values().callSetting->dnd;

    // The switch shows the requested state at once.
    emit(DnDLoading{{values().sip, values().presets,
                     values().callSetting->copyWithDnD(requestedDnD(event.enable))}});

    // The answer (or the rollback) touches only the do-not-disturb part of the setting held at
    // that moment, so a forwarding change that completed meanwhile is kept.
    try {
        const DnD answer = co_await repository->updateDnDStatus(event.enable);
        if (ended(this, started))
            co_return;
        // The setting may have gone during the wait, for instance through a preload whose answer
        // had none. It then stays absent rather than being rebuilt from the do-not-disturb answer.
        const auto &now = values();
        std::optional<Setting> setting;
        if (now.callSetting)
            setting = now.callSetting->copyWithDnD(answer);
        emit(DnDLoaded{{now.sip, now.presets, setting}});
    } catch (...) {
        if (ended(this, started))
            co_return;
        const auto &now = values();
        std::optional<Setting> setting;
        if (now.callSetting)
            setting = now.callSetting->copyWithDnD(before);
        emit(DnDError{{now.sip, now.presets, setting}, CaughtError{std::current_exception()}});
    }
}

// Unlike onSetDnD, it shows no provisional value: ForwardLoading keeps the old forwarding, so a
// failure needs no rollback and ForwardError simply carries the current values.
QCoro::Task<> PreloadsBloc::onSetForward(SetForwardEvent event)
{
    if (!values().callSetting)
        co_return;
    const Session started = session();
    auto repository = m_repository;
    emit(ForwardLoading{values()});
    try {
        const Setting answer = co_await repository->updateForwardCallStatus(
            event.failOverGsm, event.failOverNumber, event.forwardAll, event.forwardNoAnswer);
        if (ended(this, started))
            co_return;
        const auto &now = values();
        // Thrown inside the try, so it ends in ForwardError through the catch below, like a failed
        // request.
        if (!now.callSetting)
            throw UnknownException(); // the setting went away while the change was on its way
        emit(ForwardLoaded{{now.sip, now.presets, now.callSetting->copyWithoutDnD(answer)}});
    } catch (...) {
        if (ended(this, started))
            co_return;
        emit(ForwardError{values(), CaughtError{std::current_exception()}});
    }
}

QCoro::Task<> PreloadsBloc::onClear(ClearPreloadsEvent)
{
    ++m_generation; // handlers still waiting for the previous user's answers stay silent
    emit(PreloadsInitial{});
    // toJson gives a value for PreloadsInitial too, so clearing before the emission could leave an
    // entry of empty records behind.
    clear();
    co_return;
}

// Looks only at the values, so loading and error states are stored as well, among them a
// do-not-disturb switch still waiting for its answer. The kind of state and a caught error are
// left out.
std::optional<nlohmann::json> PreloadsBloc::toJson(const PreloadsState &state) const
{
    const auto &v = preloadsValues(state);
    auto presets = nlohmann::json::array();
    for (const auto &preset : v.presets)
        presets.push_back(zara::toJson(preset));
    return nlohmann::json{{"sip", recordOrEmpty(v.sip)},
                          {"presets", std::move(presets)},
                          {"callSetting", recordOrEmpty(v.callSetting)}};
}

std::optional<PreloadsState> PreloadsBloc::fromJson(const nlohmann::json &json) const
{
    if (!json.is_object())
        return std::nullopt;
    // The stored copy does not say which state it came from, so even one written during an error
    // comes back as InformationLoaded.
    InformationLoaded restored;
    // A missing or empty record leaves the field unset, but one of the wrong JSON type throws and
    // no state is returned.
    restored.sip = optionalRecord<SipAccount>(json, "sip");
    restored.callSetting = optionalRecord<Setting>(json, "callSetting");
    readKey(json, "presets", restored.presets);
    return restored;
}

} // namespace zara
