/*
 * Looks up one setting, environment first; a variable that is set but empty still wins, and the
 * settings file is then not read.
 */
#include "platform/deployment_settings.h"

#include <QSettings>

namespace zara {

QString deploymentSetting(const char *environmentVariable, const QString &group, const QString &key)
{
    if (qEnvironmentVariableIsSet(environmentVariable))
        return qEnvironmentVariable(environmentVariable);
    QSettings file(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("zara"),
                   QStringLiteral("zara"));
    file.beginGroup(group);
    return file.value(key).toString();
}

} // namespace zara
