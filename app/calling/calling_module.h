#pragma once

#include "platform/module/base_module.h"

#include <memory>

namespace zara::calling {

class CallSessionBloc;
class CallingRepository;
class ContactsBloc;
class CurrentCallBloc;
struct SipCallFlags;

// The calling package's module: its state machines and repositories for the home shell, and
// its text table. It registers no services of its own.
class CallingModule : public BaseModule
{
public:
    static std::shared_ptr<CallingModule> instance();
};

// A new calling repository on the shared HTTP client and the server address cached now (the
// call screens make one for every customer look-up).
std::shared_ptr<CallingRepository> makeCallingRepository();

// A phone book state of its own over a new calling repository, kept in the shared state storage
// (in memory when there is none): the transfer pad's contact search.
std::shared_ptr<ContactsBloc> makeForwardingContacts();

// The app's call session: customer look-ups on the calling repository, a call accepted from a
// notification by the path's call markers.
std::shared_ptr<CallSessionBloc> makeCallSession(CurrentCallBloc &currentCall,
                                                 std::shared_ptr<SipCallFlags> flags);

} // namespace zara::calling
