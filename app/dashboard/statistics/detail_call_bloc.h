#pragma once

#include "dashboard/statistics/detail_call_model.h"
#include "dashboard/statistics/statistics_bloc.h"

namespace zara::dashboard {

class DetailCallRepository;

using DetailCallState = StatisticsState<DetailCallModel>;
using DetailCallInitial = StatisticsInitial<DetailCallModel>;
using DetailCallLoading = StatisticsLoading<DetailCallModel>;
using DetailCallLoaded = StatisticsLoaded<DetailCallModel>;
using DetailCallError = StatisticsError<DetailCallModel>;
using FetchDetailCall = FetchStatistics;

// Today's call figures of the home screen, persisted under "DetailCallBloc" and copied to the
// preference "detailCall" for the offline path.
class DetailCallBloc final : public StatisticsBloc<DetailCallModel>
{
public:
    static constexpr const char *preferenceKey = "detailCall";

    DetailCallBloc(std::shared_ptr<DetailCallRepository> repository,
                   std::shared_ptr<ConnectivityChecker> connectivity, Preferences &preferences,
                   std::shared_ptr<StateStorage> storage, QObject *parent = nullptr);
};

} // namespace zara::dashboard
