// Decoding speed of one page of the order list: 1,000 orders with their lines, status log,
// status and people, from the answer's JSON text to the page envelope, as the order client reads
// it (straight from the text) and, for comparison, through a JSON tree first. Prints the bytes of
// JSON text decoded per second beside the target of 100 MB/s.
#include "data/envelopes/meta_list_response.h"
#include "orders/order/order.h"

#include <QElapsedTimer>
#include <cstdio>
#include <functional>
#include <string>

namespace {

using nlohmann::json;

json orderLine(int order, int line)
{
    return {{"id", order * 10 + line},
            {"id_order", order},
            {"id_contract", nullptr},
            {"id_product", 300 + line},
            {"product_quantity", 1 + line},
            {"product_unit", 2},
            {"product_tax", 10},
            {"product_price_tax", 165000.0},
            {"product_price", 150000},
            {"product_note", "Giao trước 17h, gọi trước khi đến"},
            {"currency", "VND"},
            {"product_discount", 5000}};
}

json order(int i)
{
    json lines = json::array();
    for (int line = 0; line < 3; ++line)
        lines.push_back(orderLine(i, line));
    json notes = json::array();
    // Log ids do not repeat between orders: order 5 gets 10 and 11, order 6 gets 12 and 13.
    for (int n = 0; n < 2; ++n)
        notes.push_back({{"id_order_status_log", i * 2 + n},
                         {"id_order", i},
                         {"id_order_status", 1 + n},
                         {"id_user", 7},
                         {"id_reason_status_change", nullptr},
                         {"updated_by", 7},
                         {"note", "Khách hẹn lại lịch giao hàng lần " + std::to_string(n + 1)},
                         {"updated_at", 1715938262 + n},
                         {"appointment_date_1", 1716000000},
                         {"appointment_date_2", 0}});
    // Used below as both creator and updater, so the text carries the user in full twice per
    // order.
    const json user = {{"id", 7},
                       {"username", "lan.tt"},
                       {"full_name", "Trần Thị Lan"},
                       {"email", "lan.tt@example.vn"},
                       {"role", "sale"},
                       {"extension", "1001"},
                       {"avatar", "https://cdn.example.vn/avatar/7.png"},
                       {"extension_alias", "Lan"},
                       {"phone", {"0901234567"}}};
    return {
        {"id_order", 50000 + i},
        {"id_customer", 9000 + i},
        {"customer_name", "Nguyễn Văn Đức " + std::to_string(i)},
        {"created_at", 1715938262},
        {"products", lines},
        {"status",
         {{"id", 2}, {"name", "Đang xử lý"}, {"nameEn", "Processing"}, {"nameVi", "Đang xử lý"}}},
        {"type", "retail"},
        {"code", "DH" + std::to_string(50000 + i)},
        {"currency", "VND"},
        {"total_price", 450000},
        {"total_price_tax", 495000.0},
        {"noteHistory", notes},
        {"serviceMonth", {"2024-05", "2024-06"}},
        {"creator", user},
        {"updater", user}};
}

// The result is compact text without indentation. dump leaves the Vietnamese letters as UTF-8, so
// the size of the string counts bytes, not characters.
std::string orderPage()
{
    json data = json::array();
    for (int i = 0; i < 1000; ++i)
        data.push_back(order(i));
    return json{{"meta", {{"total", 1000}, {"page", 1}, {"totalPage", 1}, {"pageSize", 1000}}},
                {"data", data}}
        .dump();
}

// Bytes per second of decode over the text, the best of several rounds of at least 0.3 s.
double throughput(const std::string &text, const std::function<std::size_t()> &decode)
{
    double best = 0;
    // Adding up the decoded counts uses every result and lets the check at the end notice that
    // nothing was decoded.
    std::size_t sink = 0;
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer timer;
        timer.start();
        int runs = 0;
        // The clock is checked between runs, so the last run may end after 0.3 s.
        while (timer.nsecsElapsed() < 300'000'000LL) {
            sink += decode();
            ++runs;
        }
        // Read again after the loop so that the overrun of the last run counts too: 5,000,000
        // bytes decoded 7 times in 0.35 s give 100 MB/s.
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        best = std::max(best, double(text.size()) * runs / seconds);
    }
    if (sink == 0)
        std::printf("no orders decoded\n");
    return best;
}

} // namespace

int main()
{
    const std::string text = orderPage();
    using Page = zara::MetaListResponse<zara::orders::Order>;
    // Parsing stays inside the lambda so that building the tree is part of the measured time.
    // Counting the orders relies on the data array that orderPage puts in the text.
    const double throughTree = throughput(text, [&] {
        const Page page = Page::fromJson(json::parse(text));
        return std::size_t(page.data->size());
    });
    const double straight = throughput(text, [&] {
        const Page page = Page::fromJsonText(text);
        return std::size_t(page.data->size());
    });
    // Sizes are divided by 1024 here, but the speeds below by 1,000,000.
    std::printf("order page: 1000 orders, %.1f kB of JSON\n", text.size() / 1024.0);
    std::printf("decode as the order client does (straight from the text): %.0f MB/s "
                "(target >= 100 MB/s)\n",
                straight / 1e6);
    std::printf("for comparison, through a JSON tree first: %.0f MB/s\n", throughTree / 1e6);
    // The exit status is 0 even when the target is missed; the figures are only printed.
    return 0;
}
