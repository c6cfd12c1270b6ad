/*
 * Holds the company phone book: loads it, groups it into sections, searches it and keeps it in the
 * state storage. A stored book is decoded and a fetched one is indexed on a worker; the result is
 * queued back to the application's thread, where adopt() or takeLoaded() decides whether it is
 * still wanted. The counters m_resets and m_loads mark results that came too late. m_index belongs
 * to the list in m_indexed, and the two must change together. m_stored is the list last written or
 * restored, which lets onChange() skip states that carry the same list.
 */
#include "calling/contacts/contacts_bloc.h"

#include "calling/customer/calling_repository.h"
#include "calling/localization/calling_texts.h"
#include "data/chat/json_text_writer.h"
#include "data/utils/string_extension.h"
#include "platform/background_work.h"
#include "platform/search/fuzzy_search.h"

#include <QCoreApplication>
#include <QPointer>
#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace zara::calling {

namespace {

// Rank of entries without a group. Their section follows any group with a lower position, but a
// group placed above 9999 would come after it.
constexpr qint64 kUngroupedRank = 9999;

ContactsState contactsState(ContactsKind kind, QList<Contact> list, ContactMap map,
                            ContactMap search)
{
    ContactsState state;
    state.kind = kind;
    state.contactList = std::move(list);
    state.contactMap = std::move(map);
    state.searchMap = std::move(search);
    return state;
}

// Throws on anything but an array, and lets the errors of a single entry through. restore()
// catches both and keeps the initial state.
QList<Contact> contactsFromJson(const nlohmann::json &json)
{
    if (!json.is_array())
        throw std::runtime_error("stored phone book: a contact list is not a list");
    QList<Contact> list;
    list.reserve(qsizetype(json.size()));
    for (const auto &item : json)
        list.append(zara::fromJson<Contact>(item));
    return list;
}

std::unique_ptr<FuzzySearch> fuzzyIndex(const QList<Contact> &list)
{
    // The callback below addresses these keys by their place: 0 is the name, 1 the extension and 2
    // the mobile number, so the two must be reordered together. Only names lose their diacritics
    // here; queries lose theirs in search() and searchMap(), so "Hà" and "Ha" match alike.
    auto index =
        std::make_unique<FuzzySearch>(std::vector<FuzzyKey>{{QStringLiteral("name"), 0.4},
                                                            {QStringLiteral("extension"), 0.4},
                                                            {QStringLiteral("mobileNumber"), 0.2}},
                                      FuzzyOptions{0, 100, 0.2, 32});
    index->setCollection(int(list.size()), [&list](int at, int key) {
        const Contact &contact = list[at];
        if (key == 0)
            return StringExtension::removeDiacritics(contact.name);
        return key == 1 ? contact.extension : contact.mobileNumber;
    });
    return index;
}

nlohmann::json contactsToJson(const QList<Contact> &list)
{
    nlohmann::json out = nlohmann::json::array();
    for (const Contact &contact : list)
        out.push_back(zara::toJson(contact));
    return out;
}

// Sections become members of a JSON object, so their order is lost and a later section overwrites
// an earlier one of the same name. decodeStored() works the order out again.
nlohmann::json storedJson(const QList<Contact> &list, const ContactMap &map)
{
    nlohmann::json groups = nlohmann::json::object();
    for (const ContactSection &section : map)
        groups[section.name.toStdString()] = contactsToJson(section.contacts);
    return nlohmann::json{{"contactList", contactsToJson(list)}, {"contactMap", std::move(groups)}};
}

// The same text as storedJson(list, map).dump(), written without the tree: the groups in the
// byte order of their names (the tree's key order), the last of equal names winning.
std::string storedText(const QList<Contact> &list, const ContactMap &map)
{
    // Holds pointers to the sections' lists, so the map must stay unchanged until the text is
    // done.
    std::vector<std::pair<std::string, const QList<Contact> *>> groups;
    groups.reserve(std::size_t(map.size()));
    for (const ContactSection &section : map)
        groups.emplace_back(section.name.toStdString(), &section.contacts);
    std::stable_sort(groups.begin(), groups.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    std::string out;
    // A starting capacity, not a limit: each contact is counted twice, once in the list and once
    // in its section. For 1000 contacts this is 1000 * 2 * 384 + 64 = 768064 bytes; longer text
    // just makes the string grow.
    out.reserve(std::size_t(list.size()) * 2 * 384 + 64);
    bool first = true;
    out += '{';
    JsonTextWriter::appendKey(out, "contactList", first);
    JsonTextWriter::append(out, list);
    JsonTextWriter::appendKey(out, "contactMap", first);
    out += '{';
    bool firstGroup = true;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        // The stable sort leaves equal names side by side in map order, so skipping all but the
        // last repeats the overwriting in storedJson(). Sections "A", "A", "B" give one "A", the
        // second, and then "B".
        if (i + 1 < groups.size() && groups[i + 1].first == groups[i].first)
            continue;
        JsonTextWriter::appendKey(out, groups[i].first, firstGroup);
        JsonTextWriter::append(out, *groups[i].second);
    }
    out += "}}";
    return out;
}

} // namespace

