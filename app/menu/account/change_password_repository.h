#pragma once

#include "menu/account/account_records.h"
#include "menu/account/change_password_client.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace zara::menu {

// A picture to upload with the profile update: its bytes and the file name the form gives it.
struct AvatarUpload
{
    QByteArray data;
    QString fileName;
};

// The named fields of the profile update; each left out goes as an empty text.
struct ChangeInformationRequest
{
    std::optional<QString> fullName;
    std::optional<QString> locale;
    std::optional<AvatarUpload> avatar;
};

// The account endpoints as the menu's screens use them: the live check of a new password and
// e-mail address, the password change and the profile update. Failures are not caught here.
class ChangePasswordRepository
{
public:
    virtual ~ChangePasswordRepository();

    virtual QCoro::Task<ValidationInformation>
    validationInformation(QString password, QString confirmPassword, QString email) = 0;
    virtual QCoro::Task<ChangePassword> changePassword(QString fullName, QString password,
                                                       QString confirmPassword, QString email,
                                                       QString oldPassword) = 0;
    virtual QCoro::Task<ChangeInformation> changeInformation(ChangeInformationRequest request) = 0;
};

// Over ChangePasswordClient, on "https://" + the session's server + "/apiv2".
class ChangePasswordRepositoryImp final : public ChangePasswordRepository
{
public:
    ChangePasswordRepositoryImp(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    QCoro::Task<ValidationInformation>
    validationInformation(QString password, QString confirmPassword, QString email) override;
    QCoro::Task<ChangePassword> changePassword(QString fullName, QString password,
                                               QString confirmPassword, QString email,
                                               QString oldPassword) override;
    QCoro::Task<ChangeInformation> changeInformation(ChangeInformationRequest request) override;

    // The multipart body of a profile update: the five text fields in their fixed order, then
    // the picture when there is one.
    static MultipartForm informationForm(const ChangeInformationRequest &request);

private:
    ChangePasswordClient m_client;
};

} // namespace zara::menu
