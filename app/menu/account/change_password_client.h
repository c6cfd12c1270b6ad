#pragma once

#include "data/common/api_base_url.h"
#include "menu/account/account_records.h"
#include "platform/http/http_request.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

namespace zara {
class HttpClient;
}

namespace zara::menu {

// REST client of the account endpoints: the live check, the password change (JSON bodies that
// keep their members in the order given) and the profile update (multipart). Each answer must be
// a JSON object and is read with its record's reader; transport failures reach the caller as the
// shared client threw them.
class ChangePasswordClient final
{
public:
    ChangePasswordClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    QCoro::Task<ValidationInformation> validationInformation(nlohmann::ordered_json body);
    QCoro::Task<ChangePassword> changePassword(nlohmann::ordered_json body);
    QCoro::Task<ChangeInformation> changeInformation(MultipartForm form);

private:
    QCoro::Task<nlohmann::json> post(QString path, HttpBody body);

    std::shared_ptr<HttpClient> m_http;
    ApiBaseUrl m_baseUrl;
};

} // namespace zara::menu