// The base is initialised first and gets the storage without a move, because m_storage takes it
// over afterwards. restore() runs in the body since it needs m_storage and, through otherName(),
// the language test.
ContactsBloc::ContactsBloc(std::shared_ptr<CallingRepository> repository,
                           std::shared_ptr<StateStorage> storage,
                           std::function<bool()> speaksVietnamese, QObject *parent)
    : HydratedBloc(storage, ContactsState{}, parent)
    , m_storage(std::move(storage))
    , m_repository(std::move(repository))
    , m_speaksVietnamese(std::move(speaksVietnamese))
{
    // Every new list is written at once, its entry made on a worker.
    limitLongWrites(0, 0);
    restore();
    on<ResetContactsEvent>([this](ResetContactsEvent) -> QCoro::Task<> {
        // Raised before anything else, so that a restore or load still under way finds a different
        // count and is dropped instead of bringing the old book back after a logout.
        ++m_resets;
        emit(ContactsState{});
        m_stored.clear();
        clear();
        co_return;
    });
    on<GetContactsEvent>([this](GetContactsEvent) { return onGet(); });
    on<SearchContactsEvent>([this](SearchContactsEvent e) -> QCoro::Task<> {
        onSearch(e.query);
        co_return;
    });
}

ContactsBloc::~ContactsBloc()
{
    // Done here, while the members and overrides of this class still exist; both are gone when a
    // base destructor runs.
    writePending();
}

// The language is asked for at each call, and without a language test it counts as not Vietnamese.
// A changed name makes indexFor() build a new index.
QString ContactsBloc::otherName() const
{
    const bool vietnamese = m_speaksVietnamese && m_speaksVietnamese();
    return CallingTexts::of(vietnamese).text(CallingText::otherContacts);
}

// Files each entry under the name of its first group, then sorts sections by rank and entries by
// lower-case name. Groups are matched by name alone, so two with equal names and different ids
// share a section. With Ann in "Sales" (position 2), Bob in no group and Cy in "Support" (position
// 1), the order is Support, Sales, other.
ContactMap ContactsBloc::toMap(const QList<Contact> &contacts, const QString &otherName)
{
    struct Filed
    {
        QString lowerName;
        // Points into the caller's list; the contact is copied only when its section is built.
        const Contact *contact;
    };
    struct Key
    {
        QString name;
        qint64 rank = kUngroupedRank;
        std::vector<Filed> entries;
    };
    std::vector<Key> keys;
    // Maps a name to a place in keys and not to an address, because the vector may move its
    // elements when it grows.
    QHash<QString, std::size_t> slots;
    for (const Contact &contact : contacts) {
        const bool grouped = !contact.groups.isEmpty();
        const QString name = grouped ? contact.groups.first().name : otherName;
        auto slot = slots.find(name);
        if (slot == slots.end()) {
            slot = slots.insert(name, keys.size());
            keys.push_back(Key{name, kUngroupedRank, {}});
        }
        Key &key = keys[*slot];
        // Each entry overwrites the rank, so the last one decides: "Sales" entries with positions
        // 3 and then 1 give rank 1. makeIndex() and group() must keep this rule, or search results
        // would be ordered differently from the book.
        key.rank = grouped ? contact.groups.first().position : kUngroupedRank;
        key.entries.push_back(Filed{contact.name.toLower(), &contact});
    }
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key &a, const Key &b) { return a.rank < b.rank; });
    ContactMap map;
    map.reserve(qsizetype(keys.size()));
    for (Key &key : keys) {
        std::stable_sort(key.entries.begin(), key.entries.end(),
                         [](const Filed &a, const Filed &b) { return a.lowerName < b.lowerName; });
        ContactSection section{key.name, {}};
        section.contacts.reserve(qsizetype(key.entries.size()));
        for (const Filed &filed : key.entries)
            section.contacts.append(*filed.contact);
        map.append(std::move(section));
    }
    return map;
}

