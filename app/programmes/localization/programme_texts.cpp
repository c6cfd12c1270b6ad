/*
 * Supplies the feature's screen texts in Vietnamese and English from one constant table. Each row
 * holds both wordings of an entry, and the enum value is the row number, so the table and
 * ProgrammeText must be edited together. Two stateless editions read the same rows and differ only
 * in the column they take; callers reach them through the static accessors.
 */
#include "programmes/localization/programme_texts.h"

#include <iterator>

namespace zara::programmes {

namespace {

// Spaces inside a literal belong to the text: the codeSeparator row has one at each end, so a
// caller adds none.
struct ProgrammeTextPair
{
    const char *vi;
    const char *en;
};

// In the order of ProgrammeText.
constexpr ProgrammeTextPair kProgrammeTexts[] = {
    {"Chương trình tặng quà", "Gift campaign"},
    {"Mã", "Code"},
    {" CT: ", " CT: "},
    {"Bắt đầu", "Start date"},
    {"Kết thúc", "End date"},
    {"Khách hàng nhận quà", "Customer receive gift"},
    {"Danh sách cửa hàng", "List of stores"},
    {"Không có dữ liệu", "No data"},
    {"Lỗi", "Error"},
    {"Tải lại", "Reload"},
    {"Danh sách liên hệ", "Contact List"},
    {"Cửa hàng", "Store"},
    {"Tất cả cửa hàng", "All stores"},
    {"Người xử lý", "Owner"},
    {"Tất cả nhân viên", "All Staff"},
    {"STT", "STT"},
    {"Tên KH", "Cus Name"},
    {"Số ĐT", "Phone"},
    {"Số lượng", "Quantity"},
    {"Tên SP", "Product name"},
    {"Ngày tặng", "Gift date"},
    {"Ghi chú", "Notes"},
    {"Không có ghi chú", "No note"},
    {"Quà tặng khách hàng", "Gift for customers"},
    {"Tên khách hàng", "Customer name"},
    {"Số điện thoại", "Phone number"},
    {"Địa chỉ", "Address"},
    {"Thư điện tử", "Email"},
    {"Vui lòng chọn cửa hàng", "Please select a store"},
    {"Chọn cửa hàng...", "Choose store..."},
    {"Khách hàng ký tên", "Customer signature"},
    {"Voucher", "Voucher"},
    {"Sản phẩm và dịch vụ", "Products and services"},
    {"Đơn vị", "Unit"},
    {"sản phẩm", "sản phẩm"},
    {"Thông tin tư vấn", "Consultation information"},
    {"Tư vấn khách hàng", "Customer consultation"},
    {"Có", "Yes"},
    {"Không", "No"},
    {"Nhập nội dung tư vấn khách hàng", "Enter customer consultation content"},
    {"Thêm", "Add"},
    {"Vui lòng chọn sản phẩm.", "Please choose a product."},
    {"Thành công", "Success"},
    {"Lỗi: ", "Lỗi: "},
    {"Chưa đăng nhập", "Not signed in"},
    {"Điểm danh", "Check in"},
    {"Hợp đồng", "Contract"},
    {"Nhập từ khoá tìm kiếm...", "Input search keywords..."},
    {"Không có dữ liệu nào được tìm thấy", "No data found"},
    {"Vui lòng kiểm tra lại thông tin hoặc tạo hợp đồng mới",
     "Please check the information again or create a new contract"},
    {"Vui lòng tạo hợp đồng mới", "Please create a new contract"},
    {"Không xác định", "Unknown"},
    {"Phòng ban", "Unit"},
    {": ", ": "},
    {"Đã vào lúc", "Checked in at"},
    {"Đã ra ngoài lúc", "Checked out at"},
    {"Tệp", "File"},
    {"Tệp", "Files"},
    {"Tải xuống", "Download"},
    {"Loại", "Type"},
    {"Người tạo", "Creator"},
    {"Người cập nhật", "Updater"},
    {"Ngày tạo", "Creating date"},
    {"Ngày cập nhật", "Updating date"},
    {"Đã ký", "Signed"},
    {"bởi", "by"},
    {"vào", "on"},
};

// Stops the build when a pair is missing or surplus. It relies on signedOn staying the last
// enumerator, and it compares counts only, so the order of the rows has to be kept by hand.
static_assert(std::size(kProgrammeTexts) == std::size_t(ProgrammeText::signedOn) + 1,
              "one pair per ProgrammeText entry");

class ProgrammeTextsVi final : public ProgrammeTexts
{
public:
    QString text(ProgrammeText entry) const override
    {
        // The enum counts from 0, so ProgrammeText::code is 1 and picks the second row, "Mã". The
        // literals are decoded as UTF-8, which the accented letters need.
        return QString::fromUtf8(kProgrammeTexts[int(entry)].vi);
    }
};

class ProgrammeTextsEn final : public ProgrammeTexts
{
public:
    QString text(ProgrammeText entry) const override
    {
        // Here fileOne and fileMany differ ("File", "Files") although both are "Tệp" in
        // Vietnamese, so callers must choose the right one in either language.
        return QString::fromUtf8(kProgrammeTexts[int(entry)].en);
    }
};

} // namespace

ProgrammeTexts::~ProgrammeTexts() = default;

const ProgrammeTexts &ProgrammeTexts::vietnamese()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const ProgrammeTextsVi edition;
    return edition;
}

const ProgrammeTexts &ProgrammeTexts::english()
{
    // A separate object from the Vietnamese one: a language change means asking for the other
    // edition, as an edition itself never changes.
    static const ProgrammeTextsEn edition;
    return edition;
}

} // namespace zara::programmes
