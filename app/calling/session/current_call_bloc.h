#pragma once

#include "calling/session/current_call_event.h"
#include "calling/session/current_call_state.h"
#include "platform/bloc.h"

#include <QList>
#include <memory>

namespace zara::calling {

// The app-wide current call (logic layer of the calling feature): none, or the live call with
// its stop-watch (what the user does to a WebSocket call is CallSessionBloc's). The call listeners
// load it; call screens, the end of a call and logout reset it. It owns every stop-watch a load
// started until a reset disposes them.
class CurrentCallBloc final : public Bloc<CurrentCallEvent, CurrentCallState>
{
public:
    explicit CurrentCallBloc(QObject *parent = nullptr);
    ~CurrentCallBloc() override;

    QString typeName() const override { return QStringLiteral("CurrentCallBloc"); }
    bool hasCall() const { return std::holds_alternative<CallLoaded>(state()); }
    // The stop-watches started and not yet disposed.
    const QList<std::shared_ptr<StopWatchTimer>> &stopWatches() const { return m_stopWatches; }

private:
    QList<std::shared_ptr<StopWatchTimer>> m_stopWatches;
};

} // namespace zara::calling
