#pragma once

#include "programmes/attendance/check_in_client.h"

#include <optional>

namespace zara::programmes {

// Where the attendance log comes from, one page at a time. Failures reach the caller unchanged.
class CheckInRepository
{
public:
    virtual ~CheckInRepository() = default;
    // The page, filtered by keyword when one is given. The query always holds "page",
    // "keyword", "time_from" and "time_to", in that order; the last two, and a missing keyword,
    // go as bare keys.
    virtual QCoro::Task<MetaListResponse<CheckIn>>
    getCheckInList(int page, std::optional<QString> keyword = std::nullopt) = 0;
};

class CheckInRepositoryImp final : public CheckInRepository
{
public:
    CheckInRepositoryImp(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    QCoro::Task<MetaListResponse<CheckIn>>
    getCheckInList(int page, std::optional<QString> keyword = std::nullopt) override;

private:
    CheckInClient m_client;
};

} // namespace zara::programmes
