// Box store speed: replaying a box of 100,000 frames (about 10 MB) when it is opened, and the time
// of one queued single-key write until it has reached the file.
#include "platform/store/box.h"
#include "platform/store/box_frame_writer.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>
#include <string>

using namespace zara;

namespace {

constexpr int frameCount = 100000;

// Writes a box file of `frameCount` frames of about 100 bytes each; answers its size.
qint64 writeBoxFile(const QString &path)
{
    QByteArray file;
    file.reserve(frameCount * 110);
    const std::string filler(72, 'v');
    for (int i = 0; i < frameCount; ++i) {
        const std::string key = "entry-" + std::to_string(i);
        BoxFrameWriter::appendPut(file, key, filler + std::to_string(i));
    }
    QFile out(path);
    out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    out.write(file);
    return file.size();
}

void BM_OpenReplays100kFrames(benchmark::State &state)
{
    QTemporaryDir dir;
    const qint64 size = writeBoxFile(dir.path() + "/replay" + Box::dataExtension);
    for (auto _ : state) {
        auto box = Box::open(dir.path(), "replay");
        benchmark::DoNotOptimize(box->get("entry-99999"));
        // Closing (and freeing the table) is not part of the replay.
        state.PauseTiming();
        box->close();
        box.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * size);
    state.counters["file_MB"] = double(size) / 1e6;
}
BENCHMARK(BM_OpenReplays100kFrames)->Unit(benchmark::kMillisecond);

void BM_QueuedSingleKeyWrite(benchmark::State &state)
{
    QTemporaryDir dir;
    writeBoxFile(dir.path() + "/writes" + Box::dataExtension);
    auto box = Box::open(dir.path(), "writes");
    const nlohmann::json value = std::string(72, 'w');
    int i = 0;
    for (auto _ : state)
        QCoro::waitFor(box->put("written-" + std::to_string(i++), value));
    box->close();
}
BENCHMARK(BM_QueuedSingleKeyWrite)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
