/*
 * Holds the list of social conversations as a state machine: each event registered in the
 * constructor runs a handler that copies the state's data, changes the copy and emits it under a
 * new kind. Handlers that ask the repository wait in a coroutine, then compare a counter taken
 * beforehand with its present value and drop the answer if it moved. m_listGeneration guards list
 * pages, m_searchGeneration searches, and m_resets the other requests. The data is also written to
 * and read from JSON, with m_settled standing in while a request runs. Live updates and read marks
 * edit the loaded lists without fetching a page again.
 */
#include "chatting/social_chat/social_chat_bloc.h"

#include "chatting/chat_list_paging.h"
#include "chatting/chat_stored_values.h"
#include "chatting/social_chat/social_chat_repository.h"
#include "data/chat/json_text_writer.h"

#include <QDateTime>
#include <QDebug>
#include <QLoggingCategory>
#include <QSet>
#include <algorithm>
#include <limits>
#include <stdexcept>

namespace zara::chatting {

namespace {

// The list's form filter as each page asks for it; off unless the logging rules ask for it.
Q_LOGGING_CATEGORY(socialChatBlocLog, "zara.chat.social", QtWarningMsg)

using SocialListKind = SocialChatKind;

// Kinds published while a request is in flight: their fields are not what is kept.
bool socialInFlight(SocialListKind kind)
{
    // Storing these would keep a page number whose rows never came. With page 1 loaded, onGet
    // publishes Loading with page 2; restored from that, the next load would ask for page 3 and
    // skip a page. A new kind that is published before an answer arrives belongs in this test.
    return kind == SocialListKind::Loading || kind == SocialListKind::Refreshing ||
           kind == SocialListKind::SearchLoading || kind == SocialListKind::ItemsGetting ||
           kind == SocialListKind::BlockDoing || kind == SocialListKind::SetCustomerLoading;
}

// The list emptied as when it starts anew under other filters.
void socialClearLists(SocialChatData &data)
{
    // With page back at 0, the next onGet asks for page 1 and takes a new generation. The flags
    // matter as much as the lists, since onGet returns early on hasReachedMax or isLocalSearching.
    // Filters, groups, forms and the detail cache are left as they are.
    data.chatList.clear();
    data.chatListSearch.clear();
    data.page = 0;
    data.searchPage = 0;
    data.total = 0;
    data.totalSearch = 0;
    data.hasReachedMax = false;
    data.searchReachedMax = false;
    data.isLocalSearching = false;
}

// A group counter in decimal; anything else counts 0.
qint64 socialCounter(const QString &text)
{
    // " 12 " gives 12, while an empty text, "12.5" and "n/a" give 0, so one odd counter cannot
    // spoil the sum in onGroups.
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? value : 0;
}

// An exception_ptr can only be read by throwing it again. It must not be null, which
// std::rethrow_exception does not allow; the callers pass std::current_exception() from inside a
// catch block.
QString socialFailureText(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown failure");
    }
}

// Handed to each ChatStoredValues read as the name of what is being read.
const char *const kStoredSocial = "social chat";
const char *const kConversationsWithoutPaging = "A page of conversations came without paging data";

// The last argument is a pointer to one of the JSON type tests, such as &nlohmann::json::is_array,
// so the caller states the expected type along with the key.
const nlohmann::json &socialMember(const nlohmann::json &json, const char *key,
                                   bool (nlohmann::json::*is)() const noexcept)
{
    return ChatStoredValues::member(json, key, is, kStoredSocial);
}

template <typename T> QList<T> socialReadList(const nlohmann::json &array)
{
    return ChatStoredValues::readList<T>(array, kStoredSocial);
}

// A stored value by its text form: a text as it is, anything else as its JSON text.
QString socialTextForm(const nlohmann::json &value)
{
    // dump() on a string would keep the JSON quotes, turning abc into "abc"; a number such as 5
    // has none and becomes the text 5.
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    return QString::fromStdString(value.dump());
}

} // namespace

