#pragma once

#include "data/common/json_calls.h"
#include "data/envelopes/meta_list_response.h"
#include "programmes/attendance/check_in.h"

namespace zara::programmes {

// REST client of the attendance log: GET "/check-in" with the query as given, read as one page
// of check-ins. Transport and reading failures reach the caller unchanged.
class CheckInClient final
{
public:
    CheckInClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    QCoro::Task<MetaListResponse<CheckIn>> getCheckInList(QueryParams query);

private:
    JsonCalls m_calls;
};

} // namespace zara::programmes
