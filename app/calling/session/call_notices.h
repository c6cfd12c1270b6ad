#pragma once

#include "data/models/language_type.h"

#include <QString>
#include <qcoro/qcorotask.h>

namespace zara::calling {

// What the call listener tells the user and the platform (implemented by the shell): short
// messages in the active language, the call-kit and a restart of the path. The defaults do
// nothing and speak English.
class CallNotices
{
public:
    virtual ~CallNotices() = default;

    // The active language, as the shell's language state holds it.
    virtual LanguageType language() const { return LanguageType::en; }

    // A short message: success or failure, already in the active language.
    virtual void toast(bool success, const QString &text)
    {
        Q_UNUSED(success);
        Q_UNUSED(text);
    }
    // The platform call-kit: a call was accepted, a call must end.
    virtual QCoro::Task<> callKitAccepted() { co_return; }
    virtual void callKitEnd() {}
    // Disposes the listener and starts the path again (the engine's dispose and init).
    virtual void restartPath() {}
};

} // namespace zara::calling
