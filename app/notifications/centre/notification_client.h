#pragma once

#include "data/common/json_calls.h"
#include "data/envelopes/base_response.h"
#include "data/envelopes/meta_list_response.h"
#include "data/models/notification.h"
#include "notifications/centre/notification_category_model.h"

namespace zara::notifications {

// REST client of the notification centre: the list, the statistics, read-all and the action on
// one notification. Each answer must be a JSON object; transport and reading failures reach the
// caller unchanged.
class NotificationClient final
{
public:
    NotificationClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    // GET /user/notification/index with the query as URL parameters.
    QCoro::Task<MetaListResponse<Notification>> getNotifications(QueryParams query);
    // GET /account/statistic-notify with the query as URL parameters.
    QCoro::Task<NotificationCategoryModel> getNotificationCategory(QueryParams query);
    // POST /user/notification/set-read-all, no body.
    QCoro::Task<ReadAllNotification> readAllNotification();
    // POST /user/notification/action with body as the JSON body.
    QCoro::Task<BaseResponse<Notification>> notificationAction(nlohmann::ordered_json body);

private:
    std::shared_ptr<HttpClient> m_http;
    ApiBaseUrl m_baseUrl;
    JsonCalls m_calls;
};

} // namespace zara::notifications
