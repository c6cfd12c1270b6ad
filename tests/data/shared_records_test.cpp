// The shared records: every type survives a write-then-read round trip with every field set, and
// the rules that differ from record to record (keys, defaults, kinds) hold.
#include "data/models/chat_info.h"
#include "data/models/country.h"
#include "data/models/daily_tasks.h"
#include "data/models/dashboard_summary.h"
#include "data/models/file_model.h"
#include "data/models/language.h"
#include "data/models/mqtt_model.h"
#include "data/models/my_emote.h"
#include "data/models/notification.h"
#include "data/models/personal_dashboard.h"
#include "data/models/preset.h"
#include "data/models/send_react_model.h"
#include "data/models/setting.h"
#include "data/models/tag_model.h"
#include "data/models/task.h"
#include "data/models/time.h"
#include "data/models/type_model.h"
#include "data/models/user_info.h"
#include "data/models/ward.h"
#include "data/record/record_text.h"

#include <functional>
#include <gtest/gtest.h>

namespace zara {
namespace {

using nlohmann::json;

// ---- a value for every field that differs from its default, built from the field table

int g_counter = 0;

// These declarations must come before the definitions because the templates call one another, for
// instance for a list inside an optional. Argument-dependent lookup does not search this unnamed
// namespace, so an overload declared after a template would not be found from inside it.
template <typename T> void fillValue(std::optional<T> &v);
template <typename T> void fillValue(QList<T> &v);
template <Record T> void fillValue(T &record);

void fillValue(int &v)
{
    // The shared counter makes each filled number different, so two fields swapped by a wrong key
    // would show up. The offset of 1000 keeps the value clear of defaults such as -1 and 0. The
    // counter is never reset, so no test may rely on an exact value.
    v = 1000 + ++g_counter;
}
void fillValue(qint64 &v)
{
    // Values just above 2^53 expose a detour through double, which cannot hold the odd ones: 2^53
    // + 1 would come back as 2^53.
    v = (qint64(1) << 53) + ++g_counter;
}
void fillValue(double &v)
{
    // A half is exact in binary, so the value survives printing and parsing without rounding and
    // can be compared with ==.
    v = 0.5 + ++g_counter;
}
void fillValue(bool &v)
{
    // Flipping works for either default, but only if the field still holds it. PersonalDashboard
    // starts with success true, and a fixed true would leave that field unchanged.
    v = !v;
}
void fillValue(QString &v)
{
    // The quotes force escaping in the JSON text and the other characters force multi-byte UTF-8,
    // while the number keeps texts distinct.
    v = QStringLiteral("Đức \"%1\" ✓").arg(++g_counter);
}
void fillValue(nlohmann::json &v)
{
    // Mixes an integer, a text, a null and a real inside nested containers, since an any-value
    // must pass through with its structure intact.
    v = {{"k", json::array({++g_counter, "x", nullptr, 2.5})}};
}
void fillValue(LanguageType &v)
{
    // Language defaults to vi, so en is the value that differs.
    v = LanguageType::en;
}
template <typename T> void fillValue(std::optional<T> &v)
{
    // The inner value starts from its own default, which the bool overload needs, and is then
    // filled, so the optional ends up present.
    T inner{};
    fillValue(inner);
    v = std::move(inner);
}
template <typename T> void fillValue(QList<T> &v)
{
    // Two elements filled one after the other normally get different counter values, which lets
    // the comparison notice a changed order as well as a lost element.
    v.resize(2);
    fillValue(v[0]);
    fillValue(v[1]);
}
void fillValue(QMap<QString, QString> &v)
{
    v.insert(QStringLiteral("like"), QStringLiteral("👍"));
    // The empty text as a value checks that such an entry is kept and not dropped on the way.
    v.insert(QStringLiteral("k%1").arg(++g_counter), QString());
}
template <Record T> void fillValue(T &record)
{
    // Walks the tuple of table entries and fills the member each one points to, in table order.
    // Nested records come back to this overload. A member missing from the table keeps its
    // default, and a field of a new type does not compile until it has an overload above.
    std::apply([&](const auto &...f) { (fillValue(record.*(f.member)), ...); }, T::fields().fields);
}

template <typename T> T filled()
{
    // The braces matter: the record must start from its defaults, because the bool filler inverts
    // whatever it finds.
    T value{};
    fillValue(value);
    return value;
}

// Takes one filled record through JSON text and back by both readers, then checks the empty
// record. Since values and expectations come from the type's own table, a misspelt key passes
// here; the literal keys are pinned in the tests further down.
template <typename T> void checkRoundTrip(const char *type)
{
    SCOPED_TRACE(type);
    const T full = filled<T>();
    // Guards the filler: were the filled record equal to the default, a reader that ignored all
    // its input would pass the comparisons that follow.
    EXPECT_NE(full, T{});
    const auto text = zara::toJson(full).dump();
    const T back = zara::fromJson<T>(json::parse(text));
    EXPECT_EQ(back, full) << text;
    // The direct reader gets the very same text as the tree reader, so both must produce the same
    // record.
    EXPECT_EQ(zara::fromJsonText<T>(text), full) << text;
    EXPECT_EQ(hashOf(back), hashOf(full));
    // In the empty record each optional is written as null, so this also checks that null leads
    // back to none.
    EXPECT_EQ(zara::fromJson<T>(zara::toJson(T{})), T{});
    // the empty value is the reading of an empty object
    EXPECT_EQ(zara::fromJson<T>(json::object()), T{});
    // the writer puts every key of the table
    EXPECT_EQ(zara::toJson(T{}).size(), std::tuple_size_v<decltype(T::fields().fields)>);
}

// The macro exists to turn the type's name into text, which then labels a failure through the
// trace.
#define ROUND_TRIP(T) checkRoundTrip<T>(#T)

TEST(SharedRecords, EveryTypeSurvivesWriteThenRead)
{
    // Types are listed by hand, so a new shared record is covered only once it has a line here.
    // Nested types get their own line as well, so that a failure points at the type itself.
    ROUND_TRIP(User);
    ROUND_TRIP(Users);
    ROUND_TRIP(BriefUser);
    ROUND_TRIP(UserInfo);
    ROUND_TRIP(IdName);
    ROUND_TRIP(Status);
    ROUND_TRIP(Priority);
    ROUND_TRIP(ProcessUnit);
    ROUND_TRIP(TypeModel);
    ROUND_TRIP(TagModel);
    ROUND_TRIP(Task);
    ROUND_TRIP(TaskInfo);
    ROUND_TRIP(TaskTime);
    ROUND_TRIP(TaskProgress);
    ROUND_TRIP(Notification);
    ROUND_TRIP(FileModel);
    ROUND_TRIP(Time);
    ROUND_TRIP(ChatInfo);
    ROUND_TRIP(ChatUser);
    ROUND_TRIP(ChatUserSuggested);
    ROUND_TRIP(MqttModel);
    ROUND_TRIP(MqttData);
    ROUND_TRIP(Setting);
    ROUND_TRIP(DnD);
    ROUND_TRIP(OutboundPrefix);
    ROUND_TRIP(AVCodec);
    ROUND_TRIP(Preset);
    ROUND_TRIP(DashboardSummary);
    ROUND_TRIP(DailyTasks);
    ROUND_TRIP(DailyTasksStatistic);
    ROUND_TRIP(Country);
    ROUND_TRIP(Province);
    ROUND_TRIP(District);
    ROUND_TRIP(Ward);
    ROUND_TRIP(MyEmote);
    ROUND_TRIP(Language);
    ROUND_TRIP(PersonalDashboard);
    ROUND_TRIP(PersonalDashboardData);
    ROUND_TRIP(StatisticPersonal);
    ROUND_TRIP(SendReactModel);
    ROUND_TRIP(ReactData);
}

// The text must be valid JSON: a syntax error throws json's own exception, not the RecordReadError
// that the failure test expects.
template <typename T> T read(const char *text)
{
    return zara::fromJson<T>(json::parse(text));
}

struct Holds
{
    const char *what;
    // Holds one condition that combines several checks. When it is false only the label is
    // reported, so the label has to say which rule is meant.
    std::function<bool()> check;
};

// Uses a non-fatal expectation, so one broken rule does not hide the ones after it.
void expectAll(std::initializer_list<Holds> cases)
{
    for (const auto &c : cases)
        EXPECT_TRUE(c.check()) << c.what;
}

TEST(SharedRecords, KeysAndDefaultsOfEachTable)
{
    // Inputs are literal JSON here, which ties each table to the keys used outside the program. A
    // value under a wrong key is ignored without an error, so Status read from {"id": 3} keeps -1.
    expectAll({
        {"Status id key is id_status", [] { return read<Status>(R"({"id": 3})").id == -1; }},
        {"TypeModel id truncated", [] { return read<TypeModel>(R"({"id_type": 4.0})").id == 4; }},
        {"TagModel", [] { return read<TagModel>(R"({"id_tag": 9})").id == 9; }},
        {"Users from {} holds two empty users",
         [] {
             // Nested records are built from their own defaults and not left out, and a null list
             // reads like a missing one.
             const auto u = read<Users>("{}");
             return u.requester == User{} && u.solver.id == -1 && u.related.isEmpty() &&
                    u == read<Users>(R"({"related": null})");
         }},
        {"UserInfo status null is the empty IdName",
         [] { return read<UserInfo>(R"({"status": null})").status == IdName{}; }},
        {"UserInfo status with id and name",
         [] {
             // Name fields without a key in the input stay empty; they are not filled from name.
             const auto s = read<UserInfo>(R"({"status": {"id": 2, "name": "On"}})").status;
             return s.id == 2 && s.name == "On" && s.nameEn.isEmpty() && s.nameVi.isEmpty();
         }},
        {"IdName ids 1 and \"1\" differ",
         [] { return read<IdName>(R"({"id": 1})") != read<IdName>(R"({"id": "1"})"); }},
        {"IdName array ids compare deeply",
         [] {
             // The id is an any-value, so 1 and "1" stay different, and nested arrays and objects
             // are compared by content.
             return read<IdName>(R"({"id": [1, {"a": 2}]})") ==
                    read<IdName>(R"({"id": [1, {"a": 2}]})");
         }},
        {"Task from {} nests the empty parts",
         [] {
             // The -1 defaults must show at every depth, down to info.progress.percent, even
             // though the input names none of these parts. idParent is optional and starts as
             // none.
             const auto t = read<Task>("{}");
             return t.id == -1 && t.taskDuration == 0 && !t.idParent &&
                    t.info == read<TaskInfo>("{}") && t.info.progress.percent == -1 &&
                    t.info.status.id == -1 && t.users.requester.id == -1 && t.priority.id == -1;
         }},
        {"percent truncated",
         [] {
             return read<Task>(R"({"info": {"progress": {"percent": 57.9}}})")
                        .info.progress.percent == 57;
         }},
        {"start_at fills start, a key spelt like the field is ignored",
         [] {
             // Only the key in the table counts. The text under start is skipped as unknown, which
             // leaves the field empty.
             return read<TaskTime>(R"({"start_at": "a"})").start == "a" &&
                    read<TaskTime>(R"({"start": "a"})").start.isEmpty();
         }},
        {"id_parent 0 differs from none",
         [] {
             // A none does not compare equal to 0, so the first check proves the value is present.
             // The last two show that none is written as null and comes back as none.
             const auto zero = read<Task>(R"({"id_parent": 0})");
             return zero.idParent == 0 && zero != Task{} &&
                    zara::toJson(Task{}).at("id_parent").is_null() &&
                    !zara::fromJson<Task>(zara::toJson(Task{})).idParent;
         }},
        {"Notification defaults",
         [] {
             const auto n = read<Notification>("{}");
             return n.id == -1 && n.idObject == -1 && n.read == 0 && n.followUp == 0 &&
                    n.createdAt == 0;
         }},
        {"Notification created_at truncated",
         [] {
             return read<Notification>(R"({"created_at": 1700000000.9})").createdAt == 1700000000;
         }},
        {"FileModel createdBy is the empty BriefUser",
         [] { return read<FileModel>("{}").createdBy == read<BriefUser>("{}"); }},
        {"Time writes its four keys",
         [] {
             // The four numbers are written as given: 1860 seconds is neither reduced below 60 nor
             // carried into the minutes.
             return zara::toJson(Time{0, 0, 31, 1860}) ==
                    json::parse(R"({"days": 0, "hours": 0, "minutes": 31, "seconds": 1860})");
         }},
        {"ChatInfo defaults",
         [] {
             // Identifiers and counters start at -1, but botStatus starts at 0 and allowChat at
             // false, so one shared default would not do.
             const auto c = read<ChatInfo>("{}");
             return c.id == -1 && c.senderId == -1 && c.messageCount == -1 &&
                    c.lastMessageId == -1 && c.unreadCount == -1 && c.botStatus == 0 &&
                    !c.allowChat && c.lastUser == ChatUser{};
         }},
        {"ChatInfo id key, tag ids truncated",
         [] {
             // The id has a key of its own, and each list element is truncated separately: 3, 4.0
             // and 5.9 become 3, 4 and 5.
             const auto c = read<ChatInfo>(R"({"internal_chat_id": 8, "tag_ids": [3, 4.0, 5.9]})");
             return c.id == 8 && c.tagIds == QList<int>{3, 4, 5};
         }},
        {"botStatus only under its camel-case key",
         [] {
             // This key is written in camel case, unlike tag_ids or allow_chat. Renaming it to
             // match them would leave the field at 0.
             return read<ChatInfo>(R"({"bot_status": 2})").botStatus == 0 &&
                    read<ChatInfo>(R"({"botStatus": 2})").botStatus == 2;
         }},
        {"allow_chat null is false",
         [] { return !read<ChatInfo>(R"({"allow_chat": null})").allowChat; }},
        {"ChatUserSuggested id comes from id_user",
         [] {
             // The two user types use different keys for the same member: id is unknown to
             // ChatUserSuggested, which keeps -1, while ChatUser reads 5 from it.
             return read<ChatUserSuggested>(R"({"id": 5, "name": "A"})").id == -1 &&
                    read<ChatUserSuggested>(R"({"id": 5, "name": "A"})").name == "A" &&
                    read<ChatUser>(R"({"id": 5})").id == 5;
         }},
        {"members in another order differ",
         [] {
             // Lists are compared position by position, so the same users in another order make a
             // different record.
             return read<ChatInfo>(R"({"users": [{"id_user": 1}, {"id_user": 2}]})") !=
                    read<ChatInfo>(R"({"users": [{"id_user": 2}, {"id_user": 1}]})");
         }},
        {"MqttModel from {} and with null data",
         [] {
             // These settings are texts whose default is "0" and not empty, whereas server starts
             // empty. A null data object gives the same defaults as a missing one.
             const auto m = read<MqttModel>("{}");
             return !m.success && m.data == MqttData{} && m.data.enable == "0" &&
                    m.data.tls == "0" && m.data.keepAlive == "0" &&
                    m.data.reconnectDuration == "0" && m.data.server.isEmpty() &&
                    read<MqttModel>(R"({"data": null})") == m;
         }},
        {"Setting fail_over_gsm truncated, dnd null is the default",
         [] {
             const auto s = read<Setting>(R"({"fail_over_gsm": 1.9, "dnd": null})");
             return s.failOverGsm == 1 && s.dnd == DnD{};
         }},
        {"codecs in another order differ",
         [] {
             return read<Setting>(R"({"audio_codecs": [{"name": "a"}, {"name": "b"}]})") !=
                    read<Setting>(R"({"audio_codecs": [{"name": "b"}, {"name": "a"}]})");
         }},
        {"Preset and DashboardSummary defaults",
         [] {
             // Counts start at 0 and preset ids at -1, so a count of zero is not confused with a
             // preset that was never set.
             const auto s = read<DashboardSummary>("{}");
             return read<Preset>("{}") == Preset{-1, {}, 0} &&
                    read<Preset>(R"({"count": 3.7})").count == 3 && s.newTicket == 0 &&
                    s.newTicketPresetId == -1 && s.incompleteTaskPresetId == -1;
         }},
        {"percent read from an integer",
         [] { return read<DailyTasksStatistic>(R"({"percent": 25})").percent == 25.0; }},
        {"statistics in another order differ",
         [] {
             return read<DailyTasks>(R"({"statistic": [{"percent": 1}, {"percent": 2}]})") !=
                    read<DailyTasks>(R"({"statistic": [{"percent": 2}, {"percent": 1}]})");
         }},
        {"District with truncated id and empty province",
         [] {
             const auto d = read<District>(R"({"id_district": 12.0, "name": "Q1"})");
             return d.id == 12 && d.name == "Q1" && d.province == Province{};
         }},
        {"Ward from {}",
         [] {
             return read<Ward>("{}") == Ward{-1, {}, District{}};
         }},
        {"MyEmote without success",
         [] {
             // A missing success and a null one both read as false, whatever data contains.
             const auto e = read<MyEmote>(R"({"data": {"like": "👍"}})");
             return !e.success && e.data.size() == 1 &&
                    e.data.value("like") == QStringLiteral("👍") &&
                    e == read<MyEmote>(R"({"data": {"like": "👍"}, "success": null})");
         }},
        {"Language",
         [] {
             // The JSON form is the bare "en", while the text form prints LanguageType.en, so the
             // two cannot be used in place of each other.
             return read<Language>(R"({"type": "en"})").type == LanguageType::en &&
                    read<Language>("{}").type == LanguageType::vi &&
                    zara::toJson(Language{LanguageType::en}) == json::parse(R"({"type": "en"})");
         }},
        {"PersonalDashboard from {} and {data: {}}",
         [] {
             // Here success defaults to true, unlike in MqttModel, MyEmote and SendReactModel.
             // Missing data stays none, but {} creates a record with its own defaults, such as the
             // range "7_DAYS_AGO". The conditions run left to right, so data is known to be
             // present before it is dereferenced.
             const auto empty = read<PersonalDashboard>("{}");
             const auto data = read<PersonalDashboard>(R"({"data": {}})").data;
             return empty.success && !empty.data && data && data->callin.isEmpty() &&
                    data->timeRange == "7_DAYS_AGO" && !data->statisticPersonal &&
                    zara::toJson(*data).at("statisticPersonal").is_null();
         }},
        {"SendReactModel and ReactData defaults",
         [] {
             const auto s = read<SendReactModel>("{}");
             const auto r = read<ReactData>("{}");
             return !s.success && s.errors.is_null() && s.data.isEmpty() && r.userId == 0 &&
                    r.reactSenderName.isEmpty() && r.reacts.isEmpty() &&
                    read<ReactData>(R"({"user_id": 7.9})").userId == 7;
         }},
        {"errors held unchanged, compared deeply",
         [] {
             // The list ["x"] and the text "x" are different values; the reader does not unwrap or
             // wrap errors to a common form.
             return read<SendReactModel>(R"({"errors": ["x"]})") !=
                        read<SendReactModel>(R"({"errors": "x"})") &&
                    read<SendReactModel>(R"({"errors": ["x"]})").errors == json::array({"x"});
         }},
    });
}

TEST(SharedRecords, WrongKindsFailTheRead)
{
    // No value is converted to fit: digits in a text do not fill a number field, and a number does
    // not fill a text field such as service_port. Null is absent from this table because an
    // ordinary field accepts it as its default. The deep cases show that a failure in a nested
    // record or list element fails the outermost read too.
    const struct
    {
        const char *what;
        std::function<void()> read;
    } cases[] = {
        {"User phone as text", [] { read<User>(R"({"phone": "090"})"); }},
        {"UserInfo phone as list", [] { read<UserInfo>(R"({"phone": ["090"]})"); }},
        {"task_duration as text", [] { read<Task>(R"({"task_duration": "30"})"); }},
        {"percent as text, deep",
         [] { read<Task>(R"({"info": {"progress": {"percent": "5"}}})"); }},
        {"id_parent as text", [] { read<Task>(R"({"id_parent": "1"})"); }},
        {"users not an object", [] { read<Task>(R"({"users": []})"); }},
        {"created_at as date text", [] { read<Notification>(R"({"created_at": "2024-01-01"})"); }},
        {"file_size as number", [] { read<FileModel>(R"({"file_size": 12})"); }},
        {"created_by not an object", [] { read<FileModel>(R"({"created_by": 1})"); }},
        {"tag_ids element as text", [] { read<ChatInfo>(R"({"tag_ids": [1, "2"]})"); }},
        {"users element not an object", [] { read<ChatInfo>(R"({"users": [1]})"); }},
        {"last_user not an object", [] { read<ChatInfo>(R"({"last_user": "a"})"); }},
        {"service_port as number", [] { read<MqttModel>(R"({"data": {"service_port": 443}})"); }},
        {"fail_over_gsm as text", [] { read<Setting>(R"({"fail_over_gsm": "1"})"); }},
        {"count as text", [] { read<Preset>(R"({"count": "3"})"); }},
        {"emote value as number", [] { read<MyEmote>(R"({"data": {"like": 1}})"); }},
        {"language other than vi and en", [] { read<Language>(R"({"type": "fr"})"); }},
        {"language as number", [] { read<Language>(R"({"type": 1})"); }},
        {"dashboard switch as number",
         [] { read<PersonalDashboard>(R"({"data": {"todoList": 1}})"); }},
        {"success as text", [] { read<SendReactModel>(R"({"success": "true"})"); }},
        {"data item not an object", [] { read<SendReactModel>(R"({"data": [1]})"); }},
        {"user_id as text", [] { read<ReactData>(R"({"user_id": "7"})"); }},
        {"reacts item not a text", [] { read<ReactData>(R"({"reacts": ["a", 1]})"); }},
    };
    // The exact exception type is required, so that callers need to catch only one type for a
    // value of the wrong kind.
    for (const auto &c : cases)
        EXPECT_THROW(c.read(), RecordReadError) << c.what;
}

TEST(SharedRecords, TextFormsAndSecrets)
{
    EXPECT_EQ(toText(ProcessUnit{4, "Care"}), QStringLiteral("ProcessUnit(id: 4, name: Care)"));
    // Only the start is compared, so the fields after id can change without touching this test.
    EXPECT_TRUE(toText(Country{}).startsWith(QStringLiteral("Country(id: -1")));
    EXPECT_TRUE(toText(Ward{}).contains(QStringLiteral(", district: District(id: -1, name: , "
                                                       "province: Province(id: -1, name: ))")));
    EXPECT_EQ(toText(Language{LanguageType::en}),
              QStringLiteral("Language(type: LanguageType.en)"));

    MqttData data;
    data.password = QStringLiteral("s3cr3t-pass");
    data.username = QStringLiteral("agent");
    // The data sits inside another record here, which checks that masking also holds when the
    // outer record prints the inner one.
    const QString text = toText(MqttModel{true, data});
    EXPECT_FALSE(text.contains(QStringLiteral("s3cr3t-pass")));
    // Masking replaces the value only; the neighbouring fields stay readable and in table order.
    EXPECT_TRUE(text.contains(QStringLiteral("username: agent, password: ***, tls: 0")));
    // the persisted configuration keeps its password
    EXPECT_EQ(zara::fromJson<MqttModel>(zara::toJson(MqttModel{true, data})).data.password,
              QStringLiteral("s3cr3t-pass"));
}

TEST(SharedRecords, CopiesOfSettingAndNestedStatus)
{
    const Setting current =
        read<Setting>(R"({"forward_all": "1", "dnd": {"type": "active", "extension": "100"}})");
    const Setting answer = read<Setting>(R"({"forward_all": "2", "dnd": {"type": "deactive"}})");

    // Takes everything from the answer except dnd. With forward_all going from "1" to "2" and dnd
    // from active to deactive, the result has "2" but keeps the active dnd.
    const Setting merged = current.copyWithoutDnD(answer);
    EXPECT_EQ(merged.forwardAll, QStringLiteral("2"));
    EXPECT_EQ(merged.dnd, current.dnd);
    // Merging a setting with itself must change nothing, which would reveal a field that the copy
    // drops or resets.
    EXPECT_EQ(current.copyWithoutDnD(current), current);

    // The opposite of the merge above: dnd comes from the argument and everything else from the
    // receiver, so forwardAll stays "1".
    const Setting off = current.copyWithDnD(answer.dnd);
    EXPECT_EQ(off.dnd.type, QStringLiteral("deactive"));
    EXPECT_EQ(off.forwardAll, QStringLiteral("1"));
    EXPECT_EQ(current.dnd.type, QStringLiteral("active")); // the receiver is unchanged

    const UserInfo info = read<UserInfo>(R"({"id": 3, "status": {"id": 1, "name": "On"}})");
    // Changes the name inside status and keeps the id next to it. Replacing status with a new
    // IdName would lose that id.
    const UserInfo renamed =
        copyWith(info, changeNested(&UserInfo::status, change(&IdName::name, "Off")));
    EXPECT_EQ(renamed.status.name, QStringLiteral("Off"));
    // The id is an any-value, so the expected number is wrapped in json before the comparison.
    EXPECT_EQ(renamed.status.id, json(1));
    EXPECT_EQ(renamed.id, 3);
    EXPECT_EQ(info.status.name, QStringLiteral("On"));

    const Notification unread = read<Notification>(R"({"id": 5, "read": 0})");
    // Marking as read is done on a copy; the record read above is const and keeps its 0.
    EXPECT_EQ(copyWith(unread, change(&Notification::read, 1)).read, 1);
}

} // namespace
} // namespace zara
