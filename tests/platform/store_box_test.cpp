/*
 * Checks the key-value store from its bytes upwards. Frames are built by hand from small helpers
 * and compared with what the writer makes and the reader takes, and the hash table is run beside a
 * plain map. The box tests then open real files in a temporary folder, write, close and reopen
 * them, and look at both the values in memory and the frames on disk. A box holds a lock on its
 * file, so a test has to close or destroy one before opening it again; many of the inner scopes
 * exist for that.
 */
#include "platform/store/box.h"
#include "platform/store/box_error.h"
#include "platform/store/box_frame_reader.h"
#include "platform/store/box_frame_writer.h"
#include "platform/store/box_store.h"
#include "platform/store/box_table.h"
#include "support/async.h"
#include "support/box_frames.h"
#include "support/test_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <vector>

using namespace zara;
using nlohmann::json;
using zara::test::await;
using zara::test::framesOf;
using zara::test::readFile;
using zara::test::writeFile;

namespace {

// CRC-32 computed bit by bit (reflected 0xEDB88320, all-ones start and final XOR), independent of
// the table-driven zlib routine that the store uses.
std::uint32_t referenceCrc(const QByteArray &bytes)
{
    std::uint32_t crc = 0xffffffffu;
    for (char c : bytes) {
        crc ^= std::uint8_t(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? (crc >> 1) ^ 0xedb88320u : crc >> 1;
    }
    return crc ^ 0xffffffffu;
}

// Puts the lowest byte first whatever the byte order of the machine: 258 becomes 02 01 00 00.
QByteArray le32(std::uint32_t v)
{
    QByteArray out;
    for (int i = 0; i < 4; ++i)
        out.append(char((v >> (8 * i)) & 0xff));
    return out;
}

QByteArray le64(double d)
{
    std::uint64_t bits;
    // Copies the bit pattern of the double; converting the value would lose its fraction, and
    // reading it through a cast pointer is undefined behaviour.
    std::memcpy(&bits, &d, 8);
    QByteArray out;
    for (int i = 0; i < 8; ++i)
        out.append(char((bits >> (8 * i)) & 0xff));
    return out;
}

QByteArray textKey(const char *key)
{
    // A text key is a type byte of 1, one byte for the length, then the characters, so "k" becomes
    // 01 01 6b. One length byte limits a key to 255 bytes.
    return QByteArray(1, '\x01') + char(std::strlen(key)) + QByteArray(key);
}

// A whole frame around `body` (key and value bytes), built by hand.
QByteArray frameOf(const QByteArray &body)
{
    // The length field counts the whole frame, itself and the checksum included: the 3 bytes of
    // key "k" alone make a frame of 3 + 8 = 11.
    QByteArray frame = le32(std::uint32_t(body.size() + 8)) + body;
    // The checksum covers the length field as well as the body, so a damaged length is caught too.
    return frame + le32(referenceCrc(frame));
}

class BoxTest : public ::testing::Test
{
protected:
    QString folder() const { return m_dir.path(); }
    QString dataPath(const char *name = "test") const
    {
        // The file name is in lower case while open() below asks for "Test", because boxes are
        // stored under their lower-cased name.
        return m_dir.path() + "/" + name + Box::dataExtension;
    }
    std::shared_ptr<Box> open(const char *name = "Test") { return Box::open(folder(), name); }

    QTemporaryDir m_dir;
};

} // namespace

TEST(BoxFrames, EncodeToTheExactBytesAndDecodeBack)
{
    const json nested = {{"a", json::array({1, "x"})}};
    struct Case
    {
        const char *what;
        const char *key;
        json value;
        QByteArray body; // key and value bytes, as the format defines them
    };
    // Whole numbers are stored as doubles up to 2^53, the range in which a double holds each of
    // them exactly. 9007199254740993 is 2^53 + 1 and would be rounded, so it is written as decimal
    // digits after a length byte, here 16. The tags of the two forms are 01 and 11.
    const std::vector<Case> cases = {
        {"integer as double", "splashIndex", 3, textKey("splashIndex") + '\x01' + le64(3.0)},
        {"negative integer", "k", -42, textKey("k") + '\x01' + le64(-42.0)},
        {"largest exact integer", "k", json(std::int64_t(1) << 53),
         textKey("k") + '\x01' + le64(9007199254740992.0)},
        {"integer beyond 2^53 as big integer", "k", json(std::int64_t(9007199254740993)),
         textKey("k") + '\x11' + char(16) + QByteArray("9007199254740993")},
        {"unsigned beyond 2^63", "k", json(std::uint64_t(18446744073709551615ull)),
         textKey("k") + '\x11' + char(20) + QByteArray("18446744073709551615")},
        {"real", "k", 1.5, textKey("k") + '\x02' + le64(1.5)},
        {"boolean", "k", true, textKey("k") + QByteArray("\x03\x01", 2)},
        {"null", "k", nullptr, textKey("k") + QByteArray(1, '\0')},
        {"utf-8 text", "k", "hé", textKey("k") + '\x04' + le32(3) + QByteArray("h\xc3\xa9")},
        {"bytes", "k", json::binary({1, 2, 255}),
         textKey("k") + '\x05' + le32(3) + QByteArray("\x01\x02\xff", 3)},
        {"map of mixed list", "k", nested,
         textKey("k") + '\x0b' + le32(1) + '\x04' + le32(1) + 'a' + '\x0a' + le32(2) + '\x01' +
             le64(1.0) + '\x04' + le32(1) + 'x'},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray encoded;
        BoxFrameWriter::appendPut(encoded, c.key, c.value);
        // Compared as hex so that a failure prints readable bytes.
        EXPECT_EQ(encoded.toHex(), frameOf(c.body).toHex());

        const auto frames = framesOf(encoded);
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0].key.text(), c.key);
        ASSERT_TRUE(frames[0].value.has_value());
        EXPECT_EQ(*frames[0].value, c.value);
    }

    QByteArray example;
    BoxFrameWriter::appendPut(example, "splashIndex", 3);
    // Adds up as 4 bytes of length, 2 + 11 of key, 1 + 8 of value and 4 of checksum.
    EXPECT_EQ(example.size(), 30);

    QByteArray deletion;
    BoxFrameWriter::appendDelete(deletion, "k");
    // A deletion is a frame that ends after its key. It differs from storing null, which still has
    // a type byte.
    EXPECT_EQ(deletion.toHex(), frameOf(textKey("k")).toHex());
    const auto frames = framesOf(deletion);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_FALSE(frames[0].value.has_value());

    QByteArray tooLong;
    // One byte longer than the length byte of a key can express. The buffer must stay empty after
    // the refusal, since half a frame in it could otherwise reach the file.
    EXPECT_THROW(BoxFrameWriter::appendPut(tooLong, BoxKey(std::string(256, 'k')), 1), BoxError);
    EXPECT_TRUE(tooLong.isEmpty());
}

