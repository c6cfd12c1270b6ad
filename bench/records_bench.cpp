// Decoding speed of shared records: one page of 1,000 records (internal conversation summaries,
// tasks) from JSON text to records, read through the envelope and the field tables; straight
// from the text, and through a JSON tree for comparison. Reports bytes of JSON text per second.
#include "data/envelopes/meta_list_response.h"
#include "data/models/chat_info.h"
#include "data/models/task.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

using nlohmann::json;

// Everything is computed from i, so each call with the same i gives the same record and separately
// built pages have equal text. The values mix numbers, strings, booleans, nested objects and
// lists.
json chatInfo(int i)
{
    json users = json::array();
    // Member ids overlap between neighbouring records: record 0 has 100 to 102, record 1 has 101
    // to 103.
    for (int u = 0; u < 3; ++u)
        users.push_back(
            {{"id_user", 100 + u + i},
             {"name", "Nguyễn Văn Đức " + std::to_string(u)},
             {"username", "duc.nv" + std::to_string(u)},
             {"avatar", "https://cdn.example.vn/avatar/" + std::to_string(u) + ".png"}});
    return {
        {"internal_chat_id", 50000 + i},
        {"sender_id", 7 + i},
        {"name", "Nhóm chăm sóc khách hàng " + std::to_string(i)},
        {"message_count", 1200 + i},
        {"last_message_id", 987654 + i},
        {"unread_count", i % 5},
        {"updated_at", "2024-05-17 09:31:02"},
        {"created_at", "2023-11-02 14:00:00"},
        {"updated_at_timestamp", 1715938262 + i},
        {"created_at_timestamp", 1698933600},
        {"last_user",
         {{"id", 7}, {"name", "Trần Thị Lan"}, {"username", "lan.tt"}, {"avatar", ""}}},
        {"last_message", "Anh ơi, khách hàng hỏi về đơn hàng số " + std::to_string(i)},
        {"tag_ids", {1, 4, 9}},
        {"tags", {{{"id_tag", 1}, {"name", "VIP"}}, {{"id_tag", 4}, {"name", "Hà Nội"}}}},
        {"botStatus", 0},
        {"allow_chat", true},
        {"users", users},
        {"small_thumb", ""},
        {"has_reference", false},
        {"direct_call_alias", "call-" + std::to_string(i)},
        {"avatar", "https://cdn.example.vn/group/" + std::to_string(i) + ".png"},
    };
}

// The meta block has to agree with the loop: 1,000 records on a single page of size 1,000.
std::string chatPage()
{
    json data = json::array();
    for (int i = 0; i < 1000; ++i)
        data.push_back(chatInfo(i));
    return json{{"meta", {{"total", 1000}, {"page", 1}, {"totalPage", 1}, {"pageSize", 1000}}},
                {"data", data}}
        .dump();
}

// Tasks nest deeper than chats, with progress and status inside info, and are less regular: the
// requester has a phone list, the solver has none, and the parent id is null. The empty related
// list is an explicit json::array() so that it is written as [] and not as an empty object.
std::string taskPage()
{
    json data = json::array();
    for (int i = 0; i < 1000; ++i) {
        data.push_back({
            {"id", i},
            {"info",
             {{"name", "Gọi lại cho khách hàng " + std::to_string(i)},
              {"updated_at", "2024-05-17 09:31:02"},
              {"content", "Khách hàng cần tư vấn thêm về gói dịch vụ"},
              {"is_overtime", false},
              {"progress", {{"over_time", false}, {"percent", 40}, {"msg", ""}}},
              {"status", {{"id_status", 2}, {"name", "Đang xử lý"}, {"description", ""}}}}},
            {"time",
             {{"start_at", "2024-05-17 08:00"},
              {"deadline", "2024-05-18 17:00"},
              {"start_at_timestamp", 1715932800}}},
            {"users",
             {{"requester", {{"id", 3}, {"full_name", "Lê Minh"}, {"phone", {"0901234567"}}}},
              {"solver", {{"id", 4}, {"full_name", "Phạm Hùng"}}},
              {"related", json::array()}}},
            {"priority", {{"id", 1}, {"name", "Cao"}, {"color", "#ff0000"}}},
            {"id_parent", nullptr},
            {"task_duration", 30},
        });
    }
    // Only two meta fields are given here, where the chat page has four.
    return json{{"meta", {{"total", 1000}, {"page", 1}}}, {"data", data}}.dump();
}

// The caller builds the text beforehand, so only the loop is timed. T selects the record type that
// the envelope decodes.
template <typename T> void decodePage(benchmark::State &state, const std::string &text)
{
    for (auto _ : state) {
        auto page = zara::MetaListResponse<T>::fromJsonText(text);
        // Keeps the compiler from dropping a decode whose result is otherwise unused. The page is
        // destroyed at the end of each iteration, so freeing its records is timed as well.
        benchmark::DoNotOptimize(page);
    }
    // The library expects the total over all iterations and divides it by the time itself: 800
    // iterations over 600,000 bytes are 480,000,000 bytes. The casts keep the product in 64 bits.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
    state.counters["page_bytes"] = double(text.size());
}

// Differs from decodePage only in the parse step, so the gap between the two is the cost of going
// through a tree. The temporary tree is built and freed within each iteration, and both are timed.
template <typename T> void decodePageThroughTree(benchmark::State &state, const std::string &text)
{
    for (auto _ : state) {
        auto page = zara::MetaListResponse<T>::fromJson(json::parse(text));
        benchmark::DoNotOptimize(page);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
    state.counters["page_bytes"] = double(text.size());
}

void BM_DecodeChatInfoPage(benchmark::State &state)
{
    // Static because the library may call the function several times while it looks for a suitable
    // iteration count; the page is then built only once, before the timed loop.
    static const std::string text = chatPage();
    decodePage<zara::ChatInfo>(state, text);
}

void BM_DecodeChatInfoPageThroughTree(benchmark::State &state)
{
    // A separate copy, equal to the text of the direct benchmark, so the two speeds can be
    // compared.
    static const std::string text = chatPage();
    decodePageThroughTree<zara::ChatInfo>(state, text);
}

void BM_DecodeTaskPage(benchmark::State &state)
{
    static const std::string text = taskPage();
    decodePage<zara::Task>(state, text);
}

// The tree parse alone, to tell the JSON parser's share from the records'.
void BM_ParseChatInfoPageOnly(benchmark::State &state)
{
    // With the same page, this time can be subtracted from the one through the tree: if that takes
    // 8 ms and the parse 5 ms, about 3 ms go to the records.
    static const std::string text = chatPage();
    for (auto _ : state) {
        auto parsed = json::parse(text);
        benchmark::DoNotOptimize(parsed);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}

} // namespace

// Registration happens before main runs; the unit affects only how times are printed.
BENCHMARK(BM_DecodeChatInfoPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeChatInfoPageThroughTree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeTaskPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseChatInfoPageOnly)->Unit(benchmark::kMillisecond);

// Supplies main, which reads the library's command-line options and runs the benchmarks registered
// above.
BENCHMARK_MAIN();
