#pragma once

#include "data/envelopes/meta.h"

#include <QList>
#include <algorithm>
#include <optional>

namespace zara {

// The most items a paged list makes room for ahead of its pages.
inline constexpr qsizetype kMostItemsAhead = 50000;

// Makes room in list for every item of a paged list that an answer's meta announces (its total,
// else its page count times the length of this page), at most kMostItemsAhead, so that the pages
// that follow append in place: a list of long records that outgrows its buffer moves every record
// it holds, which at thousands of records takes longer than a frame. The room is only reserved;
// memory is taken as the items come. Nothing changes when the list has the room already.
template <typename T>
void makeRoomForAnnounced(QList<T> &list, const std::optional<Meta> &meta, qsizetype pageLength)
{
    if (!meta || pageLength <= 0)
        return;
    const qint64 announced =
        meta->total > 0 ? qint64(meta->total) : qint64(std::max(meta->totalPage, 0)) * pageLength;
    const qsizetype wanted = qsizetype(std::min<qint64>(announced, kMostItemsAhead));
    if (wanted > list.capacity())
        list.reserve(wanted);
}

} // namespace zara
