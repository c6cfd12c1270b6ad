/*
 * Adapts the ticket option lists to the general pick-list interface, so that other features can
 * show them without knowing the bloc. Both factory functions build the same adapter around a
 * shared bloc and differ just in the list they point it at.
 */
#include "tickets/ticket_pick_lists.h"

#include "tickets/ticket_items_bloc.h"

namespace zara::tickets {

namespace {

// One list of the ticket option lists, read from the state machine at each call.
class TicketItemsPickList final : public PickListSource
{
public:
    TicketItemsPickList(std::shared_ptr<TicketItemsBloc> items,
                        QList<IdName> TicketItemsLists::*list)
        : m_items(std::move(items))
        , m_list(list)
    {
    }

    QList<IdName> options() const override { return ticketItemsOf(m_items->state()).*m_list; }

    QMetaObject::Connection listen(QObject *context, std::function<void()> changed) override
    {
        // The state is dropped here; a listener calls options() again to get the list as it is
        // then.
        return m_items->listen(
            context, [changed = std::move(changed)](const TicketItemsState &) { changed(); });
    }

    void reloadIfFailed() override
    {
        // In any other state the call does nothing, so a list that has loaded is not fetched
        // again.
        if (std::holds_alternative<TicketItemsError>(m_items->state()))
            m_items->add(GetTicketItemsEvent{});
    }

private:
    std::shared_ptr<TicketItemsBloc> m_items;
    QList<IdName> TicketItemsLists::*m_list;
};

} // namespace

std::shared_ptr<PickListSource> contactChannelsOf(std::shared_ptr<TicketItemsBloc> items)
{
    // Without a bloc there is no source, so callers must be ready for null.
    if (!items)
        return nullptr;
    return std::make_shared<TicketItemsPickList>(std::move(items),
                                                 &TicketItemsLists::contactChannels);
}

std::shared_ptr<PickListSource> storesOf(std::shared_ptr<TicketItemsBloc> items)
{
    if (!items)
        return nullptr;
    return std::make_shared<TicketItemsPickList>(std::move(items), &TicketItemsLists::stores);
}

} // namespace zara::tickets
