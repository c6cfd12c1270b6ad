#pragma once

#include "notifications/centre/notification_category_model.h"

#include <variant>

namespace zara::notifications {

// What every state of the unread statistics carries: the last model (the empty model at start,
// offline and after a failure).
struct NotificationCategoryFields
{
    NotificationCategoryModel customerDetail;
    friend bool operator==(const NotificationCategoryFields &,
                           const NotificationCategoryFields &) = default;
};

struct NotificationCategoryInitial : NotificationCategoryFields
{
    friend bool operator==(const NotificationCategoryInitial &,
                           const NotificationCategoryInitial &) = default;
};
struct NotificationCategoryLoading : NotificationCategoryFields
{
    friend bool operator==(const NotificationCategoryLoading &,
                           const NotificationCategoryLoading &) = default;
};
struct NotificationCategoryLoaded : NotificationCategoryFields
{
    friend bool operator==(const NotificationCategoryLoaded &,
                           const NotificationCategoryLoaded &) = default;
};
struct NotificationCategoryError : NotificationCategoryFields
{
    QString error;
    friend bool operator==(const NotificationCategoryError &,
                           const NotificationCategoryError &) = default;
};
using NotificationCategoryState =
    std::variant<NotificationCategoryInitial, NotificationCategoryLoading,
                 NotificationCategoryLoaded, NotificationCategoryError>;

// Loads the statistics (offline: zero counts).
struct FetchNotificationCategory
{
    friend bool operator==(const FetchNotificationCategory &,
                           const FetchNotificationCategory &) = default;
};
// Takes the unread counts of a new answer into the loaded state, without a loading state.
struct RefreshNotificationCategory
{
    friend bool operator==(const RefreshNotificationCategory &,
                           const RefreshNotificationCategory &) = default;
};
// One notification of the category `object` was opened.
struct DecreaseUnread
{
    QString object;
    friend bool operator==(const DecreaseUnread &, const DecreaseUnread &) = default;
};
struct DecreaseTotalUnread
{
    friend bool operator==(const DecreaseTotalUnread &, const DecreaseTotalUnread &) = default;
};
// Back to the start state (logout).
struct ResetNotificationCategory
{
    friend bool operator==(const ResetNotificationCategory &,
                           const ResetNotificationCategory &) = default;
};
using NotificationCategoryEvent =
    std::variant<FetchNotificationCategory, RefreshNotificationCategory, DecreaseUnread,
                 DecreaseTotalUnread, ResetNotificationCategory>;

inline const NotificationCategoryModel &categoryModelOf(const NotificationCategoryState &state)
{
    return std::visit(
        [](const auto &s) -> const NotificationCategoryModel & { return s.customerDetail; }, state);
}

} // namespace zara::notifications
