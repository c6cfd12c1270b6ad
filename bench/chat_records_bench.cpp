// Decoding speed of the social chat list: one page of 1,000 customer conversations from JSON
// text to records through the paged envelope and the field tables, straight from the text and
// through a JSON tree for comparison. Reports bytes of JSON text per second (target: 100 MB/s
// straight from the text).
#include "chatting/models/conversation_info.h"
#include "data/envelopes/meta_list_response.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

using nlohmann::json;

// One record whose optional parts come and go with i. For i = 15, divisible by 3 and 5, there is
// no customer (-1 and an empty name) and the conversation is locked: locked_name is filled,
// locked_by is 12, allow_unlock is true and allow_lock false.
json conversation(int i)
{
    // In nlohmann's braces, a list made up only of pairs that start with a string becomes an
    // object and other lists become arrays: tag_ids is [1,4], stat is an object. An empty array
    // has to be spelled json::array().
    return {
        {"conversation_id", 880000 + i},
        {"sender_id", "7" + std::to_string(1000000000 + i)},
        {"sender_name", "Nguyễn Thị Hồng " + std::to_string(i)},
        {"display_name", "Nguyễn Thị Hồng " + std::to_string(i)},
        {"type", i % 4},
        {"message_count", nullptr},
        {"unread_count", i % 7},
        {"updated_at", "2024-05-17 09:31:02"},
        {"created_at", "2024-03-02 14:00:00"},
        {"updated_at_timestamp", 1715938262 + i},
        {"created_at_timestamp", 1709388000},
        {"id_customer", i % 3 == 0 ? -1 : 4400 + i},
        {"customer_name", i % 3 == 0 ? "" : "Chị Hồng"},
        {"locked_name", i % 5 == 0 ? "Trần Văn Nam" : ""},
        {"allow_transfer", true},
        {"allow_unlock", i % 5 == 0},
        {"allow_lock", i % 5 != 0},
        {"allow_revoke", false},
        {"oa_name", "Zara Official"},
        {"group",
         {{"id", 3},
          {"name", "CSKH miền Bắc"},
          {"code", "cskh-mb"},
          {"telegram", "-100123456"},
          {"stat", {{"total_count", "1250"}, {"total_not_replied", "37"}}}}},
        {"last_message", "<p>Em ơi cho chị hỏi đơn hàng số " + std::to_string(i) + " ạ</p>"},
        {"tag_ids", {1, 4}},
        {"tags", {{{"id_tag", 1}, {"name", "VIP"}}, {{"id_tag", 4}, {"name", "Hà Nội"}}}},
        {"botStatus", 0},
        {"phones", {"0901234" + std::to_string(100 + i % 900)}},
        {"allow_close_case", true},
        {"allow_chat", true},
        {"avatar",
         {{"user", "https://cdn.example.vn/avatar/" + std::to_string(i) + ".jpg"},
          {"type", "facebook"}}},
        {"locked_by", i % 5 == 0 ? 12 : -1},
        {"notes", json::array()},
        {"content", "Em ơi cho chị hỏi đơn hàng"},
        {"thumb", ""},
        {"href", ""},
        {"file_name", ""},
        {"file_ext", ""},
        {"send_status", "sent"},
        {"is_msg_in", true},
    };
}

std::string conversationPage()
{
    json data = json::array();
    for (int i = 0; i < 1000; ++i)
        data.push_back(conversation(i));
    // The counts in meta repeat the loop's 1000 and must change with it. dump() without an indent
    // writes compact text and keeps letters as UTF-8, so "ễ" counts as 3 bytes.
    return json{{"meta", {{"total", 1000}, {"page", 1}, {"totalPage", 1}, {"pageSize", 1000}}},
                {"data", data}}
        .dump();
}

using Page = zara::MetaListResponse<zara::chatting::ConversationInfo>;

void BM_DecodeConversationPage(benchmark::State &state)
{
    // The library may call this function several times while it looks for an iteration count;
    // static builds the page only once, outside the timed loop.
    static const std::string text = conversationPage();
    for (auto _ : state) {
        // The page is destroyed at the end of each pass, so freeing the records is part of the
        // measured time.
        auto page = Page::fromJsonText(text);
        benchmark::DoNotOptimize(page);
    }
    // Total bytes over all passes, from which the library derives bytes per second. The 64-bit
    // casts matter: 3,000 passes over 1 MB already exceed a 32-bit int.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
    state.counters["page_bytes"] = double(text.size());
}

void BM_DecodeConversationPageThroughTree(benchmark::State &state)
{
    static const std::string text = conversationPage();
    for (auto _ : state) {
        // Parsing stays inside the loop, so building and freeing the tree are counted. The input
        // is the same as in the direct benchmark, which makes the two rates comparable.
        auto page = Page::fromJson(json::parse(text));
        benchmark::DoNotOptimize(page);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
    state.counters["page_bytes"] = double(text.size());
}

} // namespace

BENCHMARK(BM_DecodeConversationPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeConversationPageThroughTree)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
