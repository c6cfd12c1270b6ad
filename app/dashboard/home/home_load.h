#pragma once

namespace zara::dashboard {

// The loads the home screen asks for, each an event of one state machine.
enum class HomeLoad {
    PersonalDashboard,     // FetchPersonalDashboard to PersonalDashboardBloc
    TicketItems,           // GetTicketItemsEvent to TicketItemsBloc
    ConfirmUserList,       // FetchConfirmUserList to GetConfirmUserBloc
    TaskItems,             // GetTaskItemsEvent to TaskItemsBloc
    CampaignsNew,          // FetchCampaignsNew to CampaignNewBloc
    CampaignsFromRealtime, // FetchCampaignsFormMqtt to CampaignNewBloc
    OrderItems,            // GetOrderItemsEvent to OrderItemsBloc
    CustomerItems,         // GetCustomerItemsEvent to CustomerItemsBloc
    BookingItems,          // GetBookingItemsEvent to BookingItemsBloc
};

} // namespace zara::dashboard