// The grouping of a whole list, as toMap() makes it: the group of each entry and the entries
// of each group in the order toMap() gives them. The grouping of some of the entries follows
// from it: a group's entries keep that order, and the groups are ordered by the rank of the
// last of their entries there (ties by the first of them in list order), as toMap() orders them.
struct ContactsBloc::Index
{
    std::unique_ptr<FuzzySearch> search;
    QString otherName;
    std::vector<int> groupOf;             // per entry
    std::vector<qint64> rankOf;           // per entry: its group's position, or the ungrouped rank
    std::vector<QString> groupNames;      // per group, in order of first appearance
    std::vector<std::vector<int>> sorted; // per group: its entries, names sorted

    // The entries at the list positions `found` (in the order they were found), grouped.
    ContactMap group(const QList<Contact> &list, const std::vector<int> &found) const;
    // The whole list grouped: what toMap() gives for it.
    ContactMap groupAll(const QList<Contact> &list) const
    {
        std::vector<int> all(std::size_t(list.size()));
        // Passing the positions in list order makes the last entry of the list decide a group's
        // rank, just as in toMap().
        std::iota(all.begin(), all.end(), 0);
        return group(list, all);
    }
};

// Does the name sorting once per list, so that a search only has to filter. It works from its
// arguments alone and touches no bloc, which is what lets the workers call it.
std::shared_ptr<const ContactsBloc::Index> ContactsBloc::makeIndex(const QList<Contact> &list,
                                                                   const QString &otherName)
{
    auto index = std::make_shared<Index>();
    index->search = fuzzyIndex(list);
    index->otherName = otherName;
    const std::size_t count = std::size_t(list.size());
    index->groupOf.resize(count);
    index->rankOf.resize(count);
    std::vector<QString> lowerNames(count);
    QHash<QString, int> groups;
    for (std::size_t i = 0; i < count; ++i) {
        const Contact &contact = list[qsizetype(i)];
        const bool grouped = !contact.groups.isEmpty();
        const QString name = grouped ? contact.groups.first().name : otherName;
        auto slot = groups.find(name);
        if (slot == groups.end()) {
            slot = groups.insert(name, int(index->groupNames.size()));
            index->groupNames.push_back(name);
            index->sorted.emplace_back();
        }
        index->groupOf[i] = *slot;
        index->rankOf[i] = grouped ? contact.groups.first().position : kUngroupedRank;
        // Positions go in by list order, and the stable sort below keeps that order for equal
        // names.
        index->sorted[std::size_t(*slot)].push_back(int(i));
        lowerNames[i] = contact.name.toLower();
    }
    for (auto &entries : index->sorted)
        std::stable_sort(entries.begin(), entries.end(), [&lowerNames](int a, int b) {
            return lowerNames[std::size_t(a)] < lowerNames[std::size_t(b)];
        });
    return index;
}

