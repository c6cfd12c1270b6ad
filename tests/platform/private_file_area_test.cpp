#include "platform/files/private_file_area.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <set>

using namespace zara;

namespace {

constexpr QFileDevice::Permissions groupOrOther = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                  QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                  QFileDevice::WriteOther | QFileDevice::ExeOther;

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The folder is the owner's alone, every write gets a fresh name inside it, and the folder goes
// with the area.
TEST(PrivateFileArea, WritesUniqueOwnerOnlyFilesAndRemovesThemAtTheEnd)
{
    QTemporaryDir parent;
    QString folder;
    QStringList written;
    {
        PrivateFileArea area(parent.path());
        ASSERT_TRUE(area.isValid());
        folder = area.path();
        const QFileInfo info(folder);
        EXPECT_TRUE(info.isDir());
        EXPECT_EQ(info.dir().absolutePath(), QDir(parent.path()).absolutePath());
        EXPECT_EQ(info.permissions() & groupOrOther, QFileDevice::Permissions());
        EXPECT_TRUE(info.permissions().testFlag(QFileDevice::ReadOwner));

        std::set<QString> names;
        for (int i = 0; i < 5; ++i) {
            const auto path = area.write(QStringLiteral("pasted_clipboard_image_"),
                                         QStringLiteral(".png"), QByteArray(10, char('a' + i)));
            ASSERT_TRUE(path.has_value());
            EXPECT_EQ(QFileInfo(*path).absolutePath(), QFileInfo(folder).absoluteFilePath());
            EXPECT_TRUE(QFileInfo(*path).fileName().startsWith(QLatin1String("pasted_clipboard_")));
            EXPECT_TRUE(path->endsWith(QLatin1String(".png")));
            EXPECT_EQ(QFileInfo(*path).permissions() & groupOrOther, QFileDevice::Permissions());
            EXPECT_EQ(readAll(*path), QByteArray(10, char('a' + i)));
            names.insert(*path);
            written << *path;
        }
        EXPECT_EQ(names.size(), 5u);
    }
    EXPECT_FALSE(QFileInfo::exists(folder));
    for (const QString &path : written)
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
}

// Names come from callers (a picked file's name): nothing in them leads out of the folder.
TEST(PrivateFileArea, NamePartsCannotLeaveTheFolder)
{
    QTemporaryDir parent;
    PrivateFileArea area(parent.path());
    for (const QString &prefix : {QStringLiteral("../../escape"), QStringLiteral("/abs/x"),
                                  QStringLiteral(".."), QStringLiteral("a\\b")}) {
        const auto path = area.write(prefix, QStringLiteral("/../.png"), "x");
        ASSERT_TRUE(path.has_value()) << prefix.toStdString();
        EXPECT_EQ(QFileInfo(*path).absolutePath(), QFileInfo(area.path()).absoluteFilePath())
            << path->toStdString();
    }
    EXPECT_EQ(QDir(parent.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(), 1);
}

TEST(PrivateFileArea, CopiesKeepNameAndContentAndFailWithoutSource)
{
    QTemporaryDir parent;
    PrivateFileArea area(parent.path());
    const QString source = parent.filePath(QStringLiteral("clip one.mp4"));
    QByteArray content(3 * 1024 * 1024 + 17, '\0');
    for (int i = 0; i < content.size(); ++i)
        content[i] = char(i * 31);
    {
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    const auto first = area.copy(source);
    const auto second = area.copy(source);
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    EXPECT_TRUE(QFileInfo(*first).fileName().startsWith(QLatin1String("clip_one_")));
    EXPECT_TRUE(first->endsWith(QLatin1String(".mp4")));
    EXPECT_EQ(readAll(*first), content);

    EXPECT_FALSE(area.copy(parent.filePath(QStringLiteral("missing.mp4"))).has_value());
    area.removeAll();
    EXPECT_FALSE(QFileInfo::exists(*first));
    EXPECT_FALSE(area.write(QStringLiteral("x"), QStringLiteral(".png"), "x").has_value());
}

// A parent that cannot take the folder leaves an area that writes nothing and does not crash.
TEST(PrivateFileArea, UnusableParentGivesNoFiles)
{
    PrivateFileArea area(QStringLiteral("/proc/no-such-folder"));
    EXPECT_FALSE(area.isValid());
    EXPECT_TRUE(area.path().isEmpty());
    EXPECT_FALSE(area.write(QStringLiteral("a"), QStringLiteral(".png"), "x").has_value());
    EXPECT_FALSE(area.copy(QStringLiteral("/etc/hostname")).has_value());
}

// A name of any length gives a file inside the area, never an empty path: the parts are cut so
// that the name stays within the 255 bytes a file name may hold, the extension kept.
TEST(PrivateFileArea, LongNamesAreCutAndNeverAnswerAnEmptyPath)
{
    QTemporaryDir parent;
    PrivateFileArea area(parent.path());
    ASSERT_TRUE(area.isValid());
    const QString longPart = QString(300, QLatin1Char('n'));
    QTemporaryDir sources;
    const QString source =
        sources.filePath(QString(240, QLatin1Char('s')) + QStringLiteral(".png"));
    {
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("picture");
    }
    const std::optional<QString> made[] = {
        area.write(longPart, QStringLiteral(".png"), "x"),
        area.write(QStringLiteral("p_"), QStringLiteral(".") + longPart, "x"),
        area.write(longPart, QStringLiteral(".") + longPart, "x"),
        area.copy(source),
    };
    for (const auto &path : made) {
        ASSERT_TRUE(path.has_value());
        ASSERT_FALSE(path->isEmpty());
        EXPECT_LE(QFileInfo(*path).fileName().toUtf8().size(), 255);
        EXPECT_EQ(QFileInfo(*path).absolutePath(), QFileInfo(area.path()).absoluteFilePath());
        EXPECT_TRUE(QFileInfo(*path).isFile()) << path->toStdString();
    }
    EXPECT_TRUE(made[0]->endsWith(QLatin1String(".png")));
    EXPECT_TRUE(made[3]->endsWith(QLatin1String(".png")));
    EXPECT_EQ(readAll(*made[3]), QByteArray("picture"));
}
