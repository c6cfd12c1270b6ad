/*
 * Runs the start-up injection and checks what it leaves in three process-wide places: the service
 * locator, the box store and the global state storage. The fixture empties all three around each
 * test, but the files under the test home's Documents folder stay. Calling startRun() twice in one
 * test therefore acts as a restart that reads back what the first run saved. Because the files
 * outlive a test, tests delete or clean up the entries they depend on.
 */
#include "data/local/core_injection.h"
#include "data/local/core_local_service.h"
#include "data/local/global_repository.h"
#include "data/local/global_repository_imp.h"
#include "data/local/persisted_state_storage.h"
#include "platform/secure/secret_protector.h"
#include "platform/service_locator.h"
#include "platform/store/box.h"
#include "platform/store/box_error.h"
#include "platform/store/box_store.h"
#include "support/async.h"
#include "support/test_environment.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace zara;
using zara::test::await;

namespace {

// Each test starts as a fresh run of the program: nothing registered, no box open, no storage.
class CoreInjectionTest : public ::testing::Test
{
protected:
    void SetUp() override { endRun(); }
    void TearDown() override { endRun(); }

    // Drops only what lives in memory; nothing on disk is deleted here.
    static void endRun()
    {
        ServiceLocator::instance().reset();
        BoxStore::global().closeAll();
        StateStorage::setGlobal(nullptr);
    }
    static void startRun()
    {
        // Ending the previous run first means a second call rebuilds the registrations and reopens
        // the boxes from their files.
        endRun();
        CoreInjection injection(ServiceLocator::instance(), SecretProtector::instance());
        // The injection object is a local, so its task has to finish before this function returns.
        await(injection.inject());
    }
    static QString documents() { return zara::test::homeDir() + "/Documents"; }
};

} // namespace

TEST_F(CoreInjectionTest, FirstStartCreatesTheSharedStoreAndTheIndexSurvivesARestart)
{
    // A file left by another test could already hold an index, and the nullopt checks below would
    // fail.
    QFile::remove(documents() + "/globalcache" + Box::dataExtension);
    startRun();
    EXPECT_TRUE(QFile::exists(documents() + "/globalcache" + Box::dataExtension));
    auto repository = ServiceLocator::instance().get<GlobalRepository>();
    EXPECT_EQ(repository->splashIndex(), std::nullopt);
    EXPECT_EQ(repository->fCMToken(), std::nullopt);

    // Awaited so that the save is complete before startRun() closes the boxes.
    await(repository->saveSplashIndex(3));
    startRun();
    EXPECT_EQ(ServiceLocator::instance().get<GlobalRepository>()->splashIndex(), 3);
}

TEST_F(CoreInjectionTest, RegistersTheStoreEagerlyAndTheRepositoryOnceOverIt)
{
    startRun();
    auto &locator = ServiceLocator::instance();
    auto store = locator.get<CoreLocalService>();
    EXPECT_EQ(store->boxName, "GlobalCache");
    EXPECT_EQ(store->fCMTokenKey, "fCMToken");
    EXPECT_EQ(store->splashIndexKey, "splashIndex");

    auto first = locator.get<GlobalRepository>();
    auto second = locator.get<GlobalRepository>();
    EXPECT_EQ(first, second);
    // Comparing addresses shows that the repository works on the registered store object itself,
    // not on a second one of equal content.
    EXPECT_EQ(&std::static_pointer_cast<GlobalRepositoryImp>(first)->localService(), store.get());

    // The persisted state storage is open, in the Documents folder, for state machines made now.
    auto *storage = dynamic_cast<PersistedStateStorage *>(StateStorage::global());
    ASSERT_NE(storage, nullptr);
    // The file name is the box name in lower case, just as the box "GlobalCache" lives in
    // "globalcache".
    EXPECT_EQ(storage->box().dataPath(), documents() + "/" +
                                             QString(PersistedStateStorage::boxName).toLower() +
                                             Box::dataExtension);
}

TEST_F(CoreInjectionTest, AValueOfAnotherTypeFailsItsGetter)
{
    startRun();
    auto box = BoxStore::global().box("GlobalCache");
    ASSERT_NE(box, nullptr);
    // Putting straight into the box bypasses the repository, which is how a text can land where a
    // number is expected and a number where a text is.
    await(box->put("splashIndex", "three"));
    await(box->put("fCMToken", 42));
    auto repository = ServiceLocator::instance().get<GlobalRepository>();
    EXPECT_THROW(repository->splashIndex(), BoxTypeError);
    EXPECT_THROW(repository->fCMToken(), BoxTypeError);
    // The same repository object reads the corrected value, so an earlier failure does not stick
    // to it.
    await(box->put("fCMToken", "push-token"));
    EXPECT_EQ(repository->fCMToken(), QString("push-token"));
    // The box file outlives this test, so the entries are taken out for whichever test opens it
    // next.
    await(box->remove("splashIndex"));
    await(box->remove("fCMToken"));
}
