#pragma once

#include "calling/localization/calling_texts.h"

class QObject;

namespace zara::calling {

// Whether the calling screens around `context` speak Vietnamese: the locale of the nearest
// localization scope, which the shell installs from its language state; English where there is
// none.
bool callingSpeaksVietnamese(const QObject *context);
// The edition of the calling text table for the language around `context`.
const CallingTexts &callingTexts(const QObject *context);

} // namespace zara::calling