TEST(BoxFrames, ReaderAcceptsEveryValueTypeOfTheFormat)
{
    struct Case
    {
        const char *what;
        QByteArray value; // type byte and payload
        json expected;
    };
    // Several of these forms are not what the writer produces for the same value. Doubles under an
    // integer tag are cut towards zero (-2.9 gives -2, 7.9 gives 7), number keys of a map turn
    // into text, and dates become their plain millisecond count with the zone byte left out.
    const std::vector<Case> cases = {
        {"integer truncated", '\x01' + le64(-2.9), -2},
        {"any nonzero boolean byte", QByteArray("\x03\x07", 2), true},
        {"integer list", '\x06' + le32(2) + le64(1.0) + le64(7.9), json::array({1, 7})},
        {"real list", '\x07' + le32(1) + le64(0.5), json::array({0.5})},
        {"boolean list", '\x08' + le32(2) + QByteArray("\x01\x00", 2), json::array({true, false})},
        {"text list", '\x09' + le32(2) + le32(1) + 'a' + le32(0), json::array({"a", ""})},
        {"map with integer key", '\x0b' + le32(1) + '\x01' + le64(5.0) + '\x03' + '\x01',
         json{{"5", true}}},
        {"date without zone", '\x10' + le64(1700000000000.0), std::int64_t(1700000000000)},
        {"small big integer", '\x11' + QByteArray("\x02-7", 3), -7},
        {"date with zone", '\x12' + le64(86400000.0) + '\x01', 86400000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const auto frames = framesOf(frameOf(textKey("k") + c.value));
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(*frames[0].value, c.expected);
    }

    // A number key is type byte 0 and four bytes, low byte first, so 02 01 00 00 reads as 258. The
    // lone zero byte after it is a null value.
    const auto intKey = framesOf(frameOf(QByteArray(1, '\0') + le32(258) + QByteArray(1, '\0')));
    ASSERT_EQ(intKey.size(), 1u);
    EXPECT_FALSE(intKey[0].key.isText());
    EXPECT_EQ(intKey[0].key.numberValue(), 258u);

    // Whole frames that this store cannot decode are refused, not skipped.
    for (const QByteArray &body : {textKey("k") + '\x0c' + le32(0),        // links to other boxes
                                   QByteArray("\x02\x01k\x00", 4),         // unknown key type
                                   textKey("k") + '\x04' + le32(99) + 'a', // text past its frame
                                   textKey("k") + QByteArray("\x03\x01\x01", 3), // trailing byte
                                   // maps keyed by a map, a list and bytes
                                   textKey("k") + '\x0b' + le32(1) + '\x0b' + le32(0) + '\x00',
                                   textKey("k") + '\x0b' + le32(1) + '\x0a' + le32(0) + '\x00',
                                   textKey("k") + '\x0b' + le32(1) + '\x05' + le32(0) + '\x00'}) {
        // Wrapped with a correct length and checksum, so the refusal can come from the content
        // alone and not from a damage check.
        const QByteArray frame = frameOf(body);
        BoxFrameReader reader(frame.constData(), frame.size());
        BoxFrame out;
        EXPECT_THROW(reader.next(out), BoxError) << body.toHex().constData();
    }
}

// The table keeps every value where it was put while it grows, drops erased keys, and reuses their
// places without losing the keys probed past them.
TEST(BoxTable, KeysSurviveGrowthErasureAndReuse)
{
    BoxTable<int> table;
    // The addresses handed out by the inserts, compared later to prove that growing the table does
    // not move its values.
    std::vector<int *> addresses;
    for (int i = 0; i < 5000; ++i) {
        auto [value, added] = table.tryEmplace(BoxKey("k" + std::to_string(i)));
        ASSERT_TRUE(added);
        *value = i;
        addresses.push_back(value);
    }
    // A number key among the text keys; it outlives the erasures below and is checked again at the
    // end.
    table.tryEmplace(BoxKey::number(7)).first[0] = -7;
    EXPECT_FALSE(table.tryEmplace(BoxKey("k42")).second);
    // Erases each second key, which leaves gaps in between the odd ones that must still be found
    // afterwards.
    for (int i = 0; i < 5000; i += 2)
        ASSERT_TRUE(table.erase(BoxKey("k" + std::to_string(i))));
    EXPECT_FALSE(table.erase(BoxKey("k0")));
    for (int i = 0; i < 5000; ++i) {
        const int *found = table.find(BoxKey("k" + std::to_string(i)));
        if (i % 2 == 0) {
            ASSERT_EQ(found, nullptr) << i;
        } else {
            ASSERT_EQ(found, addresses[i]) << i; // never moved while the table grew
            ASSERT_EQ(*found, i);
        }
    }
    // Erased places are taken again; every key stays reachable through many rounds of it.
    for (int round = 0; round < 4; ++round) {
        // 2500 new keys go in and out per round. If erased places were not taken again, or cut a
        // search short, the lookups or the erasures here would fail.
        for (int i = 0; i < 5000; i += 2)
            *table.tryEmplace(BoxKey("r" + std::to_string(round) + "-" + std::to_string(i))).first =
                i;
        for (int i = 0; i < 5000; i += 2)
            ASSERT_TRUE(table.erase(BoxKey("r" + std::to_string(round) + "-" + std::to_string(i))));
    }
    // The 2500 odd keys and the one number key are left.
    EXPECT_EQ(table.size(), 2501u);
    EXPECT_EQ(*table.find(BoxKey::number(7)), -7);
    EXPECT_EQ(table.find(BoxKey("7")), nullptr); // a number key is not its text
    int visited = 0;
    table.forEach([&](const BoxKey &, int &) { ++visited; });
    EXPECT_EQ(visited, 2501);
    table.clear();
    EXPECT_EQ(table.size(), 0u);
    EXPECT_EQ(table.find(BoxKey("k1")), nullptr);
}

// Sequences of puts and erases, checked after every step against a plain map: a key written
// into a place freed by an erase starts from a fresh value, and an erase never cuts the probe
// chain of the keys stored after it. Steps: "+k" adds k without writing it, "+k=v" writes v,
// "-k" erases k; a "*" step runs a long mixed sequence over a few dozen keys.
TEST(BoxTable, PutEraseSequencesMatchAPlainMap)
{
    const char *cases[] = {
        "+a=1 -a +b",
        "+a=1 +b=2 +c=3 -a +d -b +e=5 +a",
        "+k0=10 +k1=11 +k2=12 +k3=13 +k4=14 +k5=15 +k6=16 -k0 -k1 -k2 +n0 +n1=1 +n2 -k3 +k0",
        "*",
    };
    for (const char *sequence : cases) {
        std::vector<std::string> steps;
        if (std::string(sequence) == "*") {
            std::uint32_t seed = 7;
            for (int i = 0; i < 3000; ++i) {
                // A fixed seed and unsigned arithmetic, which wraps at 2^32, give the same 3000
                // steps on each run, so a failing step can be found again by its number.
                seed = seed * 1103515245u + 12345u;
                // Just 40 names for 3000 steps, so keys are constantly erased and put back. The
                // lowest bits of such a generator repeat quickly, hence the shift.
                const std::string key = "m" + std::to_string((seed >> 8) % 40);
                const int kind = (seed >> 20) % 3;
                // Written values begin at 1, so a value left over from an erased key cannot be
                // mistaken for the 0 of a fresh one.
                steps.push_back(kind == 0   ? "-" + key
                                : kind == 1 ? "+" + key
                                            : "+" + key + "=" + std::to_string(i + 1));
            }
        } else {
            std::istringstream words{std::string(sequence)};
            for (std::string step; words >> step;)
                steps.push_back(step);
        }
        std::set<std::string> keys;
        // Without an "=" the search returns npos, and npos - 1 still reaches past the end, so the
        // rest of the step is taken: "+b" gives b and "+a=1" gives a.
        for (const std::string &step : steps)
            keys.insert(step.substr(1, step.find('=') - 1));
        BoxTable<int> table;
        std::map<std::string, int> plain;
        for (std::size_t n = 0; n < steps.size(); ++n) {
            const std::string &step = steps[n];
            const std::size_t eq = step.find('=');
            const std::string key = step.substr(1, eq - 1);
            if (step[0] == '-') {
                ASSERT_EQ(table.erase(BoxKey(key)), plain.erase(key) == 1) << sequence << ' ' << n;
            } else {
                // Asks both containers for the key in the same way; they have to agree on whether
                // it is new and on the value found there.
                auto [value, added] = table.tryEmplace(BoxKey(key));
                const auto [was, fresh] = plain.try_emplace(key, 0);
                ASSERT_EQ(added, fresh) << sequence << ' ' << n;
                // In "+a=1 -a +b" this is where b has to read 0, even if it lands in the place
                // that held a's 1.
                ASSERT_EQ(*value, was->second) << sequence << ' ' << n << ' ' << step;
                if (eq != std::string::npos)
                    *value = was->second = std::stoi(step.substr(eq + 1));
            }
            ASSERT_EQ(table.size(), plain.size()) << sequence << ' ' << n;
            // Goes through the names that should be absent too, so a key that comes back after its
            // erasure is noticed as well as one that gets lost.
            for (const std::string &name : keys) {
                const int *found = table.find(BoxKey(name));
                const auto it = plain.find(name);
                ASSERT_EQ(found != nullptr, it != plain.end())
                    << sequence << ' ' << n << ' ' << name;
                if (found)
                    ASSERT_EQ(*found, it->second) << sequence << ' ' << n << ' ' << name;
            }
        }
    }
}

TEST_F(BoxTest, LastFrameOfAKeyWinsAfterReopening)
{
    {
        // The scope ends the first box before the file is read and opened again.
        auto box = open();
        await(box->put("splashIndex", 1));
        await(box->put("splashIndex", 2));
        await(box->put("gone", "x"));
        await(box->remove("gone"));
        await(box->remove("never-there"));
    }
    const QByteArray bytes = readFile(dataPath());
    const auto frames = framesOf(bytes);
    ASSERT_EQ(frames.size(), 4u) << "a deletion of an absent key writes nothing";
    EXPECT_EQ(*frames[0].value, 1);
    EXPECT_EQ(*frames[1].value, 2);
    EXPECT_FALSE(frames[3].value.has_value());

    auto box = open();
    ASSERT_NE(box->get("splashIndex"), nullptr);
    EXPECT_EQ(*box->get("splashIndex"), 2);
    EXPECT_FALSE(box->contains("gone"));
    EXPECT_EQ(box->size(), 1u);
    EXPECT_EQ(box->supersededCount(), 2) << "one replacement and one deletion met while opening";
}

// A broken frame ends the readable part of the file. Opening keeps what stands before it, cuts the
// file there, and lets new writes continue from that point.
TEST_F(BoxTest, DamagedFramesCostOnlyThemselvesAndWhatFollows)
{
    QByteArray a, b, c;
    BoxFrameWriter::appendPut(a, "a", "first");
    BoxFrameWriter::appendPut(b, "b", "second");
    BoxFrameWriter::appendPut(c, "c", "third");
    QByteArray badChecksum = b;
    // Byte 8 comes after 4 bytes of length, 3 of key and the type byte, so it is the low byte of
    // the text length, which goes from 6 to 38. The frame's own length stays right, and the
    // checksum is what gives the damage away.
    badChecksum[8] = char(badChecksum[8] ^ 0x20);

    struct Case
    {
        const char *what;
        QByteArray file;
        // The file size expected right after opening, which is the end of the last whole frame.
        qsizetype keptBytes;
        std::vector<const char *> keys;
    };
    // In the third case the frame behind the damaged one is intact and is still given up. In the
    // fourth, a length of 4 is impossible, because length field and checksum alone take 8 bytes.
    const std::vector<Case> cases = {
        {"torn tail", a + b + c.left(c.size() - 5), a.size() + b.size(), {"a", "b"}},
        {"only a length field fragment", a + QByteArray("\x10\x00", 2), a.size(), {"a"}},
        {"bad checksum in the middle", a + badChecksum + c, a.size(), {"a"}},
        {"length below 8", a + le32(4) + b, a.size(), {"a"}},
    };
    for (const auto &cs : cases) {
        SCOPED_TRACE(cs.what);
        writeFile(dataPath(), cs.file);
        {
            auto box = open();
            EXPECT_EQ(box->size(), cs.keys.size());
            for (const char *key : cs.keys)
                EXPECT_TRUE(box->contains(key)) << key;
            // Looked at while the box is open and before any put, so the cut must have happened
            // during the opening.
            EXPECT_EQ(QFileInfo(dataPath()).size(), cs.keptBytes)
                << "cut before anything is appended";
            await(box->put("z", 1));
        }
        auto box = open();
        // Had the new frame been written behind leftover damage, this second opening would have
        // stopped before reaching it.
        EXPECT_EQ(box->size(), cs.keys.size() + 1) << "appends follow the last good frame";
    }
}

// A frame with a valid checksum that cannot be understood is not damage. Cutting it off would
// destroy data, so the opening fails and the file keeps its bytes.
TEST_F(BoxTest, AnUndecodableWholeFrameFailsTheOpeningAndLeavesTheFile)
{
    QByteArray good;
    BoxFrameWriter::appendPut(good, "a", 1);
    const QByteArray file = good + frameOf(textKey("b") + '\x0c' + le32(0));
    writeFile(dataPath(), file);
    EXPECT_THROW(open(), BoxError);
    EXPECT_EQ(readFile(dataPath()), file);
    // The second attempt tells whether the first let go of the lock. The locked error is caught
    // ahead of BoxError because the more general handler would otherwise take it and hide the
    // difference.
    try {
        open();
        ADD_FAILURE() << "the file must still fail to open";
    } catch (const BoxLockedError &) {
        ADD_FAILURE() << "the failed opening must release the lock";
    } catch (const BoxError &) {
    }
}

TEST_F(BoxTest, MapsKeyedByMapsFailTheOpeningAtOnceWithABoxError)
{
    // Each level is a map whose one key is the level below (and whose value is null): a few
    // bytes per level, but named by its JSON text each level's key would double in size.
    QByteArray value = '\x0b' + le32(0);
    // Each round adds 6 bytes, so 40 levels come to 245 bytes. Text that doubles per level would
    // grow by a factor of 2^40 meanwhile, which is why such keys must be refused before they are
    // turned into text.
    for (int level = 0; level < 40; ++level)
        value = '\x0b' + le32(1) + value + '\x00';
    QByteArray good;
    BoxFrameWriter::appendPut(good, "a", 1);
    const QByteArray file = good + frameOf(textKey("k") + value);
    writeFile(dataPath(), file);

    // The second handler catches what is not a BoxError, such as running out of memory, and turns
    // it into a failure with its message.
    try {
        open();
        ADD_FAILURE() << "the box must not open";
    } catch (const BoxError &) {
    } catch (const std::exception &e) {
        ADD_FAILURE() << "only a box error may leave the opening: " << e.what();
    }
    EXPECT_EQ(readFile(dataPath()), file);
}

// The writer has to apply the reader's nesting limit. A value stored beyond it would make the
// whole box impossible to open the next time.
TEST_F(BoxTest, WhatTheReaderWouldRefuseIsRefusedAtPutAndTheBoxStillOpens)
{
    // `levels` lists (or single-key maps) around `inner`.
    auto lists = [](int levels, json inner) {
        for (int i = 0; i < levels; ++i)
            inner = json::array({std::move(inner)});
        return inner;
    };
    auto maps = [](int levels, json inner) {
        for (int i = 0; i < levels; ++i)
            inner = json{{"k", std::move(inner)}};
        return inner;
    };
    struct Case
    {
        const char *what;
        json value;
        bool stored;
    };
    // A value may sit inside at most 64 containers, lists and maps counted together. The last case
    // has one list and 64 maps around the number, 65 in total. An empty container 64 levels down
    // is accepted because it holds nothing that would lie deeper.
    const std::vector<Case> cases = {
        {"a number 64 lists down", lists(64, 1), true},
        {"a number 65 lists down", lists(65, 1), false},
        {"an empty list 64 lists down", lists(64, json::array()), true},
        {"a number 64 maps down", maps(64, 1), true},
        {"a number 65 maps down", maps(65, 1), false},
        {"an empty map 64 maps down", maps(64, json::object()), true},
        {"deep inside a map inside a list", json::array({maps(64, 1)}), false},
    };
    {
        auto box = open();
        await(box->put("before", "kept"));
        for (std::size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(cases[i].what);
            // Taken anew for each case, as the accepted values in between make the file grow.
            const qint64 size = QFileInfo(dataPath()).size();
            const std::string key = "v" + std::to_string(i);
            if (cases[i].stored) {
                await(box->put(key, cases[i].value));
                continue;
            }
            EXPECT_THROW(await(box->put(key, cases[i].value)), BoxError);
            EXPECT_FALSE(box->contains(key));
            // The acceptable entry stands first in the batch, so a batch applied piece by piece
            // would leave it behind.
            EXPECT_THROW(await(box->putAll({{"other", 1}, {key, cases[i].value}})), BoxError);
            EXPECT_FALSE(box->contains("other")) << "a refused batch changes nothing";
            EXPECT_EQ(QFileInfo(dataPath()).size(), size) << "nothing written";
        }
    }
    auto box = open();
    EXPECT_EQ(*box->get("before"), "kept");
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        const nlohmann::json *stored = box->get("v" + std::to_string(i));
        // Reopening proves both halves: accepted values can be read back, and refused ones left no
        // trace.
        ASSERT_EQ(stored != nullptr, cases[i].stored);
        if (stored)
            EXPECT_EQ(*stored, cases[i].value);
    }
}