SocialChatBloc::SocialChatBloc(std::shared_ptr<SocialChatRepository> repository, ToastSink toast,
                               QObject *parent)
    : ChatPersistedBloc(SocialChatState{}, parent)
    , m_repository(std::move(repository))
    , m_toast(std::move(toast))
{
    // Called here and not left to the base constructor, because virtual calls made while a base is
    // being constructed do not reach the overrides of this class, fromJson among them.
    hydrate();
    // Taken after hydrate(), so that a request started before any other change stores the restored
    // data and not an empty set.
    m_settled = state().data;
    on<ResetSocialChatEvent>([this](ResetSocialChatEvent) -> QCoro::Task<> {
        onReset();
        co_return;
    });
    on<GetConversationItemsEvent>([this](GetConversationItemsEvent) { return onItems(); });
    on<GetGroupsSocialChatEvent>([this](GetGroupsSocialChatEvent) { return onGroups(); });
    on<ChooseGroupSocialChatEvent>([this](ChooseGroupSocialChatEvent e) -> QCoro::Task<> {
        onChooseGroup(e);
        co_return;
    });
    // The four filter events work alike: each sets its one field on a copy of the data and leaves
    // the clearing, the emit and the reload to onFilter. Handlers without a wait are wrapped in a
    // coroutine that ends at once, as on() is given a task in every case.
    on<ChooseFormSocialChatEvent>([this](ChooseFormSocialChatEvent e) -> QCoro::Task<> {
        SocialChatData next = state().data;
        next.currentForm = e.form;
        onFilter(SocialListKind::FormChosen, std::move(next));
        co_return;
    });
    on<ChooseTypeSocialChatEvent>([this](ChooseTypeSocialChatEvent e) -> QCoro::Task<> {
        SocialChatData next = state().data;
        next.currentType = e.type;
        onFilter(SocialListKind::TypeChosen, std::move(next));
        co_return;
    });
    on<FilterUnreadSocialChatEvent>([this](FilterUnreadSocialChatEvent e) -> QCoro::Task<> {
        SocialChatData next = state().data;
        next.isUnread = e.isUnread;
        onFilter(SocialListKind::UnreadTicked, std::move(next));
        co_return;
    });
    on<FilterNotReplySocialChatEvent>([this](FilterNotReplySocialChatEvent e) -> QCoro::Task<> {
        SocialChatData next = state().data;
        next.isNotReplied = e.isNotReplied;
        onFilter(SocialListKind::NotReplyTicked, std::move(next));
        co_return;
    });
    on<GetSocialChatEvent>([this](GetSocialChatEvent) { return onGet(); });
    on<RefreshSocialChatEvent>([this](RefreshSocialChatEvent) { return onRefresh(); });
    on<UpdateSocialChatDetail>([this](UpdateSocialChatDetail e) -> QCoro::Task<> {
        onUpdateDetail(e);
        co_return;
    });
    on<SearchSocialChatEvent>([this](SearchSocialChatEvent e) { return onSearch(std::move(e)); });
    on<RefreshSocialChatWithIdEvent>(
        [this](RefreshSocialChatWithIdEvent e) { return onRefreshWithId(e); });
    on<RefreshSocialChatWithChatDetailEvent>(
        [this](RefreshSocialChatWithChatDetailEvent e) -> QCoro::Task<> {
            onRefreshWithDetail(e);
            co_return;
        });
    on<ReadSocialChatEvent>([this](ReadSocialChatEvent e) -> QCoro::Task<> {
        onRead(e);
        co_return;
    });
    on<BlockASocialChatEvent>([this](BlockASocialChatEvent e) { return onBlock(std::move(e)); });
    on<CreateAssignCustomerEvent>(
        [this](CreateAssignCustomerEvent e) { return onCreateCustomer(std::move(e)); });
    on<TransferUserChatEvent>([this](TransferUserChatEvent e) { return onTransfer(e); });
    on<SetCustomerEvent>([this](SetCustomerEvent e) { return onSetCustomer(e); });
    on<LocalSearchSocialChatEvent>([this](LocalSearchSocialChatEvent e) -> QCoro::Task<> {
        onLocalSearch(e);
        co_return;
    });
    on<LoadImageMessagesEvent>([](LoadImageMessagesEvent) -> QCoro::Task<> { co_return; });
}

// Flushing has to happen while this part of the object still exists: toJson, toJsonText and
// m_settled are gone by the time the base destructor runs.
SocialChatBloc::~SocialChatBloc()
{
    flush();
}

// The unread total over the conversations loaded so far. Any kind but Loaded, and also an empty
// list, hands back the previous count, so the badge does not drop to 0 while a filter change
// reloads the list. Unread counts of 3, -1 and 2 give 5, since negative ones count as 0.
int SocialChatBloc::badgeCount(const SocialChatState &state, int previous)
{
    if (state.kind != SocialListKind::Loaded || state.data.chatList.isEmpty())
        return previous;
    qint64 sum = 0;
    for (const ConversationInfo &conversation : state.data.chatList)
        sum += std::max<qint64>(conversation.unreadCount, 0);
    // The sum is kept in 64 bits and cut to the largest int, so that the cast cannot wrap round to
    // a negative badge.
    return int(std::min<qint64>(sum, std::numeric_limits<int>::max()));
}

// The chosen form and type, the unread and not-replied flags and isLocalSearching are not written,
// so a restored state has their defaults. A new stored field has to be added here, in
// dataToJsonText and in dataFromJson alike.
nlohmann::json SocialChatBloc::dataToJson(const SocialChatData &data)
{
    nlohmann::json cache = nlohmann::json::object();
    for (auto it = data.chatDetailCache.begin(); it != data.chatDetailCache.end(); ++it)
        cache[it.key().toStdString()] = ChatStoredValues::writeList(it.value());
    nlohmann::json types = nlohmann::json::object();
    for (auto it = data.conversationTypes.begin(); it != data.conversationTypes.end(); ++it)
        types[it.key().toStdString()] = it.value().toStdString();
    nlohmann::json phones = nlohmann::json::object();
    // JSON object keys are text, so the numeric conversation id is written in decimal and parsed
    // back in dataFromJson.
    for (auto it = data.assignedPhoneNumbers.begin(); it != data.assignedPhoneNumbers.end(); ++it)
        phones[std::to_string(it.key())] = it.value().toStdString();
    nlohmann::json json = nlohmann::json::object();
    json["chatList"] = ChatStoredValues::writeList(data.chatList);
    json["page"] = data.page;
    json["hasReachedMax"] = data.hasReachedMax;
    json["total"] = data.total;
    json["totalSearch"] = data.totalSearch;
    json["chatListSearch"] = ChatStoredValues::writeList(data.chatListSearch);
    json["searchPage"] = data.searchPage;
    json["searchReachedMax"] = data.searchReachedMax;
    json["chatDetailCache"] = std::move(cache);
    json["currentGroup"] = zara::toJson(data.currentGroup);
    json["groups"] = ChatStoredValues::writeList(data.groups);
    json["conversationTypes"] = std::move(types);
    json["forms"] = ChatStoredValues::writeList(data.forms);
    json["assignedPhoneNumbers"] = std::move(phones);
    return json;
}

