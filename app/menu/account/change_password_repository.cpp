/*
 * Translates the named arguments of the account pages into the request bodies of the client and
 * passes its answers back. The two password calls build JSON objects, the profile update builds a
 * multipart form. Nothing is caught, so an exception from the client surfaces where the caller
 * awaits the task.
 */
#include "menu/account/change_password_repository.h"

namespace zara::menu {

ChangePasswordRepository::~ChangePasswordRepository() = default;

ChangePasswordRepositoryImp::ChangePasswordRepositoryImp(std::shared_ptr<HttpClient> http,
                                                         ApiBaseUrl baseUrl)
    : m_client(std::move(http), std::move(baseUrl))
{
}

QCoro::Task<ValidationInformation>
ChangePasswordRepositoryImp::validationInformation(QString password, QString confirmPassword,
                                                   QString email)
{
    // An ordered object keeps the members as inserted, where the plain json type would sort them
    // by name; the order of the lines below is the order sent.
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    // toStdString gives UTF-8, the encoding the JSON library expects of its strings.
    body["password"] = password.toStdString();
    body["confirm_password"] = confirmPassword.toStdString();
    body["email"] = email.toStdString();
    auto request = m_client.validationInformation(std::move(body));
    ValidationInformation answer = co_await std::move(request);
    co_return answer;
}

QCoro::Task<ChangePassword> ChangePasswordRepositoryImp::changePassword(
    QString fullName, QString password, QString confirmPassword, QString email, QString oldPassword)
{
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["full_name"] = fullName.toStdString();
    body["password"] = password.toStdString();
    body["confirm_password"] = confirmPassword.toStdString();
    body["email"] = email.toStdString();
    body["old_password"] = oldPassword.toStdString();
    auto request = m_client.changePassword(std::move(body));
    ChangePassword answer = co_await std::move(request);
    co_return answer;
}

MultipartForm ChangePasswordRepositoryImp::informationForm(const ChangeInformationRequest &request)
{
    MultipartForm form;
    form.addField(QStringLiteral("full_name"), request.fullName.value_or(QString()));
    // The password and e-mail parts are sent empty on every profile update; the request type has
    // no fields for them.
    form.addField(QStringLiteral("password"), QString());
    form.addField(QStringLiteral("confirm_password"), QString());
    form.addField(QStringLiteral("email"), QString());
    form.addField(QStringLiteral("locale"), request.locale.value_or(QString()));
    // Without a picture the form has no avatar part at all, unlike the text fields, which are
    // present even when empty.
    if (request.avatar)
        form.addFileData(QStringLiteral("avatar"), request.avatar->data, request.avatar->fileName,
                         "image/png");
    return form;
}

QCoro::Task<ChangeInformation>
ChangePasswordRepositoryImp::changeInformation(ChangeInformationRequest request)
{
    auto sending = m_client.changeInformation(informationForm(request));
    ChangeInformation answer = co_await std::move(sending);
    co_return answer;
}

} // namespace zara::menu
