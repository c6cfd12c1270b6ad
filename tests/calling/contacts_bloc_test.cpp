// The phone book's records and state machine: reading the backend's entries (without the SIP
// passwords it sends), grouping, the accent-blind search and the stored copy, against the fake
// backend.
#include "calling/contacts/contacts_bloc.h"
#include "calling/customer/calling_repository_imp.h"
#include "platform/http/http_client.h"
#include "platform/state_storage.h"
#include "support/async.h"
#include "support/fake_backend.h"

#include <gtest/gtest.h>

using namespace zara;
using namespace zara::calling;
using namespace zara::test;
using nlohmann::json;

namespace {

const char *const kContactPath = "/apiv2/v2/user/sip-account/contact";

json contactEntry(const char *name, const json &groups = json::array(), const char *ext = "")
{
    return {{"contact_name", name}, {"extension", ext}, {"groups", groups}};
}

json groupEntry(const char *name, int position)
{
    return json::array({{{"name", name}, {"position", position}}});
}

QStringList namesOf(const ContactMap &map)
{
    QStringList out;
    for (const ContactSection &section : map) {
        out << QStringLiteral("[") + section.name + QStringLiteral("]");
        for (const Contact &contact : section.contacts)
            out << contact.name;
    }
    return out;
}

class ContactsBlocTest : public ::testing::Test
{
protected:
    std::shared_ptr<ContactsBloc> makeBloc(bool vietnamese = true,
                                           std::shared_ptr<StateStorage> kept = {})
    {
        HttpClientOptions options;
        options.caCertificates = backend.caCertificates();
        auto repository =
            std::make_shared<CallingRepositoryImp>(std::make_shared<HttpClient>(options), [this] {
                return std::optional<QString>(backend.address());
            });
        return std::make_shared<ContactsBloc>(repository, kept ? kept : storage,
                                              [vietnamese] { return vietnamese; });
    }

    void serve(const json &contacts)
    {
        backend.on("GET", kContactPath, FakeResponse::json({{"data", contacts}}));
    }

    // Loads and waits for the first state after the load that is not loading.
    static void load(ContactsBloc &bloc)
    {
        QObject context;
        bool settled = false;
        bloc.listen(&context, [&settled](const ContactsState &state) {
            settled = state.kind != ContactsKind::Loading;
        });
        bloc.add(GetContactsEvent{});
        ASSERT_TRUE(waitUntil([&] { return settled; }));
    }

    FakeBackend backend;
    std::shared_ptr<MemoryStateStorage> storage = std::make_shared<MemoryStateStorage>();
};

// A storage that counts what is written to it.
class CountingStorage final : public StateStorage
{
public:
    std::optional<json> read(const QString &key) const override { return m_kept.read(key); }
    void write(const QString &key, const json &value) override
    {
        ++writes;
        m_kept.write(key, value);
    }
    // Written as text: kept as given, to compare with the text of the tree it reads as.
    void writeText(const QString &key, const std::string &text) override
    {
        lastText = text;
        StateStorage::writeText(key, text);
    }
    void remove(const QString &key) override { m_kept.remove(key); }
    void clear() override { m_kept.clear(); }

    int writes = 0;
    std::string lastText;

private:
    MemoryStateStorage m_kept;
};

} // namespace

TEST(ContactRecords, PasswordsAreDroppedAndAccountsNeedFiveFields)
{
    const json sent = {{"id_contact", 3.9},
                       {"contact_name", "An"},
                       {"status", nullptr},
                       {"sip_accounts",
                        {{{"sip_server", "s"},
                          {"auth_username", "a"},
                          {"username", "u"},
                          {"password", "hunter2-secret"},
                          {"alias", "101"},
                          {"protocol", "wss"}}}}};
    const Contact contact = fromJson<Contact>(sent);
    EXPECT_EQ(contact.id, 3);
    EXPECT_EQ(contact.status.id, 4) << "null takes the empty status";
    EXPECT_EQ(contact.group.id, -1);
    ASSERT_EQ(contact.sipAccounts.size(), 1);
    EXPECT_TRUE(contact.sipAccounts[0].isNotEmpty());
    EXPECT_EQ(toJson(contact).dump().find("password"), std::string::npos);
    EXPECT_EQ(toJson(contact).dump().find("hunter2"), std::string::npos);
    EXPECT_FALSE(toText(contact).contains(QLatin1String("hunter2")));
    EXPECT_FALSE(toText(contact).contains(QLatin1String("password")));
    EXPECT_EQ(fromJson<Contact>(toJson(contact)), contact);

    const ContactSipAccount full = contact.sipAccounts[0];
    for (QString ContactSipAccount::*field :
         {&ContactSipAccount::sipServer, &ContactSipAccount::authUsername,
          &ContactSipAccount::username, &ContactSipAccount::alias, &ContactSipAccount::protocol}) {
        ContactSipAccount missing = full;
        missing.*field = QString();
        EXPECT_FALSE(missing.isNotEmpty());
    }
    EXPECT_THROW(fromJson<Contact>(json{{"contact_name", 5}}), RecordReadError);
}

