#pragma once

#include <QString>

namespace zara::test {

// Points HOME, the XDG folders and the documents folder into a fresh temporary folder, so that
// nothing a test writes touches the real user's files. Called by the test mains before the
// application object exists.
void isolateHome();

// The temporary home folder of this test run.
QString homeDir();

} // namespace zara::test
