/*
 * Supplies the task screens' texts in Vietnamese and English from one table of pairs. A TaskText
 * value is used directly as the row index, and each edition reads its own column of that row. The
 * two editions hold no data of their own and are handed out as shared constant objects, so callers
 * pick a language once and ask for entries through the common interface.
 */
#include "tasks/localization/task_texts.h"

#include <iterator>

namespace zara::tasks {

namespace {

// One row of the table, holding both languages so that they cannot drift apart in position. Rows
// with equal text are still separate entries: "Công việc" stands twice because English needs both
// "Task" and "Tasks". Merging such rows would shift every later text by one.
struct TaskTextPair
{
    const char *vi;
    const char *en;
};

// In the order of TaskText.
constexpr TaskTextPair kTaskTexts[] = {
    {"Lịch công việc", "Task schedule"},
    {"Bắt đầu...", "Start..."},
    {"Kết thúc...", "Finish..."},
    {"Không có công việc nào", "No task"},
    {"Tạo công việc", "Task creating"},
    {"Tạo yêu cầu", "Ticket creating"},
    {"Tìm yêu cầu", "Ticket searching"},
    {"Tạo", "Create"},
    {"Thông tin công việc", "Task information"},
    {"Phiếu yêu cầu", "Ticket"},
    {"Chưa có thông tin phiếu yêu cầu. Vui lòng chọn phiếu yêu cầu liên quan.",
     "There is no ticket information yet. Please select the relevant ticket."},
    {"Tên", "Name"},
    {"Mã", "Code"},
    {"Không thể thực hiện!", "Unachievable!"},
    {"Tạo công việc thành công.", "Task has been created successfully."},
    {"Cập nhật", "Update"},
    {"Không nhận thấy thay đổi nào!", "No change noticed!"},
    {"Thông tin khách hàng", "Customer information"},
    {"Công việc ngoài giờ", "Overtime task"},
    {"Công việc trong giờ", "Standard hours task"},
    {"Đặt lại", "Reset"},
    {"Áp dụng", "Apply"},
    {"Tạo khách hàng", "Customer creating"},
    {"Tìm khách hàng", "Customer searching"},
    {"Chưa có thông tin khách hàng. Vui lòng chọn hoặc tạo một khách hàng mới.",
     "No customer information yet. Please select or create a new customer."},
    {"Số điện thoại", "Phone number"},
    {"Khoảng thời gian", "Period"},
    {"Chọn khoảng thời gian...", "Choose period..."},
    {"Trạng thái", "Status"},
    {"Chọn trạng thái...", "Choose status..."},
    {"Tên cửa hàng", "Store name"},
    {"Chọn cửa hàng...", "Choose store..."},
    {"Người giao", "Assigner"},
    {"Chọn người giao...", "Choose assigner..."},
    {"Người theo dõi", "Followers"},
    {"Chọn người theo dõi...", "Choose followers..."},
    {"Mức độ ưu tiên", "Priority"},
    {"Chọn mức độ ưu tiên...", "Choose priority..."},
    {"Nội dung", "Content"},
    {"Nhập nội dung công việc...", "Input task content..."},
    {"Ngày kết thúc", "Deadline"},
    {"Ngày bắt đầu", "Appointment date"},
    {"Bắt đầu", "Start"},
    {"Kết thúc", "Finish"},
    {"Tên công việc", "Task name"},
    {"Nhập tên công việc...", "Input task name..."},
    {"Người nhận", "Receiver"},
    {"Chọn người nhận...", "Choose receiver..."},
    {"Nhóm công việc", "Task group"},
    {"Chọn nhóm công việc...", "Choose task group..."},
    {"Vui lòng điền đầy đủ vào các mục bắt buộc!",
     "Please completely fill in the required fields!"},
    {"Cập nhật công việc thành công.", "Task has been updated successfully."},
    {"Người xử lý", "Owner"},
    {"Bạn", "You"},
    {"Nội dung xử lý", "Solution"},
    {"Người yêu cầu", "Requester"},
    {"Nhập nội dung xử lý...", "Input solution..."},
    {"Thời lượng làm việc (Phút)", "Working duration (Minute(s))"},
    {"Nhập thời lượng làm việc...", "Input working duration..."},
    {"Nhập từ khoá tìm kiếm...", "Input search keywords..."},
    {"Tải lại", "Reload"},
    {"Không tìm thấy công việc nào", "No task found"},
    {"Việc Cần Làm", "To-do list"},
    {"Loại", "Type"},
    {"Không có dữ liệu", "No data"},
    {"Không thể tải danh sách việc cần làm", "Unable to load the to-do list"},
    {"Không thể hiển thị biểu đồ", "Unable to show the chart"},
    {"Đã hoàn thành", "Completed"},
    {"Công việc", "Task"},
    {"Công việc", "Tasks"},
    {"trong", "in"},
};

// Stops the build when a row is missing or left over, provided completedIn is the last enumerator;
// a new entry added after it means changing this line too. Only the count is checked: two swapped
// rows still compile and show each other's text, so insert a row at the same position as its
// enumerator.
static_assert(std::size(kTaskTexts) == std::size_t(TaskText::completedIn) + 1,
              "one pair per TaskText entry");

class TaskTextsVi final : public TaskTexts
{
public:
    // The index is not checked, so entry must be a real enumerator; a value cast from an outside
    // number could read beyond the table.
    QString text(TaskText entry) const override
    {
        // The table holds plain char bytes, and the Vietnamese letters take several bytes each in
        // UTF-8, so they must be decoded as such rather than as Latin-1.
        return QString::fromUtf8(kTaskTexts[int(entry)].vi);
    }
};

// Differs from the Vietnamese edition only in the column it reads; the same entry selects the same
// row in both.
class TaskTextsEn final : public TaskTexts
{
public:
    QString text(TaskText entry) const override
    {
        return QString::fromUtf8(kTaskTexts[int(entry)].en);
    }
};

} // namespace

TaskTexts::~TaskTexts() = default;

const TaskTexts &TaskTexts::vietnamese()
{
    // Built on the first call, with thread-safe initialisation guaranteed by the language, and
    // kept until the program ends. Callers may hold the reference but do not own the object.
    static const TaskTextsVi edition;
    return edition;
}

const TaskTexts &TaskTexts::english()
{
    // A separate object from the Vietnamese one, so a reference obtained earlier keeps its
    // language; changing language means asking for the other edition.
    static const TaskTextsEn edition;
    return edition;
}

} // namespace zara::tasks
