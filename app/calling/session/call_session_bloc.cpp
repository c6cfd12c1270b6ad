/*
 * Turns user commands, SIP agent reports, current-call changes and logged-call events into one
 * stream of call session states. Commands arrive as events registered in the constructor, while
 * agent reports come in directly through AgentLink once follow() has attached it. Updates copy the
 * live state, edit the copy and emit it; change() drops an update whose call is no longer the
 * followed one. Handlers that suspend take a copy of m_alive first and test it before they touch
 * members again. The current call's stop-watch supplies the running time.
 */
#include "calling/session/call_session_bloc.h"

#include "calling/customer/calling_repository.h"
#include "calling/phone/call_phone_rules.h"
#include "calling/session/audio_route.h"
#include "calling/session/current_call_bloc.h"
#include "calling/session/stop_watch_timer.h"
#include "platform/guarded_zone.h"
#include "platform/sip/sip_ua_call.h"
#include "platform/sip/sip_user_agent.h"
#include "platform/sip/sip_user_agent_listener.h"

#include <QDebug>
#include <QLoggingCategory>

namespace zara::calling {

namespace {

// The threshold is warning, so the audio failures logged below with qCDebug stay silent until
// logging rules enable this category.
Q_LOGGING_CATEGORY(callAudioLog, "zara.calling.audio", QtWarningMsg)

AudioRoute sessionRouteOf(const QString &output)
{
    if (output == QLatin1String("bluetooth"))
        return AudioRoute::bluetooth;
    if (output == QLatin1String("headphones"))
        return AudioRoute::headphones;
    if (output == QLatin1String("speaker"))
        return AudioRoute::speaker;
    // Any other text, including an empty one, counts as the earpiece, so this function never
    // yields AudioRoute::unknown.
    return AudioRoute::receiver;
}

bool sessionEstablished(CallSipState state)
{
    return state == CallSipState::accepted || state == CallSipState::confirmed;
}

// While the far end rings or streams early media: an outgoing call with a display name is
// still connecting.
MyTimerType sessionEarlyPhase(const SipUaCall &call)
{
    return call.remoteDisplayName().isEmpty() ? MyTimerType::progress : MyTimerType::connecting;
}

} // namespace

// Reports are taken as the agent makes them, so that a state the start-up sets after an answer
// is not overtaken by the reports of that answer.
class CallSessionBloc::AgentLink final : public SipUserAgentListener
{
public:
    explicit AgentLink(CallSessionBloc &session)
        : m_session(session)
    {
    }

