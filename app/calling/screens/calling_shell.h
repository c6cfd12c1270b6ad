#pragma once

#include "calling/screens/my_call_info_card.h"
#include "calling/screens/phonebook.h"

#include <QUrl>
#include <functional>

class QObject;
class QWidget;

namespace zara::calling {

// What the calling tab asks of the application shell: the signed-in user, the real-time call
// events, the ends of calls on the WebSocket path, the app-wide bus and the dial pad. The shell
// implements it over its own state machines and call paths.
class CallingShell
{
public:
    virtual ~CallingShell();

    // The id of the signed-in user (read once when the tab starts).
    virtual qint64 signedInUserId() const = 0;
    // Calls onCall with the user id of every real-time call message while context lives.
    virtual void listenRealtimeCalls(QObject *context,
                                     std::function<void(qint64 userId)> onCall) = 0;
    // Calls onEnd with the id of every call of the WebSocket path that ends or fails while
    // context lives, also on an agent that starts later.
    virtual void listenCallEnds(QObject *context, std::function<void(QByteArray callId)> onEnd) = 0;
    // Resets the current call when it still is the call callId.
    virtual void resetCurrentCall(const QByteArray &callId) = 0;
    virtual void loadContacts() = 0;
    // The dial pad over context; the number dialled goes through the outgoing-call procedure.
    virtual void showDialPad(QWidget *context) = 0;
    virtual MyCallCardPorts cardPorts() = 0;
    virtual PhonebookPorts phonebookPorts() = 0;
    // The product's web page (a setting), and the system browser.
    virtual QUrl webPageUrl() const = 0;
    virtual void openUrl(const QUrl &url) = 0;
    // The app-wide bus.
    virtual void goToInternalChat(int conversationId) = 0;
    virtual void changeTab(int index) = 0;
    virtual void goToChat() = 0;
    // Opens the social conversation inside the calling tab (with its checks and loader).
    virtual void openSocialConversation(QWidget *context, int conversationId) = 0;
};

} // namespace zara::calling
