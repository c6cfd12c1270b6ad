/*
 * Exercises a preferences store backed by one JSON file, checking both what the object answers and
 * what lands on disk. The tests write through the setters, await each result, then read the file
 * directly or open a second object on the same path to stand in for a restart. Together they pin
 * down the key prefix, the single read at first use, the fate of a failed write and the skipping
 * of writes that change nothing.
 */
#include "platform/store/preferences.h"
#include "support/async.h"
#include "support/test_files.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace zara;
using nlohmann::json;
using zara::test::await;
using zara::test::writeFile;

namespace {

// Reads the disk directly, so a wrong cached value in the store cannot hide a wrong file. A
// missing or malformed file makes the parse throw, which fails the test.
json fileJson(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return json::parse(f.readAll().toStdString());
}

} // namespace

TEST(Preferences, KeysAreStoredBehindThePrefixAndSurviveARestart)
{
    QTemporaryDir dir;
    // Nothing here creates the "app" folder, so the first successful write also depends on the
    // store creating it.
    const QString path = dir.path() + "/app/preferences.json";
    {
        Preferences prefs(path);
        EXPECT_EQ(prefs.getDouble("font_size"), std::nullopt);
        EXPECT_TRUE(await(prefs.setDouble("font_size", 17)));
        EXPECT_TRUE(await(prefs.setString("emote", "[{\"id\":1}]")));
        EXPECT_TRUE(await(prefs.setString("gone", "x")));
        EXPECT_TRUE(await(prefs.remove("gone")));
    }
    const json onDisk = fileJson(path);
    // Comparing the whole object also proves that "gone" left no entry behind, not even a null
    // one.
    EXPECT_EQ(onDisk, (json{{"zara.pf.font_size", 17.0}, {"zara.pf.emote", "[{\"id\":1}]"}}));
    // The JSON library compares 17 and 17.0 as equal, so the stored number type needs a check of
    // its own.
    EXPECT_TRUE(onDisk["zara.pf.font_size"].is_number_float()) << "a real number such as 17.0";

    Preferences restarted(path);
    EXPECT_EQ(restarted.getDouble("font_size"), 17.0);
    EXPECT_EQ(restarted.getString("emote"), QString("[{\"id\":1}]"));
    EXPECT_EQ(restarted.getString("font_size"), std::nullopt) << "a key of another kind";
}

TEST(Preferences, UnreadableFilesReadAsNoPreferences)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/preferences.json";
    // An empty file, valid JSON that is not an object, and an object cut off in mid-key.
    for (const QByteArray &content :
         {QByteArray(""), QByteArray("[1,2]"), QByteArray("{\"zara.pf.a")}) {
        SCOPED_TRACE(content.constData());
        writeFile(path, content);
        // A fresh object for each content, since one that has already read the file would not see
        // the next.
        Preferences prefs(path);
        EXPECT_EQ(prefs.value("a"), std::nullopt);
    }

    writeFile(path, R"({"zara.pf.font_size": 18, "other.program": true})");
    Preferences prefs(path);
    EXPECT_EQ(prefs.getDouble("font_size"), 18.0) << "an integer reads as a real number";
    writeFile(path, "{}");
    EXPECT_EQ(prefs.getDouble("font_size"), 18.0) << "the file is read once, at the first use";
    EXPECT_TRUE(await(prefs.setDouble("font_size", 19)));
    // The write puts back everything read at first use, including the foreign key, although the
    // file held only {} by then.
    EXPECT_EQ(fileJson(path), (json{{"zara.pf.font_size", 19.0}, {"other.program", true}}));
}

TEST(Preferences, AFailedWriteKeepsTheChangeForThisRunOnly)
{
    QTemporaryDir dir;
    const QString blocker = dir.path() + "/not-a-folder";
    // A regular file where the parent folder should be makes the path impossible to create.
    writeFile(blocker, "x");
    Preferences prefs(blocker + "/preferences.json");
    EXPECT_FALSE(await(prefs.setDouble("font_size", 15)));
    EXPECT_EQ(prefs.getDouble("font_size"), 15.0);
}

TEST(Preferences, AChangeThatLeavesTheTextAsItIsDoesNotRewriteTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/preferences.json";
    // The file is replaced as a whole on every write: a new file, so a new inode.
    auto inode = [&] {
        struct stat status = {};
        // Zero stands for a file that cannot be examined; the ASSERT_NE below rules it out, so two
        // failed lookups cannot pass as an unchanged file.
        return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
    };
    {
        Preferences prefs(path);
        ASSERT_TRUE(await(prefs.setDouble("font_size", 17)));
        ASSERT_TRUE(await(prefs.setString("emote", "smile")));
        const auto written = inode();
        ASSERT_NE(written, 0u);
        EXPECT_TRUE(await(prefs.setDouble("font_size", 17)));
        EXPECT_TRUE(await(prefs.setString("emote", "smile")));
        EXPECT_TRUE(await(prefs.remove("never set")));
        EXPECT_EQ(inode(), written) << "the same values again";
    }
    const auto before = inode();
    // This object has written nothing yet, so skipping the write has to rest on the text it
    // loaded.
    Preferences restarted(path);
    EXPECT_TRUE(await(restarted.setDouble("font_size", 17)));
    EXPECT_EQ(inode(), before) << "the value the file was read with";
    EXPECT_TRUE(await(restarted.setDouble("font_size", 18)));
    EXPECT_NE(inode(), before);
    EXPECT_EQ(fileJson(path), (json{{"zara.pf.font_size", 18.0}, {"zara.pf.emote", "smile"}}));
}
