#pragma once

#include <QList>
#include <QSet>
#include <optional>

namespace zara {

// The ids of one list, kept beside it so that a page appended costs what it adds. They stand for
// the list whose buffer and length they were noted with; any other list (a reset, a refresh, a
// restored or prepended list) has its ids gathered again.
template <typename Id> class ListIds
{
public:
    // The ids of list: those noted with it, or else gathered again through idOf, which gives an
    // item's id or nothing for an item without one.
    template <typename Record, typename IdOf> QSet<Id> &of(const QList<Record> &list, IdOf idOf)
    {
        if (m_data != static_cast<const void *>(list.constData()) || m_size != list.size()) {
            m_ids.clear();
            m_ids.reserve(list.size());
            for (const Record &item : list)
                if (std::optional<Id> id = idOf(item))
                    m_ids.insert(*id);
        }
        return m_ids;
    }

    // The ids now stand for list as it is.
    template <typename Record> void noteWith(const QList<Record> &list)
    {
        m_data = list.constData();
        m_size = list.size();
    }

    void forget()
    {
        m_ids.clear();
        m_data = nullptr;
        m_size = -1;
    }

private:
    QSet<Id> m_ids;
    const void *m_data = nullptr;
    qsizetype m_size = -1;
};

// Appends to list the items of more whose id it does not hold yet (items without an id, -1, are
// all kept); known holds the ids of list and takes those added.
template <typename Record, typename Id>
void appendNewById(QList<Record> &list, const QList<Record> &more, ListIds<Id> &known)
{
    QSet<Id> &ids = known.of(list, [](const Record &item) { return std::optional<Id>(item.id); });
    for (const Record &item : more) {
        if (item.id != Id(-1) && ids.contains(item.id))
            continue;
        ids.insert(item.id);
        list.append(item);
    }
    known.noteWith(list);
}

} // namespace zara
