#pragma once

#include <QHash>
#include <QString>
#include <QVariantMap>
#include <functional>

class QWidget;

namespace zara {

// The names under which the shell asks for the screens of other packages.
namespace screen_names {
inline constexpr char splash[] = "splash";
inline constexpr char login[] = "login";
inline constexpr char home[] = "home";
// Roots of the six tabs: "tab." followed by the page key ("tab.ChatSocial", ...). A tab root
// makes its own inner navigator with the tab's key (NavigationKeys).
inline constexpr char tabPrefix[] = "tab.";
// args "chat" (ChatInfo), "desktop" (bool).
inline constexpr char internalChatDetail[] = "internal_chat_detail";
// args "conversation" (ConversationInfo).
inline constexpr char socialChatDetail[] = "social_chat_detail";
// args "userId" (int), "fullName", "username", "avatarUrl", "heroTag" (texts; heroTag absent
// when not given).
inline constexpr char userDetail[] = "user_detail";
// args "ticket" (Ticket), "onUpdate" (std::function<void(QVariant)>).
inline constexpr char ticketDetail[] = "ticket_detail";
// args "callId" (text).
inline constexpr char callRating[] = "call_rating";
// args "call" (std::shared_ptr<SipUaCall>).
inline constexpr char webRtcCallProcessing[] = "web_rtc_call_processing";
// args "call" (SipCall).
inline constexpr char sipCallProcessing[] = "sip_call_processing";
// Sheets opened on the context: args as below; the factory's widget is shown in a sheet.
inline constexpr char callSettingSheet[] = "call_setting_sheet";       // none
inline constexpr char taskCreatingSheet[] = "task_creating_sheet";     // "userId"
inline constexpr char ticketCreatingSheet[] = "ticket_creating_sheet"; // "userId", "processUnit"
} // namespace screen_names

// Finds the screens of other packages by name, so that the shell opens a page without knowing
// the package that makes it. A package registers a factory under a name once at start-up; a name
// nobody registered yields a placeholder page that says which screen it stands for.
//
//   ScreenRegistry::global().define("login", [](QWidget *context, const QVariantMap &args) {
//       return new LoginPage(context);
//   });
//   QWidget *page = ScreenRegistry::global().create("login", context);
class ScreenRegistry final
{
public:
    // context: the widget the screen is opened from (for lookups of providers and tables); the
    // new widget has no parent yet, the route that shows it takes it.
    using Factory = std::function<QWidget *(QWidget *context, const QVariantMap &args)>;

    static ScreenRegistry &global();

    // Registers (or replaces) the factory of name.
    void define(const QString &name, Factory factory);
    bool isDefined(const QString &name) const { return m_factories.contains(name); }
    // Makes the screen of name, or its placeholder when no factory is registered.
    QWidget *create(const QString &name, QWidget *context, const QVariantMap &args = {}) const;
    // Forgets every factory (tests).
    void clear() { m_factories.clear(); }

private:
    QHash<QString, Factory> m_factories;
};

} // namespace zara