// Collects the groups that have a hit, orders them by rank and then walks each group's sorted
// entries, keeping those that were found. No names are compared here. The list must be the one the
// index was built from, since entries are addressed by position.
ContactMap ContactsBloc::Index::group(const QList<Contact> &list,
                                      const std::vector<int> &found) const
{
    struct Present
    {
        int group;
        qint64 rank;
        int count;
    };
    std::vector<Present> present;
    // Leads from a group to its slot in present, with -1 for no hit yet. For found = {4, 0, 2},
    // where 4 and 2 are in group 1 and 0 is in group 0, group 1 gets slot 0 with count 2 and group
    // 0 gets slot 1 with count 1.
    std::vector<int> presentAt(groupNames.size(), -1);
    std::vector<char> isFound(groupOf.size(), 0);
    for (const int at : found) {
        const int g = groupOf[std::size_t(at)];
        int &slot = presentAt[std::size_t(g)];
        if (slot < 0) {
            slot = int(present.size());
            present.push_back(Present{g, 0, 0});
        }
        Present &p = present[std::size_t(slot)];
        p.rank = rankOf[std::size_t(at)];
        ++p.count;
        isFound[std::size_t(at)] = 1;
    }
    std::stable_sort(present.begin(), present.end(),
                     [](const Present &a, const Present &b) { return a.rank < b.rank; });
    ContactMap map;
    map.reserve(qsizetype(present.size()));
    for (const Present &p : present) {
        ContactSection section{groupNames[std::size_t(p.group)], {}};
        section.contacts.reserve(p.count);
        for (const int at : sorted[std::size_t(p.group)]) {
            if (isFound[std::size_t(at)])
                section.contacts.append(list[at]);
        }
        map.append(std::move(section));
    }
    return map;
}

const ContactsBloc::Index &ContactsBloc::indexFor(const QList<Contact> &list,
                                                  const QString &otherName)
{
    // Compares buffers, not contents, so the test is cheap however long the book is. The copy in
    // m_indexed also keeps that buffer alive, so its address cannot be reused by another list and
    // mistaken for this one. The returned reference holds until the index is next replaced.
    if (!m_index || !m_indexed.isSharedWith(list) || m_indexed.size() != list.size() ||
        m_index->otherName != otherName) {
        m_index = makeIndex(list, otherName);
        m_indexed = list;
    }
    return *m_index;
}

// What the worker hands back: the decoded state and its search index.
struct ContactsBloc::Restored
{
    ContactsState state;
    std::shared_ptr<const Index> index;
    // Set only by the worker of onGet(); restore() drops its errors.
    std::exception_ptr failure;
};

void ContactsBloc::restore()
{
    if (!m_storage)
        throw std::logic_error("State storage was used before it was opened");
    // Read, opened and parsed on the worker too: a long book is megabytes of text.
    StateStorage::EntryReader read = m_storage->readLater(typeName());
    // The name and the reset count are read before the worker starts, so the worker needs nothing
    // from the bloc itself.
    const QString other = otherName();
    const quint64 resets = m_resets;
    QPointer<ContactsBloc> self(this);
    startInBackground([self, read, other, resets] {
        auto restored = std::make_shared<Restored>();
        try {
            const std::shared_ptr<const nlohmann::json> json = read();
            if (!json)
                return;
            std::optional<ContactsState> state = decodeStored(*json, other);
            if (!state)
                return;
            restored->state = std::move(*state);
            restored->index = makeIndex(restored->state.contactList, other);
        } catch (const std::exception &) {
            return; // an unreadable entry leaves the initial state
        }
        QCoreApplication *application = QCoreApplication::instance();
        if (!application)
            return;
        // The bloc may be deleted while the worker runs, so the call is queued on the application
        // object and self is tested only when it arrives there.
        QMetaObject::invokeMethod(
            application,
            [self, restored, resets] {
                if (self)
                    self->adopt(*restored, resets);
            },
            Qt::QueuedConnection);
    });
}

// The restored book is taken only while nothing newer is there: no reset since, and no list
// loaded meanwhile (a load still running shows it until its answer comes).
void ContactsBloc::adopt(Restored &restored, quint64 resets)
{
    if (resets != m_resets || isClosed() || !state().contactList.isEmpty())
        return;
    const ContactsKind kind = state().kind;
    if (kind != ContactsKind::Initial && kind != ContactsKind::Loading)
        return;
    ContactsState next = std::move(restored.state);
    if (kind == ContactsKind::Loading)
        next.kind = ContactsKind::Loading;
    // The list came from the storage: it is not written back.
    m_stored = next.contactList;
    // m_stored has to be set before this, because onChange() compares the emitted list with it and
    // would otherwise write the restored book again.
    emit(std::move(next));
    m_index = std::move(restored.index);
    // Taken from the current state, since restored.state has been moved from; sharing its buffer
    // lets the next search find the index ready.
    m_indexed = state().contactList;
}