TEST(ContactGrouping, GroupsByFirstGroupAndRanksTheUngroupedLast)
{
    QList<Contact> contacts;
    for (const json &entry :
         {contactEntry("zed", groupEntry("Sales", 2)), contactEntry("Ánh"),
          contactEntry("bob", groupEntry("Care", 1)), contactEntry("Bao", groupEntry("Sales", 2)),
          contactEntry("Anna"),
          // A second "Care" at a later position moves the whole group behind "Sales".
          contactEntry("Cu", groupEntry("Care", 3)),
          // group is informative only: without groups the entry is ungrouped.
          json{{"contact_name", "Dan"}, {"group", {{"name", "Sales"}, {"position", 2}}}}})
        contacts.append(fromJson<Contact>(entry));
    EXPECT_EQ(namesOf(ContactsBloc::toMap(contacts, QStringLiteral("Khác"))),
              QStringList({"[Sales]", "Bao", "zed", "[Care]", "bob", "Cu", "[Khác]", "Anna", "Dan",
                           "Ánh"}));
    EXPECT_EQ(ContactsBloc::toMap(contacts, QStringLiteral("Other")).last().name, "Other");
}

// A keystroke's result is placed through the list's index; it must be what grouping the found
// entries gives, whatever the groups' ranks, names and the language's other-group are.
TEST_F(ContactsBlocTest, SearchResultIsGroupedAsTheFoundEntriesGroup)
{
    QList<Contact> contacts;
    for (const json &entry : {
             contactEntry("zed", groupEntry("Sales", 2), "301"),
             contactEntry("Ánh"),
             contactEntry("bob", groupEntry("Care", 1), "302"),
             contactEntry("Bao", groupEntry("Sales", 2)),
             contactEntry("anna"),
             contactEntry("Cu", groupEntry("Care", 3), "313"),
             // A group named as the other-group holds the ungrouped entries too.
             contactEntry("Bảo", groupEntry("Khác", 0)),
             contactEntry("bao", groupEntry("Sales", 2)), // equal names keep list order
             contactEntry("Anh", groupEntry("Other", 9999)),
             contactEntry("Bob", groupEntry("Care", 1), "330"),
         })
        contacts.append(fromJson<Contact>(entry));
    for (const bool vietnamese : {true, false}) {
        auto bloc = makeBloc(vietnamese);
        const QString other = vietnamese ? QStringLiteral("Khác") : QStringLiteral("Other");
        for (const char *query : {"b", "bao", "an", "anh", "cu", "3", "30", "   ", "zzzz"}) {
            SCOPED_TRACE(testing::Message() << query << (vietnamese ? " vi" : " en"));
            const QString typed = QString::fromUtf8(query);
            EXPECT_EQ(namesOf(bloc->searchMap(contacts, typed)),
                      namesOf(ContactsBloc::toMap(bloc->search(contacts, typed), other)));
        }
    }
}

TEST_F(ContactsBlocTest, LoadGroupsInTheActiveLanguageAndFailsWithoutData)
{
    serve({contactEntry("Nguyễn Văn An", groupEntry("Sales", 1), "101"), contactEntry("Bình")});
    auto bloc = makeBloc();
    load(*bloc);
    ASSERT_EQ(bloc->state().kind, ContactsKind::Loaded);
    EXPECT_EQ(namesOf(bloc->state().contactMap),
              QStringList({"[Sales]", "Nguyễn Văn An", "[Khác]", "Bình"}));
    EXPECT_EQ(backend.lastRequest().path, QString::fromLatin1(kContactPath));

    // An answer without "data" keeps what was loaded and ends in an error.
    backend.on("GET", kContactPath, FakeResponse::json({{"success", true}}));
    load(*bloc);
    EXPECT_EQ(bloc->state().kind, ContactsKind::Error);
    EXPECT_TRUE(bloc->state().error);
    EXPECT_EQ(bloc->state().contactList.size(), 2);
}

TEST_F(ContactsBlocTest, SearchIgnoresAccentsAndCase)
{
    auto bloc = makeBloc();
    // A search over an empty phone book emits nothing.
    bloc->add(SearchContactsEvent{QStringLiteral("an")});
    spin(30);
    EXPECT_EQ(bloc->state().kind, ContactsKind::Initial);

    serve({contactEntry("Nguyễn Văn An", json::array(), "201"),
           contactEntry("Trần Bình", {}, "202"),
           json{{"contact_name", "Lê Cường"}, {"mobile_number", "0912345678"}}});
    load(*bloc);
    struct Case
    {
        const char *query;
        ContactsKind kind;
        QStringList found;
    };
    for (const Case &c : {
             Case{"van an", ContactsKind::Searched, {"[Khác]", "Nguyễn Văn An"}},
             Case{"VĂN AN", ContactsKind::Searched, {"[Khác]", "Nguyễn Văn An"}},
             Case{"202", ContactsKind::Searched, {"[Khác]", "Trần Bình"}},
             Case{"0912", ContactsKind::Searched, {"[Khác]", "Lê Cường"}},
             Case{"cuong", ContactsKind::Searched, {"[Khác]", "Lê Cường"}},
             Case{"le cuong", ContactsKind::Searched, {"[Khác]", "Lê Cường"}},
             Case{"   ",
                  ContactsKind::Searched,
                  {"[Khác]", "Lê Cường", "Nguyễn Văn An", "Trần Bình"}},
             Case{"xyzw", ContactsKind::Searched, {}},
             Case{"", ContactsKind::Loaded, {}},
         }) {
        bloc->add(SearchContactsEvent{QString::fromUtf8(c.query)});
        EXPECT_TRUE(waitUntil([&] {
            return bloc->state().kind == c.kind && namesOf(bloc->state().searchMap) == c.found;
        })) << c.query;
        EXPECT_EQ(bloc->state().contactList.size(), 3) << c.query;
    }
}

