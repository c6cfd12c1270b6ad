#pragma once

#include "campaigns/status_filter/filter_call_status.h"
#include "platform/bloc.h"

#include <memory>
#include <variant>

namespace zara::campaigns {

class FilterCallStatusRepository;

template <int Kind> struct FilterCallStatusCase
{
    FilterCallStatus filterCallStatus;
    friend bool operator==(const FilterCallStatusCase &, const FilterCallStatusCase &) = default;
};
struct FilterCallStatusError
{
    FilterCallStatus filterCallStatus;
    QString message;
    friend bool operator==(const FilterCallStatusError &, const FilterCallStatusError &) = default;
};
using FilterCallStatusInitial = FilterCallStatusCase<0>;
using FilterCallStatusLoading = FilterCallStatusCase<1>;
using FilterCallStatusLoaded = FilterCallStatusCase<2>;
using FilterCallStatusState = std::variant<FilterCallStatusInitial, FilterCallStatusLoading,
                                           FilterCallStatusLoaded, FilterCallStatusError>;

struct FetchFilterCallStatusEvent
{
};
// Back to the start (logout); an answer still coming is dropped.
struct ResetFilterCallStatus
{
};
using FilterCallStatusEvent = std::variant<FetchFilterCallStatusEvent, ResetFilterCallStatus>;

// The statuses the call list offers as a filter: a fetch empties them while it runs, then emits
// the answer whatever its success says, or an error with the empty record. Nothing is persisted.
class FilterCallStatusBloc final : public Bloc<FilterCallStatusEvent, FilterCallStatusState>
{
public:
    explicit FilterCallStatusBloc(std::shared_ptr<FilterCallStatusRepository> repository,
                                  QObject *parent = nullptr);

    QString typeName() const override { return QStringLiteral("FilterCallStatusBloc"); }

private:
    QCoro::Task<> fetch();

    std::shared_ptr<FilterCallStatusRepository> m_repository;
    int m_resets = 0;
};

} // namespace zara::campaigns