// Gives the hits as a flat list in the order the search returns them; searchMap() gives them
// grouped. A blank query returns the list as it is, without needing an index.
QList<Contact> ContactsBloc::search(const QList<Contact> &list, const QString &query)
{
    const QString pattern = StringExtension::removeDiacritics(query.trimmed());
    if (pattern.isEmpty())
        return list;
    const Index &index = indexFor(list, otherName());
    QList<Contact> found;
    for (const FuzzyHit &hit : index.search->search(pattern))
        found.append(list[hit.index]);
    return found;
}

ContactMap ContactsBloc::searchMap(const QList<Contact> &list, const QString &query)
{
    const Index &index = indexFor(list, otherName());
    const QString pattern = StringExtension::removeDiacritics(query.trimmed());
    // onSearch() stops only a truly empty query. One made of spaces gets this far, is trimmed to
    // nothing and yields the whole book, grouped.
    if (pattern.isEmpty())
        return index.groupAll(list);
    const std::vector<FuzzyHit> hits = index.search->search(pattern);
    std::vector<int> found;
    found.reserve(hits.size());
    for (const FuzzyHit &hit : hits)
        found.push_back(hit.index);
    return index.group(list, found);
}

std::optional<nlohmann::json> ContactsBloc::toJson(const ContactsState &state) const
{
    // The initial state has nothing worth keeping. For other states only the list and its sections
    // are written, so an entry reads back as Loaded, whatever the kind was.
    if (state.kind == ContactsKind::Initial)
        return std::nullopt;
    return storedJson(state.contactList, state.contactMap);
}

std::function<std::string()> ContactsBloc::longStateText(const ContactsState &state) const
{
    if (state.kind == ContactsKind::Initial)
        return {};
    // Captures copies of the list and the sections, so the text can be made later, on another
    // thread, while the state moves on.
    return [list = state.contactList, map = state.contactMap] { return storedText(list, map); };
}

qsizetype ContactsBloc::storedLength(const ContactsState &state) const
{
    // The length is a number of contacts, not of bytes.
    return state.contactList.size();
}

// The storage keeps no key order, so the groups come back in the order that grouping the
// stored list gives; a group it does not name (the other-group of another language) goes last.
std::optional<ContactsState> ContactsBloc::fromJson(const nlohmann::json &json) const
{
    return decodeStored(json, otherName());
}

std::optional<ContactsState> ContactsBloc::decodeStored(const nlohmann::json &json,
                                                        const QString &otherName)
{
    const auto list = json.find("contactList");
    const auto map = json.find("contactMap");
    // A missing part gives no state, while a malformed list or entry throws from
    // contactsFromJson().
    if (list == json.end() || map == json.end() || !map->is_object())
        return std::nullopt;
    QList<Contact> contacts = contactsFromJson(*list);
    QHash<QString, qsizetype> rank;
    // Needed only for the order of its sections; the contacts of each section come from the stored
    // map.
    const ContactMap order = toMap(contacts, otherName);
    for (qsizetype i = 0; i < order.size(); ++i)
        rank.insert(order[i].name, i);
    ContactMap sections;
    for (const auto &[name, entries] : map->items())
        sections.append(ContactSection{QString::fromStdString(name), contactsFromJson(entries)});
    std::stable_sort(sections.begin(), sections.end(),
                     [&rank](const ContactSection &a, const ContactSection &b) {
                         // A name without a rank gets rank.size(), one past the last known place:
                         // with three known groups at 0, 1 and 2 it sorts as 3.
                         return rank.value(a.name, rank.size()) < rank.value(b.name, rank.size());
                     });
    return contactsState(ContactsKind::Loaded, std::move(contacts), std::move(sections), {});
}