TEST_F(ContactsBlocTest, StoredPhoneBookIsRestoredHoldsNoPasswordAndGoesAtReset)
{
    json withAccount = contactEntry("Ánh", groupEntry("Care", 5));
    withAccount["sip_accounts"] = {{{"username", "1001"}, {"password", "s3cret-pw"}}};
    serve({withAccount, contactEntry("Bảo", groupEntry("Ban giám đốc", 1)), contactEntry("Zoe")});
    {
        auto bloc = makeBloc();
        load(*bloc);
        bloc->add(SearchContactsEvent{QStringLiteral("anh")});
        ASSERT_TRUE(waitUntil([&] { return bloc->state().kind == ContactsKind::Searched; }));
    }
    const std::optional<json> stored = storage->read(QStringLiteral("ContactsBloc"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->dump().find("password"), std::string::npos);
    EXPECT_EQ(stored->dump().find("s3cret"), std::string::npos);
    EXPECT_FALSE(stored->contains("searchMap"));

    // The next start shows the stored book, groups in display order, before any load.
    auto restored = makeBloc();
    ASSERT_TRUE(waitUntil([&] { return restored->state().kind == ContactsKind::Loaded; }));
    EXPECT_EQ(namesOf(restored->state().contactMap),
              QStringList({"[Ban giám đốc]", "Bảo", "[Care]", "Ánh", "[Khác]", "Zoe"}));
    EXPECT_TRUE(restored->state().searchMap.isEmpty());

    restored->add(ResetContactsEvent{});
    ASSERT_TRUE(waitUntil([&] { return restored->state().kind == ContactsKind::Initial; }));
    EXPECT_TRUE(restored->state().contactList.isEmpty());
    EXPECT_FALSE(storage->read(QStringLiteral("ContactsBloc")));

    // An unreadable stored form is ignored.
    storage->write(QStringLiteral("ContactsBloc"),
                   {{"contactList", {{{"contact_name", 1}}}}, {"contactMap", json::object()}});
    auto unreadable = makeBloc();
    spin(50);
    EXPECT_EQ(unreadable->state().kind, ContactsKind::Initial);
}

// The stored book is decoded away from the UI thread: the machine starts empty, takes the
// stored list when it is ready, searches it at once and writes nothing back; a list loaded
// before the stored one is ready wins over it.
TEST_F(ContactsBlocTest, RestoreWritesNothingBackAndYieldsToANewerList)
{
    serve({contactEntry("Ánh", groupEntry("Care", 5)), contactEntry("Bảo")});
    {
        auto bloc = makeBloc();
        load(*bloc);
    }
    auto counting = std::make_shared<CountingStorage>();
    counting->write(QStringLiteral("ContactsBloc"), *storage->read(QStringLiteral("ContactsBloc")));
    counting->writes = 0;

    auto restored = makeBloc(true, counting);
    ASSERT_TRUE(waitUntil([&] { return restored->state().kind == ContactsKind::Loaded; }));
    EXPECT_EQ(namesOf(restored->state().contactMap),
              QStringList({"[Care]", "Ánh", "[Khác]", "Bảo"}));
    restored->add(SearchContactsEvent{QStringLiteral("bao")});
    ASSERT_TRUE(waitUntil([&] { return restored->state().kind == ContactsKind::Searched; }));
    EXPECT_EQ(namesOf(restored->state().searchMap), QStringList({"[Khác]", "Bảo"}));
    spin(50);
    EXPECT_EQ(counting->writes, 0) << "a restore writes nothing back";

    // A load sent at once: whichever comes first, the served list is the one that stays.
    serve({contactEntry("Chi", groupEntry("Zalo", 1)), contactEntry("Dũng", groupEntry("Bán", 2)),
           contactEntry("Em")});
    auto loading = makeBloc(true, counting);
    load(*loading);
    ASSERT_TRUE(waitUntil([&] { return counting->writes == 1; }));
    spin(50);
    EXPECT_EQ(loading->state().kind, ContactsKind::Loaded);
    EXPECT_EQ(loading->state().contactList.size(), 3);
    EXPECT_EQ(counting->writes, 1) << "the loaded list is written once";
    // Its entry, made as text on a worker, is the text of its JSON tree byte for byte.
    EXPECT_EQ(counting->lastText, counting->read(QStringLiteral("ContactsBloc"))->dump());
    EXPECT_EQ(counting->read(QStringLiteral("ContactsBloc"))->at("contactMap").size(), 3u);
}
