/*
 * Picks the "sip:" links out of a list of arguments and dials their numbers. fromArguments looks
 * at the scheme alone, so a link it returns can still be refused by handle, which reads the number
 * itself.
 */
#include "core/startup/launch_links.h"

#include "data/utils/sip_link_number.h"
#include "platform/service_locator.h"
#include "platform/sip/dial_port.h"

#include <QDebug>
#include <QLoggingCategory>

namespace zara {

namespace {
// The numbers of the links handed to the program; off unless the logging rules ask for it.
Q_LOGGING_CATEGORY(launchLinksLog, "zara.launch_links", QtWarningMsg)
} // namespace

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
    qCInfo(launchLinksLog).noquote() << QStringLiteral("Số điện thoại: ") + *number;
    auto &locator = ServiceLocator::instance();
    // A readable number without a registered DialPort also answers false, so the caller cannot
    // tell this case from a refused link.
    if (!locator.isRegistered<DialPort>())
        return false;
    locator.get<DialPort>()->dial(*number);
    return true;
}

} // namespace zara
