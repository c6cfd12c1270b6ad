#pragma once

#include "data/record/record.h"

#include <optional>

namespace zara::menu {
ZARA_RECORD_NAMESPACE;

// The per-field messages of the live check of a new password and e-mail address; a message the
// server leaves out stays absent.
struct Error
{
    std::optional<QString> email;
    std::optional<QString> password;
    std::optional<QString> confirmPassword;

    static constexpr auto fields()
    {
        return recordTable("Error", ZARA_FIELD(Error, email, "email"),
                           ZARA_FIELD(Error, password, "password"),
                           ZARA_FIELD(Error, confirmPassword, "confirm_password"));
    }
};

// The answer of the live check. An answer without "success" is a failed check.
struct ValidationInformation
{
    bool success = false;
    QString message;
    std::optional<Error> error;

    static constexpr auto fields()
    {
        return recordTable("ValidationInformation",
                           ZARA_FIELD(ValidationInformation, success, "success"),
                           ZARA_FIELD(ValidationInformation, message, "message"),
                           ZARA_FIELD(ValidationInformation, error, "error"));
    }
};

// The user as the password change returns it.
struct ChangePasswordData
{
    qint64 idUser = 0;
    QString username;
    QString accessToken;
    QString fullName;
    QString email;

    static constexpr auto fields()
    {
        return recordTable("ChangePasswordData", ZARA_FIELD(ChangePasswordData, idUser, "id_user"),
                           ZARA_FIELD(ChangePasswordData, username, "username"),
                           ZARA_FIELD(ChangePasswordData, accessToken, "access_token").masked(),
                           ZARA_FIELD(ChangePasswordData, fullName, "full_name"),
                           ZARA_FIELD(ChangePasswordData, email, "email"));
    }
};

// The user as the profile update returns it.
struct ChangeInformationData
{
    qint64 idUser = 0;
    QString username;
    QString accessToken;
    QString fullName;
    QString email;
    QString locale = QStringLiteral("vi-VN");
    QString avatar;

    static constexpr auto fields()
    {
        return recordTable("ChangeInformationData",
                           ZARA_FIELD(ChangeInformationData, idUser, "id_user"),
                           ZARA_FIELD(ChangeInformationData, username, "username"),
                           ZARA_FIELD(ChangeInformationData, accessToken, "access_token").masked(),
                           ZARA_FIELD(ChangeInformationData, fullName, "full_name"),
                           ZARA_FIELD(ChangeInformationData, email, "email"),
                           ZARA_FIELD(ChangeInformationData, locale, "locale"),
                           ZARA_FIELD(ChangeInformationData, avatar, "avatar"));
    }
};

// The answer of the password change. An answer without "success" leaves it unknown: read as a
// record it counts as a change (succeeded()), but the form counts only an explicit true.
struct ChangePassword
{
    std::optional<bool> success;
    QList<QString> errors;
    std::optional<ChangePasswordData> data;

    static constexpr auto fields()
    {
        return recordTable("ChangePassword", ZARA_FIELD(ChangePassword, success, "success"),
                           ZARA_FIELD(ChangePassword, errors, "errors"),
                           ZARA_FIELD(ChangePassword, data, "data"));
    }

    bool succeeded() const { return success.value_or(true); }
};

// The answer of the profile update, shaped like the password change's.
struct ChangeInformation
{
    bool success = true;
    QList<QString> errors;
    std::optional<ChangeInformationData> data;

    static constexpr auto fields()
    {
        return recordTable("ChangeInformation", ZARA_FIELD(ChangeInformation, success, "success"),
                           ZARA_FIELD(ChangeInformation, errors, "errors"),
                           ZARA_FIELD(ChangeInformation, data, "data"));
    }
};

} // namespace zara::menu
