#include "auth/screens/sign_in_resources.h"

#include <QtGlobal>

// Resources of a static library register only when asked to (outside any namespace).
static void registerSignInResources()
{
    Q_INIT_RESOURCE(signin_assets);
}

namespace zara {

void initSignInResources()
{
    static const bool done = [] {
        registerSignInResources();
        return true;
    }();
    (void)done;
}

} // namespace zara
