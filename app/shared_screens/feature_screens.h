#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>

class QWidget;

namespace zara {
class ScrollController;
}

namespace zara {

// What a feature screen opened from the dashboard is given: its records and flags by name
// ("sheet_mode", "ticket", "user_id", ...), the sheet's scroll controller when it has one, and
// the callbacks through which results come back (a picked or created record, an applied filter).
struct FeatureScreenArgs
{
    QVariantMap values;
    ScrollController *scrollController = nullptr;
    std::function<void(const QVariant &)> onResult;
};

// The feature screens the dashboard opens, made by name ("TaskCreating", "CustomerList", ...).
// Each feature registers its factories; a name without one gives a placeholder that shows the
// screen's name.
class FeatureScreens final
{
public:
    using Factory = std::function<QWidget *(const FeatureScreenArgs &args)>;

    static void registerFactory(const QString &name, Factory factory);
    static void unregisterFactory(const QString &name);
    static QWidget *create(const QString &name, const FeatureScreenArgs &args);
};

} // namespace zara
