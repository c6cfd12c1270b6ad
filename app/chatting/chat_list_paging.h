#pragma once

#include "data/envelopes/meta_list_response.h"

#include <QList>
#include <QSet>
#include <QString>
#include <stdexcept>

namespace zara::chatting {

// The paging and search steps the chat list state machines share. Data is a list snapshot with
// the fields chatList, page, hasReachedMax, total and their search twins chatListSearch,
// searchPage, searchReachedMax, totalSearch; Record is a list entry with an id, a name and a
// last message. Each step is what a machine does to its snapshot when a page arrives, so the
// machines keep their own requests, generations and state kinds.
struct ChatListPaging
{
    // list followed by the entries of page that it does not hold yet (by id).
    template <typename Record>
    static QList<Record> appendNew(QList<Record> list, const QList<Record> &page)
    {
        QSet<decltype(Record::id)> ids;
        ids.reserve(list.size() + page.size());
        for (const Record &entry : list)
            ids.insert(entry.id);
        for (const Record &entry : page) {
            if (!ids.contains(entry.id)) {
                ids.insert(entry.id);
                list.append(entry);
            }
        }
        return list;
    }

    // Throws when a non-empty page comes without its paging figures.
    template <typename Record>
    static void requireMeta(const MetaListResponse<Record> &answer, const char *failure)
    {
        if (answer.data && !answer.data->isEmpty() && !answer.meta)
            throw std::runtime_error(failure);
    }

    // The next page of the list arrived (next.page is the page asked for); an empty page takes
    // the page count back but still tells the total.
    template <typename Data, typename Record>
    static void settleNextPage(Data &next, const MetaListResponse<Record> &answer)
    {
        settlePage(next.chatList, next.page, next.hasReachedMax, next.total, answer, true);
    }

    // The first page of a refresh arrived: it replaces the list; an empty page keeps it.
    template <typename Data, typename Record>
    static void settleFirstPage(Data &next, const MetaListResponse<Record> &answer)
    {
        if (answer.data && !answer.data->isEmpty()) {
            next.chatList = appendNew<Record>({}, *answer.data);
            next.page = 1;
            next.hasReachedMax = answer.meta->totalPage == 1;
            next.total = int(answer.meta->total);
        }
    }

    // The snapshot published while a search page is asked for: a new search starts at page 1
    // with no results, a further page counts on.
    template <typename Data> static void startSearchPage(Data &loading, bool isNewSearch)
    {
        if (isNewSearch) {
            loading.chatListSearch.clear();
            loading.searchPage = 1;
            loading.searchReachedMax = false;
        } else {
            loading.searchPage += 1;
        }
    }

    // A page of search results arrived; an empty page takes the page count back.
    template <typename Data, typename Record>
    static void settleSearchPage(Data &next, const MetaListResponse<Record> &answer)
    {
        settlePage(next.chatListSearch, next.searchPage, next.searchReachedMax, next.totalSearch,
                   answer, false);
    }

    // The entries of list whose name or last message holds text, ignoring case.
    template <typename Record>
    static QList<Record> localMatches(const QList<Record> &list, const QString &text)
    {
        const QString needle = text.toLower();
        QList<Record> found;
        for (const Record &entry : list) {
            if (entry.name.toLower().contains(needle) ||
                entry.lastMessage.toLower().contains(needle))
                found.append(entry);
        }
        return found;
    }

private:
    // One list's fields after a page arrived (page is the one asked for).
    template <typename Record>
    static void settlePage(QList<Record> &list, int &page, bool &reachedMax, int &total,
                           const MetaListResponse<Record> &answer, bool totalOfEmptyPage)
    {
        if (answer.data && !answer.data->isEmpty()) {
            list = appendNew(list, *answer.data);
            reachedMax = page == answer.meta->totalPage;
            total = int(answer.meta->total);
        } else {
            page -= 1;
            if (totalOfEmptyPage && answer.meta)
                total = int(answer.meta->total);
        }
    }
};

} // namespace zara::chatting
