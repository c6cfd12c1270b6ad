// Any JSON value that a box accepts must read back unchanged after the box is closed and opened
// again: a value the reader would refuse has to be refused by put (BoxError), never written.
#include "fuzz_check.h"
#include "fuzz_support_app.h"
#include "platform/store/box.h"
#include "platform/store/box_error.h"

#include <QFile>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace {

using zara::Box;

std::shared_ptr<Box> openFresh()
{
    QFile::remove(fuzzFolder().filePath(QStringLiteral("fuzz.box")));
    return Box::open(fuzzFolder().path(), QStringLiteral("fuzz"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    nlohmann::json value;
    try {
        value = nlohmann::json::parse(reinterpret_cast<const char *>(data),
                                      reinterpret_cast<const char *>(data) + size);
    } catch (const nlohmann::json::exception &) {
        return 0;
    }

    bool refused = false;
    {
        auto box = openFresh();
        auto write = [&]() -> QCoro::Task<> {
            try {
                auto put = box->put(zara::BoxKey("value"), value);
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
    }
    if (refused)
        return 0;

    std::shared_ptr<Box> box;
    try {
        box = Box::open(fuzzFolder().path(), QStringLiteral("fuzz"));
    } catch (const zara::BoxError &error) {
        std::fprintf(stderr, "%s\n", error.what());
        FUZZ_CHECK(false, "a value the box accepted made it unopenable");
    }
    const nlohmann::json *stored = box->get(zara::BoxKey("value"));
    FUZZ_CHECK(stored && *stored == value, "a value the box accepted read back changed");
    box->close();
    return 0;
}
