// The ticket repository against the fake HTTPS backend: list queries in their order, the ticket
// read from the top level, what an answer without data gives per list, and the two multipart
// bodies part by part.
#include "support/multipart_parts.h"
#include "support/test_files.h"
#include "tickets/ticket_backend_test.h"

using namespace zara;
using namespace zara::tickets;
using namespace zara::test;
using nlohmann::json;

namespace {

using TicketRepositoryTest = TicketBackendTest;

// The repository is called through awaitReply and judged by what the fake backend recorded, either
// the raw query or the multipart body. Each test registers an answer for a path, makes the call
// and then looks at lastRequest, so a request must be checked before the next one is sent. The
// text part names are kept here as ordered lists because the form tests compare the order as well
// as the names. This one has 19 entries, so in a creation body the parts that follow the texts
// start at index 19.
const QList<QByteArray> kCreationTexts = {"id_customer",
                                          "customer_phone",
                                          "customer_name",
                                          "customer_address",
                                          "name",
                                          "id_type",
                                          "id_service_category",
                                          "id_related",
                                          "id_service_reason",
                                          "id_process_unit",
                                          "id_owner",
                                          "date_due",
                                          "date_appoint",
                                          "content",
                                          "id_priority",
                                          "id_contact_channel",
                                          "id_status",
                                          "solution",
                                          "is_base64"};

// The order here differs from the creation list: id_feedback leads and name comes near the end.
// With 15 entries, the first part after the texts has index 15.
const QList<QByteArray> kProcessTexts = {"id_feedback",
                                         "id_process_unit",
                                         "id_owner",
                                         "id_status",
                                         "id_priority",
                                         "date_appoint",
                                         "date_due",
                                         "solution",
                                         "content",
                                         "id_type",
                                         "id_service_category",
                                         "id_related",
                                         "name",
                                         "id_contact_channel",
                                         "is_base64"};

// The ticket sits under "data" here, which is where creating and processing read it, unlike
// getTicketInfo, which reads the top level.
json ticketAnswer(int id)
{
    return {{"success", true}, {"data", {{"id", id}, {"allow_process", true}}}};
}

} // namespace

TEST_F(TicketRepositoryTest, ListQueriesKeepTheirOrderAndRepeatListKeys)
{
    backend.on("GET", "/apiv2/v2/feedback/index",
               FakeResponse::json({{"meta", {{"totalPage", 4}}}, {"data", {{{"id", 8}}}}}));
    struct Case
    {
        QueryParams params;
        QByteArray query;
    };
    // A page given in the parameters overrides the page argument but keeps its place: page 2 with
    // {"page", 5} gives page=5 still ahead of keyword. A list value repeats its key, so {1, 2}
    // becomes ids_type=1&ids_type=2.
    const Case cases[] = {
        {{{"keyword", "abc"}}, "id_preset=3&page=2&keyword=abc"},
        {{{"keyword", "abc"}, {"page", 5}}, "id_preset=3&page=5&keyword=abc"},
        {{{"ids_type", {1, 2}}}, "id_preset=3&page=2&ids_type=1&ids_type=2"},
        {{}, "id_preset=3&page=2"},
    };
    for (const Case &c : cases) {
        const auto page = awaitReply(repository->getTicketList(3, 2, c.params));
        // The raw text is compared, so a change in the order of the keys fails even when the
        // values are right.
        EXPECT_EQ(backend.lastRequest().rawQuery, c.query);
        ASSERT_TRUE(page.data);
        EXPECT_EQ(page.data->first().id, 8);
        EXPECT_EQ(page.meta->totalPage, 4);
    }

    // The two ids differ on purpose: reading the ticket from "data" would give 99 instead of 12.
    backend.on("GET", "/apiv2/v2/feedback/info",
               FakeResponse::json({{"id", 12}, {"data", {{"id", 99}}}}));
    EXPECT_EQ(awaitReply(repository->getTicketInfo(12)).id, 12) << "the top level is the ticket";
    EXPECT_EQ(backend.lastRequest().rawQuery, "id=12");
}

