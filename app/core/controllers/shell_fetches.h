#pragma once

#include <QVariant>
#include <functional>
#include <qcoro/qcorotask.h>

namespace zara {

// The two records the shell loads on behalf of features whose repositories live in their own
// packages: a social conversation's information (GET "/conversation/info") and a ticket
// (GET "/v2/feedback/info"). The owning packages register an instance in the service locator;
// each fetch answers the record in a QVariant or throws. A fetch nobody filled fails.
struct ShellFetches
{
    std::function<QCoro::Task<QVariant>(int conversationId)> conversationInfo;
    std::function<QCoro::Task<QVariant>(int ticketId)> ticketInfo;
};

} // namespace zara
