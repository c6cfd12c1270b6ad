// The task and to-do repositories against the fake HTTPS backend: list queries in their order
// with bare keys and repeated list keys, the task read from the top level, the calendar as a JSON
// POST, the two multipart bodies part by part, and what an answer without data gives.
#include "support/multipart_parts.h"
#include "support/test_files.h"
#include "tasks/task_backend_test.h"

using namespace zara;
using namespace zara::tasks;
using namespace zara::test;
using nlohmann::json;

namespace {

using TaskRepositoryTest = TaskBackendTest;

// The backend's usual envelope, with the task under data; creating and updating read the task from
// there.
json taskAnswer(int id)
{
    return {{"success", true}, {"data", {{"id", id}}}};
}

} // namespace

TEST_F(TaskRepositoryTest, ListQueriesKeepTheirOrderWithBareKeysAndRepeatedListKeys)
{
    backend.on("GET", "/apiv2/v2/task/index",
               FakeResponse::json({{"meta", {{"totalPage", 4}}}, {"data", {{{"id", 8}}}}}));
    struct Case
    {
        std::optional<int> ticket;
        QueryParams filter;
        QByteArray query;
    };
    // No ticket gives the bare key feedback_related, while an empty text keeps its equals sign. A
    // filter entry with the name of a default replaces the value in place: page 3 overrides the
    // argument 1 without moving or repeating the key. A list repeats its key for each value, and a
    // space is sent as a plus.
    const Case cases[] = {
        {std::nullopt, {}, "feedback_related&page=1"},
        {std::nullopt, {{"keyword", ""}}, "feedback_related&page=1&keyword="},
        {5, {{"keyword", "a b"}}, "feedback_related=5&page=1&keyword=a+b"},
        {5, {{"feedback_related", 9}, {"page", 3}}, "feedback_related=9&page=3"},
        {std::nullopt,
         {{"ids_status", {1, 3}}},
         "feedback_related&page=1&ids_status=1&ids_status=3"},
    };
    for (const Case &c : cases) {
        const auto page = awaitReply(repository->getTaskList(c.ticket, 1, c.filter));
        EXPECT_EQ(backend.lastRequest().rawQuery, c.query);
        ASSERT_TRUE(page.data);
        EXPECT_EQ(page.data->first().id, 8);
    }
    // Unlike the calls in the next test, a task list without data does not throw; the caller gets
    // a page whose data is empty and has to check it.
    backend.on("GET", "/apiv2/v2/task/index", FakeResponse::json({{"success", true}}));
    EXPECT_FALSE(awaitReply(repository->getTaskList(1, 1, {})).data) << "handed over as received";

    // The two ids differ so that reading the task from data, as the create and update answers are
    // read, would give 99 and fail.
    backend.on("GET", "/apiv2/v2/task/info",
               FakeResponse::json({{"id", 12}, {"data", {{"id", 99}}}}));
    EXPECT_EQ(awaitReply(repository->getTaskInfo(12)).id, 12) << "the top level is the task";
    EXPECT_EQ(backend.lastRequest().rawQuery, "id=12");
}

