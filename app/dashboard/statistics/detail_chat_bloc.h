#pragma once

#include "dashboard/statistics/detail_chat_model.h"
#include "dashboard/statistics/statistics_bloc.h"

namespace zara::dashboard {

class DetailChatRepository;

using DetailChatState = StatisticsState<DetailChatModel>;
using DetailChatInitial = StatisticsInitial<DetailChatModel>;
using DetailChatLoading = StatisticsLoading<DetailChatModel>;
using DetailChatLoaded = StatisticsLoaded<DetailChatModel>;
using DetailChatError = StatisticsError<DetailChatModel>;
using FetchDetailChat = FetchStatistics;

// Today's chat figures of the home screen, persisted under "DetailChatBloc" and copied to the
// preference "detailChat" for the offline path.
class DetailChatBloc final : public StatisticsBloc<DetailChatModel>
{
public:
    static constexpr const char *preferenceKey = "detailChat";

    DetailChatBloc(std::shared_ptr<DetailChatRepository> repository,
                   std::shared_ptr<ConnectivityChecker> connectivity, Preferences &preferences,
                   std::shared_ptr<StateStorage> storage, QObject *parent = nullptr);
};

} // namespace zara::dashboard
