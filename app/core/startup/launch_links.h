#pragma once

#include "data/utils/sip_link_number.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace zara {

// Launch links handed to the program (its command line, or a later copy through the
// single-instance server). A "sip:" link dials its number at once through the DialPort of the
// service locator; other links are ignored. The number is read as SipLinkNumber reads it; a
// link holding anything else is refused and logged, never dialled.
class LaunchLinks final
{
public:
    // The longest number that is dialled.
    static constexpr int MaxNumberLength = SipLinkNumber::MaxLength;

    // The number of a "sip:" link, or nothing (other scheme, or refused).
    static std::optional<QString> dialableNumber(const QString &link);
    // The launch links among command-line arguments ("sip:" ones).
    static QStringList fromArguments(const QStringList &arguments);
    // Dials the number of a "sip:" link when a DialPort is registered; answers whether it dialled.
    static bool handle(const QString &link);
};

} // namespace zara
