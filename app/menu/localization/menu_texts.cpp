/*
 * Supplies the menu's texts in Vietnamese or English from one table of pairs. An enum entry is the
 * index into that table, and the table object in use picks the side of the pair. Callers get that
 * object from the localization scope of their context, or a shared English one when the scope has
 * none; the delegate names the Vietnamese and English table types for the localization framework.
 */
#include "menu/localization/menu_texts.h"

#include "platform/localization/localization_scope.h"

#include <iterator>

namespace zara::menu {

namespace {

// One text in both languages, as UTF-8 literals.
struct MenuTextPair
{
    const char *vi;
    const char *en;
};

// In the order of MenuText.
constexpr MenuTextPair kMenuTexts[] = {
    {"Máy chủ", "Server"},
    {"Ngôn ngữ", "Language"},
    {"Đổi cỡ chữ", "Font Size"},
    {"Cài đặt cuộc gọi", "Call settings"},
    {"Đổi base64 thành hình ảnh", "Convert base64 to image"},
    {"Đi đến ứng dụng", "Go to the application"},
    {"Thay đổi thông tin", "Change user information"},
    {"Đăng xuất", "Logout"},
    {"Bạn sẽ không thể thực hiện cuộc gọi hoặc gửi tin nhắn khi đăng xuất khỏi thiết bị.",
     "You won't be able to make calls or send messages when you sign out of your device."},
    {"Thay đổi ngôn ngữ thành công", "Successful language change"},
    {"Không thể thực hiện!", "Unachievable!"},
    {"Cập nhật thông tin", "Update information"},
    {"Họ và tên", "Full name"},
    {"Nhập mật khẩu mới", "New password"},
    {"Xác nhận mật khẩu", "Confirm password"},
    {"Nhập mật khẩu cũ", "Old password"},
    {"Cập nhật", "Update"},
    {"Đóng", "Close"},
    {"Cập nhật mật khẩu thành công", "Password updated successfully"},
    {"Chọn ảnh", "Choose image"},
    {"Hủy", "Cancel"},
    {"Lỗi", "Error"},
    {"Đang tiến hành tải xuống...", "Downloading..."},
    {"Vui lòng tải lên file csv với giá trị từng hàng là chuỗi base64 của mỗi hình ảnh",
     "Please upload a csv file with each row value as the base64 string of each image"},
    {"Đang tiến hành quét...", "Scanning..."},
    {"Đã tải thành công %1 ảnh và thất bại %2 ảnh.",
     "Successfully loaded %1 images and failed %2 images."},
    {"Log not sent!", "Log not sent!"},
    {"The log could not be sent to backend", "The log could not be sent to backend"},
};

// Stops the build when an entry is added on one side only, provided logNotSentMessage stays the
// last enumerator. It compares counts, not order: two swapped pairs would still compile and show
// each other's texts.
static_assert(std::size(kMenuTexts) == std::size_t(MenuText::logNotSentMessage) + 1,
              "one pair per MenuText entry");

class MenuLocalizationsDelegate final
    : public VietnameseEnglishDelegate<MenuTextTable, MenuTextTableVi, MenuTextTableEn>
{
};

} // namespace

MenuTextTable::~MenuTextTable() = default;

// Looks the pair up without a range check, so the entry must be a real enumerator. Placeholders
// such as %1 are returned as they stand, for the caller to fill.
QString MenuTextTable::text(MenuText entry) const
{
    const MenuTextPair &pair = kMenuTexts[int(entry)];
    return QString::fromUtf8(isVietnamese() ? pair.vi : pair.en);
}

std::shared_ptr<MenuTextTable> MenuTexts::of(const QObject *context)
{
    if (auto table = LocalizationScope::of<MenuTextTable>(context))
        return table;
    // Created on first use and then shared by all callers that find no table in their scope.
    static const auto fallback = std::make_shared<MenuTextTableEn>();
    return fallback;
}

std::shared_ptr<LocalizationsDelegate> MenuTexts::delegate()
{
    static const auto delegate = std::make_shared<MenuLocalizationsDelegate>();
    return delegate;
}

} // namespace zara::menu
