#pragma once

#include "data/chat/json_text_writer.h"
#include "data/envelopes/list_ids.h"
#include "data/envelopes/list_room.h"
#include "data/envelopes/meta_list_response.h"
#include "data/envelopes/paged_list_state.h"
#include "platform/hydrated_bloc.h"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>
#include <type_traits>

namespace zara {

// The state machine behind a list that loads page by page from a MetaListResponse endpoint: the
// browsed list, a keyword search with its own paging, the item just created and, where the
// feature asks for it, a category that narrows every request. A feature derives from it, gives
// the page request (and the creation when it has one) and names its states and events.
//
// Paging: a next page is refused while one is loading or after the last page; an answer with
// items appends them (skipping ids the list holds) and notes whether the page was the last by
// meta.totalPage; an empty answer puts the page back and leaves the end flag as it was; a failure
// puts the page back and keeps every list. A refresh of an empty list is a next page. An empty
// keyword clears the search without a request. Every handler builds what it emits from the
// state current when its answer arrives.
//
// Handlers overlap; a generation number per list, bumped by a first-page load, a refresh, a new
// search, a category choice and a reset, drops the answers of requests that a later one
// superseded, so that the latest keyword wins and nothing arrives after a reset.
//
// It persists the browsed list under its type name as {itemsKey, "page", "hasReachedMax"}, with
// the last page that settled (never one still being requested), and restores it as Loaded. A
// page being requested writes nothing; a list longer than `longListItems` is written at most
// once every `longListWriteIntervalMs` (a pending write is made at destruction).
template <typename Record, typename Entity = NoPagedEntity>
class PagedListBloc : public HydratedBloc<PagedListEvent<Entity>, PagedListState<Record>>
{
    using Base = HydratedBloc<PagedListEvent<Entity>, PagedListState<Record>>;

public:
    using Fields = PagedListFields<Record>;
    using State = PagedListState<Record>;
    using Event = PagedListEvent<Entity>;
    using Page = MetaListResponse<Record>;

    // Lists longer than this are written at most once per interval.
    static constexpr qsizetype longListItems = 500;
    static constexpr int longListWriteIntervalMs = 1000;

    ~PagedListBloc() override { this->writePending(); }

    QString typeName() const final { return m_typeName; }

protected:
    // typeName: the persisted key and the name in logs ("OrderBloc"); itemsKey: the key of the
    // browsed list in the persisted object ("orders").
    PagedListBloc(std::shared_ptr<StateStorage> storage, QString typeName, std::string itemsKey,
                  QObject *parent = nullptr)
        : Base(std::move(storage), PagedInitial<Record>{}, parent)
        , m_typeName(std::move(typeName))
        , m_itemsKey(std::move(itemsKey))
    {
        this->template on<PagedReset>([this](PagedReset) -> QCoro::Task<> {
            reset();
            co_return;
        });
        this->template on<PagedGet>([this](PagedGet) { return getPage(); });
        this->template on<PagedRefresh>([this](PagedRefresh) { return refresh(); });
        this->template on<PagedSearch>([this](PagedSearch e) { return search(std::move(e)); });
        if constexpr (!std::is_same_v<Entity, NoPagedEntity>)
            this->template on<PagedAddNew<Entity>>(
                [this](PagedAddNew<Entity> e) { return addNew(std::move(e.entity)); });
        this->limitLongWrites(longListItems, longListWriteIntervalMs);
        this->hydrate();
    }

    // One page of the browsed list (no keyword) or of the search. Runs right after the loading
    // state was emitted, so the current state holds the category to ask for. Failures are
    // thrown.
    virtual QCoro::Task<Page> fetchPage(int page, std::optional<QString> keyword) = 0;

    // The created item, for a list with an entity.
    virtual QCoro::Task<Record> createItem(Entity entity)
    {
        throw std::logic_error("this list creates no items");
    }

