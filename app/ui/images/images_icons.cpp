/*
 * Registers the icon resources once, however often init is called.
 */
#include "ui/images/images_icons.h"

#include <QtGlobal>

// Q_INIT_RESOURCE cannot be used inside a namespace, hence this global function.
static void initImagesIconResources()
{
    Q_INIT_RESOURCE(images_icons);
}

namespace zara {

void ImagesIcons::init()
{
    static const bool done = [] {
        initImagesIconResources();
        return true;
    }();
    (void)done;
}

} // namespace zara
