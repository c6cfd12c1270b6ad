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

} // namespace zara
