#pragma once

#include "calling/my_calls/my_calls_state.h"
#include "platform/hydrated_bloc.h"

#include <array>
#include <memory>

namespace zara::calling {

class CallingRepository;

// The signed-in user's call history (logic layer): all calls and missed calls, each paged from
// the backend and searchable by keyword, with the two searches kept beside the plain lists. The
// two plain lists are kept between runs under "MyCallsBloc"; the searches live in memory only.
//
// Every list has a generation, raised by a first-page load, a refresh, a new search and a reset:
// an answer of an older generation is dropped, so the latest keyword wins and a reset is never
// undone by a late answer. Appended pages skip entries already held.
class MyCallsBloc final : public HydratedBloc<MyCallsEvent, MyCallsState>
{
public:
    MyCallsBloc(std::shared_ptr<CallingRepository> repository,
                std::shared_ptr<StateStorage> storage, QObject *parent = nullptr);
    ~MyCallsBloc() override;

    QString typeName() const override { return QStringLiteral("MyCallsBloc"); }

    // Whether a refresh that read fresh as page 1 keeps stored: the first two dates agree.
    static bool sameFirstPage(const QList<MyCall> &fresh, const QList<MyCall> &stored);

protected:
    std::optional<nlohmann::json> toJson(const MyCallsState &state) const override;
    std::optional<MyCallsState> fromJson(const nlohmann::json &json) const override;
    void onChange(const MyCallsState &state) override;

private:
    enum ListId { All, Missed, SearchAll, SearchMissed, ListCount };

    QCoro::Task<> onGet(ListId list);
    QCoro::Task<> onRefresh(ListId list);
    QCoro::Task<> onSearch(ListId list, QString keyword, bool isNew);
    void onReset();

    std::shared_ptr<CallingRepository> m_repository;
    std::array<quint64, ListCount> m_generation{};
    // A page request of the list is out (its page count is raised until it answers).
    std::array<bool, ListCount> m_inFlight{};
    // The kept fields last written to the storage: a state that still shares them is not
    // written again.
    MyCallsState m_stored;
    bool m_storedOnce = false;
};

} // namespace zara::calling