    void callStateChanged(const std::shared_ptr<SipUaCall> &call, CallSipState state) override
    {
        // The link stays registered until follow() or the destructor removes it, so a report can
        // still arrive after the bloc is closed.
        if (m_session.isClosed())
            return;
        // The state goes first, so a call-end listener that reads the session already finds the
        // end or failure. onReport() ignores calls that are not followed, but callEnded()
        // announces the end of those too.
        m_session.onReport(call, state);
        if (call && (state == CallSipState::ended || state == CallSipState::failed))
            m_session.callEnded(call->id());
    }

private:
    CallSessionBloc &m_session;
};

const CallParty &partyOf(const CallSessionState &state)
{
    // The explicit reference return type matters: without it the visitor would return a copy and
    // the result would dangle. The reference is good only as long as the given state, and each
    // state alternative must have a party member.
    return std::visit([](const auto &s) -> const CallParty & { return s.party; }, state);
}

CallSessionBloc::CallSessionBloc(CurrentCallBloc &currentCall, CallSessionDeps deps,
                                 QObject *parent)
    : Bloc(CallSessionIdle{}, parent)
    , m_currentCall(&currentCall)
    , m_deps(std::move(deps))
    , m_link(std::make_unique<AgentLink>(*this))
{
    // startUp() and onChangeRoute() use the channel without a null check, so an absent one is
    // replaced here once.
    if (!m_deps.audio)
        m_deps.audio = AudioRouteChannel::unserved();

    on<CallSessionDialled>([this](CallSessionDialled e) -> QCoro::Task<> {
        recordParty(CallParty{e.name, e.number});
        co_return;
    });
    on<CallSessionPartyCleared>([this](CallSessionPartyCleared e) -> QCoro::Task<> {
        // Works on a copy of whichever state is current, so a live call stays live. The flags act
        // separately: name set and number unset clears the name and keeps the number.
        CallSessionState next = state();
        std::visit(
            [&e](auto &s) {
                if (e.name)
                    s.party.name.reset();
                if (e.number)
                    s.party.number.reset();
            },
            next);
        emit(next);
        co_return;
    });
    on<CallSessionOpen>([this](CallSessionOpen e) { return onOpen(std::move(e)); });
    on<CallSessionAnswer>([this](CallSessionAnswer e) -> QCoro::Task<> {
        // An event without a call means the followed one; when nothing is followed either, the
        // event has no effect.
        if (e.call)
            answerCall(e.call);
        else if (const auto *now = live())
            answerCall(now->call);
        co_return;
    });
    on<CallSessionHangUp>([this](CallSessionHangUp e) -> QCoro::Task<> {
        if (e.call)
            hangUp(e.call);
        else
            onHangUp();
        co_return;
    });
    on<CallSessionRegister>([this](CallSessionRegister e) -> QCoro::Task<> {
        onRegister(e.fresh);
        co_return;
    });
    on<CallSessionPlace>([this](CallSessionPlace e) -> QCoro::Task<> {
        onPlace(e);
        co_return;
    });
    on<CallSessionToggleMute>([this](CallSessionToggleMute) -> QCoro::Task<> {
        onToggleMute();
        co_return;
    });
    on<CallSessionToggleHold>([this](CallSessionToggleHold) { return onToggleHold(); });
    on<CallSessionChangeRoute>([this](CallSessionChangeRoute) { return onChangeRoute(); });
    on<CallSessionDigit>([this](CallSessionDigit e) -> QCoro::Task<> {
        onDigit(e.digit);
        co_return;
    });
    on<CallSessionTransfer>([this](CallSessionTransfer e) { return onTransfer(e.target); });
    on<CallSessionCallLogged>([this](CallSessionCallLogged e) { return onCallLogged(e); });

    // Only changes are heard: a current call loaded before this point is not followed here, though
    // adopt() reads it when a call is opened.
    connect(m_currentCall, &BlocBase::stateChanged, this, [this] { onCurrentCall(); });
}

CallSessionBloc::~CallSessionBloc()
{
    // The agent holds a bare pointer to the link, which is destroyed together with this bloc, so
    // it must be taken off the agent first.
    if (m_agent)
        m_agent->removeListener(m_link.get());
}

void CallSessionBloc::follow(SipUserAgent *agent)
{
    // Following the same agent again must not register the link a second time. For a new agent the
    // old one is released first, so reports come from one agent at a time.
    if (m_agent == agent)
        return;
    if (m_agent)
        m_agent->removeListener(m_link.get());
    m_agent = agent;
    if (m_agent)
        m_agent->addListener(m_link.get());
}

const CallSessionLive *CallSessionBloc::liveOf(const std::shared_ptr<SipUaCall> &call) const
{
    const auto *now = live();
    // Null when nothing is followed, when the given call is null, or when another call is
    // followed. The pointer leads into the current state, so callers copy what they need before
    // they emit or suspend.
    return now && call && now->call == call ? now : nullptr;
}

// Builds the state for a call without emitting it. A call already followed keeps its phase, mute,
// hold, route and customer; a new one starts from defaults and inherits only the party, which is
// how a name recorded at dialling reaches the call. The call must not be null.
CallSessionLive CallSessionBloc::adopt(const std::shared_ptr<SipUaCall> &call) const
{
    CallSessionLive next;
    if (const auto *known = liveOf(call))
        next = *known;
    else
        next.party = partyOf(state());
    next.call = call;
    next.callState = call->state();
    next.incoming = call->directionText().toUpper() == QLatin1String("INCOMING");
    next.remoteName = call->remoteDisplayName();
    next.remoteNumber = call->remoteIdentity();
    const auto *loaded = m_currentCall ? std::get_if<CallLoaded>(&m_currentCall->state()) : nullptr;
    next.current = loaded != nullptr;
    // -1 stands for no running time: either no current call is loaded or it has no stop-watch yet.
    next.elapsedMs = loaded && loaded->timer ? loaded->timer->elapsedMs() : -1;
    return next;
}

void CallSessionBloc::change(const std::shared_ptr<SipUaCall> &call,
                             const std::function<void(CallSessionLive &)> &f)
{
    // Results of asynchronous work may come late. If a hold on call A finishes when call B is
    // followed, the edit is dropped instead of landing on B.
    const auto *now = liveOf(call);
    if (!now)
        return;
    CallSessionLive next = *now;
    f(next);
    emit(next);
}

void CallSessionBloc::failed(const std::shared_ptr<SipUaCall> &call, const char *what,
                             const std::exception &error)
{
    qWarning().noquote() << QStringLiteral("Call screen: %1 failed: %2")
                                .arg(QLatin1String(what), QString::fromUtf8(error.what()));
    // A counter rather than a flag makes two failures in a row two different states: going from 1
    // to 2 can be told apart by a screen that remembers the count it last reported. The log line
    // above is written even if the call is no longer followed.
    change(call, [](CallSessionLive &s) { ++s.failures; });
}

// The current call decides whether the running time shows, and its stop-watch gives it; a
// WebSocket call loaded there is followed from then on.
void CallSessionBloc::onCurrentCall()
{
    if (!m_currentCall)
        return;
    // Drops the previous stop-watch's connection first; otherwise each change of the current call
    // would add another one, and an old watch could go on writing its time.
    QObject::disconnect(m_timerConnection);
    const auto *loaded = std::get_if<CallLoaded>(&m_currentCall->state());
    std::shared_ptr<SipUaCall> call = loaded ? loaded->webRtcCall : nullptr;
    // With no WebSocket call loaded, the followed call is adopted again, so that its current flag
    // and running time are refreshed, for instance after a reset. With no followed call there is
    // nothing to update.
    if (!call) {
        const auto *now = live();
        if (!now)
            return;
        call = now->call;
    }
    emit(adopt(call));
    if (loaded && loaded->timer) {
        // The handler keeps the call it was connected for, so ticks that arrive after another call
        // is followed are dropped by change().
        m_timerConnection = connect(
            loaded->timer.get(), &StopWatchTimer::elapsedChanged, this, [this, call](qint64 ms) {
                change(call, [ms](CallSessionLive &s) { s.elapsedMs = ms; });
            });
    }
}

QCoro::Task<> CallSessionBloc::onOpen(CallSessionOpen event)
{
    std::shared_ptr<SipUaCall> call = std::move(event.call);
    if (!call)
        co_return;
    // The flag is shared, so this copy can still be read after the bloc is gone; members may be
    // used after a co_await only if it is still true.
    auto alive = m_alive;
    emit(adopt(call));
    // The look-up's number: the caller's, else the party dialled.
    QString phone;
    // The party's name is tried as a number as well, since it can hold what was dialled. It is
    // read before the first suspension because the party may be cleared or replaced while start-up
    // runs.
    const std::optional<QString> target = partyOf(state()).name;
    if (CallPhoneRules::isValidVietnamPhoneNumber(call->remoteIdentity()))
        phone = call->remoteIdentity();
    else if (target && CallPhoneRules::isValidVietnamPhoneNumber(*target))
        phone = *target;
    auto starting = startUp(call);
    co_await starting;
    // Without a valid number there is no look-up, and the customer in the state is left as it was.
    if (!*alive || phone.isEmpty())
        co_return;
    auto looking = lookUp(call, phone);
    co_await looking;
}

// The audio output (a headset when there is one, else the loudspeaker), an answer the user gave
// elsewhere, and the status the call has reached meanwhile.
QCoro::Task<> CallSessionBloc::startUp(std::shared_ptr<SipUaCall> call)
{
    auto alive = m_alive;
    // A local owner keeps the channel alive across the suspensions, even if the bloc is destroyed
    // during one of them.
    auto audio = m_deps.audio;
    try {
        auto asking = audio->currentOutput();
        const QString current = co_await asking;
        auto listing = audio->availableOutputs();
        const QStringList available = co_await listing;
        const AudioRoute found = sessionRouteOf(current);
        // The present output is published before switching, so if changeTo() then throws, the
        // state still tells the route that was found.
        if (*alive)
            change(call, [found](CallSessionLive &s) { s.route = found; });
        // A list with speaker and bluetooth gives bluetooth; a list with speaker alone gives
        // speaker.
        const AudioRoute chosen = available.contains(QLatin1String("bluetooth"))
                                      ? AudioRoute::bluetooth
                                      : AudioRoute::speaker;
        auto changing = audio->changeTo(chosen);
        co_await changing;
        if (*alive)
            change(call, [chosen](CallSessionLive &s) { s.route = chosen; });
    } catch (const std::exception &error) {
        // A host without audio routing lands here. The call goes on without it, so this is not
        // counted among the failures and start-up continues below.
        qCDebug(callAudioLog).noquote()
            << "Error initializing audio output: " + QString::fromUtf8(error.what());
    }
    if (!*alive)
        co_return;
    // Read only now, after the audio steps, so that progress the call made during those
    // suspensions is taken into account.
    const CallSipState state = call->state();
    const bool established = sessionEstablished(state);
    // The three signs of an earlier answer come from optional callbacks, and an unset one counts
    // as no. The cached state matters only while the call is not established. answerCall() itself
    // turns away outgoing, established and finished calls.
    const bool fromNotification =
        m_deps.acceptedFromNotification && m_deps.acceptedFromNotification(call);
    const bool cached = m_deps.cachedCallState && m_deps.cachedCallState();
    const bool callKit = m_deps.callKitAccepted && m_deps.callKitAccepted();
    if (fromNotification || (cached && !established) || callKit)
        answerCall(call);
    const auto *loaded = m_currentCall ? std::get_if<CallLoaded>(&m_currentCall->state()) : nullptr;
    MyTimerType phase = MyTimerType::connecting;
    // Signs of an answer outrank early media: a call in progress whose current call already has a
    // stop-watch shows as accepted, not as ringing.
    if (established || fromNotification || (loaded && loaded->timer))
        phase = MyTimerType::accepted;
    else if (state == CallSipState::progress || state == CallSipState::stream)
        phase = sessionEarlyPhase(*call);
    change(call, [phase](CallSessionLive &s) { s.phase = phase; });
}

void CallSessionBloc::onReport(const std::shared_ptr<SipUaCall> &call, CallSipState state)
{
    if (!liveOf(call))
        return;
    // Adopting again refreshes the remote name, number and SIP state along with the report, while
    // mute, hold and customer carry over.
    CallSessionLive next = adopt(call);
    switch (state) {
    case CallSipState::progress:
    case CallSipState::stream:
        // As on opening: an established call stays accepted when its media starts to flow
        // (the agent reports the stream after the answer).
        next.phase = call->isEstablished() ? MyTimerType::accepted : sessionEarlyPhase(*call);
        next.answered = true;
        break;
    case CallSipState::accepted:
    case CallSipState::confirmed:
        next.phase = MyTimerType::accepted;
        next.answered = true;
        break;
    case CallSipState::ended:
        next.phase = MyTimerType::end;
        break;
    case CallSipState::failed:
        next.phase = MyTimerType::failed;
        break;
    // Other states leave the phase alone, but the refreshed call details are still emitted.
    default:
        break;
    }
    emit(next);
    // The reset comes after the emit, so the end or failure is already in the state. When the
    // reset makes onCurrentCall() adopt the call again, the phase is carried over from there.
    if ((state == CallSipState::ended || state == CallSipState::failed) && m_currentCall)
        m_currentCall->add(CurrentCallReset{});
}

// Only a call that is ringing for us can be answered.
void CallSessionBloc::answerCall(const std::shared_ptr<SipUaCall> &call)
{
    if (!call || call->direction() != SipUaCall::Direction::incoming || call->isEstablished() ||
        call->isFinished())
        return;
    // Set before the answer is awaited, so the state reflects the user's choice while the SIP
    // exchange is still under way.
    change(call, [](CallSessionLive &s) { s.answered = true; });
    auto alive = m_alive;
    // Runs on its own, so that startUp() can go on to set the phase without waiting for the answer
    // to complete.
    spawn(
        [this, alive, call]() -> QCoro::Task<> {
            try {
                auto answering = call->answer();
                co_await answering;
            } catch (const std::exception &error) {
                if (*alive)
                    failed(call, "answer", error);
            }
        },
        QStringLiteral("CallSessionBloc answer"));
}

void CallSessionBloc::onHangUp()
{
    const auto *now = live();
    // Takes its own share of the call, because the change() below replaces the state that now
    // points into.
    std::shared_ptr<SipUaCall> call = now ? now->call : nullptr;
    change(call, [](CallSessionLive &s) { s.ending = true; });
    try {
        // Throwing here sends a missing call down the same path as a failed hang-up: both fall
        // back to the call loaded as the current one.
        if (!call)
            throw std::runtime_error("no call");
        call->hangup();
    } catch (const std::exception &) {
        const auto *loaded =
            m_currentCall ? std::get_if<CallLoaded>(&m_currentCall->state()) : nullptr;
        if (loaded && loaded->webRtcCall) {
            // This is the last resort, so a second failure is swallowed rather than thrown out of
            // the handler.
            try {
                loaded->webRtcCall->hangup();
            } catch (const std::exception &) {
            }
        }
    }
}

// A given call is hung up as it is: one that is over already is no failure.
void CallSessionBloc::hangUp(const std::shared_ptr<SipUaCall> &call)
{
    // Unlike onHangUp(), this neither marks the session as ending nor turns to the current call.
    // The call must not be null, which the event handler checks.
    try {
        call->hangup();
    } catch (...) {
    }
}

void CallSessionBloc::onRegister(bool fresh)
{
    if (!m_agent)
        return;
    // The order counts: unregistering must precede registerAccount(), or the account would end up
    // without a registration.
    if (fresh)
        m_agent->unregisterAccount();
    m_agent->registerAccount();
}

// Only a number on the agent's own domain is called; '#' is escaped in the user part
// (RFC 3261, 25.1).
void CallSessionBloc::onPlace(const CallSessionPlace &event)
{
    if (!m_agent) {
        qWarning().noquote() << "Call not placed: no SIP agent";
        if (event.refused)
            event.refused();
        return;
    }
    QString user = event.number;
    // For the number *21# the target becomes sip:*21%23@ followed by the agent's domain.
    user.replace(QLatin1Char('#'), QLatin1String("%23"));
    const QString target =
        QStringLiteral("sip:") + user + QLatin1Char('@') + QString::fromUtf8(m_agent->domain());
    try {
        m_agent->call(target);
    } catch (const std::exception &error) {
        qWarning().noquote() << "Call not placed:" << error.what();
        if (event.refused)
            event.refused();
        return;
    }
    // Recorded only once the agent has taken the call, so a refused one leaves the earlier party
    // in place. The caller learns of a refusal through the refused callback on both failing paths
    // above.
    if (event.party)
        recordParty(CallParty{event.party->name, event.party->number});
}

void CallSessionBloc::recordParty(const CallParty &party)
{
    if (const auto *now = live()) {
        CallSessionLive next = *now;
        next.party = party;
        emit(next);
    } else {
        // With no call yet, the party waits in the idle state until adopt() hands it to the next
        // call.
        emit(CallSessionIdle{party});
    }
}

void CallSessionBloc::listenCallEnds(QObject *context,
                                     std::function<void(const QByteArray &)> onEnd)
{
    // The context bounds the listener's life: once that object is destroyed, the entry is skipped
    // and later erased. A null context would therefore never be called.
    m_callEnds.emplace_back(QPointer<QObject>(context), std::move(onEnd));
}

void CallSessionBloc::callEnded(const QByteArray &callId)
{
    std::erase_if(m_callEnds, [](const auto &entry) { return entry.first.isNull(); });
    // A listener may add another meanwhile: the ones of now hear it.
    const auto listeners = m_callEnds;
    for (const auto &[context, onEnd] : listeners) {
        // The context is tested again for each entry, since a listener called earlier in this loop
        // may have destroyed it.
        if (context && onEnd)
            onEnd(callId);
    }
}

void CallSessionBloc::onToggleMute()
{
    const auto *now = live();
    if (!now)
        return;
    const std::shared_ptr<SipUaCall> call = now->call;
    const bool muted = now->muted;
    try {
        if (muted)
            call->unmute();
        else
            call->mute();
        // Reached only if the call did not throw, so a failed mute or unmute leaves the shown
        // state unchanged.
        change(call, [muted](CallSessionLive &s) { s.muted = !muted; });
    } catch (const std::exception &error) {
        failed(call, "mute", error);
    }
}

QCoro::Task<> CallSessionBloc::onToggleHold()
{
    const auto *now = live();
    if (!now)
        co_return;
    auto alive = m_alive;
    // The call and the hold flag are copied before suspending, because a state emitted meanwhile
    // would leave now pointing at replaced data.
    const std::shared_ptr<SipUaCall> call = now->call;
    const bool held = now->held;
    try {
        if (held) {
            auto resuming = call->unhold();
            co_await resuming;
        } else {
            auto holding = call->hold();
            co_await holding;
        }
    } catch (const std::exception &error) {
        if (*alive)
            failed(call, "hold", error);
        co_return;
    }
    // Sets the opposite of the value remembered at the start: a request made with held false ends
    // with held true, whatever other updates were emitted in between.
    if (*alive)
        change(call, [held](CallSessionLive &s) { s.held = !held; });
}

QCoro::Task<> CallSessionBloc::onChangeRoute()
{
    const auto *now = live();
    if (!now)
        co_return;
    auto alive = m_alive;
    const std::shared_ptr<SipUaCall> call = now->call;
    // Receiver and bluetooth go to the speaker; speaker, headphones and unknown go to the
    // receiver. Repeated presses from bluetooth thus give speaker, receiver, speaker, and do not
    // return to bluetooth.
    const AudioRoute next =
        now->route == AudioRoute::receiver || now->route == AudioRoute::bluetooth
            ? AudioRoute::speaker
            : AudioRoute::receiver;
    auto audio = m_deps.audio;
    try {
        auto changing = audio->changeTo(next);
        co_await changing;
    } catch (const std::exception &error) {
        qCDebug(callAudioLog).noquote()
            << "Error changing audio: " + QString::fromUtf8(error.what());
        // The state keeps the old route, and the failure is only logged, not counted.
        co_return;
    }
    if (*alive)
        change(call, [next](CallSessionLive &s) { s.route = next; });
}

void CallSessionBloc::onDigit(const QString &digit)
{
    const auto *now = live();
    if (!now)
        return;
    const std::shared_ptr<SipUaCall> call = now->call;
    try {
        // A digit that goes out changes nothing in the state; only a failure does, through the
        // counter.
        call->sendDtmf(digit);
    } catch (const std::exception &error) {
        failed(call, "DTMF", error);
    }
}

QCoro::Task<> CallSessionBloc::onTransfer(QString target)
{
    const auto *now = live();
    if (!now)
        co_return;
    auto alive = m_alive;
    const std::shared_ptr<SipUaCall> call = now->call;
    const QString digits = CallPhoneRules::dialable(target);
    const QString domain = m_agent ? QString::fromUtf8(m_agent->domain()) : QString();
    // Without an agent the domain is empty, so a transfer then fails here like one with no
    // dialable digits, before anything is sent on the call.
    if (digits.isEmpty() || domain.isEmpty()) {
        failed(call, "transfer",
               std::invalid_argument("not a dialable target: " + target.toStdString()));
        co_return;
    }
    const QString uri = QStringLiteral("sip:%1@%2").arg(digits, domain);
    try {
        // Success emits nothing here; what becomes of the call afterwards arrives as reports from
        // the agent.
        auto referring = call->refer(uri);
        co_await referring;
    } catch (const std::exception &error) {
        if (*alive)
            failed(call, "transfer", error);
    }
}

// Only the signed-in user's event about the followed call's number reloads its customer.
QCoro::Task<> CallSessionBloc::onCallLogged(CallSessionCallLogged event)
{
    const auto *now = live();
    if (!now)
        co_return;
    const auto user = m_deps.signedInUserId ? m_deps.signedInUserId() : std::nullopt;
    // With nobody signed in, or no callback to ask, the event is ignored.
    if (!user || event.userId != *user)
        co_return;
    if (!CallPhoneRules::isValidVietnamPhoneNumber(event.phone))
        co_return;
    // Compares the last nine digits, so a country prefix makes no difference: 84912345678 and
    // 912345678 both leave 912345678. Empty texts never match, which keeps two unknown numbers
    // from counting as the same.
    const auto sameNumber = [](const QString &a, const QString &b) {
        return !a.isEmpty() && !b.isEmpty() &&
               CallPhoneRules::lookupNumber(a) % 1000000000 ==
                   CallPhoneRules::lookupNumber(b) % 1000000000;
    };
    const std::optional<QString> target = now->party.name;
    if (!sameNumber(event.phone, now->remoteNumber) &&
        !(target && sameNumber(event.phone, *target)))
        co_return;
    auto looking = lookUp(now->call, event.phone);
    co_await looking;
}

QCoro::Task<> CallSessionBloc::lookUp(std::shared_ptr<SipUaCall> call, QString phone)
{
    if (!CallPhoneRules::isValidPhoneNumber(phone) || !m_deps.repository) {
        // Clears the customer instead of leaving the previous one, and still records the phone, so
        // that an empty result belongs to this number.
        change(call, [phone](CallSessionLive &s) {
            s.customer = CustomerDetailModel1{};
            s.loadedPhone = phone;
        });
        co_return;
    }
    auto alive = m_alive;
    auto repository = m_deps.repository();
    const qint64 number = CallPhoneRules::lookupNumber(phone);
    CustomerDetailModel1 detail;
    try {
        auto getting = repository->getCustomerDetail(number);
        auto got = co_await getting;
        detail = std::move(got);
    } catch (const std::exception &error) {
        // After a failed look-up the earlier customer and its phone both stay in the state.
        if (*alive)
            failed(call, "customer look-up", error);
        co_return;
    }
    if (!*alive)
        co_return;
    // Customer and phone change in a single emit, so no state pairs one number with another's
    // details. Capturing detail by reference works because change() runs the function before it
    // returns.
    change(call, [&detail, phone](CallSessionLive &s) {
        s.customer = detail;
        s.loadedPhone = phone;
    });
}

} // namespace zara::calling
