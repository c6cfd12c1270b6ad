/*
 * Exercises the state storage on a real box file in a temporary folder, through its own reads and
 * writes and by looking at the raw frames on disk. Values pass through the secret protector on
 * their way to the file, while entry keys stay readable there. The file grows by appended frames,
 * so tests count and order frames to tell which writes took place and which were skipped. Most
 * tests let one storage go out of scope before opening another on the same folder, so the second
 * one has to read from the file.
 */
#include "data/local/persisted_state_storage.h"
#include "platform/secure/secret_protector.h"
#include "platform/store/box.h"
#include "platform/store/box_frame_reader.h"
#include "platform/store/box_frame_writer.h"
#include "support/async.h"
#include "support/box_frames.h"
#include "support/test_files.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>

using namespace zara;
using nlohmann::json;
using zara::test::await;
using zara::test::framesOf;
using zara::test::readFile;

namespace {

// Gives each test a box folder of its own, which QTemporaryDir deletes when the fixture goes, so
// no entries carry over between tests.
class PersistedStateStorageTest : public ::testing::Test
{
protected:
    std::shared_ptr<PersistedStateStorage> open()
    {
        return await(PersistedStateStorage::open(m_dir.path(), SecretProtector::instance()));
    }
    // Mirrors how the box names its file, so that tests can read or write the bytes without going
    // through a storage.
    QString dataPath() const
    {
        return m_dir.path() + "/" + QString(PersistedStateStorage::boxName).toLower() +
               Box::dataExtension;
    }

    QTemporaryDir m_dir;
};

// The two passwords are distinctive enough to be searched for as plain bytes in the file.
const json preloads = {{"sipAccount", {{"username", "1001"}, {"password", "Sip-Pa55!"}}},
                       {"mqtt", {{"password", "Mq77-secret"}}}};

} // namespace

TEST_F(PersistedStateStorageTest, EntriesAreSealedInTheFileAndPlainToReaders)
{
    {
        auto storage = open();
        storage->write("PreloadsBloc", preloads);
        storage->write("LanguageBloc", {{"type", "en"}});
        storage->write("Gone", {{"a", 1}});
        storage->remove("Gone");
        EXPECT_EQ(storage->read("PreloadsBloc"), preloads) << "a read right after a write";
        // The file is inspected next, so the queued writes have to be in it first.
        await(storage->flush());
    }
    const QByteArray bytes = readFile(dataPath());
    EXPECT_FALSE(bytes.contains("Sip-Pa55!"));
    EXPECT_FALSE(bytes.contains("Mq77-secret"));
    // Even a field name inside the JSON must not show: the whole text is sealed, not just its
    // values.
    EXPECT_FALSE(bytes.contains("username"));
    const auto frames = framesOf(bytes);
    ASSERT_FALSE(frames.empty());
    // The first frame belongs to the first write; its key is compared as plain text because only
    // the value is sealed.
    EXPECT_EQ(frames[0].key.text(), "PreloadsBloc");
    EXPECT_TRUE(frames[0].value->is_binary()) << "the sealed JSON text, as a byte list";

    auto storage = open();
    EXPECT_EQ(storage->read("PreloadsBloc"), preloads);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(storage->read("LanguageBloc"), (json{{"type", "en"}}));
    EXPECT_EQ(storage->read("Gone"), std::nullopt);
    storage->clear();
    EXPECT_EQ(storage->read("LanguageBloc"), std::nullopt);
}

TEST_F(PersistedStateStorageTest, UnprotectedAndUnreadableEntriesAreReadAsTheyCan)
{
    // Sealed with the same protector that open() hands to the storage, otherwise the storage could
    // not unseal it.
    const std::string sealedText =
        SecretProtector::instance().protect(QByteArray("{\"x\":1}")).toStdString();
    // Wraps text as a JSON byte list, the form in which the storage itself keeps sealed values.
    auto bytes = [](const std::string &s) {
        return json::binary(std::vector<std::uint8_t>(s.begin(), s.end()));
    };
    struct Case
    {
        const char *what;
        json stored;
        std::optional<json> read;
    };
    // The position in this list becomes the key: the sealed entry is "k0", the plain map "k1", and
    // so on to "k4".
    const std::vector<Case> cases = {
        {"sealed", bytes(sealedText), json{{"x", 1}}},
        {"plain map of an earlier build", preloads, preloads},
        {"byte list of plain JSON text", bytes("{\"y\":2}"), json{{"y", 2}}},
        {"byte list of nothing readable", bytes("\x01garbage"), std::nullopt},
        {"no value", nullptr, std::nullopt},
    };
    // The file is composed by hand before the storage opens, because write() would seal every
    // value and the unprotected forms could not be produced.
    QByteArray file;
    for (std::size_t i = 0; i < cases.size(); ++i)
        BoxFrameWriter::appendPut(file, BoxKey("k" + std::to_string(i)), cases[i].stored);
    QFile f(dataPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(file);
    f.close();

    auto storage = open();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(storage->read(QString("k%1").arg(i)), cases[i].read);
    }
    // A reader job run on another thread reads each entry as read() does, also after the entry
    // has been replaced here.
    std::vector<StateStorage::EntryReader> readers;
    // The readers are made before "k0" is replaced below, so the first one still has to give
    // {"x":1} and not {"replaced":true}.
    for (std::size_t i = 0; i < cases.size(); ++i)
        readers.push_back(storage->readLater(QString("k%1").arg(i)));
    // This sixth reader sits behind the five cases, so the loop over the cases does not reach it
    // and it is checked through back().
    readers.push_back(storage->readLater("missing"));
    storage->write("k0", {{"replaced", true}});
    // Sized in advance so that the worker only fills existing slots and the vector never
    // reallocates under it.
    std::vector<std::shared_ptr<const json>> readOnWorker(readers.size());
    std::thread worker([&] {
        for (std::size_t i = 0; i < readers.size(); ++i)
            readOnWorker[i] = readers[i]();
    });
    // Joining before the results are looked at means that no slot is read while the worker may
    // still be filling it.
    worker.join();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        // A reader job reports nothing readable as a null pointer where read() gives nullopt. The
        // assertion also guards the two dereferences that follow.
        ASSERT_EQ(readOnWorker[i] != nullptr, cases[i].read.has_value());
        if (readOnWorker[i])
            EXPECT_EQ(*readOnWorker[i], *cases[i].read);
    }
    EXPECT_EQ(readOnWorker.back(), nullptr);

    // The unprotected entry is written protected at its next change.
    storage->write("k1", preloads);
    await(storage->flush());
    const auto frames = framesOf(readFile(dataPath()));
    // Frames are appended, so the newest write is the last one, and the hand-made "k1" frame may
    // still stand earlier in the file.
    EXPECT_EQ(frames.back().key.text(), "k1");
    // As a plain map this value was a JSON object in the file; being a byte list now shows that it
    // was sealed.
    EXPECT_TRUE(frames.back().value->is_binary());
    EXPECT_EQ(storage->read("k1"), preloads);
}

