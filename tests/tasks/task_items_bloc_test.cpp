// The task option lists over the real repository and the fake backend: the four lists in turn,
// owners in code unit order, and what a failure part way keeps.
#include "tasks/task_backend_test.h"
#include "tasks/task_items_bloc.h"

using namespace zara;
using namespace zara::tasks;
using namespace zara::test;
using nlohmann::json;

namespace {

// The order matters: the tests compare the requested paths with this list, and the failure test
// cuts it after the second entry.
const QStringList kItemPaths = {"/apiv2/task/get-priorities", "/apiv2/task/get-groups",
                                "/apiv2/feedback/get-owners", "/apiv2/task/get-statuses"};

// Rows carry the number under both id and id_status, so one helper serves the status list and the
// others. Braced lists are evaluated left to right, so id++ in the second pair leaves both keys
// with the same number: 1, then 2.
FakeResponse namedList(const QStringList &names)
{
    json data = json::array();
    int id = 1;
    for (const QString &name : names)
        data.push_back({{"id", id}, {"id_status", id++}, {"name", name.toStdString()}});
    return FakeResponse::json({{"data", data}});
}

class TaskItemsBlocTest : public TaskBackendTest
{
protected:
    void serve(const QString &round)
    {
        // The name joins round and path, for example 1/apiv2/task/get-groups, so a value found in
        // a state tells which list it belongs to and which load it came from.
        for (const QString &path : kItemPaths)
            backend.on("GET", path, namedList({round + path}));
    }

    std::shared_ptr<TaskItemsBloc> makeBloc()
    {
        auto bloc = std::make_shared<TaskItemsBloc>(repository);
        // The recorder follows the bloc before any event is added, so the loading state is
        // recorded as well.
        recorder.follow(*bloc);
        return bloc;
    }

    StateRecorder<TaskItemsBloc> recorder;
};

} // namespace

TEST_F(TaskItemsBlocTest, LoadsTheFourListsInTurnWithOwnersInCodeUnitOrder)
{
    serve("1");
    // This replaces the answer that serve gave for the owners. By code unit A is 0x41, a is 0x61,
    // b is 0x62 and Á is 0xC1, so Á comes last; a locale-aware sort would put it beside A.
    backend.on("GET", "/apiv2/feedback/get-owners", namedList({"b", "A", "a", "Á"}));
    auto bloc = makeBloc();
    bloc->add(GetTaskItemsEvent{});
    ASSERT_TRUE(recorder.waitFor(2));
    EXPECT_TRUE(std::holds_alternative<TaskItemsLoading>(recorder.states[0]));
    ASSERT_TRUE(std::holds_alternative<TaskItemsLoaded>(recorder.states[1]));
    // Comparing whole lists checks the order and also that nothing was requested twice.
    EXPECT_EQ(requestedPaths(), kItemPaths);
    const TaskItemsLists lists = taskItemsOf(recorder.states[1]);
    QStringList owners;
    for (const IdName &owner : lists.owners)
        owners << owner.name;
    EXPECT_EQ(owners, (QStringList{"A", "a", "b", "Á"}));
    EXPECT_EQ(lists.priorities.first().name, "1/apiv2/task/get-priorities");
    EXPECT_EQ(lists.groups.first().name, "1/apiv2/task/get-groups");
    EXPECT_EQ(lists.statuses.first().name, "1/apiv2/task/get-statuses");
}

TEST_F(TaskItemsBlocTest, AFailurePartWayEndsInTheErrorWithTheListsFromBeforeTheLoad)
{
    serve("1");
    auto bloc = makeBloc();
    bloc->add(GetTaskItemsEvent{});
    ASSERT_TRUE(recorder.waitFor(2));
    const TaskItemsLists before = taskItemsOf(recorder.states[1]);

    serve("2");
    // In the second round the priorities still answer, with new names, before the groups fail.
    // That leaves a fresh list the bloc could wrongly mix with the old ones.
    backend.on("GET", "/apiv2/task/get-groups", FakeResponse::json({{"message", "no"}}, 500));
    bloc->add(GetTaskItemsEvent{});
    ASSERT_TRUE(recorder.waitFor(4));
    EXPECT_EQ(taskItemsOf(recorder.states[2]), before) << "loading keeps what was held";
    const auto *error = std::get_if<TaskItemsError>(&recorder.states[3]);
    ASSERT_TRUE(error);
    // The cast compares the lists part of the error state alone, leaving its message out.
    EXPECT_EQ(static_cast<const TaskItemsLists &>(*error), before)
        << "not the priorities of the failed round";
    EXPECT_FALSE(error->error.isEmpty());
    // The first load made four requests, so mid(4) is the second round: the priorities and the
    // failing groups, with owners and statuses not asked for.
    EXPECT_EQ(requestedPaths().mid(4), kItemPaths.mid(0, 2)) << "nothing after the failure";

    bloc->add(ResetTaskItemsEvent{});
    ASSERT_TRUE(recorder.waitFor(5));
    EXPECT_EQ(recorder.states[4], TaskItemsState(TaskItemsInitial{}));
}
