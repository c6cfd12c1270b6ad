#pragma once

#include <QLocale>
#include <QString>

class QWidget;

namespace zara {

// The UI kit's own text table: its locale id and the word "Cancel". One implementation per
// language; the table for a widget follows the widget's locale (Vietnamese for "vi", English for
// everything else and when there is no widget).
class ModuleLocalization
{
public:
    virtual ~ModuleLocalization() = default;

    virtual QString id() const = 0;
    virtual QString cancel() const = 0;

    static const ModuleLocalization &of(const QWidget *context);
    static const ModuleLocalization &forLocale(const QLocale &locale);
    // The languages the table has: "en" and "vi".
    static bool isSupported(const QLocale &locale);
};

} // namespace zara
