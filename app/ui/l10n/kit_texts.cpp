/*
 * Looks up the kit's own texts in a fixed table of Vietnamese and English pairs. The context is
 * first reduced to one yes-or-no language choice, taken from the id of the table that UiKitTexts
 * finds there; the enum value is then the index of the pair.
 */
#include "ui/l10n/kit_texts.h"

#include "ui/l10n/ui_kit_texts.h"

#include <iterator>

namespace zara {

namespace {

// One entry's two editions as UTF-8 literals; they live as long as the program, so no ownership is
// involved.
struct KitTextPair
{
    const char *vi;
    const char *en;
};

// In the order of KitText.
constexpr KitTextPair kKitTexts[] = {
    {"Hủy", "Cancel"},
    {"Xong", "Done"},
    {"Nhập từ khoá tìm kiếm...", "Input search keywords..."},
    {"Không có sự lựa chọn nào", "No selector"},
    {"Không có sự lựa chọn nào được tìm thấy", "No selector found"},
    {"Đã chọn", "Chose"},
    {"Không tìm thấy camera", "No camera found"},
    {"Lỗi này xảy ra khi ứng dụng không tìm thấy hoặc không được cho phép truy cập vào camera",
     "This error occurs when the application cannot find or is not allowed to access the camera"},
    {"Cài đặt", "Setting"},
    {"Lịch biểu", "Schedule"},
    {"Tháng", "Month"},
    {"Tuần", "Week"},
    {"Ngày", "Day"},
    {"Chỉnh sửa ảnh", "Edit picture"},
    {"Cắt", "Crop"},
    {"Xoay", "Rotate"},
    {"Lật", "Flip"},
    {"Bút vẽ", "Brush"},
    {"Chữ", "Text"},
    {"Tự do", "Free"},
    {"Áp dụng", "Apply"},
    {"Nhập chữ rồi chạm vào ảnh", "Type, then tap the picture"},
    {"Vừa xong", "Just now"},
    {"Hôm nay", "Today"},
    {"Hôm qua", "Yesterday"},
    {"hôm qua", "yesterday"},
    {"Ngày mai", "Tomorrow"},
    {"giây", "second"},
    {"giây", "seconds"},
    {"phút", "minute"},
    {"phút", "minutes"},
    {"giờ", "hour"},
    {"giờ", "hours"},
    {"Thành công", "Success"},
    {"Thất bại", "Failure"},
    {"Đồng ý", "Accept"},
    {"Từ chối", "Reject"},
    {"Đang ghi lại...", "Recording..."},
    {"Nhấn để nói", "Tap to speak"},
    {"Hình ảnh", "Images"},
    {"Tệp", "Files"},
    {"Đã hủy lưu ảnh", "Đã hủy lưu ảnh"},
    {"Lưu ảnh thành công", "Image saved successfully"},
    {"Không thể tải ảnh do kết nối mạng chậm hoặc bị gián đoạn",
     "Không thể tải ảnh do kết nối mạng chậm hoặc bị gián đoạn"},
    {"Lỗi mạng: Không thể kết nối đến server", "Lỗi mạng: Không thể kết nối đến server"},
    {"Lỗi lưu ảnh", "Image save error"},
};

// text() indexes the array without a range check, so the sizes have to agree. This compares the
// count only: two swapped pairs still compile. An entry added at the end of KitText has to take
// imageSaveError's place here.
static_assert(std::size(kKitTexts) == std::size_t(KitText::imageSaveError) + 1,
              "one pair per KitText entry");

} // namespace

bool KitTexts::vietnamese(const QObject *context)
{
    // of() falls back to the English table, so there is a table to ask even where none is
    // installed. The match is exact: another id, such as "en_US", means English.
    return ui::UiKitTexts::of(context)->id() == QLatin1String("vi-VN");
}

QString KitTexts::text(const QObject *context, KitText entry)
{
    return text(vietnamese(context), entry);
}

QString KitTexts::text(bool vietnamese, KitText entry)
{
    const KitTextPair &pair = kKitTexts[int(entry)];
    // The literals hold accented letters, so they have to be decoded as UTF-8; a Latin-1
    // conversion would garble them.
    return QString::fromUtf8(vietnamese ? pair.vi : pair.en);
}

QString KitTexts::localeId(const QObject *context)
{
    // These are the same ids the two tables return, with a hyphen in the Vietnamese one and an
    // underscore in the English one.
    return vietnamese(context) ? QStringLiteral("vi-VN") : QStringLiteral("en_US");
}

} // namespace zara