TEST_F(TicketRepositoryTest, AnAnswerWithoutDataGivesEmptyOrFailsAsEachListSays)
{
    struct Case
    {
        const char *path;
        // When true, a null "data" reads as a list of size 0; when false, the same answer makes
        // the call throw.
        bool emptyWithoutData;
        // A function rather than a ready task, because the loop fetches each list twice, once with
        // data and once without, and each fetch needs a task of its own.
        std::function<QCoro::Task<qsizetype>()> fetch;
        QByteArray query;
    };
    // Reduces lists of different element types to their size so that they fit one table. The task
    // is taken by value, so it lives in the coroutine's own frame while it is awaited.
    auto sizeOf = [](auto task) -> QCoro::Task<qsizetype> {
        auto list = co_await task;
        co_return list.size();
    };
    auto &r = repository;
    const Case cases[] = {
        {"/feedback/get-types", true, [&] { return sizeOf(r->getTicketTypes()); }, ""},
        {"/feedback/get-users", false, [&] { return sizeOf(r->getTicketUsers()); }, ""},
        {"/feedback/get-service-categories", true,
         [&] { return sizeOf(r->getTicketServiceCategories()); }, ""},
        {"/feedback/get-stores", false, [&] { return sizeOf(r->getStores()); }, ""},
        {"/feedback/get-process-units", true, [&] { return sizeOf(r->getTicketProcessUnits()); },
         ""},
        {"/feedback/get-priorities", false, [&] { return sizeOf(r->getTicketPriorities()); }, ""},
        {"/feedback/get-contact-channels", false,
         [&] { return sizeOf(r->getTicketContactChannels()); }, ""},
        {"/feedback/get-statuses", false, [&] { return sizeOf(r->getTicketStatuses()); }, ""},
        {"/feedback/get-process-unit-owners", true,
         [&] { return sizeOf(r->getTicketProcessUnitOwners(5)); }, "id_process_unit=5"},
        {"/feedback/get-service-reasons", false,
         [&] { return sizeOf(r->getTicketServiceReasons(6)); }, "id_related=6"},
        {"/feedback/get-related", true, [&] { return sizeOf(r->getTicketRelated(7)); },
         "id_service_category=7"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        const QString path = QStringLiteral("/apiv2") + c.path;
        // Both rows carry id, id_type and id_status at once, so one body can answer all eleven
        // lists, whichever of these keys a record reads.
        backend.on("GET", path,
                   FakeResponse::json({{"data",
                                        {{{"id", 1}, {"id_type", 1}, {"id_status", 1}},
                                         {{"id", 2}, {"id_type", 2}, {"id_status", 2}}}}}));
        EXPECT_EQ(awaitReply(c.fetch()), 2);
        EXPECT_EQ(backend.lastRequest().rawQuery, c.query);
        // "success" stays true, so the outcome depends on the missing data and not on a reported
        // failure.
        backend.on("GET", path, FakeResponse::json({{"success", true}, {"data", nullptr}}));
        if (c.emptyWithoutData)
            EXPECT_EQ(awaitReply(c.fetch()), 0);
        else
            EXPECT_ANY_THROW(awaitReply(c.fetch()));
    }

    // The presets come back as the whole answer, so the caller has to test its data member.
    // Creating and processing have no such form: without a ticket in "data" they throw.
    backend.on("GET", "/apiv2/feedback/get-presets", FakeResponse::json({{"success", true}}));
    EXPECT_FALSE(awaitReply(repository->getPresets()).data) << "handed over with data absent";
    backend.on("POST", "/apiv2/v2/feedback/create", FakeResponse::json({{"success", true}}));
    EXPECT_ANY_THROW(awaitReply(repository->createNewTicket({})));
    backend.on("POST", "/apiv2/v2/feedback/process", FakeResponse::json({{"data", nullptr}}));
    EXPECT_ANY_THROW(awaitReply(repository->updateTicket({})));
}

TEST_F(TicketRepositoryTest, CreationSendsEveryTextPartThenFollowersFilesAndImages)
{
    backend.on("POST", "/apiv2/v2/feedback/create", FakeResponse::json(ticketAnswer(41)));
    const QString pdf = dir.filePath(QStringLiteral("báo giá.pdf"));
    const QString shot = dir.filePath(QStringLiteral("a.png"));
    const QString photo = dir.filePath(QStringLiteral("b.jpg"));
    writeFile(pdf, "%PDF");
    writeFile(shot, "PNG1");
    writeFile(photo, "JPG2");

    TicketCreatingEntity entity;
    entity.customer.id = 9;
    entity.customer.name = QStringLiteral("Lan");
    // Two phones are set, but the form has a single customer_phone part, and the first number,
    // 0901, is the one that goes into it.
    entity.customer.phone = {QStringLiteral("0901"), QStringLiteral("0902")};
    entity.name = QStringLiteral("Mất nước");
    entity.idType = 2;
    entity.idServiceCategory = 3;
    entity.idProcessUnit = 4;
    entity.idOwner = 5;
    entity.dateDue = QStringLiteral("2026-12-20 08:30");
    entity.idPriority = 1;
    entity.idStatus = 1;
    entity.idFollowers = {11, 12};
    entity.files = {pdf};
    entity.images = {shot, photo};
    const Ticket created = awaitReply(repository->createNewTicket(entity));
    EXPECT_EQ(created.id, 41);

    const QList<FormPart> parts = formParts(backend.lastRequest());
    // The 19 texts take indexes 0 to 18, the followers 19 and 20, the file 21 and the images 22
    // and 23. The fixed indexes further down rest on this layout and must move when a text part is
    // added.
    QList<QByteArray> expected = kCreationTexts;
    expected << "id_followers[]"
             << "id_followers[]"
             << "files[]"
             << "images[]"
             << "images[]";
    EXPECT_EQ(partNames(parts), expected);
    // A text part must not carry a file name, since that is what sets it apart from an upload in a
    // multipart form.
    for (int i = 0; i < kCreationTexts.size(); ++i)
        EXPECT_FALSE(parts[i].fileName) << parts[i].name.constData();
    EXPECT_EQ(partValue(parts, "id_customer"), "9");
    EXPECT_EQ(partValue(parts, "customer_phone"), "0901");
    EXPECT_EQ(partValue(parts, "customer_address"), "");
    // idRelated was not set on the entity, yet its part is still sent, so the set of text parts
    // stays the same whatever is filled in.
    EXPECT_EQ(partValue(parts, "id_related"), "") << "none goes as an empty part";
    EXPECT_EQ(partValue(parts, "id_contact_channel"), "");
    EXPECT_EQ(partValue(parts, "date_due"), "2026-12-20 08:30");
    EXPECT_EQ(partValue(parts, "date_appoint"), "");
    EXPECT_EQ(partValue(parts, "name"), QStringLiteral("Mất nước").toUtf8());
    EXPECT_EQ(partValue(parts, "is_base64"), "0");
    EXPECT_EQ(parts[19].body, "11");
    EXPECT_EQ(parts[20].body, "12");
    // The name is sent without its directory and as UTF-8 bytes, which the accented letters would
    // show if another encoding were used.
    EXPECT_EQ(parts[21].fileName, QStringLiteral("báo giá.pdf").toUtf8());
    EXPECT_EQ(parts[21].body, "%PDF");
    EXPECT_EQ(parts[22].fileName, QByteArray("a.png"));
    EXPECT_EQ(parts[23].fileName, QByteArray("b.jpg"));
    EXPECT_EQ(parts[23].body, "JPG2");
    for (int i = 21; i < 24; ++i)
        EXPECT_EQ(parts[i].contentType, "application/octet-stream");

    // A customer without phones goes with an empty phone; a file that cannot be read sends
    // nothing.
    const int sent = backend.requests().size();
    entity.customer.phone.clear();
    entity.idFollowers.clear();
    entity.files.clear();
    // Empty lists add no part at all, unlike empty texts, so the body shrinks to exactly the 19
    // text names.
    entity.images.clear();
    awaitReply(repository->createNewTicket(entity));
    EXPECT_EQ(partNames(formParts(backend.lastRequest())), kCreationTexts);
    EXPECT_EQ(partValue(formParts(backend.lastRequest()), "customer_phone"), "");
    entity.files = {dir.filePath(QStringLiteral("missing.pdf"))};
    EXPECT_ANY_THROW(awaitReply(repository->createNewTicket(entity)));
    // The creation without phones adds one request. The one with the missing file must throw
    // before it reaches the backend, so the total stays at sent + 1.
    EXPECT_EQ(backend.requests().size(), sent + 1);
}

TEST_F(TicketRepositoryTest, ProcessingSendsItsFifteenTextPartsFirst)
{
    backend.on("POST", "/apiv2/v2/feedback/process", FakeResponse::json(ticketAnswer(7)));
    // Only the ids are filled in; the texts and the lists keep their defaults. The body must still
    // hold all fifteen text parts, with the unset ones empty.
    TicketUpdatingEntity statusOnly;
    statusOnly.idFeedback = 7;
    statusOnly.idProcessUnit = 4;
    statusOnly.idOwner = 5;
    statusOnly.idPriority = 2;
    statusOnly.idStatus = 3;
    EXPECT_EQ(awaitReply(repository->updateTicket(statusOnly)).id, 7);
    QList<FormPart> parts = formParts(backend.lastRequest());
    EXPECT_EQ(partNames(parts), kProcessTexts);
    EXPECT_EQ(partValue(parts, "id_feedback"), "7");
    EXPECT_EQ(partValue(parts, "id_status"), "3");
    EXPECT_EQ(partValue(parts, "content"), "");
    EXPECT_EQ(partValue(parts, "id_type"), "");
    EXPECT_EQ(partValue(parts, "is_base64"), "0");

    const QString file = dir.filePath(QStringLiteral("f.txt"));
    const QString image1 = dir.filePath(QStringLiteral("i1.png"));
    const QString image2 = dir.filePath(QStringLiteral("i2.png"));
    for (const QString &path : {file, image1, image2})
        writeFile(path, "x");
    // Copying the first entity keeps its ids, so the two bodies differ only in the content and the
    // uploads.
    TicketUpdatingEntity withFiles = statusOnly;
    // A follower list that is set but empty sends no id_followers[] part, which is why the
    // expected names go straight from the texts to files[].
    withFiles.idFollowers = QList<int>{};
    withFiles.files = QStringList{file};
    withFiles.images = QStringList{image1, image2};
    withFiles.content = QStringLiteral("<p>ok</p>");
    awaitReply(repository->updateTicket(withFiles));
    parts = formParts(backend.lastRequest());
    QList<QByteArray> expected = kProcessTexts;
    expected << "files[]"
             << "images[]"
             << "images[]";
    EXPECT_EQ(partNames(parts), expected);
    // Index 15 is the file, so the two images are at 16 and 17, in the order of the list.
    EXPECT_EQ(parts[16].fileName, QByteArray("i1.png"));
    EXPECT_EQ(parts[17].fileName, QByteArray("i2.png"));
    EXPECT_EQ(partValue(parts, "content"), "<p>ok</p>");
}