// Writes the same fourteen keys as dataToJson straight into one string, without building a JSON
// tree first. dataFromJson reads the result, so the key names must stay equal in both writers.
std::string SocialChatBloc::dataToJsonText(const SocialChatData &data)
{
    // The keys in byte order, as the JSON tree writes them.
    std::string out;
    // A starting size only, at 1024 bytes a conversation: 20 of them reserve 20 * 1024 + 4096 =
    // 24576 bytes. Longer data still fits, as the string grows by itself.
    out.reserve(std::size_t(data.chatList.size() + data.chatListSearch.size()) * 1024 + 4096);
    bool first = true;
    out += '{';
    JsonTextWriter::appendKey(out, "assignedPhoneNumbers", first);
    std::vector<std::pair<std::string, QString>> phones;
    for (auto it = data.assignedPhoneNumbers.begin(); it != data.assignedPhoneNumbers.end(); ++it)
        phones.emplace_back(std::to_string(it.key()), it.value());
    // The map's keys are numbers but the order wanted is that of their text: 9 comes before 10 as
    // a number, while "10" comes before "9" as a key.
    std::sort(phones.begin(), phones.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    // The nested object needs a flag of its own, because `first` tracks the keys of the outer
    // object. No comma is written in this function, so appendKey has to place them by these flags.
    bool firstPhone = true;
    out += '{';
    for (const auto &[id, phone] : phones) {
        JsonTextWriter::appendKey(out, id, firstPhone);
        JsonTextWriter::append(out, phone);
    }
    out += '}';
    JsonTextWriter::appendKey(out, "chatDetailCache", first);
    JsonTextWriter::append(out, data.chatDetailCache);
    JsonTextWriter::appendKey(out, "chatList", first);
    JsonTextWriter::append(out, data.chatList);
    JsonTextWriter::appendKey(out, "chatListSearch", first);
    JsonTextWriter::append(out, data.chatListSearch);
    JsonTextWriter::appendKey(out, "conversationTypes", first);
    JsonTextWriter::append(out, data.conversationTypes);
    JsonTextWriter::appendKey(out, "currentGroup", first);
    JsonTextWriter::append(out, data.currentGroup);
    JsonTextWriter::appendKey(out, "forms", first);
    JsonTextWriter::append(out, data.forms);
    JsonTextWriter::appendKey(out, "groups", first);
    JsonTextWriter::append(out, data.groups);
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
    out += '}';
    return out;
}

// Fills a local value and returns it only at the end, so a throw halfway leaves no partly restored
// data behind. Fields are fetched with the type they must have; the filters that dataToJson leaves
// out keep their defaults.
SocialChatData SocialChatBloc::dataFromJson(const nlohmann::json &json)
{
    if (!json.is_object())
        throw std::runtime_error("stored social chat state is not an object");
    auto integer = [&](const char *key) {
        return socialMember(json, key, &nlohmann::json::is_number_integer).get<int>();
    };
    auto boolean = [&](const char *key) {
        return socialMember(json, key, &nlohmann::json::is_boolean).get<bool>();
    };
    SocialChatData data;
    data.currentGroup = zara::fromJson<ConversationGroup>(
        socialMember(json, "currentGroup", &nlohmann::json::is_object));
    data.groups =
        socialReadList<ConversationGroup>(socialMember(json, "groups", &nlohmann::json::is_array));
    data.forms =
        socialReadList<ConversationForm>(socialMember(json, "forms", &nlohmann::json::is_array));
    const auto &types = socialMember(json, "conversationTypes", &nlohmann::json::is_object);
    for (auto it = types.begin(); it != types.end(); ++it)
        data.conversationTypes.insert(QString::fromStdString(it.key()), socialTextForm(it.value()));
    data.chatList =
        socialReadList<ConversationInfo>(socialMember(json, "chatList", &nlohmann::json::is_array));
    data.chatListSearch = socialReadList<ConversationInfo>(
        socialMember(json, "chatListSearch", &nlohmann::json::is_array));
    data.total = integer("total");
    data.totalSearch = integer("totalSearch");
    data.page = integer("page");
    data.searchPage = integer("searchPage");
    data.hasReachedMax = boolean("hasReachedMax");
    data.searchReachedMax = boolean("searchReachedMax");
    const auto &cache = socialMember(json, "chatDetailCache", &nlohmann::json::is_object);
    for (auto it = cache.begin(); it != cache.end(); ++it) {
        if (!it.value().is_array())
            throw std::runtime_error("stored social chat state: a cached list is no array");
        data.chatDetailCache.insert(QString::fromStdString(it.key()),
                                    socialReadList<ConversationDetail>(it.value()));
    }
    // The one key that may be missing or null, in which case the map stays empty; that is why it
    // is looked up with find and not through socialMember. A value of any other type than an
    // object is still refused.
    auto phones = json.find("assignedPhoneNumbers");
    if (phones != json.end() && !phones->is_null()) {
        if (!phones->is_object())
            throw std::runtime_error("stored social chat state: bad \"assignedPhoneNumbers\"");
        for (auto it = phones->begin(); it != phones->end(); ++it) {
            bool ok = false;
            // The key "12" becomes the id 12, while "12a" gives up the whole restore instead of
            // filing a phone under a wrong id.
            const qint64 id = QString::fromStdString(it.key()).toLongLong(&ok);
            if (!ok)
                throw std::runtime_error("stored social chat state: a phone's id is no number");
            data.assignedPhoneNumbers.insert(id, socialTextForm(it.value()));
        }
    }
    return data;
}

// Builds the query shared by list pages and searches. A filter that is off is left out and not
// sent as false: group 7 with only the unread flag set gives group_ids=7 and is_unread=true, plus
// the form. The form comes as a parameter because onGet and onRefresh pass a resolved default,
// while onSearch passes the chosen form even when it is empty.
QueryParams SocialChatBloc::listFilters(const SocialChatData &data, const QString &formCode)
{
    QueryParams query;
    // An id of -1 stands for no single group, so no group filter is sent.
    if (data.currentGroup.id != -1)
        query.set(QStringLiteral("group_ids"), data.currentGroup.id);
    if (data.currentType)
        query.set(QStringLiteral("type"), data.currentType->toStdString());
    if (!formCode.isEmpty())
        query.set(QStringLiteral("form"), formCode.toStdString());
    if (data.isNotReplied)
        query.set(QStringLiteral("is_not_replied"), true);
    if (data.isUnread)
        query.set(QStringLiteral("is_unread"), true);
    return query;
}

// Decides on the client whether a conversation fetched by onRefreshWithId belongs in the list
// under the present filters, as no list page is requested for it. While the "blocked" form is
// chosen nothing is let in; other forms are not checked.
bool SocialChatBloc::acceptsLiveUpdate(const SocialChatData &data,
                                       const ConversationInfo &conversation)
{
    if (data.currentForm.form == QLatin1String("blocked"))
        return false;
    // Groups are matched by their telegram field here, not by id as in listFilters.
    if (data.currentGroup.id != -1 && conversation.group.telegram != data.currentGroup.telegram)
        return false;
    // Both flags are judged by the unread count: with either one set, a conversation with 0 unread
    // is turned away.
    if ((data.isUnread || data.isNotReplied) && conversation.unreadCount <= 0)
        return false;
    // The filter holds the type as text, so the number is turned into decimal first: type 2 passes
    // the filter "2".
    if (data.currentType && QString::number(conversation.type) != *data.currentType)
        return false;
    return true;
}

// Puts the conversation first and leaves its id in the list exactly once, whether it was absent,
// present once or repeated.
void SocialChatBloc::moveToTop(QList<ConversationInfo> &list, const ConversationInfo &conversation)
{
    qsizetype at = -1;
    qsizetype copies = 0;
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i).id == conversation.id) {
            if (copies++ == 0)
                at = i;
        }
    }
    if (copies == 0) {
        list.prepend(conversation);
        return;
    }
    // Repeated rows are all removed before the new one goes in front: A, B, A, C updated with A
    // becomes A, B, C.
    if (copies > 1)
        list.removeIf([&](const ConversationInfo &entry) { return entry.id == conversation.id; });
    if (copies > 1 || at < 0) {
        list.prepend(conversation);
        return;
    }
    auto first = list.begin();
    // One copy is the usual case and is handled in place. For A, B, C, D and a new C, position 2
    // is overwritten and the first three rows are rotated by two, giving C, A, B, D; rows behind
    // the old position do not move.
    first[at] = conversation;
    std::rotate(first, first + at, first + at + 1);
}

