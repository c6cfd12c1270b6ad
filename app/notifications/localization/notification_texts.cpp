/*
 * Holds the notification centre's texts as one table of Vietnamese and English pairs, indexed by
 * the NotificationText value. The two editions are a single class with a language flag, each
 * handed out as a shared instance that callers do not own. A new entry needs a row at the same
 * position as its enum value.
 */
#include "notifications/localization/notification_texts.h"

#include <iterator>

namespace zara::notifications {

namespace {

struct NotificationTextPair
{
    const char *vi;
    const char *en;
};

// In the order of NotificationText.
constexpr NotificationTextPair kNotificationTexts[] = {
    {"Tất cả", "All"},
    {"Đọc tất cả", "Read all"},
    {"Bạn có chắc muốn đánh dấu đã đọc toàn bộ thông báo?",
     "Are you sure you want to mark the entire notification as read?"},
    {"Không", "No"},
    {"Có", "Yes"},
    {"Không có dữ liệu thông báo", "Can not load Notifications"},
    {"Tải lại", "Reload"},
    {"Không có kết nối mạng", "Không có kết nối mạng"},
    {"Lỗi khi đánh dấu đã đọc", "Lỗi khi đánh dấu đã đọc"},
};

// The last enum value is 8, so the table must have 9 rows. This catches a missing or extra row but
// not two swapped ones, and it must name the new last value when the enum grows at its end.
static_assert(std::size(kNotificationTexts) == std::size_t(NotificationText::readAllFailed) + 1);

class NotificationTextsEdition final : public NotificationTexts
{
public:
    explicit NotificationTextsEdition(bool vietnamese)
        : m_vietnamese(vietnamese)
    {
    }

    QString text(NotificationText entry) const override
    {
        // The enum value is the row number: readAll is 1 and gives "Đọc tất cả" or "Read all". The
        // index is not checked, so entry must be a named value.
        const NotificationTextPair &pair = kNotificationTexts[std::size_t(entry)];
        return QString::fromUtf8(m_vietnamese ? pair.vi : pair.en);
    }

    bool isVietnamese() const override { return m_vietnamese; }

private:
    bool m_vietnamese;
};

} // namespace

NotificationTexts::~NotificationTexts() = default;

const NotificationTexts &NotificationTexts::vietnamese()
{
    // Built on the first call and kept until the program ends, so the returned reference can be
    // held.
    static const NotificationTextsEdition edition(true);
    return edition;
}

const NotificationTexts &NotificationTexts::english()
{
    static const NotificationTextsEdition edition(false);
    return edition;
}

} // namespace zara::notifications
