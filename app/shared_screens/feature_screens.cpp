#include "shared_screens/feature_screens.h"

#include "dashboard/screens/dashboard_style.h"
#include "shared_screens/feature_placeholder.h"

#include <QHash>

namespace zara::dashboard {

namespace {

QHash<QString, FeatureScreens::Factory> &featureFactories()
{
    static QHash<QString, FeatureScreens::Factory> factories;
    return factories;
}

} // namespace

void FeatureScreens::registerFactory(const QString &name, Factory factory)
{
    featureFactories().insert(name, std::move(factory));
}

void FeatureScreens::unregisterFactory(const QString &name)
{
    featureFactories().remove(name);
}

QWidget *FeatureScreens::create(const QString &name, const FeatureScreenArgs &args)
{
    const auto it = featureFactories().constFind(name);
    if (it != featureFactories().constEnd() && *it)
        return (*it)(args);
    return new FeaturePlaceholder(name, dashboard_style::sectionPlaceholderHeight);
}

} // namespace zara::dashboard
