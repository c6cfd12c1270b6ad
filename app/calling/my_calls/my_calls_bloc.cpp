/*
 * Loads four lists of calls (all, missed and a search of each) page by page from the repository
 * and publishes them in one shared state. A table maps a list id to its fields and state kinds, so
 * one get, one refresh and one search routine serve them by id. Each load emits a loading state,
 * awaits its page, drops the answer if the list's generation has moved on, and then applies it to
 * the state as it is by then, since other lists may have changed meanwhile. State changes pass
 * through onChange, which hands on to storage only those that touch the two plain lists, their
 * pages or their end flags.
 */
#include "calling/my_calls/my_calls_bloc.h"

#include "calling/customer/calling_repository.h"
#include "data/record/record_read_error.h"

namespace zara::calling {

namespace {

// Where each list keeps its entries, page and end flag in the state, and its state kinds.
struct MyCallsList
{
    // Pointers to members, so that state.*list.items reaches the right list in whichever state
    // object is at hand; the table itself holds no data of a call.
    QList<MyCall> MyCallsState::*items;
    int MyCallsState::*page;
    bool MyCallsState::*reachedMax;
    MyCallsKind loading;
    MyCallsKind refreshing; // the searches have none: never used for them
    MyCallsKind loaded;
    MyCallsKind error;
    bool missed;
};

// The id is used directly as the index, so the rows must stay in the order of ListId, and
// ListCount itself is not a valid id. The table is static, so the reference a coroutine takes from
// it stays valid across its co_await.
const MyCallsList &myCallsListOf(int id)
{
    using K = MyCallsKind;
    using S = MyCallsState;
    static const MyCallsList lists[] = {
        {&S::myCalls, &S::page, &S::hasReachedMax, K::MyCallsLoading, K::MyCallsRefreshing,
         K::MyCallsLoaded, K::MyCallsError, false},
        {&S::myMissedCalls, &S::missedCallPage, &S::missedCallHasReachedMax,
         K::MyMissedCallsLoading, K::MyMissedCallsRefreshing, K::MyMissedCallsLoaded,
         K::MyMissedCallsError, true},
        {&S::searchMyCalls, &S::searchPage, &S::searchHasReachedMax, K::SearchMyCallsLoading,
         K::SearchMyCallsLoading, K::SearchMyCallsLoaded, K::SearchMyCallsError, false},
        {&S::searchMyMissedCalls, &S::searchMissedCallPage, &S::searchMissedCallHasReachedMax,
         K::SearchMyMissedCallsLoading, K::SearchMyMissedCallsLoading, K::SearchMyMissedCallsLoaded,
         K::SearchMyMissedCallsError, true},
    };
    return lists[id];
}

// Takes the state by value and drops the error of the state before, so an error branch has to set
// next.error after this call. Lists, pages and end flags pass through unchanged.
MyCallsState myCallsWithKind(MyCallsState state, MyCallsKind kind)
{
    state.kind = kind;
    state.error = nullptr;
    return state;
}

// The entries of page that list does not hold yet, after list.
void myCallsAppendNew(QList<MyCall> &list, const QList<MyCall> &page)
{
    // Each call is checked against the growing list, so a repeat within the page is skipped too.
    // With a, b, c held and a page of c, d the result is a, b, c, d; this happens when a new call
    // pushes older ones on to the next page.
    for (const MyCall &call : page) {
        if (!list.contains(call))
            list.append(call);
    }
}

// The page's entries; a page with entries but no meta cannot be read.
const QList<MyCall> *myCallsEntries(const MetaListResponse<MyCall> &response)
{
    // Null stands for an answer without entries, which callers treat as no page gained, not as an
    // error. This test comes first, so an empty answer needs no meta.
    if (!response.data || response.data->isEmpty())
        return nullptr;
    if (!response.meta)
        throw RecordReadError("MetaListResponse.meta", "null value: the page has no meta");
    // The pointer leads into response, which must outlive its use.
    return &*response.data;
}

// All calls are asked for with no value at all rather than with false, which would be a filter of
// its own.
std::optional<bool> myCallsMissedQuery(bool missed)
{
    return missed ? std::optional<bool>(true) : std::nullopt;
}

// Throws where fromJson answers nullopt for other damage: a value that is not an array raises
// RecordReadError.
QList<MyCall> myCallsFromJson(const nlohmann::json &json)
{
    if (!json.is_array())
        throw RecordReadError("MyCallsBloc", "a stored call list is not a list");
    QList<MyCall> list;
    list.reserve(qsizetype(json.size()));
    for (const auto &item : json)
        list.append(zara::fromJson<MyCall>(item));
    return list;
}

nlohmann::json myCallsToJson(const QList<MyCall> &list)
{
    // Starts as an explicit array, so that an empty list is written as [] and not as null, which
    // myCallsFromJson would refuse.
    nlohmann::json out = nlohmann::json::array();
    for (const MyCall &call : list)
        out.push_back(zara::toJson(call));
    return out;
}

} // namespace

MyCallsBloc::MyCallsBloc(std::shared_ptr<CallingRepository> repository,
                         std::shared_ptr<StateStorage> storage, QObject *parent)
    : HydratedBloc(std::move(storage), MyCallsState{}, parent)
    , m_repository(std::move(repository))
{
    // Called in this constructor's body, where virtual calls already reach this class's overrides;
    // from the base's constructor they would not.
    hydrate();
    on<GetMyCallsEvent>([this](GetMyCallsEvent) { return onGet(All); });
    on<GetMyMissedCallsEvent>([this](GetMyMissedCallsEvent) { return onGet(Missed); });
    on<RefreshMyCallsEvent>([this](RefreshMyCallsEvent) { return onRefresh(All); });
    on<RefreshMyMissedCallsEvent>([this](RefreshMyMissedCallsEvent) { return onRefresh(Missed); });
    on<SearchMyCallsEvent>(
        [this](SearchMyCallsEvent e) { return onSearch(SearchAll, e.keyword, e.isNew); });
    on<SearchMyMissedCallsEvent>(
        [this](SearchMyMissedCallsEvent e) { return onSearch(SearchMissed, e.keyword, e.isNew); });
    // The reset has nothing to await; co_return makes the lambda a coroutine, which gives the
    // handler the task it must return.
    on<ResetMyCallsEvent>([this](ResetMyCallsEvent) -> QCoro::Task<> {
        onReset();
        co_return;
    });
}

MyCallsBloc::~MyCallsBloc() = default;

bool MyCallsBloc::sameFirstPage(const QList<MyCall> &fresh, const QList<MyCall> &stored)
{
    // A stored entry that does not exist counts as a change.
    if (fresh.isEmpty() || stored.isEmpty() || fresh[0].callDate != stored[0].callDate)
        return false;
    // With a single fresh entry there is no second date to compare. With two or more, fresh dates
    // 50, 40 match stored 50, 40, 30 but not a stored list of 50 alone.
    if (fresh.size() == 1)
        return true;
    return stored.size() > 1 && fresh[1].callDate == stored[1].callDate;
}

QCoro::Task<> MyCallsBloc::onGet(ListId id)
{
    const MyCallsList &list = myCallsListOf(id);
    // The kind is shared by the four lists, so it alone does not show that this list is loading: a
    // search started meanwhile replaces it. m_inFlight still holds then and keeps the same page
    // from being asked for twice.
    if (state().kind == list.loading || state().*list.reachedMax || m_inFlight[id])
        co_return;
    MyCallsState loading = myCallsWithKind(state(), list.loading);
    // The page is raised in the emitted state before the request goes out, so each path that gains
    // no page has to lower it again.
    const int page = ++(loading.*list.page);
    if (page == 1)
        ++m_generation[id];
    const quint64 generation = m_generation[id];
    m_inFlight[id] = true;
    emit(std::move(loading));

    std::exception_ptr failure;
    MetaListResponse<MyCall> response;
    try {
        auto request = m_repository->getMyCalls(page, myCallsMissedQuery(list.missed));
        response = co_await request;
        // Checked inside the try so that a page without meta becomes a failure; the second call
        // below then cannot throw.
        myCallsEntries(response);
    } catch (...) {
        failure = std::current_exception();
    }
    // This comes before m_inFlight is touched, because after a generation change the flag may
    // belong to a newer request. A stale failure is dropped here as well and shows no error.
    if (isClosed() || generation != m_generation[id])
        co_return; // a refresh or reset took the list over meanwhile
    m_inFlight[id] = false;
    MyCallsState next = myCallsWithKind(state(), list.loaded);
    if (failure) {
        next.kind = list.error;
        next.error = failure;
        // With page 2 loaded, the request raised the count to 3; a failure sets it back to 2, so
        // the next try asks for page 3 again.
        --(next.*list.page);
    } else if (const QList<MyCall> *entries = myCallsEntries(response)) {
        myCallsAppendNew(next.*list.items, *entries);
        next.*list.reachedMax = next.*list.page == response.meta->totalPage;
    } else {
        --(next.*list.page);
    }
    emit(std::move(next));
}

QCoro::Task<> MyCallsBloc::onRefresh(ListId id)
{
    const MyCallsList &list = myCallsListOf(id);
    // With nothing to compare or replace, the refresh becomes an ordinary load through the event
    // queue. If a load is already out, the guard in onGet makes this event do nothing.
    if ((state().*list.items).isEmpty()) {
        if (id == All)
            add(GetMyCallsEvent{});
        else
            add(GetMyMissedCallsEvent{});
        co_return;
    }
    // Raised before the request, so that a page or refresh still on its way is dropped when it
    // answers. The refresh does not set m_inFlight, so a next page may be asked for while it runs.
    const quint64 generation = ++m_generation[id];
    MyCallsState refreshing = myCallsWithKind(state(), list.refreshing);
    if (m_inFlight[id]) {
        // The next page that was on its way is abandoned: its page count goes back.
        m_inFlight[id] = false;
        --(refreshing.*list.page);
    }
    emit(std::move(refreshing));

    std::exception_ptr failure;
    MetaListResponse<MyCall> response;
    try {
        auto request = m_repository->getMyCalls(1, myCallsMissedQuery(list.missed));
        response = co_await request;
        myCallsEntries(response);
    } catch (...) {
        failure = std::current_exception();
    }
    if (isClosed() || generation != m_generation[id])
        co_return;
    MyCallsState next = myCallsWithKind(state(), list.loaded);
    // A failed refresh keeps the entries, page and end flag, as does an answer that is empty or
    // has the same first page.
    if (failure) {
        next.kind = list.error;
        next.error = failure;
    } else if (const QList<MyCall> *entries = myCallsEntries(response);
               entries && !sameFirstPage(*entries, next.*list.items)) {
        // A new first page replaces the list; a next page asked for meanwhile is dropped.
        ++m_generation[id];
        m_inFlight[id] = false;
        next.*list.items = *entries;
        next.*list.page = 1;
        next.*list.reachedMax = response.meta->totalPage == 1;
    }
    emit(std::move(next));
}

QCoro::Task<> MyCallsBloc::onSearch(ListId id, QString keyword, bool isNew)
{
    const MyCallsList &list = myCallsListOf(id);
    if (keyword.isEmpty()) {
        // Raising the generation keeps a search still on its way from filling the cleared list
        // again.
        ++m_generation[id];
        m_inFlight[id] = false;
        MyCallsState cleared = myCallsWithKind(state(), list.loaded);
        (cleared.*list.items).clear();
        cleared.*list.page = 0;
        cleared.*list.reachedMax = false;
        emit(cleared);
        emit(myCallsWithKind(std::move(cleared), MyCallsKind::MyCallsLoaded));
        co_return;
    }
    // A further page waits for the search before it and stops at the last page; a new keyword
    // always starts over and wins over a search still on its way.
    if (!isNew && (state().kind == list.loading || m_inFlight[id] || state().*list.reachedMax))
        co_return;
    // If "ab" is out with generation 4, typing "abc" raises it to 5; the late answer for "ab"
    // still carries 4 and is dropped, and the in-flight flag stays with "abc".
    if (isNew)
        ++m_generation[id];
    const quint64 generation = m_generation[id];
    MyCallsState loading = myCallsWithKind(state(), list.loading);
    if (isNew) {
        (loading.*list.items).clear();
        loading.*list.page = 0;
        loading.*list.reachedMax = false;
    }
    const int page = ++(loading.*list.page);
    m_inFlight[id] = true;
    emit(std::move(loading));

    std::exception_ptr failure;
    MetaListResponse<MyCall> response;
    try {
        QueryParams queries;
        queries.set(QStringLiteral("keyword"), keyword.toStdString());
        auto request = m_repository->getMyCalls(page, myCallsMissedQuery(list.missed), queries);
        response = co_await request;
        myCallsEntries(response);
    } catch (...) {
        failure = std::current_exception();
    }
    if (isClosed() || generation != m_generation[id])
        co_return;
    // The emptied list was already published with the loading state, so a new search appends to
    // nothing and a further page appends to the results before it.
    m_inFlight[id] = false;
    MyCallsState next = myCallsWithKind(state(), list.loaded);
    if (failure) {
        next.kind = list.error;
        next.error = failure;
        --(next.*list.page);
    } else if (const QList<MyCall> *entries = myCallsEntries(response)) {
        myCallsAppendNew(next.*list.items, *entries);
        next.*list.reachedMax = next.*list.page == response.meta->totalPage;
    } else {
        --(next.*list.page);
    }
    emit(std::move(next));
}

void MyCallsBloc::onReset()
{
    // Requests of all four lists become stale here, before the empty state goes out, so none can
    // bring back the old entries.
    for (int id = 0; id < ListCount; ++id) {
        ++m_generation[id];
        m_inFlight[id] = false;
    }
    emit(MyCallsState{});
    // Nothing of the signed-out user stays on disk.
    clear();
    // The remembered copy becomes the empty state, so a later state with empty lists, pages at 0
    // and end flags unset counts as stored and is not written.
    m_stored = MyCallsState{};
    m_storedOnce = true;
}

// The keys and value kinds must match what fromJson checks.
std::optional<nlohmann::json> MyCallsBloc::toJson(const MyCallsState &state) const
{
    nlohmann::json json = nlohmann::json::object();
    json["myCalls"] = myCallsToJson(state.myCalls);
    json["page"] = state.page;
    json["hasReachedMax"] = state.hasReachedMax;
    json["myMissedCalls"] = myCallsToJson(state.myMissedCalls);
    json["missedCallPage"] = state.missedCallPage;
    json["missedCallHasReachedMax"] = state.missedCallHasReachedMax;
    return json;
}

std::optional<MyCallsState> MyCallsBloc::fromJson(const nlohmann::json &json) const
{
    // A missing key or a page or flag of the wrong kind rejects the whole record, so lists are not
    // restored without their paging. The kinds are tested before get is called; a page of 3.0 is
    // no integer and is refused.
    if (!json.is_object())
        return std::nullopt;
    for (const char *key : {"page", "missedCallPage"}) {
        if (!json.contains(key) || !json[key].is_number_integer())
            return std::nullopt;
    }
    for (const char *key : {"hasReachedMax", "missedCallHasReachedMax"}) {
        if (!json.contains(key) || !json[key].is_boolean())
            return std::nullopt;
    }
    if (!json.contains("myCalls") || !json.contains("myMissedCalls"))
        return std::nullopt;
    MyCallsState state;
    state.myCalls = myCallsFromJson(json["myCalls"]);
    state.page = json["page"].get<int>();
    state.hasReachedMax = json["hasReachedMax"].get<bool>();
    state.myMissedCalls = myCallsFromJson(json["myMissedCalls"]);
    state.missedCallPage = json["missedCallPage"].get<int>();
    state.missedCallHasReachedMax = json["missedCallHasReachedMax"].get<bool>();
    return state;
}

// Only a change of the kept fields is written; the searches and the kinds are not kept.
void MyCallsBloc::onChange(const MyCallsState &state)
{
    // Compares buffers instead of entries, which stays cheap for long lists. m_stored holds a
    // share of each list, so appending to the state's list must detach it into a new buffer, and
    // the change shows.
    const bool sameLists = m_stored.myCalls.isSharedWith(state.myCalls) &&
                           m_stored.myMissedCalls.isSharedWith(state.myMissedCalls) &&
                           m_stored.myCalls.size() == state.myCalls.size() &&
                           m_stored.myMissedCalls.size() == state.myMissedCalls.size();
    if (m_storedOnce && sameLists && m_stored.page == state.page &&
        m_stored.missedCallPage == state.missedCallPage &&
        m_stored.hasReachedMax == state.hasReachedMax &&
        m_stored.missedCallHasReachedMax == state.missedCallHasReachedMax)
        return;
    m_storedOnce = true;
    // Copying a QList only shares its buffer. The searches, kind and error of m_stored stay at
    // their defaults and are not compared.
    m_stored.myCalls = state.myCalls;
    m_stored.myMissedCalls = state.myMissedCalls;
    m_stored.page = state.page;
    m_stored.missedCallPage = state.missedCallPage;
    m_stored.hasReachedMax = state.hasReachedMax;
    m_stored.missedCallHasReachedMax = state.missedCallHasReachedMax;
    HydratedBloc::onChange(state);
}

} // namespace zara::calling
