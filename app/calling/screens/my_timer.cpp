/*
 * Turns the stored phase, the call's elapsed time and the two source callbacks into one label
 * text. State changes of the current call, ticks of its stop-watch, a new phase and a language or
 * locale change all end in refresh(), which rebuilds the whole text instead of patching it.
 */
#include "calling/screens/my_timer.h"

#include "auth/models/hide_phone_number_options.h"
#include "calling/phone/my_timer_text.h"
#include "calling/screens/calling_language.h"
#include "calling/session/current_call_bloc.h"
#include "calling/session/stop_watch_timer.h"
#include "ui/text/plain_label.h"

#include <QEvent>

namespace zara::calling {

MyTimer::MyTimer(CurrentCallBloc &currentCall, Sources sources, QWidget *parent)
    : PlainLabel(parent)
    , m_currentCall(&currentCall)
    , m_sources(std::move(sources))
{
    setAlignment(Qt::AlignHCenter);
    connect(m_currentCall, &BlocBase::stateChanged, this, [this] { onCurrentCall(); });
    // The signal reports later changes only, so a call that is already loaded is picked up here.
    onCurrentCall();
}

MyTimer::~MyTimer() = default;

void MyTimer::setPhase(MyTimerType type, bool incoming)
{
    m_type = type;
    m_incoming = incoming;
    refresh();
}

void MyTimer::onCurrentCall()
{
    // The old tick connection goes first: otherwise each state change would add another one, and
    // an earlier stop-watch could still write its time over the current call's.
    QObject::disconnect(m_tick);
    m_elapsedMs.reset();
    const auto *loaded = m_currentCall ? std::get_if<CallLoaded>(&m_currentCall->state()) : nullptr;
    if (loaded && loaded->timer) {
        // Taken at once, so the text has a time before the first tick arrives.
        m_elapsedMs = loaded->timer->elapsedMs();
        m_tick =
            connect(loaded->timer.get(), &StopWatchTimer::elapsedChanged, this, [this](qint64 ms) {
                m_elapsedMs = ms;
                refresh();
            });
    }
    refresh();
}

void MyTimer::refresh()
{
    MyTimerText::Input input;
    input.type = m_type;
    input.incoming = m_incoming;
    input.hasCall = m_currentCall && m_currentCall->hasCall();
    input.elapsedMs = m_elapsedMs;
    if (m_sources.targetPhone)
        input.targetPhone = m_sources.targetPhone();
    const HidePhoneNumberOptions masking =
        m_sources.masking ? m_sources.masking() : HidePhoneNumberOptions{};
    setText(MyTimerText::text(input, masking, callingTexts(this)));
}

void MyTimer::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange)
        refresh();
}

} // namespace zara::calling