TEST_F(TaskRepositoryTest, TheCalendarIsAJsonPostAndListsWithoutDataFail)
{
    backend.on("POST", "/apiv2/v2/task/calendar",
               FakeResponse::json({{"data", {{{"id", 3}, {"status", 2.0}}}}}));
    const auto tasks = awaitReply(repository->getTaskCalendar("2026-12-01", "2026-12-31"));
    ASSERT_EQ(tasks.size(), 1);
    EXPECT_EQ(tasks.first().status, 2);
    const CapturedRequest request = backend.lastRequest();
    EXPECT_EQ(request.method, "POST");
    EXPECT_TRUE(request.header("Content-Type").startsWith("application/json"));
    // The body is compared as parsed JSON, so key order and spacing do not matter.
    EXPECT_EQ(request.json(), (json{{"date_from", "2026-12-01"}, {"date_to", "2026-12-31"}}));

    struct Case
    {
        const char *method;
        const char *path;
        std::function<void()> call;
    };
    auto &r = repository;
    const Case cases[] = {
        {"POST", "/v2/task/calendar", [&] { awaitReply(r->getTaskCalendar("a", "b")); }},
        {"GET", "/task/get-statuses", [&] { awaitReply(r->getTaskStatuses()); }},
        {"GET", "/feedback/get-owners", [&] { awaitReply(r->getTaskOwners()); }},
        {"GET", "/task/get-groups", [&] { awaitReply(r->getTaskGroups()); }},
        {"GET", "/task/get-priorities", [&] { awaitReply(r->getTaskPriorities()); }},
        {"POST", "/v2/task/create", [&] { awaitReply(r->createNewTask({})); }},
        {"POST", "/v2/task/process", [&] { awaitReply(r->updateTask({})); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        // data is present but null, with success still true, so the failure has to come from the
        // missing content and not from a status or flag.
        backend.on(c.method, QStringLiteral("/apiv2") + c.path,
                   FakeResponse::json({{"success", true}, {"data", nullptr}}));
        EXPECT_ANY_THROW(c.call());
        // Without this the throw alone could come from a call that failed before sending; the path
        // shows that the intended endpoint was asked.
        EXPECT_EQ(backend.lastRequest().path, QStringLiteral("/apiv2") + c.path);
    }
}

TEST_F(TaskRepositoryTest, ProcessingSendsEveryScalarPartThenFilesAndNoFollowers)
{
    backend.on("POST", "/apiv2/v2/task/process", FakeResponse::json(taskAnswer(5)));
    // The name has a space and accented letters, so the check on fileName below also covers its
    // encoding as UTF-8.
    const QString report = dir.filePath(QStringLiteral("biên bản.pdf"));
    writeFile(report, "%PDF");
    TaskUpdatingEntity processing;
    processing.id = 5;
    processing.idStatus = 2;
    processing.content = QStringLiteral("Đã xử lý");
    processing.duration = QStringLiteral("90");
    processing.files = {report};
    EXPECT_EQ(awaitReply(repository->updateTask(processing)).id, 5);

    const QList<FormPart> parts = formParts(backend.lastRequest());
    // Nine text parts are sent even though five of them were not set; those go out with an empty
    // value instead of being left out. The file comes after them.
    EXPECT_EQ(partNames(parts),
              (QList<QByteArray>{"id", "id_status", "content", "duration", "name", "id_receiver",
                                 "id_priority", "id_task_group", "is_overtime", "files[]"}));
    EXPECT_EQ(partValue(parts, "content"), QStringLiteral("Đã xử lý").toUtf8());
    EXPECT_EQ(partValue(parts, "duration"), "90");
    for (const QByteArray &name :
         {"name", "id_receiver", "id_priority", "id_task_group", "is_overtime"})
        EXPECT_EQ(partValue(parts, name), "") << name.constData();
    EXPECT_EQ(parts.last().fileName, QStringLiteral("biên bản.pdf").toUtf8());
    // The part is sent with the general binary type although the name ends in .pdf, so the type
    // does not follow the extension.
    EXPECT_EQ(parts.last().contentType, "application/octet-stream");
    EXPECT_EQ(parts.last().body, "%PDF");

    // The copy keeps the id, status, content and duration, and adds the optional fields that were
    // unset before.
    TaskUpdatingEntity editing = processing;
    editing.files.clear();
    editing.idFollowers = QList<int>{4, 6};
    editing.isOvertime = true;
    editing.idReceiver = 8;
    awaitReply(repository->updateTask(editing));
    const QList<FormPart> edited = formParts(backend.lastRequest());
    // mid(9) skips the nine text parts. Two followers give two parts of the same name, and with
    // the files cleared nothing follows them.
    EXPECT_EQ(partNames(edited).mid(9), (QList<QByteArray>{"id_followers[]", "id_followers[]"}));
    EXPECT_EQ(partValue(edited, "is_overtime"), "1");
    EXPECT_EQ(partValue(edited, "id_receiver"), "8");
}

TEST_F(TaskRepositoryTest, CreationSendsItsTextPartsInFormOrderThenFollowersAndFiles)
{
    backend.on("POST", "/apiv2/v2/task/create", FakeResponse::json(taskAnswer(41)));
    const QString shot = dir.filePath(QStringLiteral("a.png"));
    writeFile(shot, "PNG1");
    TaskCreatingEntity entity;
    entity.idCustomer = 9;
    entity.idFeedback = 3;
    entity.name = QStringLiteral("Gọi lại");
    entity.idReceiver = 7;
    entity.idPriority = 1;
    entity.idTaskGroup = 2;
    EXPECT_EQ(awaitReply(repository->createNewTask(entity)).id, 41);
    // This is the order on the wire, which differs from the order the entity is filled in above:
    // name is set third but sent seventh.
    const QList<QByteArray> texts = {"id_customer",   "id_feedback", "id_receiver", "id_priority",
                                     "id_task_group", "note",        "name",        "is_overtime"};
    QList<FormPart> parts = formParts(backend.lastRequest());
    EXPECT_EQ(partNames(parts), texts) << "no follower part without followers";
    // Here an overtime flag that was not set goes out as 0, whereas the update form sends an empty
    // value for it.
    EXPECT_EQ(partValue(parts, "is_overtime"), "0");
    EXPECT_EQ(partValue(parts, "note"), "");

    entity.idFollowers = {11, 12};
    entity.images = {shot};
    entity.isOvertime = true;
    awaitReply(repository->createNewTask(entity));
    parts = formParts(backend.lastRequest());
    const QList<QByteArray> withParts = {"id_followers[]", "id_followers[]", "images[]"};
    // Added lists go after the text parts, one part for each follower and then the image, so the
    // first eight names stay as they were.
    EXPECT_EQ(partNames(parts), texts + withParts);
    EXPECT_EQ(partValue(parts, "is_overtime"), "1");

    // The count is taken first because this test has already sent two requests. missing.pdf is
    // never written to the directory, so opening it fails.
    const int sent = backend.requests().size();
    entity.files = {dir.filePath(QStringLiteral("missing.pdf"))};
    EXPECT_ANY_THROW(awaitReply(repository->createNewTask(entity)));
    EXPECT_EQ(backend.requests().size(), sent) << "nothing is sent for an unreadable file";
}

TEST_F(TaskRepositoryTest, TheTodoPageIsTheWholeBodyAskedForByPage)
{
    backend.on("GET", "/apiv2/v2/to-do/index",
               FakeResponse::json({{"meta", {{"next", 1}}}, {"data", {{{"id_todo", 4}}}}}));
    const TodoModel page = awaitReply(todoRepository->getTodo(0));
    // Page 0 is sent as given; the repository neither shifts it to 1 nor drops it.
    EXPECT_EQ(backend.lastRequest().rawQuery, "page=0");
    ASSERT_EQ(page.data.size(), 1);
    EXPECT_EQ(page.data.first().id, 4);
    // A number where the list of rows belongs makes the call fail instead of giving an empty page.
    backend.on("GET", "/apiv2/v2/to-do/index", FakeResponse::json({{"data", 3}}));
    EXPECT_ANY_THROW(awaitReply(todoRepository->getTodo(1)));
}