// Both callers pass a conversation of their own and not a reference into the list, which matters
// because moveToTop edits that list while reading the argument.
void SocialChatBloc::emitMovedToTop(const ConversationInfo &conversation)
{
    SocialChatData next = state().data;
    SocialChatState current = state();
    // QList shares its buffer between copies and duplicates it on the first write. Emptying the
    // list in the current state and in m_settled leaves `next` as the holder of the rows, so
    // moveToTop can edit them without copying the whole list. `next` must be taken first, or the
    // rows would be lost, and nothing may wait between here and the emit, as the state has no rows
    // in the meantime.
    current.data.chatList = {};
    setInitialState(std::move(current));
    m_settled.chatList = {};
    moveToTop(next.chatList, conversation);
    emit(state().with(SocialListKind::Refreshed, std::move(next)));
}

// While a request runs, the last settled data is written in place of the published one, for the
// reason given at socialInFlight. toJsonText makes the same choice and has to stay in step.
std::optional<nlohmann::json> SocialChatBloc::toJson(const SocialChatState &state) const
{
    return dataToJson(socialInFlight(state.kind) ? m_settled : state.data);
}

std::optional<std::string> SocialChatBloc::toJsonText(const SocialChatState &state) const
{
    return dataToJsonText(socialInFlight(state.kind) ? m_settled : state.data);
}

