#include "ui/dialogs/show_app_dialog.h"

#include "ui/dialogs/dialogs_style.h"
#include "ui/navigation/dialog_route.h"
#include "ui/navigation/navigator.h"

#include <QWidget>

namespace zara {

QCoro::Task<QVariant> showAppDialog(QWidget *context, QWidget *dialog, bool canDismiss)
{
    Navigator *root = Navigator::rootOf(context);
    if (!root) {
        qWarning("showAppDialog: no navigator holds the context; the dialog is not shown");
        delete dialog;
        co_return QVariant();
    }
    DialogRoute::Options options;
    options.dismissible = canDismiss;
    options.insetPadding = DialogsStyle::inset;
    co_return co_await root->push(new DialogRoute(dialog, options));
}

} // namespace zara
