// The splash pictures' covers kept on disk at the size shown: a second start draws the stored
// pixels, and a stored entry that is cut short, of another size or not one at all is made again.
#include "ui/assets/cover_image_cache.h"
#include "ui/assets/kit_assets.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zara;

namespace {

const QString coverPicture = QStringLiteral("assets/images/splash4.png");

QStringList storedEntries(const QTemporaryDir &dir)
{
    return QDir(dir.path()).entryList(QDir::Files);
}

} // namespace

TEST(CoverImageCache, TheSecondCoverIsTheStoredOneAndEqualsADecode)
{
    QTemporaryDir dir;
    const CoverImageCache cache(dir.path());
    const QSize shown(333, 517);
    const QImage fresh = KitAssets::coverImage(coverPicture, shown);
    ASSERT_FALSE(fresh.isNull());
    const QImage first = cache.image(coverPicture, shown);
    EXPECT_EQ(first.convertToFormat(fresh.format()), fresh);
    const QStringList entries = storedEntries(dir);
    ASSERT_EQ(entries.size(), 1);

    // The stored pixels are what the next start draws: mark them and see the mark come back.
    QFile entry(dir.filePath(entries.first()));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    QImage marked = CoverImageCache::decode(entry.readAll(), shown);
    entry.close();
    ASSERT_FALSE(marked.isNull());
    marked.setPixel(0, 0, qRgb(1, 2, 3));
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly | QIODevice::Truncate));
    entry.write(CoverImageCache::encode(marked));
    entry.close();
    EXPECT_EQ(cache.image(coverPicture, shown).pixel(0, 0), qRgb(1, 2, 3));

    // Another size is another entry.
    EXPECT_EQ(cache.image(coverPicture, QSize(100, 100)).size(), QSize(100, 100));
    EXPECT_EQ(storedEntries(dir).size(), 2);
}

TEST(CoverImageCache, BrokenEntriesAreMadeAgain)
{
    const QSize shown(120, 90);
    const QImage fresh = KitAssets::coverImage(coverPicture, shown);
    const QByteArray good = CoverImageCache::encode(fresh);
    struct Case
    {
        const char *what;
        QByteArray stored;
    };
    const Case cases[] = {
        {"empty", QByteArray()},
        {"cut short", good.left(good.size() / 2)},
        {"one byte too many", good + 'x'},
        {"not an entry", QByteArray(good.size(), 'z')},
        {"another size", CoverImageCache::encode(KitAssets::coverImage(coverPicture, {90, 120}))},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        const CoverImageCache cache(dir.path());
        ASSERT_FALSE(cache.image(coverPicture, shown).isNull()) << c.what;
        const QString path = dir.filePath(storedEntries(dir).value(0));
        QFile entry(path);
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly | QIODevice::Truncate)) << c.what;
        entry.write(c.stored);
        entry.close();
        EXPECT_TRUE(CoverImageCache::decode(c.stored, shown).isNull()) << c.what;
        const QImage remade = cache.image(coverPicture, shown);
        EXPECT_EQ(remade.convertToFormat(fresh.format()), fresh) << c.what;
        ASSERT_TRUE(entry.open(QIODevice::ReadOnly)) << c.what;
        EXPECT_EQ(entry.readAll(), good) << c.what << ": the entry is replaced";
    }
    // A picture that does not exist gives nothing and stores nothing.
    QTemporaryDir dir;
    EXPECT_TRUE(CoverImageCache(dir.path())
                    .image(QStringLiteral("assets/images/none.png"), shown)
                    .isNull());
    EXPECT_TRUE(storedEntries(dir).isEmpty());
}