// Restored data counts as Loaded, a settled kind, so onGet can carry on with the page after the
// stored one and badgeCount can count its rows. Bad data makes dataFromJson throw, and the
// exception passes through to the caller.
std::optional<SocialChatState> SocialChatBloc::fromJson(const nlohmann::json &json) const
{
    return SocialChatState::of(SocialListKind::Loaded, dataFromJson(json));
}

void SocialChatBloc::onChange(const SocialChatState &state)
{
    // In-flight kinds leave m_settled alone, so it keeps the data from before the request until a
    // settled kind, be it success or failure, replaces it.
    if (!socialInFlight(state.kind))
        m_settled = state.data;
    ChatPersistedBloc::onChange(state);
}

void SocialChatBloc::toast(const QString &text, bool success) const
{
    if (m_toast)
        m_toast(text, success);
}

// Finds the form a list request must name: the chosen one, else the default among the forms in the
// state, else among those fetched earlier, else among those asked for now. An empty answer is
// asked for again next time. Having no default throws, which onGet and onRefresh catch and publish
// as Error.
QCoro::Task<QString> SocialChatBloc::listFormCode()
{
    const QString chosen = state().data.currentForm.form;
    if (!chosen.isEmpty())
        co_return chosen;
    QList<ConversationForm> forms = state().data.forms;
    if (forms.isEmpty())
        forms = m_fetchedForms;
    if (forms.isEmpty()) {
        auto formsTask = m_repository->getConversationForms();
        forms = co_await formsTask;
        // Kept apart from the state, so that fetching forms for a list request emits nothing;
        // onReset clears it.
        m_fetchedForms = forms;
    }
    for (const ConversationForm &form : forms) {
        if (form.isDefault)
            co_return form.form;
    }
    throw std::runtime_error("No conversation form is marked as the default");
}

// Loads the page after the last one. The page number is raised in the state before the request and
// taken back on failure: from page 1 it publishes 2, and a failed load returns to 1, so the next
// try asks for 2 again.
QCoro::Task<> SocialChatBloc::onGet()
{
    const SocialChatData &current = state().data;
    if (state().kind == SocialListKind::Loading || current.hasReachedMax ||
        current.isLocalSearching)
        co_return;
    // Only a first page starts a new generation; later pages belong to the list they extend.
    if (current.page == 0)
        ++m_listGeneration;
    const quint64 generation = m_listGeneration;
    SocialChatData loading = current;
    loading.page += 1;
    emit(state().with(SocialListKind::Loading, loading));

    MetaListResponse<ConversationInfo> answer;
    std::exception_ptr failure;
    try {
        auto formTask = listFormCode();
        const QString formCode = co_await formTask;
        // The forms may have been fetched just now, so the check is made here as well, to spare a
        // page request for a list that is no longer wanted. Past it the filters are those the load
        // began with, since onFilter would have raised the counter.
        if (generation != m_listGeneration || isClosed())
            co_return;
        qCDebug(socialChatBlocLog).noquote() << "form: " + state().data.currentForm.form;
        auto pageTask =
            m_repository->getConversation(loading.page, listFilters(state().data, formCode));
        answer = co_await pageTask;
        ChatListPaging::requireMeta(answer, kConversationsWithoutPaging);
    } catch (...) {
        // The failure is kept for later, so that one check below covers both outcomes and an
        // outdated load reports no error either.
        failure = std::current_exception();
    }
    if (generation != m_listGeneration || isClosed())
        co_return; // a refresh, filter or reset started the list anew meanwhile
    // Read anew and not taken from `loading`, because other handlers may have changed the state
    // during the wait, for example onRead clearing an unread count.
    SocialChatData next = state().data;
    if (failure) {
        next.page -= 1;
        emitFailure(SocialListKind::Error, next, failure);
        co_return;
    }
    ChatListPaging::settleNextPage(next, answer);
    emit(state().with(SocialListKind::Loaded, next));
}

// Asks for page 1 again while the present rows stay visible, and leaves them in place if that
// fails. An empty list has nothing to keep, so it goes through onGet. Each refresh raises the
// generation, so of two in a row only the later answer is used.
QCoro::Task<> SocialChatBloc::onRefresh()
{
    if (state().data.chatList.isEmpty()) {
        add(GetSocialChatEvent{});
        co_return;
    }
    const quint64 generation = ++m_listGeneration;
    SocialChatData refreshing = state().data;
    refreshing.isLocalSearching = false;
    emit(state().with(SocialListKind::Refreshing, refreshing));
    MetaListResponse<ConversationInfo> answer;
    std::exception_ptr failure;
    try {
        auto formTask = listFormCode();
        const QString formCode = co_await formTask;
        if (generation != m_listGeneration || isClosed())
            co_return;
        auto pageTask = m_repository->getConversation(1, listFilters(state().data, formCode));
        answer = co_await pageTask;
        ChatListPaging::requireMeta(answer, kConversationsWithoutPaging);
    } catch (...) {
        failure = std::current_exception();
    }
    if (generation != m_listGeneration || isClosed())
        co_return;
    SocialChatData next = state().data;
    if (failure) {
        emitFailure(SocialListKind::Error, next, failure);
        co_return;
    }
    ChatListPaging::settleFirstPage(next, answer);
    emit(state().with(SocialListKind::Loaded, next));
}