TEST_F(BoxTest, BoxFilesAreReadableAndWritableByTheirUserOnly)
{
    // With this mask new files usually come out readable by others, so a mode of 0600 must come
    // from the box itself. The mask belongs to the whole process and is put back at the end.
    const mode_t savedMask = ::umask(022);
    auto modeOf = [](const QString &path) {
        struct stat info
        {
        };
        ::stat(QFile::encodeName(path).constData(), &info);
        // Keeps the permission bits and drops the file type that the mode also contains.
        return info.st_mode & 0777;
    };
    {
        auto box = open();
        await(box->put("key0", 0));
        EXPECT_EQ(modeOf(dataPath()), 0600u) << "a new data file";
        // One rewrite more than the threshold, so the last of them sets off a compaction, which
        // puts a newly created file in place of the old one.
        for (int r = 1; r <= Box::compactionMinSuperseded + 1; ++r)
            await(box->put("key0", r));
        ASSERT_EQ(box->supersededCount(), 0) << "compacted";
        EXPECT_EQ(modeOf(dataPath()), 0600u) << "the compaction file that replaced it";
    }
    ::chmod(QFile::encodeName(dataPath()).constData(), 0644);
    // The temporary box lives until the end of the statement, long enough for the pointer from
    // get() to be read, and is gone before the mode is checked.
    EXPECT_EQ(*open()->get("key0"), Box::compactionMinSuperseded + 1);
    EXPECT_EQ(modeOf(dataPath()), 0600u) << "a data file left open to others is restricted";
    ::umask(savedMask);
}