    // For a list narrowed by a category: a choice empties both lists (and stops what they were
    // loading), keeps the category in every later state and loads page 1.
    void handleCategories()
    {
        this->template on<PagedChooseCategory>([this](PagedChooseCategory e) -> QCoro::Task<> {
            ++m_listGeneration;
            ++m_searchGeneration;
            m_pageInFlight.reset();
            PagedLoaded<Record> cleared;
            cleared.category = std::move(e.category);
            this->emit(std::move(cleared));
            this->add(PagedGet{});
            co_return;
        });
    }

    // The current fields, without the created item (only its own state carries it).
    Fields current() const
    {
        Fields fields = pagedFieldsOf<Record>(this->state());
        fields.created.reset();
        return fields;
    }

    // The current fields for a state emitted right after: the state lets go of its lists, so
    // that a page appended to them does not copy the whole list (unless a listener holds it).
    Fields takeCurrent()
    {
        Fields fields = current();
        if (!this->isClosed())
            this->setInitialState(PagedInitial<Record>{});
        return fields;
    }

    std::optional<nlohmann::json> toJson(const State &state) const final
    {
        const Fields &fields = pagedFieldsOf<Record>(state);
        const int page = settledPage(fields);
        nlohmann::json items = nlohmann::json::array();
        for (const Record &item : fields.items)
            items.push_back(zara::toJson(item));
        nlohmann::json stored = nlohmann::json::object();
        stored[m_itemsKey] = std::move(items);
        stored["page"] = page;
        stored["hasReachedMax"] = fields.hasReachedMax;
        return stored;
    }

    std::optional<std::string> toJsonText(const State &state) const final
    {
        // The keys in byte order, as the JSON tree writes them.
        const Fields &fields = pagedFieldsOf<Record>(state);
        using Writer = void (*)(std::string &, const Fields &, int);
        std::array<std::pair<std::string_view, Writer>, 3> entries{{
            {m_itemsKey,
             [](std::string &out, const Fields &f, int) { JsonTextWriter::append(out, f.items); }},
            {"hasReachedMax", [](std::string &out, const Fields &f,
                                 int) { JsonTextWriter::append(out, f.hasReachedMax); }},
            {"page",
             [](std::string &out, const Fields &, int page) { JsonTextWriter::append(out, page); }},
        }};
        std::sort(entries.begin(), entries.end(),
                  [](const auto &a, const auto &b) { return a.first < b.first; });
        std::string out;
        out.reserve(std::size_t(fields.items.size()) * 512 + 64);
        out += '{';
        bool first = true;
        for (const auto &[key, write] : entries) {
            JsonTextWriter::appendKey(out, key, first);
            write(out, fields, settledPage(fields));
        }
        out += '}';
        return out;
    }

    bool writesOnChange(const State &state) const final
    {
        // A page being requested stores what the state before it stored.
        return !std::holds_alternative<PagedLoading<Record>>(state);
    }

    qsizetype storedLength(const State &state) const final
    {
        return pagedFieldsOf<Record>(state).items.size();
    }

    std::optional<State> fromJson(const nlohmann::json &json) const final
    {
        if (!json.is_object())
            return std::nullopt;
        const auto items = json.find(m_itemsKey);
        const auto page = json.find("page");
        const auto reached = json.find("hasReachedMax");
        if (items == json.end() || page == json.end() || reached == json.end() ||
            !items->is_array() || !page->is_number_integer() || !reached->is_boolean())
            return std::nullopt;
        const auto pageNumber = page->template get<qint64>();
        if (pageNumber < 0 || pageNumber > std::numeric_limits<int>::max())
            return std::nullopt;
        PagedLoaded<Record> restored;
        for (const auto &item : *items)
            restored.items.append(zara::fromJson<Record>(item));
        restored.page = int(pageNumber);
        restored.hasReachedMax = reached->template get<bool>();
        return State(std::move(restored));
    }

private:
    struct PageAnswer
    {
        std::optional<Page> page;
        QString failure;
    };

