#pragma once

#include <QString>

namespace zara {

// A setting of the deployment (addresses, tokens and keys that belong to the company's
// installation, never to the source tree): the environment variable when it is set, else
// `key` in `group` of the user's settings file (~/.config/zara/zara.ini), else an empty text.
QString deploymentSetting(const char *environmentVariable, const QString &group,
                          const QString &key);

} // namespace zara
