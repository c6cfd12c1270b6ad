/*
 * Keeps one table of factories by screen name for the whole program and builds screens from it,
 * with a placeholder for names it cannot serve.
 */
#include "shared_screens/feature_screens.h"

#include "shared_screens/feature_placeholder.h"
#include "shared_screens/shared_screens_style.h"

#include <QHash>

namespace zara {

namespace {

QHash<QString, FeatureScreens::Factory> &featureFactories()
{
    // Created on first use, so a registration during static initialisation finds it ready.
    static QHash<QString, FeatureScreens::Factory> factories;
    return factories;
}

} // namespace

void FeatureScreens::registerFactory(const QString &name, Factory factory)
{
    // A second registration under the same name replaces the first.
    featureFactories().insert(name, std::move(factory));
}

void FeatureScreens::unregisterFactory(const QString &name)
{
    featureFactories().remove(name);
}

QWidget *FeatureScreens::create(const QString &name, const FeatureScreenArgs &args)
{
    const auto it = featureFactories().constFind(name);
    // An entry with an empty function counts as missing, since calling it would throw.
    if (it != featureFactories().constEnd() && *it)
        return (*it)(args);
    return new FeaturePlaceholder(name, shared_screens_style::sectionPlaceholderHeight);
}

} // namespace zara