    using Id = std::remove_cvref_t<decltype(std::declval<Record>().id)>;

    // The fields of one of the two lists: the browsed list or the search.
    struct Paging
    {
        QList<Record> Fields::*list;
        int Fields::*page;
        bool Fields::*reachedMax;
        bool search;
    };
    static constexpr Paging kBrowsed{&Fields::items, &Fields::page, &Fields::hasReachedMax, false};
    static constexpr Paging kSearch{&Fields::searchItems, &Fields::searchPage,
                                    &Fields::searchReachedMax, true};

    static bool hasItems(const Page &answer) { return answer.data && !answer.data->isEmpty(); }

    // The page the stored list stands at: not one still being requested.
    int settledPage(const Fields &fields) const
    {
        if (m_pageInFlight && fields.page == *m_pageInFlight)
            return fields.page - 1;
        return fields.page;
    }

    // Applies the answer to `page` of one list: its new items appended, the page kept and the
    // last page noted; an empty answer steps the page back.
    void applyPage(Fields &fields, const Paging &paging, int page, const Page &answer)
    {
        if (!hasItems(answer)) {
            fields.*paging.page = page - 1;
            return;
        }
        makeRoomForAnnounced(fields.*paging.list, answer.meta, answer.data->size());
        appendNewById(fields.*paging.list, *answer.data,
                      paging.search ? m_searchIds : m_browsedIds);
        fields.*paging.page = page;
        fields.*paging.reachedMax = page == answer.meta->totalPage;
    }

    QCoro::Task<PageAnswer> request(int page, std::optional<QString> keyword)
    {
        PageAnswer answer;
        try {
            auto fetch = fetchPage(page, std::move(keyword));
            Page received = co_await fetch;
            if (hasItems(received) && !received.meta)
                throw std::runtime_error("A page of " + m_itemsKey + " came without its meta");
            answer.page = std::move(received);
        } catch (...) {
            answer.failure = GuardedZone::describe(std::current_exception());
        }
        co_return answer;
    }

    void reset()
    {
        ++m_listGeneration;
        ++m_searchGeneration;
        ++m_resets;
        m_pageInFlight.reset();
        this->emit(PagedInitial<Record>{});
    }

    QCoro::Task<> getPage()
    {
        if (std::holds_alternative<PagedLoading<Record>>(this->state()) || current().hasReachedMax)
            co_return;
        std::weak_ptr<bool> alive = this->m_alive;
        Fields loading = current();
        if (loading.page == 0)
            ++m_listGeneration;
        const quint64 generation = m_listGeneration;
        const int page = loading.page + 1;
        loading.page = page;
        m_pageInFlight = page;
        this->emit(PagedLoading<Record>{loading});

        auto fetch = request(page, std::nullopt);
        const PageAnswer answer = co_await fetch;
        if (alive.expired() || generation != m_listGeneration)
            co_return;
        m_pageInFlight.reset();
        if (!answer.page) {
            Fields now = current();
            now.page = page - 1;
            this->emit(PagedError<Record>{now, answer.failure});
            co_return;
        }
        Fields now = hasItems(*answer.page) ? takeCurrent() : current();
        applyPage(now, kBrowsed, page, *answer.page);
        this->emit(PagedLoaded<Record>{now});
    }