TEST_F(PersistedStateStorageTest, AWriteOfTheTextAnEntryHoldsAlreadyIsSkipped)
{
    using zara::test::frameKeysOf;
    const json language = {{"type", "en"}};
    {
        auto storage = open();
        // Of the four writes of this entry, only this first one may add a frame. The others bring
        // the same text as a value, as ready text and in prepared form.
        storage->write("PreloadsBloc", preloads);
        storage->write("PreloadsBloc", preloads);
        storage->writeText("PreloadsBloc", preloads.dump());
        storage->writePrepared("PreloadsBloc",
                               storage->prepareText("PreloadsBloc", preloads.dump()));
        storage->write("LanguageBloc", language);
        await(storage->flush());
        EXPECT_EQ(frameKeysOf(readFile(dataPath())),
                  (std::vector<std::string>{"PreloadsBloc", "LanguageBloc"}));
    }
    auto storage = open();
    // Read back, then written back unchanged, as a state machine does when it starts.
    ASSERT_EQ(storage->read("PreloadsBloc"), preloads);
    // Adds no frame although this storage has written nothing yet: the text read from the file is
    // what the new one is compared with.
    storage->write("PreloadsBloc", preloads);
    // A changed text is written; so is the same text after the entry was deleted or replaced by
    // another writer of the box.
    storage->write("PreloadsBloc", {{"sipAccount", nullptr}});
    // A deletion is a frame too and carries the key, so it counts in the list below.
    storage->remove("LanguageBloc");
    storage->write("LanguageBloc", language);
    // Goes around the storage, so the text it last wrote is no longer what the entry holds. The
    // write that follows repeats that text and must still reach the file.
    storage->box().put(BoxKey("PreloadsBloc"), json{{"plain", true}});
    storage->write("PreloadsBloc", {{"sipAccount", nullptr}});
    await(storage->flush());
    // The first two frames come from the first storage. Then follow the changed PreloadsBloc, the
    // deletion of LanguageBloc, its rewrite, the plain value put into the box directly, and the
    // write that replaces it: seven in all.
    EXPECT_EQ(
        frameKeysOf(readFile(dataPath())),
        (std::vector<std::string>{"PreloadsBloc", "LanguageBloc", "PreloadsBloc", "LanguageBloc",
                                  "LanguageBloc", "PreloadsBloc", "PreloadsBloc"}));
    EXPECT_EQ(storage->read("PreloadsBloc"), (json{{"sipAccount", nullptr}}));
    EXPECT_EQ(storage->read("LanguageBloc"), language);
}

// The storage that opened its box closes it when it goes, with what was written on file, even
// while the writes' completions are still on their way back (the shell opens the box again after
// a run's storage is gone).
TEST_F(PersistedStateStorageTest, TheBoxClosesWithItsStorageAndOpensAgainAtOnce)
{
    {
        // There is no flush in this block, so it is the end of the storage that has to bring the
        // writes and the removal to the file.
        auto storage = open();
        storage->write("PreloadsBloc", preloads);
        storage->write("LanguageBloc", {{"type", "en"}});
        storage->remove("LanguageBloc");
    }
    // Declared outside the macro because the macro runs its statement in a block of its own, and
    // the storage is still needed afterwards.
    std::shared_ptr<PersistedStateStorage> again;
    ASSERT_NO_THROW(again = open());
    EXPECT_EQ(again->read("PreloadsBloc"), preloads);
    EXPECT_EQ(again->read("LanguageBloc"), std::nullopt);
}
