/*
 * Configures the generic statistics bloc for call figures by giving it its names and a fetch
 * function; the fetching and state handling are left to the base class.
 */
#include "dashboard/statistics/detail_call_bloc.h"

#include "dashboard/statistics/detail_call_repository.h"

namespace zara::dashboard {

DetailCallBloc::DetailCallBloc(std::shared_ptr<DetailCallRepository> repository,
                               std::shared_ptr<ConnectivityChecker> connectivity,
                               Preferences &preferences, std::shared_ptr<StateStorage> storage,
                               QObject *parent)
    : StatisticsBloc(
          StatisticsBlocSetup{QStringLiteral("DetailCallBloc"), QString::fromLatin1(preferenceKey),
                              QStringLiteral("customer_detail")},
          [repository](QDateTime from, QDateTime to) {
              // The closure shares ownership of the repository, so it lives as long as the fetch
              // function does.
              return repository->getDetailCall(std::move(from), std::move(to));
          },
          std::move(connectivity), preferences, std::move(storage), parent)
{
}

} // namespace zara::dashboard