// Only a new list or its reset changes what is kept: loads in flight, searches and errors carry
// the list already written, so they are not written again.
void ContactsBloc::onChange(const ContactsState &state)
{
    // Sharing a buffer is the test for the same list, so a freshly fetched book is written even
    // when its contents are equal.
    if (state.kind == ContactsKind::Initial || m_stored.isSharedWith(state.contactList))
        return;
    m_stored = state.contactList;
    HydratedBloc::onChange(state);
}

QCoro::Task<> ContactsBloc::onGet()
{
    const quint64 resets = m_resets;
    // The old list, sections and results go along, so they stay available while the new ones are
    // fetched.
    emit(contactsState(ContactsKind::Loading, state().contactList, state().contactMap,
                       state().searchMap));
    QList<Contact> contacts;
    std::exception_ptr failure;
    try {
        auto contactsTask = m_repository->getContactList();
        contacts = co_await contactsTask;
    } catch (...) {
        failure = std::current_exception();
    }
    // Tested before the failure is looked at, so an error that arrives after a reset is dropped as
    // well.
    if (resets != m_resets || isClosed())
        co_return; // reset (logout) meanwhile
    if (failure) {
        ContactsState error = contactsState(ContactsKind::Error, state().contactList,
                                            state().contactMap, state().searchMap);
        error.error = failure;
        emit(error);
        co_return;
    }
    // Grouped and indexed on a worker, so that the first keystroke of a search does not pay for
    // the index either.
    const quint64 load = ++m_loads;
    const QString other = otherName();
    auto loaded = std::make_shared<Restored>();
    QPointer<ContactsBloc> self(this);
    startInBackground([self, loaded, contacts, other, resets, load] {
        try {
            // The index holds the grouping of the list: the whole list grouped by it is what
            // toMap() gives.
            loaded->index = makeIndex(contacts, other);
            loaded->state = contactsState(ContactsKind::Loaded, contacts,
                                          loaded->index->groupAll(contacts), {});
        } catch (...) {
            loaded->failure = std::current_exception();
        }
        QCoreApplication *application = QCoreApplication::instance();
        if (!application)
            return;
        QMetaObject::invokeMethod(
            application,
            [self, loaded, resets, load] {
                if (self)
                    self->takeLoaded(*loaded, resets, load);
            },
            Qt::QueuedConnection);
    });
}

void ContactsBloc::takeLoaded(Restored &loaded, quint64 resets, quint64 load)
{
    // Of two overlapping loads, the answer that arrives last wins, because m_loads rises only once
    // an answer is there. If answer 1 is still being indexed when answer 2 comes in, m_loads is 2
    // and result 1 is dropped here.
    if (resets != m_resets || load != m_loads || isClosed())
        return;
    if (loaded.failure) {
        ContactsState error = contactsState(ContactsKind::Error, state().contactList,
                                            state().contactMap, state().searchMap);
        error.error = loaded.failure;
        emit(std::move(error));
        return;
    }
    ContactsState next = std::move(loaded.state);
    // The load does not search again: results already shown stay, taken from the earlier list,
    // until the next query.
    next.searchMap = state().searchMap;
    emit(std::move(next));
    m_index = std::move(loaded.index);
    m_indexed = state().contactList;
}

void ContactsBloc::onSearch(const QString &query)
{
    // Emptying the query ends the search: the results are cleared and the kind returns to Loaded.
    if (query.isEmpty()) {
        emit(contactsState(ContactsKind::Loaded, state().contactList, state().contactMap, {}));
        return;
    }
    if (state().contactList.isEmpty())
        return;
    // Announces the search with the previous results still in place; searchMap() then runs right
    // here, not on a worker, and can be slow if it has to build the index first.
    emit(contactsState(ContactsKind::Searching, state().contactList, state().contactMap,
                       state().searchMap));
    ContactMap found = searchMap(state().contactList, query);
    emit(contactsState(ContactsKind::Searched, state().contactList, state().contactMap,
                       std::move(found)));
}

} // namespace zara::calling