// Compaction writes out the live entries. If it took a removed key along, or dropped the deletion
// but left the old value, the key would come back on the next opening.
TEST_F(BoxTest, ARemovedKeyStaysRemovedAcrossCompactionAndReopening)
{
    for (const bool sameDrain : {false, true}) {
        SCOPED_TRACE(sameDrain ? "removed in the drain that compacts" : "removed before");
        QFile::remove(dataPath());
        {
            auto box = open();
            await(box->putAll({{"gone", "secret"}, {"kept", 0}, {"also", true}}));
            // The removal is queued by the call itself; awaiting the task just waits until it has
            // reached the file.
            auto removal = box->remove("gone");
            if (!sameDrain)
                await(std::move(removal));
            std::vector<QCoro::Task<>> rewrites;
            // Issued together without waiting, so in the second variant the removal is still
            // queued when the rewrites that cause the compaction join it.
            for (int r = 1; r <= Box::compactionMinSuperseded + 1; ++r)
                rewrites.push_back(box->put("kept", r));
            for (auto &rewrite : rewrites)
                await(std::move(rewrite));
            if (sameDrain)
                await(std::move(removal));
            ASSERT_EQ(box->supersededCount(), 0) << "compacted";
            EXPECT_FALSE(box->contains("gone"));
            EXPECT_EQ(box->size(), 2u);
        }
        // Looks through the raw file, since the box would hide an old value that a later deletion
        // covers.
        for (const auto &frame : framesOf(readFile(dataPath())))
            EXPECT_NE(frame.key.text(), "gone") << "no frame of the removed key is left";
        auto box = open();
        EXPECT_FALSE(box->contains("gone"));
        EXPECT_EQ(*box->get("kept"), Box::compactionMinSuperseded + 1);
        EXPECT_EQ(*box->get("also"), true);
        EXPECT_EQ(box->size(), 2u);
    }
}

