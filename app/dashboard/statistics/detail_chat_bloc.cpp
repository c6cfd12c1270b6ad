/*
 * Sets up the shared statistics state machine for chat figures, giving it the names for persisted
 * state and offline copy and a fetch that asks the repository.
 */
#include "dashboard/statistics/detail_chat_bloc.h"

#include "dashboard/statistics/detail_chat_repository.h"

namespace zara::dashboard {

DetailChatBloc::DetailChatBloc(std::shared_ptr<DetailChatRepository> repository,
                               std::shared_ptr<ConnectivityChecker> connectivity,
                               Preferences &preferences, std::shared_ptr<StateStorage> storage,
                               QObject *parent)
    : StatisticsBloc(
          StatisticsBlocSetup{QStringLiteral("DetailChatBloc"), QString::fromLatin1(preferenceKey),
                              QStringLiteral("detail_chat")},
          [repository](QDateTime from, QDateTime to) {
              // The lambda captures the shared_ptr by value, which keeps the repository alive for
              // as long as the stored fetch.
              return repository->getDetailChat(std::move(from), std::move(to));
          },
          std::move(connectivity), preferences, std::move(storage), parent)
{
}

} // namespace zara::dashboard