// Searches by sender name on the server. A new search replaces a running one by raising
// m_searchGeneration; a request for more results is ignored while one is loading or when the end
// is reached. The counter is separate from the list's, so a search and a list load do not cancel
// each other.
QCoro::Task<> SocialChatBloc::onSearch(SearchSocialChatEvent event)
{
    const SocialChatData &current = state().data;
    if (!event.isNewSearch &&
        (state().kind == SocialListKind::SearchLoading || current.searchReachedMax))
        co_return;
    if (event.isNewSearch)
        ++m_searchGeneration;
    const quint64 generation = m_searchGeneration;
    SocialChatData loading = current;
    ChatListPaging::startSearchPage(loading, event.isNewSearch);
    emit(state().with(SocialListKind::SearchLoading, loading));

    MetaListResponse<ConversationInfo> answer;
    std::exception_ptr failure;
    try {
        QueryParams filters;
        filters.set(QStringLiteral("sender_name"), event.senderName.toStdString());
        // Uses the chosen form as it stands: with none chosen the search sends no form filter, and
        // the default is not looked up as it is for list pages.
        filters.merge(listFilters(state().data, state().data.currentForm.form));
        auto pageTask = m_repository->getConversation(loading.searchPage, filters);
        answer = co_await pageTask;
        ChatListPaging::requireMeta(answer, kConversationsWithoutPaging);
    } catch (...) {
        failure = std::current_exception();
    }
    if (generation != m_searchGeneration || isClosed())
        co_return; // a newer keyword, a filter or a reset came meanwhile
    SocialChatData next = state().data;
    if (failure) {
        next.searchPage -= 1;
        emitFailure(SocialListKind::SearchError, next, failure);
        co_return;
    }
    ChatListPaging::settleSearchPage(next, answer);
    emit(state().with(SocialListKind::SearchLoaded, next));
}

// Reloads the groups without publishing a loading kind. The group in use is kept in currentGroup
// and left out of `groups`, a split that onChooseGroup keeps up as well.
QCoro::Task<> SocialChatBloc::onGroups()
{
    const quint64 resets = m_resets;
    QList<ConversationGroup> answer;
    try {
        auto groupsTask = m_repository->getConversationGroups();
        answer = co_await groupsTask;
    } catch (...) {
        if (resets != m_resets || isClosed())
            co_return;
        emitFailure(SocialListKind::GroupsError, state().data, std::current_exception());
        co_return;
    }
    if (resets != m_resets || isClosed())
        co_return;
    SocialChatData next = state().data;
    qint64 count = 0;
    qint64 notReplied = 0;
    std::optional<ConversationGroup> match;
    QList<ConversationGroup> others;
    for (const ConversationGroup &group : answer) {
        // The entry for all groups is not taken from the answer but summed from it: groups with 3
        // and 4 conversations give it a count of 7.
        count += socialCounter(group.stat.totalCount);
        notReplied += socialCounter(group.stat.totalNotReplied);
        if (group.id == next.currentGroup.id)
            match = group;
        else
            others.append(group);
    }
    const ConversationGroup all =
        SocialChatData::allGroups(QString::number(count), QString::number(notReplied));
    // If the group in use is in the answer, it gets its fresh counters and the entry for all
    // groups heads the others. If not, the entry for all groups becomes the current one and the
    // whole answer is listed.
    if (match) {
        next.currentGroup = *match;
        others.prepend(all);
        next.groups = others;
    } else {
        next.currentGroup = all;
        next.groups = answer;
    }
    emit(state().with(SocialListKind::GroupsLoaded, next));
}

// Fetches types and forms one after the other and applies them together; if either request fails,
// neither is changed.
QCoro::Task<> SocialChatBloc::onItems()
{
    const quint64 resets = m_resets;
    emit(state().with(SocialListKind::ItemsGetting, state().data));
    QMap<QString, QString> types;
    QList<ConversationForm> forms;
    std::exception_ptr failure;
    try {
        auto typesTask = m_repository->getConversationTypes();
        types = co_await typesTask;
        auto formsTask = m_repository->getConversationForms();
        forms = co_await formsTask;
    } catch (...) {
        failure = std::current_exception();
    }
    if (resets != m_resets || isClosed())
        co_return;
    SocialChatData next = state().data;
    if (failure) {
        emitFailure(SocialListKind::ItemsError, next, failure);
        co_return;
    }
    next.conversationTypes = types;
    next.forms = forms;
    // A form already chosen is kept. Otherwise the default is filled in, which is also the one
    // listFormCode falls back on, so no reload is started here.
    if (next.currentForm.form.isEmpty()) {
        for (const ConversationForm &form : forms) {
            if (form.isDefault) {
                next.currentForm = form;
                break;
            }
        }
    }
    emit(state().with(SocialListKind::ItemsGotten, next));
}