TEST_F(BoxTest, CompactionFileIsRecoveredOrDiscarded)
{
    QByteArray one, two;
    BoxFrameWriter::appendPut(one, "k", "from the data file");
    BoxFrameWriter::appendPut(two, "k", "from the compaction file");
    const QString compaction = folder() + "/test" + Box::compactionExtension;

    // With just the compaction file present, its content becomes the data file, under the data
    // file's name and byte for byte.
    writeFile(compaction, two);
    EXPECT_EQ(*open()->get("k"), "from the compaction file");
    EXPECT_FALSE(QFile::exists(compaction));
    EXPECT_EQ(readFile(dataPath()), two);

    writeFile(dataPath(), one);
    // With both present the data file decides: it is the complete one until it has been replaced,
    // while the other may have been cut short.
    writeFile(compaction, two);
    EXPECT_EQ(*open()->get("k"), "from the data file") << "an interrupted compaction is dropped";
    EXPECT_FALSE(QFile::exists(compaction));
}

TEST_F(BoxTest, CompactionRunsPastBothThresholdsAndKeepsLiveFramesInOrder)
{
    struct Case
    {
        int liveKeys;
        int rewrites; // of the first key
        bool compacts;
    };
    // Compaction needs more than 60 superseded frames and also more than 0.15 of the live entries.
    // With 500 keys the second bound is 75, so 70 is not enough; with 400 it is 60, so 61 passes
    // both.
    const std::vector<Case> cases = {
        {1, 60, false},   // 60 superseded: not more than 60
        {1, 61, true},    // the single-entry example
        {500, 70, false}, // 70 superseded but below 0.15 of 500 live entries
        {400, 61, true},  // 61 > 60 and > 60 (0.15 of 400)
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.liveKeys << " keys, " << c.rewrites << " rewrites");
        QFile::remove(dataPath());
        QByteArray expected;
        {
            auto box = open();
            std::vector<std::pair<BoxKey, json>> initial;
            for (int i = 0; i < c.liveKeys; ++i)
                initial.emplace_back(BoxKey("key" + std::to_string(i)), i);
            await(box->putAll(std::move(initial)));
            for (int r = 1; r <= c.rewrites; ++r)
                await(box->put("key0", 1000 + r));
            EXPECT_EQ(box->supersededCount(), c.compacts ? 0 : c.rewrites);
            // Starts at key1: the live frame of key0 is its last rewrite, written after the
            // others, so keeping file order moves key0 behind them.
            for (int i = 1; i < c.liveKeys; ++i)
                BoxFrameWriter::appendPut(expected, BoxKey("key" + std::to_string(i)), i);
            BoxFrameWriter::appendPut(expected, "key0", 1000 + c.rewrites);
            await(box->put("after", true)); // the reopened file takes further writes
            BoxFrameWriter::appendPut(expected, "after", true);
        }
        const QByteArray bytes = readFile(dataPath());
        // Without a compaction each write is still in the file: one key with 60 rewrites and the
        // final put make 62 frames.
        if (c.compacts)
            EXPECT_EQ(bytes.toHex(), expected.toHex());
        else
            EXPECT_EQ(framesOf(bytes).size(), std::size_t(c.liveKeys + c.rewrites + 1));
        EXPECT_EQ(*open()->get("key0"), 1000 + c.rewrites);
    }
}

