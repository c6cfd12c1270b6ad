/*
 * Keeps a paged customer list and a separate paged search list in one set of fields that passes
 * from state to state. The fetching handlers emit a loading state, await the repository, then emit
 * a loaded or error state built on the fields as they stand by then. Counters copied before a
 * request are compared after it, so an answer overtaken by a reset, a refresh or a newer search is
 * dropped. Only the plain list, its page and its end flag are stored and restored.
 */
#include "customers/customer_bloc.h"

#include "customers/customer_repository.h"
#include "data/chat/json_text_writer.h"
#include "data/envelopes/list_room.h"

#include <QSet>
#include <stdexcept>

namespace zara::customers {

namespace {

// A page with customers must say which page is the last.
void requireCustomerMeta(const MetaListResponse<Customer> &answer)
{
    // An empty page may come without meta, because applyCustomerPage reads the meta only when
    // there are customers. The exception is caught in fetchPage and turns into a failed page.
    if (answer.data && !answer.data->isEmpty() && !answer.meta)
        throw std::runtime_error("A page of customers came without its meta");
}

bool hasCustomers(const MetaListResponse<Customer> &answer)
{
    return answer.data && !answer.data->isEmpty();
}

// The fields of one of the two paged lists: the plain list or the search.
struct CustomerPaging
{
    // Pointers to members let applyCustomerPage work on either list with the same code.
    QList<Customer> CustomerFields::*list;
    int CustomerFields::*page;
    bool CustomerFields::*reachedMax;
};
constexpr CustomerPaging kPlainPaging{&CustomerFields::customers, &CustomerFields::page,
                                      &CustomerFields::hasReachedMax};
constexpr CustomerPaging kSearchPaging{&CustomerFields::searchCustomers,
                                       &CustomerFields::searchPage,
                                       &CustomerFields::searchReachedMax};

// Applies the answer to `page` of one list: its new customers appended in place, the page kept
// and the last page noted; an empty answer steps the page back. ids holds the ids of the list.
void applyCustomerPage(CustomerFields &fields, const CustomerPaging &paging, int page,
                       const MetaListResponse<Customer> &answer, ListIds<int> &ids)
{
    if (!hasCustomers(answer)) {
        // If page 4 was asked for and came back empty, the page returns to 3 and the end flag
        // keeps its value.
        fields.*paging.page = page - 1;
        return;
    }
    makeRoomForAnnounced(fields.*paging.list, answer.meta, answer.data->size());
    appendNewById(fields.*paging.list, *answer.data, ids);
    fields.*paging.page = page;
    // With totalPage 3, page 3 sets the flag and page 2 clears it. The meta is present here
    // because requireCustomerMeta has refused a filled page without it.
    fields.*paging.reachedMax = page == answer.meta->totalPage;
}

// The stored form as text, its keys in byte order as the JSON tree writes them.
std::string customerListText(const QList<Customer> &customers, bool hasReachedMax, int page)
{
    std::string out;
    // Only a starting capacity, to spare regrowth: 100 customers reserve 76,864 bytes, and a
    // longer text still grows as needed.
    out.reserve(std::size_t(customers.size()) * 768 + 64);
    bool first = true;
    out += '{';
    JsonTextWriter::appendKey(out, "customers", first);
    JsonTextWriter::append(out, customers);
    JsonTextWriter::appendKey(out, "hasReachedMax", first);
    JsonTextWriter::append(out, hasReachedMax);
    JsonTextWriter::appendKey(out, "page", first);
    JsonTextWriter::append(out, page);
    out += '}';
    return out;
}

} // namespace

CustomerBloc::CustomerBloc(std::shared_ptr<CustomerRepository> repository,
                           std::shared_ptr<StateStorage> storage, QObject *parent)
    : HydratedBloc(std::move(storage), CustomerInitial{}, parent)
    , m_repository(std::move(repository))
{
    limitLongWrites(longListCustomers, longListWriteIntervalMs);
    on<ResetCustomersEvent>([this](ResetCustomersEvent) -> QCoro::Task<> {
        reset();
        co_return;
    });
    on<GetCustomersEvent>([this](GetCustomersEvent) { return getCustomers(); });
    on<RefreshCustomersEvent>([this](RefreshCustomersEvent) { return refreshCustomers(); });
    on<SearchCustomersEvent>([this](SearchCustomersEvent e) { return searchCustomers(e); });
    on<AddNewCustomer>([this](AddNewCustomer e) { return addNewCustomer(std::move(e)); });
    on<SearchCustomerByPhone>([this](SearchCustomerByPhone e) { return searchCustomerByPhone(e); });
    hydrate();
}

CustomerBloc::~CustomerBloc()
{
    // Written here, while this class's members still exist: the stored page comes from
    // settledPage, which reads m_pageInFlight.
    writePending();
}

bool CustomerBloc::writesOnChange(const CustomerState &state) const
{
    // A page being asked for stores what the state before it stored.
    return !std::holds_alternative<CustomerLoading>(state);
}

qsizetype CustomerBloc::storedLength(const CustomerState &state) const
{
    return customerFieldsOf(state).customers.size();
}

// Returns a copy without customerCreated, so a new customer is announced by the one state that
// addNewCustomer emits and not again by the states after it.
CustomerFields CustomerBloc::current() const
{
    CustomerFields fields = customerFieldsOf(state());
    fields.customerCreated.reset();
    return fields;
}

// Moves the fields out instead of copying them, so that a list held nowhere else can grow without
// a full copy. The current state is left emptied: the caller must emit a new state before anything
// reads the old one, with no co_await in between.
CustomerFields CustomerBloc::takeFields()
{
    CustomerFields fields = std::visit(
        [](auto &&taken) -> CustomerFields {
            // Only the common CustomerFields part is moved; the variant keeps the kind of state it
            // had.
            return std::move(static_cast<CustomerFields &>(taken));
        },
        // The state is the machine's own, not a const object: moved out, then emitted again.
        std::move(const_cast<CustomerState &>(state())));
    fields.customerCreated.reset();
    return fields;
}

// Raising all three counters voids the plain pages, searches and creations still under way; their
// handlers see the change after their await and end without emitting.
void CustomerBloc::reset()
{
    ++m_listGeneration;
    ++m_searchGeneration;
    ++m_resets;
    m_pageInFlight.reset();
    m_plainIds.forget();
    emit(CustomerInitial{});
}

QCoro::Task<> CustomerBloc::getCustomers()
{
    if (std::holds_alternative<CustomerLoading>(state()) || current().hasReachedMax)
        co_return;
    std::weak_ptr<bool> alive = m_alive;
    CustomerFields loading = current();
    // Page 0 means that no page is held, so this load starts a new generation and answers to older
    // list requests are dropped.
    if (loading.page == 0) {
        ++m_listGeneration;
        m_plainIds.forget();
    }
    // Read after the possible increase above; read before it, the request would discard its own
    // answer.
    const quint64 generation = m_listGeneration;
    const int page = loading.page + 1;
    loading.page = page;
    // The emitted fields already name the page being asked for, so this note is what lets
    // settledPage and refreshCustomers tell it from a page that has arrived.
    m_pageInFlight = page;
    // Not kept while the page is on its way: the list must be held by the state alone to grow
    // in place.
    emit(CustomerLoading{std::move(loading)});

    auto fetch = fetchPage(page, {});
    const PageAnswer answer = co_await fetch;
    // The alive check must come first: once the bloc is gone, m_listGeneration may not be read.
    if (alive.expired() || generation != m_listGeneration)
        co_return;
    m_pageInFlight.reset();
    if (!answer.page) {
        // The fields are read again instead of reusing those from before the wait, so a customer
        // added meanwhile stays. If page 3 fails, the page goes back to 2 and the next request
        // asks for 3 again.
        CustomerFields now = current();
        now.page = page - 1;
        emit(CustomerError{std::move(now), answer.failure});
        co_return;
    }
    CustomerFields now = takeFields();
    applyCustomerPage(now, kPlainPaging, page, *answer.page, m_plainIds);
    emit(CustomerLoaded{std::move(now)});
}

// Turns an exception from the request or from the meta check into a failure text, so callers test
// answer.page instead of catching. After the await it uses only its own locals and leaves the
// alive and generation checks to the caller.
QCoro::Task<CustomerBloc::PageAnswer> CustomerBloc::fetchPage(int page, QueryParams query)
{
    PageAnswer answer;
    try {
        auto request = m_repository->getCustomerList(page, std::move(query));
        MetaListResponse<Customer> received = co_await request;
        requireCustomerMeta(received);
        answer.page = std::move(received);
    } catch (...) {
        answer.failure = GuardedZone::describe(std::current_exception());
    }
    co_return answer;
}

QCoro::Task<> CustomerBloc::refreshCustomers()
{
    // With nothing to refresh, the work goes to getCustomers as an ordinary event.
    if (current().customers.isEmpty()) {
        add(GetCustomersEvent{});
        co_return;
    }
    if (std::holds_alternative<CustomerRefreshing>(state()))
        co_return;
    std::weak_ptr<bool> alive = m_alive;
    // The new generation makes getCustomers drop the answer of a page still on its way.
    const quint64 generation = ++m_listGeneration;
    CustomerFields refreshing = current();
    // With pages 1 to 3 held and 4 on its way, the page goes from 4 back to 3; should the refresh
    // fail, the next request asks for 4 again.
    if (m_pageInFlight) {
        // The page being requested is given up: the list stands at the last page it holds.
        refreshing.page = *m_pageInFlight - 1;
        m_pageInFlight.reset();
    }
    emit(CustomerRefreshing{refreshing});

    auto fetch = fetchPage(1, {});
    const PageAnswer answer = co_await fetch;
    if (alive.expired() || generation != m_listGeneration)
        co_return;
    CustomerFields now = current();
    if (!answer.page) {
        emit(CustomerError{now, answer.failure});
        co_return;
    }
    // An empty first page leaves the old customers and their page in place, though the state still
    // becomes CustomerLoaded.
    if (hasCustomers(*answer.page)) {
        // The earlier pages are dropped.
        now.customers.clear();
        // The ids must follow the list: ids left over from the dropped pages could make the
        // reloaded customers look already present.
        m_plainIds.forget();
        applyCustomerPage(now, kPlainPaging, 1, *answer.page, m_plainIds);
    }
    emit(CustomerLoaded{now});
}

QCoro::Task<> CustomerBloc::searchCustomers(SearchCustomersEvent event)
{
    if (event.keyword.isEmpty()) {
        // Voids a search still running, whose late answer would otherwise fill the list just
        // cleared.
        ++m_searchGeneration;
        CustomerFields cleared = current();
        cleared.searchCustomers.clear();
        cleared.searchPage = 0;
        cleared.searchReachedMax = false;
        // Two states in a row with the same fields: the first reports the emptied search, the
        // second leaves the machine resting in CustomerLoaded.
        emit(SearchCustomerLoaded{cleared});
        emit(CustomerLoaded{cleared});
        co_return;
    }
    // A new keyword replaces a search still running; a next page waits for the one before.
    if (!event.isNew &&
        (std::holds_alternative<SearchCustomerLoading>(state()) || current().searchReachedMax))
        co_return;
    std::weak_ptr<bool> alive = m_alive;
    CustomerFields loading = current();
    if (event.isNew) {
        ++m_searchGeneration;
        loading.searchCustomers.clear();
        loading.searchPage = 1;
        loading.searchReachedMax = false;
    } else {
        // A next page keeps the generation of its search. The keyword is sent as the event gives
        // it, so the sender must repeat the one used for the first page.
        loading.searchPage += 1;
    }
    const quint64 generation = m_searchGeneration;
    const int page = loading.searchPage;
    emit(SearchCustomerLoading{loading});

    auto fetch =
        fetchPage(page, QueryParams{{QStringLiteral("keyword"), event.keyword.toStdString()}});
    const PageAnswer answer = co_await fetch;
    if (alive.expired() || generation != m_searchGeneration)
        co_return;
    CustomerFields now = current();
    if (!answer.page) {
        // A failed page 3 goes back to 2, and a failed first page to 0.
        now.searchPage = page - 1;
        emit(SearchCustomerError{now, answer.failure});
        co_return;
    }
    ListIds<int> ids; // gathered from the search list at each of its pages
    applyCustomerPage(now, kSearchPaging, page, *answer.page, ids);
    emit(SearchCustomerLoaded{now});
}

QCoro::Task<> CustomerBloc::addNewCustomer(AddNewCustomer event)
{
    const CustomerState &before = state();
    // Judged before AddCustomerLoading replaces the state. In the initial state, or after an error
    // with an empty list, there is no loaded list to put the new customer into.
    const bool intoList =
        !std::holds_alternative<CustomerInitial>(before) &&
        !(std::holds_alternative<CustomerError>(before) && current().customers.isEmpty());
    std::weak_ptr<bool> alive = m_alive;
    // Resets are counted apart from list generations, so a refresh during the creation does not
    // discard the created customer.
    const quint64 resets = m_resets;
    emit(AddCustomerLoading{current()});

    std::optional<Customer> created;
    QString failure;
    try {
        auto request = m_repository->createNewCustomer(std::move(event.entity));
        created = co_await request;
    } catch (...) {
        failure = GuardedZone::describe(std::current_exception());
    }
    // A creation that a reset overtook belongs to the list of before the reset.
    if (alive.expired() || resets != m_resets)
        co_return;
    if (!created) {
        emit(AddCustomerError{current(), failure});
        co_return;
    }
    if (!intoList) {
        // The customer is only announced here. The list stays empty and the page 0, so the next
        // GetCustomersEvent still begins with page 1.
        CustomerInitial initial;
        initial.customerCreated = *created;
        emit(initial);
        co_return;
    }
    CustomerFields now = current();
    now.customers.prepend(*created);
    // The list was changed without appendNewById, so the ids noted for it no longer match and must
    // be gathered again.
    m_plainIds.forget();
    now.customerCreated = *created;
    emit(CustomerLoaded{now});
}

QCoro::Task<> CustomerBloc::searchCustomerByPhone(SearchCustomerByPhone event)
{
    if (event.phone.isEmpty())
        co_return;
    std::weak_ptr<bool> alive = m_alive;
    // Shares its counter with the keyword search, so whichever of the two starts later voids the
    // other's answer.
    const quint64 generation = ++m_searchGeneration;
    emit(SearchCustomerLoading{current()});

    std::optional<Customer> found;
    QString failure;
    try {
        auto request = m_repository->getCustomerDetailByPhone(event.phone);
        found = co_await request;
    } catch (...) {
        failure = GuardedZone::describe(std::current_exception());
    }
    if (alive.expired() || generation != m_searchGeneration)
        co_return;
    CustomerFields now = current();
    if (!found) {
        emit(SearchCustomerError{now, failure});
        co_return;
    }
    now.searchCustomers = {*found};
    now.searchPage = 1;
    // The single result counts as a complete search, so a next-page event ends at the check in
    // searchCustomers.
    now.searchReachedMax = true;
    emit(SearchCustomerLoaded{now});
}

int CustomerBloc::settledPage(const CustomerFields &fields) const
{
    if (m_pageInFlight && fields.page == *m_pageInFlight)
        return fields.page - 1;
    return fields.page;
}

std::optional<std::string> CustomerBloc::toJsonText(const CustomerState &state) const
{
    const CustomerFields &fields = customerFieldsOf(state);
    return customerListText(fields.customers, fields.hasReachedMax, settledPage(fields));
}

// The page is settled now, not when the returned function runs, because m_pageInFlight may have
// changed by then. The function holds its own values and does not refer to the bloc.
std::function<std::string()> CustomerBloc::longStateText(const CustomerState &state) const
{
    const CustomerFields &fields = customerFieldsOf(state);
    return [customers = fields.customers, reached = fields.hasReachedMax,
            page = settledPage(fields)] { return customerListText(customers, reached, page); };
}

// Must hold the same three keys as customerListText, since fromJson demands them all. Their order
// here does not matter: the JSON object sorts its keys.
std::optional<nlohmann::json> CustomerBloc::toJson(const CustomerState &state) const
{
    const CustomerFields &fields = customerFieldsOf(state);
    const int page = settledPage(fields);
    nlohmann::json customers = nlohmann::json::array();
    for (const Customer &customer : fields.customers)
        customers.push_back(zara::toJson(customer));
    return nlohmann::json{{"customers", std::move(customers)},
                          {"page", page},
                          {"hasReachedMax", fields.hasReachedMax}};
}

std::optional<CustomerState> CustomerBloc::fromJson(const nlohmann::json &json) const
{
    if (!json.is_object())
        return std::nullopt;
    const auto customers = json.find("customers");
    const auto page = json.find("page");
    const auto reached = json.find("hasReachedMax");
    // One missing or wrongly typed entry rejects the whole stored state, so a list is never
    // restored without its page.
    if (customers == json.end() || page == json.end() || reached == json.end() ||
        !customers->is_array() || !page->is_number_integer() || !reached->is_boolean())
        return std::nullopt;
    // Read as 64 bits so that a number too large for int is rejected by the range check instead of
    // being cut down.
    const auto pageNumber = page->get<qint64>();
    if (pageNumber < 0 || pageNumber > std::numeric_limits<int>::max())
        return std::nullopt;
    // Restored as a loaded state with the search fields at their defaults. A stored page 2 makes
    // the next GetCustomersEvent ask for page 3, unless hasReachedMax was stored as true.
    CustomerLoaded restored;
    for (const auto &item : *customers)
        restored.customers.append(zara::fromJson<Customer>(item));
    restored.page = int(pageNumber);
    restored.hasReachedMax = reached->get<bool>();
    return CustomerState(std::move(restored));
}

} // namespace zara::customers
