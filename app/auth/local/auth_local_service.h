#pragma once

#include <QString>
#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <qcoro/qcorotask.h>

namespace zara {

// The session cache: the one place where a signed-in session survives a restart. It is the
// key-value box "AuthCache" in the user's Documents folder. Reads are answered from memory at
// once; a setter places the new value in memory before it returns (so a read right after it sees
// the new value) and completes when the value has reached the file. Writes reach the file one at
// a time in call order. The access token and the password of the cached login are stored
// protected; the getters give them back in the clear.
//
// Clearing a value writes "no value" under its key; it then reads exactly like an absent key.
// Sign-in clears a session in these orders, each write awaited before the next:
//   logout and reset: saveAccessToken({}), saveLoginModel({}), saveUrl({});
//   session expiry:   saveAccessToken({}).
class AuthLocalService
{
public:
    static constexpr const char *boxName = "AuthCache";
    static constexpr const char *urlKey = "Url";
    static constexpr const char *previousUrlKey = "PreviousUrl";
    static constexpr const char *accessTokenKey = "AccessToken";
    static constexpr const char *refreshTokenKey = "RefreshToken";
    static constexpr const char *loginModelKey = "LoginModel";
    static constexpr const char *currentIdNotificationKey = "currentIdNotification";
    static constexpr const char *callStateKey = "callState";

    virtual ~AuthLocalService() = default;

    // Finds the Documents folder, points the box store at it and opens the box. Fails with
    // "Unable to get application documents directory" when the platform reports no such folder.
    // Every getter and setter throws until this has completed.
    virtual QCoro::Task<> initialize() = 0;

    // Getters: the cached value, or no value when the key was never written or was cleared.
    // A value of another type than the key holds throws BoxTypeError.
    virtual std::optional<QString> url() const = 0;
    virtual std::optional<QString> previousUrl() const = 0;
    virtual std::optional<QString> accessToken() const = 0;
    virtual std::optional<QString> currentIdNotification() const = 0;
    virtual std::optional<bool> callState() const = 0;

    // The cached login as its JSON object ("username", "password" in the clear, "appVersion",
    // "buildNumber"), or no value when the entry is absent or not a map.
    virtual std::optional<nlohmann::json> loginModel() const = 0;

    // The cached login read as a record by `read` (a callable taking the JSON object); any
    // failure of the reader yields no value and no error.
    template <typename Reader>
    auto loginModelAs(Reader read) const -> std::optional<decltype(read(nlohmann::json()))>
    {
        auto json = loginModel();
        if (!json)
            return std::nullopt;
        try {
            return read(*json);
        } catch (...) {
            return std::nullopt;
        }
    }

    // Setters: store the value, or no value when given std::nullopt. The task completes when the
    // write has reached the file and fails with the write's failure (the value then returns to
    // what it was unless a later write to the same key is still pending).
    virtual QCoro::Task<> saveUrl(std::optional<QString> value) = 0;
    virtual QCoro::Task<> savePreviousUrl(std::optional<QString> value) = 0;
    virtual QCoro::Task<> saveAccessToken(std::optional<QString> value) = 0;
    virtual QCoro::Task<> saveRefreshToken(std::optional<QString> value) = 0;
    // Stores the record's JSON object (its "password" protected), or no value.
    virtual QCoro::Task<> saveLoginModel(std::optional<nlohmann::json> value) = 0;
    virtual QCoro::Task<> saveCurrentIdNotification(std::optional<QString> value) = 0;
    virtual QCoro::Task<> saveCallState(std::optional<bool> value) = 0;
};

} // namespace zara