// The lock works even between two openings in one process, and it goes by the lower-cased name, so
// another spelling is no way round it. close() gives it up while the object still exists.
TEST_F(BoxTest, ASecondOpenerIsRefusedWhileTheBoxIsOpen)
{
    auto first = open("Shared");
    EXPECT_THROW(Box::open(folder(), "shared"), BoxLockedError);
    first->close();
    EXPECT_NO_THROW(Box::open(folder(), "SHARED"));
}

// A put changes memory and joins the queue inside the call; the file is written later from the
// event loop. Readers therefore see new values at once, and the file receives the writes in the
// order of the calls.
TEST_F(BoxTest, WritesAreQueuedInCallOrderAndReadFromMemoryAtOnce)
{
    auto box = open();
    auto w1 = box->put("a", 1);
    auto w2 = box->put("b", 2);
    auto w3 = box->put("a", 3);
    auto w4 = box->remove("b");
    EXPECT_EQ(*box->get("a"), 3);
    EXPECT_FALSE(box->contains("b"));
    EXPECT_EQ(QFileInfo(dataPath()).size(), 0) << "nothing is written inside the calls";

    // Waiting for the last write is enough, because the queue is written in order and the three
    // before it are then on disk.
    await(std::move(w4));
    const auto frames = framesOf(readFile(dataPath()));
    std::vector<std::string> order;
    for (const auto &f : frames)
        order.push_back(f.key.text() + (f.value ? "=" + f.value->dump() : " deleted"));
    // The superseded a=1 and b=2 are present too: writes to one key are not merged on their way to
    // the file.
    EXPECT_EQ(order, (std::vector<std::string>{"a=1", "b=2", "a=3", "b deleted"}));
    await(box->put("n", nullptr));
    ASSERT_TRUE(box->contains("n")) << "no value is a value frame, not a deletion";
    EXPECT_TRUE(box->get("n")->is_null());

    // A put encoded on another thread is queued as any other, and writes the same frame.
    std::optional<Box::EncodedPut> encoded;
    // Encoding needs no box, as the function is static, so the costly part can run elsewhere.
    // Joining the thread before the result is read keeps the two from touching it at once.
    std::thread encoding([&] { encoded = Box::encodePut("e", json{{"k", {1, 2}}}); });
    encoding.join();
    QByteArray expected;
    BoxFrameWriter::appendPut(expected, BoxKey("e"), json{{"k", {1, 2}}});
    ASSERT_TRUE(encoded);
    EXPECT_EQ(encoded->frame, expected);
    // The size so far marks where the new frame has to begin.
    const qint64 before = QFileInfo(dataPath()).size();
    auto w5 = box->put(std::move(*encoded));
    EXPECT_EQ(*box->get("e"), (json{{"k", {1, 2}}}));
    await(std::move(w5));
    EXPECT_EQ(readFile(dataPath()).mid(before), expected);
    box.reset();
    auto reopened = open();
    EXPECT_EQ(*reopened->get("e"), (json{{"k", {1, 2}}}));
    EXPECT_EQ(*reopened->get("a"), 3);
}

