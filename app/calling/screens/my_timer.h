#pragma once

#include "calling/session/call_session_state.h"
#include "ui/text/plain_label.h"

#include <QLabel>
#include <QMetaObject>
#include <QPointer>
#include <functional>
#include <optional>

namespace zara {
struct HidePhoneNumberOptions;
} // namespace zara

namespace zara::calling {

class CurrentCallBloc;

// The status line of an in-call screen (calling screens): the phase its screen gives, read
// through MyTimerText; while accepted it follows the current call's stop-watch.
class MyTimer final : public PlainLabel
{
    Q_OBJECT

public:
    struct Sources
    {
        // The number of the call being placed (none: not known).
        std::function<std::optional<QString>()> targetPhone;
        // The signed-in user's masking rule.
        std::function<HidePhoneNumberOptions()> masking;
    };

    MyTimer(CurrentCallBloc &currentCall, Sources sources, QWidget *parent = nullptr);
    ~MyTimer() override;

    void setPhase(MyTimerType type, bool incoming);
    MyTimerType type() const { return m_type; }
    // Reads the text again (the language or the masking rule changed).
    void refresh();

protected:
    void changeEvent(QEvent *event) override;

private:
    void onCurrentCall();

    QPointer<CurrentCallBloc> m_currentCall;
    Sources m_sources;
    MyTimerType m_type = MyTimerType::connecting;
    bool m_incoming = false;
    std::optional<qint64> m_elapsedMs;
    QMetaObject::Connection m_tick;
};

} // namespace zara::calling
