/*
 * Turns load and reset events into the current-call state and writes both as text. A load lists
 * its stop-watch in m_stopWatches and starts it before the new state goes out; a reset, or the
 * destructor, disposes whatever is on that list. Both toText() functions share one formatter for
 * their fields.
 */
#include "calling/session/current_call_bloc.h"

#include "calling/session/stop_watch_timer.h"
#include "platform/sip/sip_ua_call.h"

namespace zara::calling {

namespace {

QString currentCallFields(const std::shared_ptr<SipUaCall> &webRtcCall,
                          const std::optional<SipCall> &sipCall,
                          const std::shared_ptr<StopWatchTimer> &timer)
{
    const QString call =
        webRtcCall ? QString::fromLatin1(webRtcCall->id()) : QStringLiteral("null");
    const QString sip = sipCall ? QStringLiteral("SipCall(number: %1, name: %2, state: %3)")
                                      .arg(sipCall->number, sipCall->name, toText(sipCall->state))
                                : QStringLiteral("null");
    const QString watch =
        timer ? QStringLiteral("StopWatch(%1 ms)").arg(timer->elapsedMs()) : QStringLiteral("null");
    // The closing bracket matches the one toText() opens in front. One arg() call with all three
    // texts fills the markers in a single pass, so a "%1" inside a party's name stays as it is.
    return QStringLiteral("webRtcCall: %1, sipCall: %2, timer: %3)").arg(call, sip, watch);
}

} // namespace

QString toText(const CurrentCallEvent &event)
{
    if (const auto *load = std::get_if<CurrentCallLoad>(&event))
        return QStringLiteral("CurrentCallEvent.load(") +
               currentCallFields(load->webRtcCall, load->sipCall, load->timer);
    return QStringLiteral("CurrentCallEvent.reset()");
}

QString toText(const CurrentCallState &state)
{
    if (const auto *loaded = std::get_if<CallLoaded>(&state))
        return QStringLiteral("CurrentCallState.callLoaded(") +
               currentCallFields(loaded->webRtcCall, loaded->sipCall, loaded->timer);
    return QStringLiteral("CurrentCallState.initial()");
}

CurrentCallBloc::CurrentCallBloc(QObject *parent)
    : Bloc(CurrentCallInitial{}, parent)
{
    on<CurrentCallLoad>([this](CurrentCallLoad load) -> QCoro::Task<> {
        // The list compares pointers: loading the same watch again, with a changed sipCall for
        // example, neither restarts it nor lists it twice.
        if (load.timer && !m_stopWatches.contains(load.timer)) {
            m_stopWatches.append(load.timer);
            load.timer->start();
        }
        emit(CallLoaded{load.webRtcCall, load.sipCall, load.timer});
        co_return;
    });
    on<CurrentCallReset>([this](CurrentCallReset) -> QCoro::Task<> {
        emit(CurrentCallInitial{});
        // The member is emptied before the disposals, so a second reset finds nothing to dispose.
        const QList<std::shared_ptr<StopWatchTimer>> taken = std::exchange(m_stopWatches, {});
        for (const auto &watch : taken)
            watch->dispose();
        co_return;
    });
}

CurrentCallBloc::~CurrentCallBloc()
{
    for (const auto &watch : m_stopWatches)
        watch->dispose();
}

} // namespace zara::calling