namespace {

// The frames of a data file as "key=value" or "key deleted", in file order.
std::vector<std::string> frameList(const QByteArray &bytes)
{
    std::vector<std::string> out;
    for (const auto &f : framesOf(bytes))
        out.push_back(f.key.text() + (f.value ? "=" + f.value->dump() : " deleted"));
    return out;
}

} // namespace

// Ending a box, by close() or by its destructor, has to finish the write the writer is busy with
// and then the queued ones, in order, and complete the tasks that wait for them.
TEST_F(BoxTest, ClosingWritesTheAppendInFlightAndEveryQueuedWriteInOrder)
{
    // A mebibyte of text, so that the append takes long enough for the following calls to be made
    // behind it.
    const json big = std::string(1 << 20, 'x'); // long enough to be in flight at the close
    for (const bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed ? "the box destroyed" : "the box closed");
        QFile::remove(dataPath());
        auto box = open();
        await(box->put("b", "old"));
        auto w1 = box->put("a", big);
        QCoreApplication::processEvents(); // the first append goes to the writer
        auto w2 = box->put("a", 2);
        auto w3 = box->remove("b");
        // A batch joins the queue as one write, and its entries end up in the file in the order
        // given.
        auto w4 = box->putAll({{"c", 3}, {"d", 4}});
        EXPECT_EQ(*box->get("a"), 2) << "memory first, whatever the writer is doing";
        if (destroyed)
            box.reset();
        else
            box->close();
        // In the second round the box no longer exists here, so the tasks must be able to finish
        // without it.
        for (auto *write : {&w1, &w2, &w3, &w4})
            EXPECT_NO_THROW(await(std::move(*write))) << "every write completes at the close";
        EXPECT_EQ(frameList(readFile(dataPath())),
                  (std::vector<std::string>{"b=\"old\"", "a=" + big.dump(), "a=2", "b deleted",
                                            "c=3", "d=4"}));
        box.reset();
        auto reopened = open();
        EXPECT_EQ(*reopened->get("a"), 2);
        EXPECT_FALSE(reopened->contains("b"));
        // Left are a, c and d; b was removed.
        EXPECT_EQ(reopened->size(), 3u);
    }
}

// A compaction asked for by hand takes its turn among queued writes: those called earlier end up
// inside the new file, those called later are appended to it.
TEST_F(BoxTest, ACompactionAsRequestedKeepsTheWritesQueuedBeforeAndAfterIt)
{
    auto box = open();
    await(box->putAll({{"late", 0}, {"key0", 0}}));
    std::vector<QCoro::Task<>> before;
    for (int r = 1; r <= 5; ++r)
        before.push_back(box->put("key0", r)); // too few to compact by themselves
    before.push_back(box->put("late", "queued"));
    auto compacting = box->compactNow();
    auto after = box->put("after", true);
    EXPECT_EQ(*box->get("late"), "queued") << "a read sees a write still queued";
    await(std::move(compacting));
    EXPECT_EQ(box->supersededCount(), 0);
    await(std::move(after));
    for (auto &write : before)
        await(std::move(write));
    // "late" was put first at the start, yet it comes after key0 because the order follows the
    // latest frame of a key, and its rewrite was queued last.
    EXPECT_EQ(frameList(readFile(dataPath())),
              (std::vector<std::string>{"key0=5", "late=\"queued\"", "after=true"}))
        << "the compaction kept the writes queued before it; the one after it follows";
    box.reset();
    auto reopened = open();
    EXPECT_EQ(*reopened->get("key0"), 5);
    EXPECT_EQ(*reopened->get("after"), true);
}

