#include "calling/localization/calling_texts.h"

#include <iterator>

namespace zara::calling {

namespace {

struct CallingTextPair
{
    const char *vi;
    const char *en;
};

// In the order of CallingText.
constexpr CallingTextPair kCallingTexts[] = {
    {"Không xác định", "Unknown"},
    {"Đang kết nối...", "Connecting..."},
    {"Đang kết thúc...", "Ending..."},
    {"Đang gọi đến...", "Incoming call..."},
    {"Đang gọi", "Calling"},
    {"Đang gọi...", "Calling..."},
    {"Kết thúc cuộc gọi", "End call"},
    {"Đã từ chối", "Rejected"},
    {"Đã kết thúc", "Ended"},
    {"Không thể thực hiện!", "Unachievable!"},
    {"Ngày mua gần nhất", "Recent purchase date"},
    {"Hạng thành viên", "Membership"},
    {"Chuyển máy", "Call transfer"},
    {"Giữ máy", "Pause"},
    {"Kết thúc", "Finish"},
    {"Tắt mic", "Off Mic"},
    {"Bàn phím", "Key board"},
    {"Thông tin khách hàng", "Customer information"},
    {"Đang kết nối lại", "Reconnecting"},
    {"Thực hiện cuộc gọi khác?", "Make another call?"},
    {"Bạn có cuộc gọi đang diễn ra. Việc thực hiện cuộc gọi khác sẽ kết thúc cuộc gọi hiện tại "
     "của bạn!",
     "You have an ongoing call. Making another call will end your current call!"},
    {"Chưa có cấu hình tổng đài", "No switchboard configuration"},
    {"Tài khoản của bạn chưa được cấu hình tổng đài, bạn có muốn thực hiện cuộc gọi từ thiết bị "
     "của mình không?",
     "Your account is not configured yet, do you want to make a call from your device?"},
    {"Mất kết nối với tổng đài! Vui lòng chờ trong giây lát...",
     "Lost connection to switchboard! Please wait a second..."},
    {"Không được kết nối", "Not connected"},
    {"Nhập tên hoặc số điện thoại...", "Input name or phone number..."},
    {"Không có liên hệ nào", "No contact"},
    {"Không tìm thấy liên hệ nào", "No contact found"},
    {"Tải lại", "Reload"},
    {"Bạn", "You"},
    {"Danh bạ chuyển cuộc gọi", "Call forwarding contacts"},
};

static_assert(std::size(kCallingTexts) == std::size_t(CallingText::phonebookForwardingTitle) + 1,
              "one pair per CallingText entry");

class CallingTextsVi final : public CallingTexts
{
public:
    QString text(CallingText entry) const override
    {
        return QString::fromUtf8(kCallingTexts[int(entry)].vi);
    }
};

class CallingTextsEn final : public CallingTexts
{
public:
    QString text(CallingText entry) const override
    {
        return QString::fromUtf8(kCallingTexts[int(entry)].en);
    }
};

} // namespace

CallingTexts::~CallingTexts() = default;

const CallingTexts &CallingTexts::vietnamese()
{
    static const CallingTextsVi edition;
    return edition;
}

const CallingTexts &CallingTexts::english()
{
    static const CallingTextsEn edition;
    return edition;
}

} // namespace zara::calling
