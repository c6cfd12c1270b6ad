/*
 * Puts the Base64 conversion, with a gallery for the chosen folder, into a modal sheet and opens
 * it over the caller's widget.
 */
#include "menu/screens/my_menu_bottom_sheet.h"

#include "menu/screens/convert_base64.h"
#include "menu/screens/menu_style.h"
#include "menu/screens/picture_gallery.h"
#include "ui/sheets/my_bottom_sheet.h"

#include <QColor>

namespace zara::menu {

ModalSheetRoute *MyMenuBottomSheet::showConvertBase64(QWidget *context, const RelativeUnit &sx,
                                                      const RelativeUnit &sy,
                                                      std::shared_ptr<FileDialogPort> dialogs,
                                                      const QString &picturesFolder)
{
    // The constructor takes the units as sy, then sx, the reverse of this method's own order.
    auto *content = new ConvertBase64(sy, sx, std::move(dialogs),
                                      std::make_shared<PictureGallery>(picturesFolder));
    ModalSheetRoute::Options options;
    options.barrierColor = QColor::fromRgba(MenuStyle::sheetBarrier);
    // At most four fifths of the given height, cut to whole pixels: 601 gives 480.
    options.maxHeight = [](int height) { return int(height * 0.8); };
    options.fill = true;
    return MyBottomSheet::open(context, content, options);
}

} // namespace zara::menu