    QCoro::Task<> refresh()
    {
        if (current().items.isEmpty()) {
            this->add(PagedGet{});
            co_return;
        }
        if (std::holds_alternative<PagedRefreshing<Record>>(this->state()))
            co_return;
        std::weak_ptr<bool> alive = this->m_alive;
        const quint64 generation = ++m_listGeneration;
        Fields refreshing = current();
        if (m_pageInFlight) {
            // The page being requested is given up: the list stands at the last page it holds.
            refreshing.page = *m_pageInFlight - 1;
            m_pageInFlight.reset();
        }
        this->emit(PagedRefreshing<Record>{refreshing});

        auto fetch = request(1, std::nullopt);
        const PageAnswer answer = co_await fetch;
        if (alive.expired() || generation != m_listGeneration)
            co_return;
        Fields now = current();
        if (!answer.page) {
            this->emit(PagedError<Record>{now, answer.failure});
            co_return;
        }
        if (hasItems(*answer.page)) {
            // The earlier pages are dropped.
            now.items.clear();
            now.hasReachedMax = false;
            applyPage(now, kBrowsed, 1, *answer.page);
        }
        this->emit(PagedLoaded<Record>{now});
    }

    QCoro::Task<> search(PagedSearch event)
    {
        if (event.keyword.isEmpty()) {
            ++m_searchGeneration;
            Fields cleared = current();
            cleared.searchItems.clear();
            cleared.searchPage = 0;
            cleared.searchReachedMax = false;
            this->emit(PagedSearchLoaded<Record>{cleared});
            this->emit(PagedLoaded<Record>{cleared});
            co_return;
        }
        // A new keyword replaces a search still running; a next page waits for the one before.
        if (!event.isNew && (std::holds_alternative<PagedSearchLoading<Record>>(this->state()) ||
                             current().searchReachedMax))
            co_return;
        std::weak_ptr<bool> alive = this->m_alive;
        Fields loading = current();
        if (event.isNew) {
            ++m_searchGeneration;
            loading.searchItems.clear();
            loading.searchPage = 1;
            loading.searchReachedMax = false;
        } else {
            loading.searchPage += 1;
        }
        const quint64 generation = m_searchGeneration;
        const int page = loading.searchPage;
        this->emit(PagedSearchLoading<Record>{loading});

        auto fetch = request(page, event.keyword);
        const PageAnswer answer = co_await fetch;
        if (alive.expired() || generation != m_searchGeneration)
            co_return;
        if (!answer.page) {
            Fields now = current();
            now.searchPage = page - 1;
            this->emit(PagedSearchError<Record>{now, answer.failure});
            co_return;
        }
        Fields now = hasItems(*answer.page) ? takeCurrent() : current();
        applyPage(now, kSearch, page, *answer.page);
        this->emit(PagedSearchLoaded<Record>{now});
    }

    QCoro::Task<> addNew(Entity entity)
    {
        const State &before = this->state();
        const bool intoList =
            !std::holds_alternative<PagedInitial<Record>>(before) &&
            !(std::holds_alternative<PagedError<Record>>(before) && current().items.isEmpty());
        std::weak_ptr<bool> alive = this->m_alive;
        const quint64 resets = m_resets;
        this->emit(PagedAddLoading<Record>{current()});

        std::optional<Record> created;
        QString failure;
        try {
            auto create = createItem(std::move(entity));
            created = co_await create;
        } catch (...) {
            failure = GuardedZone::describe(std::current_exception());
        }
        // A creation that a reset overtook belongs to the list of before the reset.
        if (alive.expired() || resets != m_resets)
            co_return;
        if (!created) {
            this->emit(PagedAddError<Record>{current(), failure});
            co_return;
        }
        if (!intoList) {
            PagedInitial<Record> initial;
            initial.category = current().category;
            initial.created = *created;
            this->emit(std::move(initial));
            co_return;
        }
        Fields now = current();
        now.items.prepend(*created);
        now.created = *created;
        this->emit(PagedLoaded<Record>{now});
    }

    QString m_typeName;
    std::string m_itemsKey;
    quint64 m_listGeneration = 0;
    quint64 m_searchGeneration = 0;
    quint64 m_resets = 0;
    // The browsed page being requested by the current generation, if any.
    std::optional<int> m_pageInFlight;
    ListIds<Id> m_browsedIds;
    ListIds<Id> m_searchIds;
};

} // namespace zara
