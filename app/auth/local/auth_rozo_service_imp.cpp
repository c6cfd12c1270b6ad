/*
 * Keeps the session's values in one box, with JSON null standing for a cleared value. Text is read
 * through text() and written through saveText(), while the login record and the call state use the
 * box directly. Tokens and the login's password pass through the protector before they are
 * written, and accessToken() and loginModel() reverse that on reading. initialize() has to
 * complete first, because every access goes through box(), which throws until then.
 */
#include "auth/local/auth_rozo_service_imp.h"

#include "platform/secure/secret_protector.h"
#include "platform/store/box.h"
#include "platform/store/box_error.h"
#include "platform/store/box_store.h"

namespace zara {

namespace {

constexpr const char *passwordKey = "password";

// Only std::nullopt becomes null; an empty text is stored as a string and reads back as a present
// value.
nlohmann::json textOrNull(const std::optional<QString> &value)
{
    return value ? nlohmann::json(value->toStdString()) : nlohmann::json(nullptr);
}

} // namespace

AuthRozoServiceImp::AuthRozoServiceImp(BoxStore &store, SecretProtector &protector)
    : m_store(store)
    , m_protector(protector)
{
}

QCoro::Task<> AuthRozoServiceImp::initialize()
{
    // The folder has to be set before the box is opened in it. If either step throws, m_box stays
    // as it was, so after a failed first call the accessors keep throwing.
    m_store.setFolder(BoxStore::documentsFolder());
    m_box = co_await m_store.openBox(QString::fromLatin1(boxName));
}

Box &AuthRozoServiceImp::box() const
{
    // Tested at each access, not just once, because a box that was opened may have been closed
    // since.
    if (!m_box || !m_box->isOpen())
        throw BoxError(std::string("Box ") + boxName + " is not open");
    return *m_box;
}

std::optional<QString> AuthRozoServiceImp::text(const char *key) const
{
    const nlohmann::json *value = box().get(key);
    if (!value || value->is_null())
        return std::nullopt;
    if (!value->is_string())
        throw BoxTypeError(std::string("\"") + key + "\" holds a value that is not a text");
    return QString::fromStdString(value->get<std::string>());
}

std::optional<QString> AuthRozoServiceImp::url() const
{
    return text(urlKey);
}

std::optional<QString> AuthRozoServiceImp::previousUrl() const
{
    return text(previousUrlKey);
}

std::optional<QString> AuthRozoServiceImp::accessToken() const
{
    auto stored = text(accessTokenKey);
    if (!stored)
        return std::nullopt;
    return m_protector.reveal(*stored);
}

std::optional<QString> AuthRozoServiceImp::currentIdNotification() const
{
    return text(currentIdNotificationKey);
}

std::optional<bool> AuthRozoServiceImp::callState() const
{
    const nlohmann::json *value = box().get(callStateKey);
    if (!value || value->is_null())
        return std::nullopt;
    if (!value->is_boolean())
        throw BoxTypeError("\"callState\" holds a value that is not a boolean");
    return value->get<bool>();
}

std::optional<nlohmann::json> AuthRozoServiceImp::loginModel() const
{
    const nlohmann::json *value = box().get(loginModelKey);
    // Unlike text(), a value of the wrong type counts as absent here instead of throwing
    // BoxTypeError.
    if (!value || !value->is_object())
        return std::nullopt;
    // The password is revealed in a copy, so the box's own value keeps the protected form.
    nlohmann::json login = *value;
    m_protector.revealField(login, passwordKey);
    return login;
}

// box() is called inside the coroutine, so a box that is not open fails the returned task instead
// of throwing at the caller; the setters that merely forward here behave the same way.
QCoro::Task<> AuthRozoServiceImp::saveText(const char *key, std::optional<QString> value)
{
    co_await box().put(key, textOrNull(value));
}

QCoro::Task<> AuthRozoServiceImp::saveUrl(std::optional<QString> value)
{
    return saveText(urlKey, std::move(value));
}

QCoro::Task<> AuthRozoServiceImp::savePreviousUrl(std::optional<QString> value)
{
    return saveText(previousUrlKey, std::move(value));
}

QCoro::Task<> AuthRozoServiceImp::saveAccessToken(std::optional<QString> value)
{
    // Inside the task, so that a failure to protect fails the task (never a plain write).
    if (value)
        value = m_protector.protectText(*value);
    co_await saveText(accessTokenKey, std::move(value));
}

QCoro::Task<> AuthRozoServiceImp::saveRefreshToken(std::optional<QString> value)
{
    if (value)
        value = m_protector.protectText(*value);
    co_await saveText(refreshTokenKey, std::move(value));
}

QCoro::Task<> AuthRozoServiceImp::saveLoginModel(std::optional<nlohmann::json> value)
{
    if (!value) {
        co_await box().put(loginModelKey, nullptr);
        co_return;
    }
    // loginModel() would read a non-object back as no login, so it is refused before anything is
    // written.
    if (!value->is_object())
        throw std::invalid_argument("The cached login must be a JSON object");
    nlohmann::json login = std::move(*value);
    // Has to come before put(), which would otherwise receive the password in the clear.
    m_protector.protectField(login, passwordKey);
    co_await box().put(loginModelKey, std::move(login));
}

QCoro::Task<> AuthRozoServiceImp::saveCurrentIdNotification(std::optional<QString> value)
{
    return saveText(currentIdNotificationKey, std::move(value));
}

QCoro::Task<> AuthRozoServiceImp::saveCallState(std::optional<bool> value)
{
    // Keeps three states apart: true, false and null, so a stored false does not read back as
    // cleared.
    nlohmann::json stored = value ? nlohmann::json(*value) : nlohmann::json(nullptr);
    co_await box().put(callStateKey, std::move(stored));
}

} // namespace zara
