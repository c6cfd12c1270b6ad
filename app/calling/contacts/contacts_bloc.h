#pragma once

#include "calling/contacts/contacts_state.h"
#include "platform/hydrated_bloc.h"

#include <functional>
#include <memory>

namespace zara {
class FuzzySearch;
}

namespace zara::calling {

class CallingRepository;

// The company phone book (logic layer): loaded from the server, grouped for display, searched
// locally by an approximate match on name, extension and mobile number that ignores case and
// accents, and kept between runs under "ContactsBloc" (the list and its grouping; never a
// search). One instance serves the calling screens of the signed-in frame. The stored book is
// decoded, grouped and indexed on a worker of the background pool after the machine is made: the
// restored list arrives as a Loaded state unless a load or a reset came first, and what was just
// read is not written back. A loaded list is grouped and indexed on such a worker too, and its
// entry is made there.
class ContactsBloc final : public HydratedBloc<ContactsEvent, ContactsState>
{
public:
    // speaksVietnamese tells whether the main window speaks Vietnamese now: it names the group
    // of the entries without one ("Khác" or "Other"); none means English.
    ContactsBloc(std::shared_ptr<CallingRepository> repository,
                 std::shared_ptr<StateStorage> storage, std::function<bool()> speaksVietnamese = {},
                 QObject *parent = nullptr);
    ~ContactsBloc() override;

    QString typeName() const override { return QStringLiteral("ContactsBloc"); }

    // The entries grouped by the name of their first group (entries without one under
    // otherName, rank 9999), names sorted within a group, groups by rank.
    static ContactMap toMap(const QList<Contact> &contacts, const QString &otherName);

    // The state that a stored entry gives back (none when it lacks a part; throws when a part
    // does not read). Safe on any thread.
    static std::optional<ContactsState> decodeStored(const nlohmann::json &json,
                                                     const QString &otherName);

    // The entries of the list that the query finds, in list order; a query of spaces finds all.
    QList<Contact> search(const QList<Contact> &list, const QString &query);
    // What a keystroke shows: the entries that search() finds, grouped as toMap() groups them
    // (the entries without a group under the group of otherName()). The list's index holds its
    // grouping, so that the found entries are placed without comparing names.
    ContactMap searchMap(const QList<Contact> &list, const QString &query);

protected:
    std::optional<nlohmann::json> toJson(const ContactsState &state) const override;
    // A new list's entry is made on a worker.
    std::function<std::string()> longStateText(const ContactsState &state) const override;
    qsizetype storedLength(const ContactsState &state) const override;
    std::optional<ContactsState> fromJson(const nlohmann::json &json) const override;
    void onChange(const ContactsState &state) override;

private:
    QCoro::Task<> onGet();
    void onSearch(const QString &query);
    QString otherName() const;
    // Starts the restore of the stored book (read here, decoded on a worker).
    void restore();
    struct Restored;
    void adopt(Restored &restored, quint64 resets);
    // Shows a loaded list grouped and indexed on a worker, unless a reset or a later load came.
    void takeLoaded(Restored &loaded, quint64 resets, quint64 load);
    // The search index of a list and its grouping (with entries without a group under
    // otherName).
    struct Index;
    static std::shared_ptr<const Index> makeIndex(const QList<Contact> &list,
                                                  const QString &otherName);
    // Builds the search index of list unless it is the list indexed last (with that otherName).
    const Index &indexFor(const QList<Contact> &list, const QString &otherName);

    std::shared_ptr<StateStorage> m_storage;
    std::shared_ptr<CallingRepository> m_repository;
    std::function<bool()> m_speaksVietnamese;
    quint64 m_resets = 0;
    quint64 m_loads = 0;
    // The search index of the list last searched; rebuilt when the list changes.
    std::shared_ptr<const Index> m_index;
    QList<Contact> m_indexed;
    // The list last written to the storage: a state that still shares it is not written again.
    QList<Contact> m_stored;
};

} // namespace zara::calling
