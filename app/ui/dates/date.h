#pragma once

#include <QString>

namespace zara {

namespace ui {
class UiKitTextTable;
}

// The duration of a call written out with unit words: "01 giờ 02 phút 05 giây" /
// "01 hour 02 minutes 05 seconds".
struct Date
{
    static QString getTimeFromSeconds(qint64 seconds, const ui::UiKitTextTable &table);
};

} // namespace zara
