/*
 * Runs the internal chat list as a state machine: the constructor restores the stored data and
 * ties each event type to a handler, and a handler copies the current data, changes the copy and
 * emits it under a new kind. Handlers that ask the repository emit an in-flight kind first, wait,
 * then read the state again, so that changes made during the wait are kept. Counters taken before
 * the wait tell list, search and creation answers that have been overtaken. onChange keeps the
 * last settled data, and the JSON functions at the top write and read it.
 */
#include "chatting/internal_chat/internal_chat_bloc.h"

#include "chatting/chat_list_paging.h"
#include "chatting/chat_stored_values.h"
#include "chatting/internal_chat/internal_chat_repository.h"
#include "data/chat/json_text_writer.h"

#include <QDateTime>
#include <QDebug>
#include <QLoggingCategory>
#include <QSet>
#include <stdexcept>

namespace zara::chatting {

namespace {

// With QtWarningMsg as the threshold, warnings of this category are on by default while its debug
// and info output stays off until a logging rule enables it.
Q_LOGGING_CATEGORY(internalChatLog, "zara.chat.internal", QtWarningMsg)

using InternalListKind = InternalChatKind;

// Kinds published while a request is in flight: their fields are not what is kept.
bool inFlight(InternalListKind kind)
{
    // Loading carries a page number already raised for a page that has not come. With page 2 shown
    // and page 3 asked for, the state says 3; stored like that, a restart would go on with page 4
    // and skip one.
    return kind == InternalListKind::Loading || kind == InternalListKind::Refreshing ||
           kind == InternalListKind::SearchLoading || kind == InternalListKind::Creating ||
           kind == InternalListKind::Directing;
}

int indexOfId(const QList<ChatInfo> &list, qint64 id)
{
    // Answers the first match, or -1, which callers must test before they index the list.
    for (int i = 0; i < list.size(); ++i) {
        if (list[i].id == id)
            return i;
    }
    return -1;
}

// Removes every entry with id; answers the last removed one.
std::optional<ChatInfo> removeAll(QList<ChatInfo> &list, qint64 id)
{
    std::optional<ChatInfo> last;
    // The index moves only when nothing was removed, because removeAt shifts the next entry into
    // place i. For ids 7, 7, 9 and id 7 it stays at 0 twice, then steps over 9; the second 7 is
    // the answer.
    for (int i = 0; i < list.size();) {
        if (list[i].id == id) {
            last = list[i];
            list.removeAt(i);
        } else {
            ++i;
        }
    }
    return last;
}

const char *const kStoredInternal = "internal chat";
// Handed to requireMeta inside the try blocks below, so what that call throws takes the same path
// as a failed request.
const char *const kChatsWithoutPaging = "A page of chats came without paging data";

// The pointer to an nlohmann type test lets one function serve arrays, objects, integers and
// booleans. The result refers into json, so json has to outlive it.
const nlohmann::json &member(const nlohmann::json &json, const char *key,
                             bool (nlohmann::json::*is)() const noexcept)
{
    return ChatStoredValues::member(json, key, is, kStoredInternal);
}

template <typename T> QList<T> readList(const nlohmann::json &array)
{
    return ChatStoredValues::readList<T>(array, kStoredInternal);
}

} // namespace

InternalChatBloc::InternalChatBloc(std::shared_ptr<InternalChatRepository> repository,
                                   QObject *parent)
    : ChatPersistedBloc(InternalChatState{}, parent)
    , m_repository(std::move(repository))
{
    // Called here and not left to the base constructor: while a base is being constructed, virtual
    // calls do not reach this class's overrides such as fromJson.
    hydrate();
    // Without this, a request started before any settled state would have toJson write an empty
    // InternalChatData over what was restored.
    m_settled = state().data;
    // Handlers that never wait are plain functions; the lambda around them only supplies the task
    // that the other handlers return themselves.
    on<ResetInternalChatEvent>([this](ResetInternalChatEvent) -> QCoro::Task<> {
        onReset();
        co_return;
    });
    on<GetInternalChatEvent>([this](GetInternalChatEvent) { return onGet(); });
    on<RefreshInternalChatEvent>([this](RefreshInternalChatEvent) { return onRefresh(); });
    on<SearchInternalChatEvent>(
        [this](SearchInternalChatEvent e) { return onSearch(std::move(e)); });
    on<UpdateInternalChatDetail>([this](UpdateInternalChatDetail e) -> QCoro::Task<> {
        onUpdateDetail(e);
        co_return;
    });
    on<RefreshInternalChatWithIdEvent>(
        [this](RefreshInternalChatWithIdEvent e) { return onRefreshWithId(std::move(e)); });
    on<RefreshInternalChatWithChatDetailEvent>(
        [this](RefreshInternalChatWithChatDetailEvent e) -> QCoro::Task<> {
            onRefreshWithDetail(e);
            co_return;
        });
    on<RefreshInternalChatWithChatInfoEvent>(
        [this](RefreshInternalChatWithChatInfoEvent e) -> QCoro::Task<> {
            onRefreshWithInfo(e);
            co_return;
        });
    on<CreateNewChatEvent>([this](CreateNewChatEvent e) { return onCreate(std::move(e)); });
    on<DirectChatEvent>([this](DirectChatEvent e) { return onDirect(e); });
    on<ReadInternalChatEvent>([this](ReadInternalChatEvent e) -> QCoro::Task<> {
        onRead(e);
        co_return;
    });
    on<LocalSearchInternalChatEvent>([this](LocalSearchInternalChatEvent e) -> QCoro::Task<> {
        onLocalSearch(e);
        co_return;
    });
    on<ReadMessage>([this](ReadMessage e) -> QCoro::Task<> {
        onReadMessage(e);
        co_return;
    });
    // Accepted without effect: the state stays as it is and nothing is emitted.
    on<LoadImageEvent>([](LoadImageEvent) -> QCoro::Task<> { co_return; });
    on<UpdateChatInfoEvent>([this](UpdateChatInfoEvent e) -> QCoro::Task<> {
        onUpdateChatInfo(e);
        co_return;
    });
}

InternalChatBloc::~InternalChatBloc()
{
    // Has to happen in this destructor: once it ends, m_settled is destroyed and the toJson
    // overrides can no longer be reached from the base.
    flush();
}

int InternalChatBloc::badgeCount(const InternalChatState &state, int previous)
{
    // Unread counts 3, 0 and 4 give 7 under Loaded; the same list under Refreshing leaves the
    // previous number, so the badge does not flicker while a request runs.
    if (state.kind != InternalListKind::Loaded || state.data.chatList.isEmpty())
        return previous;
    int sum = 0;
    for (const ChatInfo &chat : state.data.chatList)
        sum += chat.unreadCount;
    return sum;
}

QString InternalChatBloc::badgeText(int count)
{
    // A negative count shows nothing, just as 0 does.
    if (count <= 0)
        return {};
    if (count > 99)
        return QStringLiteral("99+");
    return QString::number(count);
}

nlohmann::json InternalChatBloc::dataToJson(const InternalChatData &data)
{
    // Made an object explicitly, since a default json value is null: with no cached chats it would
    // be written as null, and dataFromJson would refuse the whole state.
    nlohmann::json cache = nlohmann::json::object();
    for (auto it = data.chatDetailCache.begin(); it != data.chatDetailCache.end(); ++it)
        cache[it.key().toStdString()] = ChatStoredValues::writeList(it.value());
    return {{"users", ChatStoredValues::writeList(data.users)},
            {"chatList", ChatStoredValues::writeList(data.chatList)},
            {"page", data.page},
            {"hasReachedMax", data.hasReachedMax},
            {"total", data.total},
            {"totalSearch", data.totalSearch},
            {"chatListSearch", ChatStoredValues::writeList(data.chatListSearch)},
            {"searchPage", data.searchPage},
            {"searchReachedMax", data.searchReachedMax},
            {"chatDetailCache", std::move(cache)}};
}

// Has to stay equal to dataToJson(data).dump(), so a new field goes into both writers and into
// dataFromJson. Its place here follows from the key: "chatList" comes before "chatListSearch",
// being its prefix, and "users" is last.
std::string InternalChatBloc::dataToJsonText(const InternalChatData &data)
{
    // The keys in byte order, as the JSON tree writes them.
    std::string out;
    // Only a guess at the size, to spare reallocations: 20 chats and no search results reserve 20
    // * 640 + 4096 = 16896 bytes. A longer text still grows the string as needed.
    out.reserve(std::size_t(data.chatList.size() + data.chatListSearch.size()) * 640 + 4096);
    bool first = true;
    out += '{';
    JsonTextWriter::appendKey(out, "chatDetailCache", first);
    JsonTextWriter::append(out, data.chatDetailCache);
    JsonTextWriter::appendKey(out, "chatList", first);
    JsonTextWriter::append(out, data.chatList);
    JsonTextWriter::appendKey(out, "chatListSearch", first);
    JsonTextWriter::append(out, data.chatListSearch);
    JsonTextWriter::appendKey(out, "hasReachedMax", first);
    JsonTextWriter::append(out, data.hasReachedMax);
    JsonTextWriter::appendKey(out, "page", first);
    JsonTextWriter::append(out, data.page);
    JsonTextWriter::appendKey(out, "searchPage", first);
    JsonTextWriter::append(out, data.searchPage);
    JsonTextWriter::appendKey(out, "searchReachedMax", first);
    JsonTextWriter::append(out, data.searchReachedMax);
    JsonTextWriter::appendKey(out, "total", first);
    JsonTextWriter::append(out, data.total);
    JsonTextWriter::appendKey(out, "totalSearch", first);
    JsonTextWriter::append(out, data.totalSearch);
    JsonTextWriter::appendKey(out, "users", first);
    JsonTextWriter::append(out, data.users);
    out += '}';
    return out;
}

// Fills a local value and returns it only at the end, so a throw halfway leaves the caller with no
// partly read data. A missing field has no default here; each of the ten is asked for.
InternalChatData InternalChatBloc::dataFromJson(const nlohmann::json &json)
{
    if (!json.is_object())
        throw std::runtime_error("stored internal chat state is not an object");
    // Takes JSON integers only: 3 passes the test, while 3.0 and "3" do not.
    auto integer = [&](const char *key) {
        const auto &value = member(json, key, &nlohmann::json::is_number_integer);
        return value.get<int>();
    };
    InternalChatData data;
    data.users = readList<ChatUserSuggested>(member(json, "users", &nlohmann::json::is_array));
    data.chatList = readList<ChatInfo>(member(json, "chatList", &nlohmann::json::is_array));
    data.page = integer("page");
    data.hasReachedMax = member(json, "hasReachedMax", &nlohmann::json::is_boolean).get<bool>();
    data.total = integer("total");
    data.totalSearch = integer("totalSearch");
    data.chatListSearch =
        readList<ChatInfo>(member(json, "chatListSearch", &nlohmann::json::is_array));
    data.searchPage = integer("searchPage");
    data.searchReachedMax =
        member(json, "searchReachedMax", &nlohmann::json::is_boolean).get<bool>();
    const auto &cache = member(json, "chatDetailCache", &nlohmann::json::is_object);
    for (auto it = cache.begin(); it != cache.end(); ++it) {
        // The keys here are chat ids known only from the stored text, so the type test is made by
        // hand and not through member with a fixed key.
        if (!it.value().is_array())
            throw std::runtime_error("stored internal chat state: a cached list is no array");
        data.chatDetailCache.insert(QString::fromStdString(it.key()),
                                    readList<ChatDetail>(it.value()));
    }
    return data;
}

// Picks between the two sources by kind: m_settled while a request is in flight, else the data of
// the state itself. It answers a value for every kind.
std::optional<nlohmann::json> InternalChatBloc::toJson(const InternalChatState &state) const
{
    return dataToJson(inFlight(state.kind) ? m_settled : state.data);
}

// Must choose its source exactly as toJson does, or the two forms would describe different data
// for one state.
std::optional<std::string> InternalChatBloc::toJsonText(const InternalChatState &state) const
{
    return dataToJsonText(inFlight(state.kind) ? m_settled : state.data);
}

// The kind is not stored: a restored state is Loaded whatever it was before, so badgeCount counts
// it at once and onGet does not take it for a request still running. What dataFromJson throws
// passes through.
std::optional<InternalChatState> InternalChatBloc::fromJson(const nlohmann::json &json) const
{
    return InternalChatState::of(InternalListKind::Loaded, dataFromJson(json));
}

void InternalChatBloc::onChange(const InternalChatState &state)
{
    // An in-flight state leaves m_settled alone, which is what lets toJson fall back on the data
    // from before the request.
    if (!inFlight(state.kind))
        m_settled = state.data;
    ChatPersistedBloc::onChange(state);
}

QCoro::Task<> InternalChatBloc::onGet()
{
    // A scroll that asks again while a page is loading, or after the last page, ends here;
    // otherwise one page would be requested twice.
    if (state().kind == InternalListKind::Loading || state().data.hasReachedMax)
        co_return;
    // Page 0 means that nothing is loaded yet, so this starts a new list. Later pages keep the
    // generation and belong to the list they extend.
    if (state().data.page == 0)
        ++m_listGeneration;
    const quint64 generation = m_listGeneration;
    InternalChatData loading = state().data;
    loading.page += 1;
    emit(state().with(InternalListKind::Loading, loading));

    // The suggested colleagues are a side request: the conversations load without them, and
    // the list keeps the colleagues it had.
    QList<ChatUserSuggested> users;
    try {
        auto usersTask = m_repository->getSuggestedUsers();
        users = co_await usersTask;
    } catch (const std::exception &error) {
        qCWarning(internalChatLog) << "suggested colleagues not loaded:" << error.what();
    } catch (...) {
        qCWarning(internalChatLog) << "suggested colleagues not loaded";
    }
    // The exception is kept and looked at only after the generation check, so a failure that
    // belongs to an abandoned list is dropped as quietly as its answer.
    MetaListResponse<ChatInfo> answer;
    std::exception_ptr failure;
    try {
        auto pageTask = m_repository->getInternalChat(loading.page);
        answer = co_await pageTask;
        ChatListPaging::requireMeta(answer, kChatsWithoutPaging);
    } catch (...) {
        failure = std::current_exception();
    }
    if (generation != m_listGeneration || isClosed())
        co_return; // a refresh or reset started the list anew meanwhile
    // Read anew and not taken from loading: read marks or edits handled during the wait are in the
    // state but not in that older copy.
    InternalChatData next = state().data;
    if (failure) {
        // Takes back the step made before the request: page 2 became 3, the failure makes it 2
        // again, and the next attempt asks for 3 once more.
        next.page -= 1;
        emitFailure(InternalListKind::Error, next, failure);
        co_return;
    }
    if (!users.isEmpty())
        next.users = users;
    ChatListPaging::settleNextPage(next, answer);
    emit(state().with(InternalListKind::Loaded, next));
}

QCoro::Task<> InternalChatBloc::onRefresh()
{
    // With no chats to keep on show, the work is passed on as a normal first load, which also asks
    // for the suggested colleagues.
    if (state().data.chatList.isEmpty()) {
        add(GetInternalChatEvent{});
        co_return;
    }
    // Raised before the request, so a further page still on its way is dropped and cannot be
    // appended to the refreshed list.
    const quint64 generation = ++m_listGeneration;
    emit(state().with(InternalListKind::Refreshing, state().data));
    MetaListResponse<ChatInfo> answer;
    std::exception_ptr failure;
    try {
        auto pageTask = m_repository->getInternalChat(1);
        answer = co_await pageTask;
        ChatListPaging::requireMeta(answer, kChatsWithoutPaging);
    } catch (...) {
        failure = std::current_exception();
    }
    if (generation != m_listGeneration || isClosed())
        co_return;
    InternalChatData next = state().data;
    // Unlike in onGet there is no page to take back, since a refresh asks for page 1 without
    // changing the number in the state.
    if (failure) {
        emitFailure(InternalListKind::Error, next, failure);
        co_return;
    }
    ChatListPaging::settleFirstPage(next, answer);
    emit(state().with(InternalListKind::Loaded, next));
}

QCoro::Task<> InternalChatBloc::onSearch(SearchInternalChatEvent event)
{
    const InternalChatData &current = state().data;
    // A new search always goes ahead, even over one still loading, whose answer the raised
    // generation then discards. Only a request for a further page is held back by a running search
    // or by the end of the results.
    if (!event.isNewSearch &&
        (state().kind == InternalListKind::SearchLoading || current.searchReachedMax))
        co_return;
    if (event.isNewSearch)
        ++m_searchGeneration;
    const quint64 generation = m_searchGeneration;
    InternalChatData loading = current;
    ChatListPaging::startSearchPage(loading, event.isNewSearch);
    emit(state().with(InternalListKind::SearchLoading, loading));

    MetaListResponse<ChatInfo> answer;
    std::exception_ptr failure;
    try {
        // The keyword goes to the server as a query parameter of the same paged call that loads
        // the chat list.
        QueryParams byName;
        byName.set(QStringLiteral("name"), event.name.toStdString());
        auto pageTask = m_repository->getInternalChat(loading.searchPage, byName);
        answer = co_await pageTask;
        ChatListPaging::requireMeta(answer, kChatsWithoutPaging);
    } catch (...) {
        failure = std::current_exception();
    }
    if (generation != m_searchGeneration || isClosed())
        co_return; // a newer keyword, a filter or a reset came meanwhile
    InternalChatData next = state().data;
    if (failure) {
        next.searchPage -= 1;
        emitFailure(InternalListKind::SearchError, next, failure);
        co_return;
    }
    ChatListPaging::settleSearchPage(next, answer);
    emit(state().with(InternalListKind::SearchLoaded, next));
}

void InternalChatBloc::onLocalSearch(const LocalSearchInternalChatEvent &event)
{
    // An answer to a server search still on its way would otherwise replace the filtered list.
    ++m_searchGeneration;
    InternalChatData next = state().data;
    next.chatListSearch.clear();
    // Clearing the filter returns the search fields to their start, with searchReachedMax false so
    // that server paging is possible again.
    if (event.text.isEmpty()) {
        next.totalSearch = 0;
        next.searchPage = 0;
        next.searchReachedMax = false;
    } else {
        // Only chats already loaded are looked through. Marking the end as reached makes onSearch
        // ignore a request for a further page, which would mix server results into the local ones.
        next.chatListSearch = ChatListPaging::localMatches(next.chatList, event.text);
        next.totalSearch = int(next.chatListSearch.size());
        next.searchPage = 1;
        next.searchReachedMax = true;
    }
    emit(state().with(InternalListKind::LocalSearchLoaded, next));
}

void InternalChatBloc::onReset()
{
    // Raising all three counters makes waiting list, search and creation handlers leave without
    // emitting. Clearing m_creating lets a new creation start at once, though the abandoned one
    // may still be running.
    ++m_listGeneration;
    ++m_searchGeneration;
    m_creating = false;
    ++m_creation;
    emit(InternalChatState{});
    forget();
}

QCoro::Task<> InternalChatBloc::onCreate(CreateNewChatEvent event)
{
    if (m_creating)
        co_return; // one creation at a time: a second submit would make a second chat
    m_creating = true;
    const quint64 creation = ++m_creation;
    emit(state().with(InternalListKind::Creating, state().data));
    std::optional<ChatInfo> created;
    std::exception_ptr failure;
    try {
        auto createTask = m_repository->createNewChat(event.memberIds, event.imagePath, event.name);
        created = co_await createTask;
    } catch (...) {
        failure = std::current_exception();
    }
    if (isClosed() || creation != m_creation)
        co_return; // closed, or reset meanwhile (logout)
    // Cleared only after the check above. If creation 1 is reset (2) and another begins (3), the
    // answer to 1 must leave the flag alone, as it now guards creation 3.
    m_creating = false;
    InternalChatData next = state().data;
    if (failure) {
        emitFailure(InternalListKind::CreateError, next, failure);
        co_return;
    }
    next.chatList.prepend(*created);
    next.total += 1;
    emit(state().with(InternalListKind::Created, next));
}

// The event is taken by value because userId is read after the wait, when a reference to the
// caller's event could be dangling.
QCoro::Task<> InternalChatBloc::onDirect(DirectChatEvent event)
{
    emit(state().with(InternalListKind::Directing, state().data));
    std::optional<ChatInfo> chat;
    std::exception_ptr failure;
    try {
        auto directTask = m_repository->directChat(event.userId);
        chat = co_await directTask;
    } catch (...) {
        failure = std::current_exception();
    }
    if (isClosed())
        co_return;
    InternalChatData next = state().data;
    if (failure) {
        emitFailure(InternalListKind::DirectError, next, failure);
        co_return;
    }
    // A chat already listed is replaced where it stands and total stays; an unlisted one goes to
    // the top and counts as one more, so 20 becomes 21.
    const int at = indexOfId(next.chatList, chat->id);
    if (at >= 0) {
        next.chatList[at] = *chat;
    } else {
        next.chatList.prepend(*chat);
        next.total += 1;
    }
    InternalChatState directed = state().with(InternalListKind::Directed, next);
    // The chat and the user asked for travel on this one state, so a listener can match the answer
    // to its request.
    directed.chatInfo = *chat;
    directed.userId = event.userId;
    emit(directed);
}

QCoro::Task<> InternalChatBloc::onRefreshWithId(RefreshInternalChatWithIdEvent event)
{
    ChatInfo chat;
    try {
        auto infoTask = m_repository->getInternalChatInfo(event.internalChatId);
        chat = co_await infoTask;
    } catch (...) {
        co_return; // live updates drop their failures
    }
    if (isClosed())
        co_return;
    // The callback runs before the state is copied, so anything it changes in the state is part of
    // what is published next.
    if (event.onLoaded)
        event.onLoaded(chat);
    InternalChatData next = state().data;
    // The chat goes to the top of the main list whether or not it was there. The search results
    // take it only if they already held it, since it need not match the keyword.
    removeAll(next.chatList, event.internalChatId);
    next.chatList.prepend(chat);
    if (removeAll(next.chatListSearch, event.internalChatId))
        next.chatListSearch.prepend(chat);
    emit(state().with(InternalListKind::Refreshed, next));
}

void InternalChatBloc::onRead(const ReadInternalChatEvent &event)
{
    InternalChatData next = state().data;
    const int inList = indexOfId(next.chatList, event.chatInfo.id);
    const int inSearch = indexOfId(next.chatListSearch, event.chatInfo.id);
    // No state is emitted for a chat that neither list holds, so listeners are not woken for
    // nothing.
    if (inList < 0 && inSearch < 0)
        return;
    if (inList >= 0)
        next.chatList[inList].unreadCount = 0;
    if (inSearch >= 0)
        next.chatListSearch[inSearch].unreadCount = 0;
    emit(state().with(InternalListKind::Updated, next));
}

// Works from the id alone and touches only the main list, where onRead also clears the count in
// the search results.
void InternalChatBloc::onReadMessage(const ReadMessage &event)
{
    InternalChatData next = state().data;
    const int at = indexOfId(next.chatList, event.internalChatId);
    if (at < 0)
        return;
    next.chatList[at].unreadCount = 0;
    emit(state().with(InternalListKind::Updated, next));
}

void InternalChatBloc::onUpdateChatInfo(const UpdateChatInfoEvent &event)
{
    InternalChatData next = state().data;
    bool found = false;
    // Pointers to the lists of next, so the edits land in the copy to be published. Each entry
    // with the id is replaced in place and keeps its position, unlike in onRefreshWithInfo, which
    // moves it to the top.
    for (QList<ChatInfo> *list : {&next.chatList, &next.chatListSearch}) {
        for (ChatInfo &chat : *list) {
            if (chat.id == event.chatInfo.id) {
                chat = event.chatInfo;
                found = true;
            }
        }
    }
    if (!found)
        return;
    qDebug().noquote() << "Done avt: " + event.chatInfo.avatar;
    next.totalSearch = int(next.chatListSearch.size());
    qDebug().noquote() << "Done!!";
    emit(state().with(InternalListKind::Loaded, next));
}

void InternalChatBloc::onRefreshWithInfo(const RefreshInternalChatWithChatInfoEvent &event)
{
    InternalChatData next = state().data;
    // Both removals run before the test, so each list is handled by itself; several entries with
    // the same id come back as one.
    const bool inList = removeAll(next.chatList, event.chatInfo.id).has_value();
    const bool inSearch = removeAll(next.chatListSearch, event.chatInfo.id).has_value();
    if (!inList && !inSearch)
        return;
    if (inList)
        next.chatList.prepend(event.chatInfo);
    if (inSearch)
        next.chatListSearch.prepend(event.chatInfo);
    emit(state().with(InternalListKind::Refreshed, next));
}

// Brings a chat up to date from a single message without asking the server: the removed entry is
// the base, and only the fields the message determines are overwritten.
void InternalChatBloc::onRefreshWithDetail(const RefreshInternalChatWithChatDetailEvent &event)
{
    const ChatDetail &detail = event.detail;
    InternalChatData next = state().data;
    auto lastFromList = removeAll(next.chatList, detail.internalChatId);
    auto lastFromSearch = removeAll(next.chatListSearch, detail.internalChatId);
    if (!lastFromList && !lastFromSearch)
        return;
    // Whole seconds, rounded down: 1700000000999 ms gives 1700000000. Read once, so both lists
    // show the same time.
    const qint64 now = QDateTime::currentMSecsSinceEpoch() / 1000;
    auto moved = [&](ChatInfo chat) {
        chat.unreadCount = 0;
        chat.updatedAtTimestamp = now;
        chat.lastUser =
            ChatUser{int(detail.user.id), detail.user.fullName, detail.user.username, QString()};
        chat.lastMessage = detail.content;
        return chat;
    };
    if (lastFromList)
        next.chatList.prepend(moved(*lastFromList));
    if (lastFromSearch)
        next.chatListSearch.prepend(moved(*lastFromSearch));
    emit(state().with(InternalListKind::Refreshed, next));
}

void InternalChatBloc::onUpdateDetail(const UpdateInternalChatDetail &event)
{
    InternalChatData next = state().data;
    // Replaces the whole cached list of this chat; nothing is merged. The key is the id as decimal
    // text, 42 as "42", which is also its key in the stored JSON.
    next.chatDetailCache.insert(QString::number(event.internalChatId), event.details);
    emit(state().with(InternalListKind::DetailLoaded, next));
}

} // namespace zara::chatting
