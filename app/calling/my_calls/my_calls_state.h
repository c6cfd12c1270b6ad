#pragma once

#include "calling/my_calls/my_call.h"

#include <exception>
#include <variant>

namespace zara::calling {

enum class MyCallsKind {
    MyCallsInitial,
    MyCallsLoading,
    MyCallsRefreshing,
    MyCallsLoaded,
    MyCallsError,
    MyMissedCallsLoading,
    MyMissedCallsRefreshing,
    MyMissedCallsLoaded,
    MyMissedCallsError,
    SearchMyCallsLoading,
    SearchMyCallsLoaded,
    SearchMyCallsError,
    SearchMyMissedCallsLoading,
    SearchMyMissedCallsLoaded,
    SearchMyMissedCallsError,
};

// The whole picture of the call history in every state: both lists and both search results,
// each with its last loaded page and its end flag. error is set in the error kinds only.
struct MyCallsState
{
    MyCallsKind kind = MyCallsKind::MyCallsInitial;
    QList<MyCall> myCalls;
    int page = 0;
    bool hasReachedMax = false;
    QList<MyCall> searchMyCalls;
    int searchPage = 0;
    bool searchHasReachedMax = false;
    QList<MyCall> myMissedCalls;
    int missedCallPage = 0;
    bool missedCallHasReachedMax = false;
    QList<MyCall> searchMyMissedCalls;
    int searchMissedCallPage = 0;
    bool searchMissedCallHasReachedMax = false;
    std::exception_ptr error;

    // Every field counts, so that no change of a list is taken for a repeat of the state.
    bool operator==(const MyCallsState &other) const
    {
        return kind == other.kind && page == other.page && hasReachedMax == other.hasReachedMax &&
               searchPage == other.searchPage && searchHasReachedMax == other.searchHasReachedMax &&
               missedCallPage == other.missedCallPage &&
               missedCallHasReachedMax == other.missedCallHasReachedMax &&
               searchMissedCallPage == other.searchMissedCallPage &&
               searchMissedCallHasReachedMax == other.searchMissedCallHasReachedMax &&
               error == other.error && myCalls == other.myCalls &&
               myMissedCalls == other.myMissedCalls && searchMyCalls == other.searchMyCalls &&
               searchMyMissedCalls == other.searchMyMissedCalls;
    }
};

struct GetMyCallsEvent
{
};
struct RefreshMyCallsEvent
{
};
// isNew: a new search (typed, or pulled to refresh); false asks for the next page of the same.
struct SearchMyCallsEvent
{
    QString keyword;
    bool isNew = true;
};
struct GetMyMissedCallsEvent
{
};
struct RefreshMyMissedCallsEvent
{
};
struct SearchMyMissedCallsEvent
{
    QString keyword;
    bool isNew = true;
};
struct ResetMyCallsEvent
{
};

// The events of the call history.
using MyCallsEvent =
    std::variant<GetMyCallsEvent, RefreshMyCallsEvent, SearchMyCallsEvent, GetMyMissedCallsEvent,
                 RefreshMyMissedCallsEvent, SearchMyMissedCallsEvent, ResetMyCallsEvent>;

} // namespace zara::calling
