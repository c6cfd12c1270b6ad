/*
 * Binds a marker to one call id and lets it expire by comparing the time passed in with the time
 * it was set, so no timer runs.
 */
#include "calling/web_rtc/sip_call_flags.h"

namespace zara::calling {

void SipCallFlag::set(const QByteArray &callId, qint64 nowMs)
{
    m_set = true;
    m_callId = callId;
    m_setAt = nowMs;
}

void SipCallFlag::clear()
{
    m_set = false;
    m_callId.clear();
}

bool SipCallFlag::isSet(qint64 nowMs) const
{
    // The limit is exclusive: set at 1000, the marker still counts at 60999 and has lapsed at
    // 61000.
    return m_set && nowMs - m_setAt < lifetime.count();
}

bool SipCallFlag::appliesTo(const QByteArray &callId, qint64 nowMs)
{
    if (!isSet(nowMs)) {
        clear();
        return false;
    }
    if (m_callId.isEmpty())
        m_callId = callId;
    return m_callId == callId;
}

void SipCallFlag::callEnded(const QByteArray &callId)
{
    if (m_set && m_callId == callId)
        clear();
}

qint64 SipCallFlags::now() const
{
    if (clock)
        return clock();
    // The steady clock keeps changes to the system time from shortening or stretching a marker's
    // life.
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace zara::calling
