/*
 * Defines the feature's shared logging category, enabled from info level upwards.
 */
#include "programmes/programmes_log.h"

namespace zara::programmes {

Q_LOGGING_CATEGORY(programmesLog, "zara.programmes", QtInfoMsg)

} // namespace zara::programmes
