// Box files of any content: opening one gives a box or BoxError and nothing else. An opened box
// holds exactly what replaying its whole frames gives; the file it leaves behind opens again to
// the same box; the file cut short opens to the replay of the frames before the cut; and
// every value it holds can be written back and read again unchanged.
#include "fuzz_check.h"
#include "fuzz_support_app.h"
#include "platform/store/box.h"
#include "platform/store/box_error.h"
#include "platform/store/box_frame_reader.h"

#include <QFile>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using zara::Box;
using zara::BoxKey;
using Contents = std::map<std::string, nlohmann::json>;

std::string keyName(const BoxKey &key)
{
    return (key.isText() ? "t:" : "n:") + key.toString().toStdString();
}

QString dataPath()
{
    return fuzzFolder().filePath(QStringLiteral("fuzz.box"));
}

void writeFile(const QByteArray &bytes)
{
    QFile::remove(fuzzFolder().filePath(QStringLiteral("fuzz.boxc")));
    QFile file(dataPath());
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot write the file");
    FUZZ_CHECK(file.write(bytes) == bytes.size(), "cannot write the file");
}

QByteArray readFile()
{
    QFile file(dataPath());
    FUZZ_CHECK(file.open(QIODevice::ReadOnly), "cannot read the file");
    return file.readAll();
}

Contents contentsOf(const Box &box)
{
    Contents contents;
    for (const BoxKey &key : box.keys())
        contents.emplace(keyName(key), *box.get(key));
    return contents;
}

// Opens the file; none when the store refuses it with its own error.
std::optional<Contents> openContents()
{
    try {
        auto box = Box::open(fuzzFolder().path(), QStringLiteral("fuzz"));
        Contents contents = contentsOf(*box);
        box->close();
        return contents;
    } catch (const zara::BoxError &) {
        return std::nullopt;
    }
}

struct Frame
{
    std::int64_t end = 0;
    std::string key;
    std::optional<nlohmann::json> value;
};

bool same(const Contents &a, const Contents &b)
{
    if (a.size() != b.size())
        return false;
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
        // A stored NaN is never equal to itself; its text form is.
        if (ia->first != ib->first ||
            (ia->second != ib->second && ia->second.dump() != ib->second.dump()))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    writeFile(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    const std::optional<Contents> opened = openContents();
    if (!opened)
        return 0;

    // What is left is whole frames only; replaying them by hand gives the same box.
    const QByteArray file = readFile();
    FUZZ_CHECK(file.size() <= qsizetype(size), "opening made the file longer");
    FUZZ_CHECK(QByteArray(reinterpret_cast<const char *>(data), file.size()) == file,
               "opening changed the bytes it kept");
    std::vector<Frame> frames;
    {
        zara::BoxFrameReader reader(file.constData(), file.size());
        zara::BoxFrame frame;
        while (reader.next(frame))
            frames.push_back(
                Frame{frame.offset + frame.length, keyName(frame.key), std::move(frame.value)});
        FUZZ_CHECK(!reader.damaged() && reader.validEnd() == file.size(),
                   "the file left by opening still has a damaged tail");
    }
    auto replayUpTo = [&](std::int64_t cut) {
        Contents contents;
        for (const Frame &frame : frames) {
            if (frame.end > cut)
                break;
            if (frame.value)
                contents[frame.key] = *frame.value;
            else
                contents.erase(frame.key);
        }
        return contents;
    };
    FUZZ_CHECK(same(*opened, replayUpTo(file.size())), "the box differs from its frames");

    const std::optional<Contents> reopened = openContents();
    FUZZ_CHECK(reopened && same(*opened, *reopened), "the box changed on reopening");

    // Cut and reopen: just before, at and just after the first frame ends, and at a spread of
    // other bytes (each open costs file work, so a few cuts per input).
    std::vector<qsizetype> cuts;
    for (std::size_t i = 0; i < frames.size() && i < 3; ++i) {
        for (qsizetype d = -1; d <= 1; ++d)
            cuts.push_back(qsizetype(frames[i].end) + d);
    }
    for (qsizetype k = 1; k <= 6; ++k)
        cuts.push_back(file.size() * k / 7);
    for (const qsizetype cut : cuts) {
        if (cut < 0 || cut >= file.size())
            continue;
        writeFile(file.left(cut));
        const std::optional<Contents> prefix = openContents();
        FUZZ_CHECK(prefix.has_value(), "a cut-off box file no longer opens");
        FUZZ_CHECK(same(*prefix, replayUpTo(cut)), "a cut-off box lost or kept the wrong frames");
    }

    // Everything read can be written back and reads back the same.
    writeFile(QByteArray());
    Contents written;
    {
        auto box = Box::open(fuzzFolder().path(), QStringLiteral("fuzz"));
        std::vector<std::pair<BoxKey, nlohmann::json>> entries;
        for (const auto &[key, value] : *opened) {
            BoxKey copy(std::to_string(entries.size()));
            written.emplace(keyName(copy), value);
            entries.emplace_back(std::move(copy), value);
        }
        bool refused = false;
        auto write = [&]() -> QCoro::Task<> {
            try {
                auto put = box->putAll(std::move(entries));
                co_await put;
            } catch (const zara::BoxError &) {
                refused = true;
            }
        };
        auto task = write();
        box->close(); // writes what is queued; the writer's task resumes from the event loop
        for (int turn = 0; turn < 100 && !task.isReady(); ++turn)
            QCoreApplication::processEvents();
        FUZZ_CHECK(task.isReady(), "close left a write unfinished");
        FUZZ_CHECK(!refused, "the store refused a value that it had read");
    }
    const std::optional<Contents> rewritten = openContents();
    FUZZ_CHECK(rewritten.has_value(), "a box of values it read back no longer opens");
    FUZZ_CHECK(same(*rewritten, written), "values changed on being written back");
    return 0;
}
