#pragma once

#include <QString>

namespace zara {

// The text a network picture shows in place of a missing or broken picture: the first
// character of the name, upper-cased; without a name the address's tail after its last "."
// (its extension), upper-cased; "NONE" when that is empty.
struct PicturePlaceholder final
{
    static QString text(const QString &url, const QString &name);
    // The letter's size in units: 20, scaled by extent / 68 when extent is above 0.
    static double fontUnits(double extentUnits);
    // Whether a text holds an address worth opening full-window: two or more dot-separated
    // words, optionally followed by a path, anywhere in it.
    static bool isUrl(const QString &text);
};

} // namespace zara