TEST_F(BoxTest, AProcessThatEndsNormallyWritesWhatIsStillQueued)
{
    // Forked as it is, so that the child writes into this test's folder.
    GTEST_FLAG_SET(death_test_style, "fast");
    const QString folder = this->folder();
    // The child process leaves through std::exit, which destroys its static objects, so the box's
    // destructor has to write the queue. Exit code 0 shows that this neither crashed nor threw,
    // and the parent then reads the file the child left.
    EXPECT_EXIT(
        {
            // Held as the program holds its boxes: until the static objects go at the exit.
            static std::shared_ptr<Box> kept = Box::open(folder, "Test");
            (void)kept->put("first", 1);
            QCoreApplication::processEvents(); // in flight on the writer
            (void)kept->put("second", 2);
            (void)kept->remove("first");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(frameList(readFile(dataPath())),
              (std::vector<std::string>{"first=1", "second=2", "first deleted"}));
}

namespace {

// Makes appends beyond `limit` bytes fail with EFBIG, the way a full disk fails them.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t limit)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
        // the write return the EFBIG error, so this has to be done before the limit is lowered.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = m_saved;
        // Changes the soft limit alone; the hard one stays, or an ordinary process could not raise
        // the limit again afterwards.
        lowered.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit()
    {
        // The limit goes back up first, while the signal is still ignored. It applies to the whole
        // process, so the object's scope should cover just the writes meant to fail.
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_saved{};
    void (*m_oldHandler)(int) = nullptr;
};

// Turns the outcome of a write into a value, so several can be started together and their results
// gathered in order. An error other than BoxError passes through and reaches whoever awaits the
// result.
QCoro::Task<bool> failsWith(QCoro::Task<> write)
{
    try {
        co_await std::move(write);
    } catch (const BoxError &) {
        co_return true;
    }
    co_return false;
}

} // namespace

// Memory changes before the file does, so a failed write has to be taken back in memory. That may
// happen just as long as no later write for the key is queued, since that one's value is the newer
// truth.
TEST_F(BoxTest, AFailedWriteRollsBackOnlyWhenNothingLaterIsQueuedForTheKey)
{
    const json big = std::string(200, 'x');
    struct Case
    {
        const char *what;
        std::vector<json> writes; // to "k", issued together, each a separate call
        std::vector<bool> fails;
        json expected;
    };
    // With the limit set below, a "small" frame takes 21 bytes and fits, while the 200 characters
    // need 216 and do not. In the last case the rollback goes to "small", which has reached the
    // file by then, and not to the older "kept".
    const std::vector<Case> cases = {
        {"alone: back to the value in the file", {big}, {true}, "kept"},
        {"a later write that succeeds stays", {big, "small"}, {true, false}, "small"},
        {"both fail: back to the value in the file", {big, big}, {true, true}, "kept"},
        {"back to an earlier queued write that reached the file",
         {"small", big},
         {false, true},
         "small"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(dataPath());
        auto box = open();
        await(box->put("k", "kept"));
        // The limit is set relative to the file so far, which leaves exactly 100 bytes of room for
        // the writes under test.
        const qint64 sizeBefore = QFileInfo(dataPath()).size();
        std::vector<bool> failed;
        {
            FileSizeLimit limit(rlim_t(sizeBefore + 100));
            std::vector<QCoro::Task<bool>> outcomes;
            for (const auto &value : c.writes)
                outcomes.push_back(failsWith(box->put("k", value)));
            EXPECT_EQ(*box->get("k"), c.writes.back()) << "memory first";
            for (auto &outcome : outcomes)
                failed.push_back(await(std::move(outcome)));
        }
        EXPECT_EQ(failed, c.fails);
        EXPECT_EQ(*box->get("k"), c.expected);
        // Runs with the limit lifted. Part of a failed frame left in the file would make the
        // reopening below stop there and lose this entry.
        await(box->put("other", 1)); // appends after the last complete write
        box->close();
        auto reopened = open();
        EXPECT_EQ(*reopened->get("k"), c.expected);
        EXPECT_EQ(*reopened->get("other"), 1);
    }

    // A failed first write of a key leaves the key absent.
    QFile::remove(dataPath());
    auto box = open();
    {
        // The file is empty here, so the limit itself is the room available, and the frame of 200
        // characters exceeds it.
        FileSizeLimit limit(100);
        EXPECT_TRUE(await(failsWith(box->put("fresh", big))));
    }
    EXPECT_FALSE(box->contains("fresh"));
    // The beginning of the failed frame is cut off again, down to an empty file.
    EXPECT_EQ(QFileInfo(dataPath()).size(), 0);
}

TEST(BoxStore, NamesIgnoreCaseAndBoxesLiveInTheFolder)
{
    QTemporaryDir dir;
    BoxStore store;
    store.setFolder(dir.path());
    auto a = await(store.openBox("AuthCache"));
    auto b = await(store.openBox("authcache"));
    // Both names lead to the same object. Opening the file a second time would be refused by the
    // lock.
    EXPECT_EQ(a, b);
    EXPECT_EQ(store.box("AUTHCACHE"), a);
    await(a->put("Url", "x"));
    // Data and lock file carry the lower-cased name, whichever spelling came first.
    EXPECT_TRUE(QFile::exists(dir.path() + "/authcache" + Box::dataExtension));
    EXPECT_TRUE(QFile::exists(dir.path() + "/authcache" + Box::lockExtension));
    // Closes the boxes even where someone still holds a pointer, as `a` does here; the object
    // survives, but its reads throw from then on.
    store.closeAll();
    EXPECT_EQ(store.box("AuthCache"), nullptr);
    EXPECT_THROW(a->get("Url"), BoxError) << "a closed box answers no reads";
}
