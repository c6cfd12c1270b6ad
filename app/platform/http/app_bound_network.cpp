#include "platform/http/app_bound_network.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <algorithm>
#include <vector>

namespace zara {

namespace {

std::vector<AppBoundNetwork *> &liveNetworks()
{
    static std::vector<AppBoundNetwork *> networks;
    return networks;
}

} // namespace

AppBoundNetwork::AppBoundNetwork()
    : m_manager(std::make_unique<QNetworkAccessManager>())
{
    [[maybe_unused]] static const bool closesWithTheApplication = [] {
        qAddPostRoutine(&AppBoundNetwork::closeAll);
        return true;
    }();
    liveNetworks().push_back(this);
}

AppBoundNetwork::~AppBoundNetwork()
{
    auto &networks = liveNetworks();
    networks.erase(std::remove(networks.begin(), networks.end(), this), networks.end());
}

void AppBoundNetwork::closeAll()
{
    const auto isLive = [](AppBoundNetwork *network) {
        const auto &live = liveNetworks();
        return std::find(live.begin(), live.end(), network) != live.end();
    };
    // First every exchange in flight is aborted; its awaiter resumes from a queued call, which
    // is delivered before the managers go, so that it ends as cancelled and lets go of what it
    // holds. That may make or drop managers: walk a copy and look again before each.
    std::vector<AppBoundNetwork *> snapshot = liveNetworks();
    for (AppBoundNetwork *network : snapshot) {
        if (!isLive(network) || network->m_closed)
            continue;
        network->m_closed = true;
        const auto replies = network->m_manager->findChildren<QNetworkReply *>();
        for (const QPointer<QNetworkReply> reply : replies) {
            if (reply && reply->isRunning())
                reply->abort();
        }
    }
    QCoreApplication::sendPostedEvents();
    snapshot = liveNetworks();
    for (AppBoundNetwork *network : snapshot) {
        if (isLive(network) && network->m_closed)
            network->m_manager.reset();
    }
}

} // namespace zara
