/*
 * Holds the wording of the customer screens in Vietnamese and English and looks it up by enum
 * entry. Both editions read the same constant table, where the numeric value of a CustomerText is
 * the row and the edition picks the column. The table, the enum and the two editions therefore
 * have to change together. Callers get references to two shared objects that hold no data of their
 * own.
 */
#include "customers/localization/customer_texts.h"

#include <iterator>

namespace zara::customers {

namespace {

// One row of the table: the same text in both languages, kept as UTF-8 bytes and turned into a
// QString at lookup.
struct CustomerTextPair
{
    const char *vi;
    const char *en;
};

// In the order of CustomerText.
constexpr CustomerTextPair kCustomerTexts[] = {
    {"Tạo khách hàng", "Customer creating"},
    {"Thông tin chung", "Common information"},
    {"Thông tin cá nhân", "Personal information"},
    {"Địa chỉ", "Address"},
    {"Tạo", "Create"},
    {"Mã khách hàng", "Customer code"},
    {"Nhập mã khách hàng...", "Input customer code..."},
    {"Tên khách hàng", "Customer name"},
    {"Nhập tên khách hàng", "Input customer name..."},
    {"Công ty", "Company"},
    {"Nhập tên công ty...", "Input company name..."},
    {"Số điện thoại chính", "Main phone number"},
    {"Nhập số điện thoại chính...", "Input main phone number..."},
    {"Số điện thoại phụ", "Secondary phone number"},
    {"Nhập số điện thoại phụ...", "Input secondary phone number..."},
    {"Loại khách hàng", "Customer type"},
    {"Chọn loại khách hàng...", "Choose customer type..."},
    {"Nguồn khách hàng", "Customer source"},
    {"Chọn nguồn khách hàng...", "Choose customer source..."},
    {"Người phụ trách", "Curator"},
    {"Chọn người phụ trách...", "Choose curator..."},
    {"Thẻ khách hàng", "Customer card"},
    {"Chọn thẻ khách hàng...", "Choose customer card..."},
    {"Thư điện tử", "Email"},
    {"Nhập thư điện tử...", "Input email..."},
    {"Số CMND/CCCD", "ID number"},
    {"Nhập số CMND/CCCD...", "Input ID number..."},
    {"Ngày sinh", "Birthday"},
    {"Chọn ngày sinh...", "Choose date of birth..."},
    {"Giới tính", "Gender"},
    {"Chọn giới tính...", "Choose gender..."},
    {"Nữ", "Female"},
    {"Nam", "Male"},
    {"Nghề nghiệp", "Career"},
    {"Chọn nghề nghiệp...", "Choose career..."},
    {"Kênh liên lạc", "Contact channel"},
    {"Chọn kênh liên lạc...", "Choose contact channel..."},
    {"Ghi chú", "Note"},
    {"Nhập ghi chú...", "Input note..."},
    {"Quốc gia", "Country"},
    {"Chọn quốc gia...", "Choose country..."},
    {"Tỉnh/Thành phố", "Province/City"},
    {"Chọn tỉnh/thành phố...", "Choose province/city..."},
    {"Quận/Huyện", "District"},
    {"Chọn quận/huyện...", "Choose district..."},
    {"Phường/Xã", "Ward"},
    {"Chọn phường/xã...", "Choose ward..."},
    {"Tên đường", "Street name"},
    {"Nhập tên đường...", "Input street name..."},
    {"Chi tiết", "Detail"},
    {"Nhập số nhà, khu phố, ấp...", "Input the house number, neighborhood, hamlet..."},
    {"Vui lòng điền đầy đủ vào các mục bắt buộc!",
     "Please completely fill in the required fields!"},
    {"Không thể thực hiện!", "Unachievable!"},
    {"Khách hàng ", "Customer "},
    {" đã được tạo.", " has been created."},
    {"Khách hàng", "Customer"},
    {"Thông tin", "Information"},
    {"Ghi chú", "Notes"},
    {"Lịch sử", "History"},
    {"Tạo yêu cầu", "Ticket creating"},
    {"Không có ghi chú nào", "Không có ghi chú nào"},
    {"Tóm tắt lịch sử", "History summary"},
    {"Số điện thoại", "Phone number"},
    {"Tên cửa hàng", "Store name"},
    {"Nguồn quảng cáo", "Advertising source"},
    {"Không có thông tin", "No information"},
    {"Nhập tên hoặc số điện thoại...", "Input name or phone number..."},
    {"Tải lại", "Reload"},
    {"Vui lòng tạo khách hàng mới", "Please create a new customer"},
    {"Vui lòng kiểm tra lại thông tin hoặc tạo khách hàng mới",
     "Please check the information again or create a new customer"},
    {"Không có ghi chú", "No note"},
};

// noNote is the last entry with value 70, so the table must have 71 rows. This catches a row too
// few or too many, but not two swapped rows: those still compile and put the wrong text on a
// screen. Insert a new row at the same position as its enum entry.
static_assert(std::size(kCustomerTexts) == std::size_t(CustomerText::noNote) + 1,
              "one pair per CustomerText entry");

// Stateless, so one shared instance serves all callers.
class CustomerTextsVi final : public CustomerTexts
{
public:
    QString text(CustomerText entry) const override
    {
        // The enum value is used as the index without a range check, so only declared entries may
        // be passed. For example customerName is 7 and reads the eighth row, "Tên khách hàng".
        // fromUtf8 is needed for the accented letters.
        return QString::fromUtf8(kCustomerTexts[int(entry)].vi);
    }
};

class CustomerTextsEn final : public CustomerTexts
{
public:
    QString text(CustomerText entry) const override
    {
        // Same row as in the Vietnamese edition, other column: customerName gives "Customer name".
        return QString::fromUtf8(kCustomerTexts[int(entry)].en);
    }
};

} // namespace

// Defined here rather than in the header, which gives the class's virtual table one home.
CustomerTexts::~CustomerTexts() = default;

const CustomerTexts &CustomerTexts::vietnamese()
{
    // Created on the first call and kept until the program ends, so callers may hold on to the
    // returned reference.
    static const CustomerTextsVi edition;
    return edition;
}

const CustomerTexts &CustomerTexts::english()
{
    // Same lifetime as the Vietnamese edition, and independent of it: both can be in use at once.
    static const CustomerTextsEn edition;
    return edition;
}

} // namespace zara::customers
