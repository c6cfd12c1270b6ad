#pragma once

#include "core/bus/app_event.h"
#include "core/bus/app_state.h"
#include "platform/bloc.h"

namespace zara {

// The app-wide event bus: features tell each other that something happened (switch tab, open a
// conversation, a campaign or a ticket preset, a task or ticket created or changed, an audio
// message started, a message item toggled its date). Each event yields one pulse state that
// names it, followed at once by AppState initial, so outside a handler the state is always
// initial. Events are handled one at a time in the order added; listeners attached later hear
// nothing of earlier events. Not persisted and holds no screen.
class AppBloc final : public Bloc<AppEvent, AppState>
{
public:
    explicit AppBloc(QObject *parent = nullptr);

    QString typeName() const override { return QStringLiteral("AppBloc"); }

private:
    // Installs the handler of one event case: emit its pulse, then initial.
    template <typename Event, typename ToPulse> void answer(ToPulse toPulse);
};

} // namespace zara