QCoro::Task<> SocialChatBloc::onSetCustomer(SetCustomerEvent event)
{
    const quint64 resets = m_resets;
    emit(state().with(SocialListKind::SetCustomerLoading, state().data));
    std::exception_ptr failure;
    try {
        auto linkTask = m_repository->setCustomerChat(event.conversationId, event.customerId);
        const SetCustomer answer = co_await linkTask;
        // A refusal is turned into an exception so that it shares the path of a failed request.
        // The first text among the errors becomes the reason: from 5 and "Taken" it picks "Taken".
        // Without any text, or with an empty one, the fixed sentence is used.
        if (!answer.success) {
            QString reason;
            for (const auto &error : answer.errors) {
                if (error.is_string()) {
                    reason = QString::fromStdString(error.get<std::string>());
                    break;
                }
            }
            if (reason.isEmpty())
                reason = QStringLiteral("The customer was not linked to the conversation");
            throw std::runtime_error(reason.toStdString());
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (resets != m_resets || isClosed())
        co_return;
    if (failure) {
        emitFailure(SocialListKind::SetCustomerError, state().data, failure);
        co_return;
    }
    emit(state().with(SocialListKind::SetCustomerLoaded, state().data));
}

QCoro::Task<> SocialChatBloc::onTransfer(TransferUserChatEvent event)
{
    const quint64 resets = m_resets;
    RevokeChat answer;
    try {
        auto transferTask = m_repository->transferUserChat(event.conversationId, event.userId);
        answer = co_await transferTask;
    } catch (...) {
        // The cause goes to the log and the user gets a general text. No state is published, so
        // this path needs no comparison of m_resets.
        qWarning().noquote() << "Transferring a conversation failed:"
                             << socialFailureText(std::current_exception());
        toast(QString::fromLatin1(unachievable), false);
        co_return;
    }
    if (resets != m_resets || isClosed())
        co_return;
    SocialChatState done = state().with(SocialListKind::TransferUserDone, state().data);
    done.conversationId = event.conversationId;
    done.userId = event.userId;
    emit(done);
    // A refusal without a reason gets the general text; in the other cases the server's own text
    // is shown.
    const QString text = answer.errors.isEmpty() && !answer.success
                             ? QString::fromLatin1(unachievable)
                             : answer.errors;
    toast(text, answer.success);
}

// A refusal and a thrown error end alike, in one general toast, and differ only in the log. On
// success the phone is filed under the conversation's id in assignedPhoneNumbers, which is among
// the stored fields.
QCoro::Task<> SocialChatBloc::onCreateCustomer(CreateAssignCustomerEvent event)
{
    const quint64 resets = m_resets;
    bool created = false;
    try {
        auto createTask = m_repository->createAssignCustomerChat(event.conversationId, event.phone);
        created = (co_await createTask).success;
        if (!created)
            qWarning().noquote() << "The server refused to create a customer from a conversation";
    } catch (...) {
        qWarning().noquote() << "Creating a customer from a conversation failed:"
                             << socialFailureText(std::current_exception());
    }
    if (!created) {
        toast(QString::fromLatin1(unachievable), false);
        co_return;
    }
    if (resets != m_resets || isClosed())
        co_return;
    SocialChatData next = state().data;
    next.assignedPhoneNumbers.insert(event.conversationId, event.phone);
    emit(state().with(SocialListKind::Loaded, next));
}

QCoro::Task<> SocialChatBloc::onBlock(BlockASocialChatEvent event)
{
    const quint64 resets = m_resets;
    emit(state().with(SocialListKind::BlockDoing, state().data));
    std::exception_ptr failure;
    try {
        auto blockTask = m_repository->blockSocialChat(event.conversation.id);
        // An answer of false is treated as a failure, so the rows are removed only once the server
        // has confirmed the block.
        if (!co_await blockTask)
            throw std::runtime_error(blockRefused);
    } catch (...) {
        failure = std::current_exception();
    }
    if (resets != m_resets || isClosed())
        co_return;
    SocialChatData next = state().data;
    if (failure) {
        // Built by hand because the state has to carry the conversation as well as the error.
        SocialChatState error = state().with(SocialListKind::BlockError, next);
        error.conversation = event.conversation;
        error.error = failure;
        emit(error);
        co_return;
    }
    const qint64 id = event.conversation.id;
    const auto removed = next.chatList.removeIf(
        [id](const ConversationInfo &conversation) { return conversation.id == id; });
    next.chatListSearch.removeIf(
        [id](const ConversationInfo &conversation) { return conversation.id == id; });
    // Lowered by the rows that really left chatList: 40 with one removed becomes 39, while a
    // conversation found only among the search results removes none and leaves the total at 40.
    next.total -= int(removed);
    SocialChatState done = state().with(SocialListKind::BlockDone, next);
    done.conversation = event.conversation;
    emit(done);
}

QCoro::Task<> SocialChatBloc::onRefreshWithId(RefreshSocialChatWithIdEvent event)
{
    const quint64 resets = m_resets;
    ConversationInfo conversation;
    try {
        auto infoTask = m_repository->getConversationInfo(event.conversationId);
        conversation = co_await infoTask;
    } catch (...) {
        co_return; // live updates drop their failures
    }
    if (resets != m_resets || isClosed())
        co_return;
    // Tested after the wait, against the filters in force now and not those at the time of the
    // event.
    if (!acceptsLiveUpdate(state().data, conversation))
        co_return;
    emitMovedToTop(conversation);
}

// Raising all three counters first makes every request still waiting drop its answer, so nothing
// from before the reset can refill the state. The fetched forms go too, and the next list request
// asks for them again.
void SocialChatBloc::onReset()
{
    ++m_listGeneration;
    ++m_searchGeneration;
    ++m_resets;
    m_fetchedForms.clear();
    emit(SocialChatState{});
    // Comes after the emit, because onChange passes the emitted state on to the persisting base
    // class.
    forget();
}

// Starts the list anew under changed filters. The emitted kind is not Loading and the cleared data
// has page 0 with its flags off, so the queued GetSocialChatEvent gets past the early return in
// onGet even if a load was running; that load's answer is dropped by the raised counter.
void SocialChatBloc::onFilter(SocialChatKind kind, SocialChatData next)
{
    ++m_listGeneration;
    ++m_searchGeneration;
    socialClearLists(next);
    emit(state().with(kind, std::move(next)));
    add(GetSocialChatEvent{});
}

// Swaps the current group with one from the list: with 5 in use and 2 and 8 listed, choosing 8
// makes it current and leaves 2 and 5. The chosen id is filtered out on both sides, so choosing
// the group already in use does not list it twice.
void SocialChatBloc::onChooseGroup(const ChooseGroupSocialChatEvent &event)
{
    SocialChatData next = state().data;
    QList<ConversationGroup> groups;
    groups.reserve(next.groups.size() + 1);
    if (next.currentGroup.id != event.group.id)
        groups.append(next.currentGroup);
    for (const ConversationGroup &group : next.groups) {
        if (group.id != event.group.id)
            groups.append(group);
    }
    std::stable_sort(
        groups.begin(), groups.end(),
        [](const ConversationGroup &a, const ConversationGroup &b) { return a.id < b.id; });
    next.currentGroup = event.group;
    next.groups = groups;
    onFilter(SocialListKind::GroupChosen, std::move(next));
}

// Looks only through the rows already loaded and sends no request. An empty text ends the search.
// While it is on, isLocalSearching keeps onGet from loading further pages.
void SocialChatBloc::onLocalSearch(const LocalSearchSocialChatEvent &event)
{
    // Drops a server search still on its way, whose answer would otherwise overwrite the local
    // matches.
    ++m_searchGeneration;
    SocialChatData next = state().data;
    if (event.text.isEmpty()) {
        next.isLocalSearching = false;
    } else {
        next.chatListSearch = ChatListPaging::localMatches(next.chatList, event.text);
        next.isLocalSearching = true;
    }
    emit(state().with(SocialListKind::LocalSearchLoaded, next));
}

// Clears the unread count in this state alone, without asking the server. A conversation can be in
// the list and in the search results, so both are looked through, up to the first match in each;
// if neither has it, nothing is emitted.
void SocialChatBloc::onRead(const ReadSocialChatEvent &event)
{
    SocialChatData next = state().data;
    const qint64 id = event.conversation.id;
    bool found = false;
    for (QList<ConversationInfo> *list : {&next.chatList, &next.chatListSearch}) {
        for (qsizetype i = 0; i < list->size(); ++i) {
            if (list->at(i).id == id) {
                (*list)[i].unreadCount = 0;
                found = true;
                break;
            }
        }
    }
    if (!found)
        return;
    emit(state().with(SocialListKind::Updated, next));
}

void SocialChatBloc::onUpdateDetail(const UpdateSocialChatDetail &event)
{
    SocialChatData next = state().data;
    // The cache is keyed by the id's decimal text, the form its JSON keys take. The new details
    // replace those held for the conversation and are not merged with them.
    next.chatDetailCache.insert(QString::number(event.conversationId), event.details);
    emit(state().with(SocialListKind::DetailLoaded, next));
}

// Moves a conversation up from a message already at hand, without the request onRefreshWithId
// makes. One that is not in the loaded list is ignored, as a message alone does not make a full
// row.
void SocialChatBloc::onRefreshWithDetail(const RefreshSocialChatWithChatDetailEvent &event)
{
    const ConversationDetail &detail = event.detail;
    const QList<ConversationInfo> &list = state().data.chatList;
    qsizetype last = -1;
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list[i].id == detail.conversationId)
            last = i;
    }
    if (last < 0)
        return;
    // A copy, as emitMovedToTop needs: it empties the list in the state that `list` refers to.
    ConversationInfo moved = list[last];
    moved.unreadCount = 0;
    moved.updatedAtTimestamp = QDateTime::currentSecsSinceEpoch();
    // A message with a file shows the file's name as the preview, even if it has text too.
    moved.lastMessage = detail.fileName.isEmpty() ? detail.content : detail.fileName;
    emitMovedToTop(moved);
}

} // namespace zara::chatting
