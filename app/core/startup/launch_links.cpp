#include "core/startup/launch_links.h"

#include "data/utils/sip_link_number.h"
#include "platform/service_locator.h"
#include "platform/sip/dial_port.h"

#include <QDebug>

namespace zara {

std::optional<QString> LaunchLinks::dialableNumber(const QString &link)
{
    return SipLinkNumber::read(link);
}

QStringList LaunchLinks::fromArguments(const QStringList &arguments)
{
    QStringList links;
    for (const QString &argument : arguments) {
        if (SipLinkNumber::isSip(argument))
            links << argument;
    }
    return links;
}

bool LaunchLinks::handle(const QString &link)
{
    const auto number = dialableNumber(link);
    if (!number)
        return false;
    qInfo().noquote() << QStringLiteral("Số điện thoại: ") + *number;
    auto &locator = ServiceLocator::instance();
    if (!locator.isRegistered<DialPort>())
        return false;
    locator.get<DialPort>()->dial(*number);
    return true;
}

} // namespace zara
