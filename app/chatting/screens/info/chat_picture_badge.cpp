/*
 * Builds a round button that floats in a widget's lower corner and turns a tap into the path of a
 * chosen picture. An event filter owned by the button watches the widget and puts the button back
 * in place, on top, whenever the widget changes size or gets new children. The tap handler opens
 * the file dialog, waits for its answer and passes on a path only if the widget still exists by
 * then.
 */
#include "chatting/screens/info/chat_picture_badge.h"

#include "chatting/screens/chatting_style.h"
#include "ui/assets/kit_assets.h"
#include "ui/buttons/my_icon_button.h"
#include "ui/pickers/file_dialog_port.h"
#include "ui/pickers/qt_file_dialog_port.h"
#include "ui/theme/app_colors.h"

#include <QDebug>
#include <QEvent>
#include <QLoggingCategory>
#include <QPointer>
#include <QWidget>

namespace zara::chatting {

namespace {

Q_LOGGING_CATEGORY(lcPictureBadge, "zara.chat.picture", QtInfoMsg)

// Keeps the badge at the slot's lower end corner and above the pictures the slot is given.
class BadgePlacer final : public QObject
{
public:
    BadgePlacer(QWidget *slot, QWidget *badge)
        : QObject(badge)
        , m_slot(slot)
        , m_badge(badge)
    {
        // The filter is a child of the badge, so it goes when the badge does and nobody else has
        // to keep it.
        slot->installEventFilter(this);
        place();
    }

    void place()
    {
        // In a slot 100 wide a badge of 24 stands at x = 76, or at 0 when the layout runs right to
        // left.
        const int x = m_slot->isRightToLeft() ? 0 : m_slot->width() - m_badge->width();
        m_badge->move(x, m_slot->height() - m_badge->height());
        // A picture added later stacks above its older siblings, so the badge is raised on each
        // placement.
        m_badge->raise();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_slot &&
            (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded ||
             event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show))
            place();
        // The slot still has to handle these events itself, so none is swallowed.
        return false;
    }

private:
    QWidget *m_slot;
    QWidget *m_badge;
};

const QStringList &pictureExtensions()
{
    static const QStringList list{QStringLiteral("png"), QStringLiteral("jpg"),
                                  QStringLiteral("jpeg"), QStringLiteral("gif"),
                                  QStringLiteral("webp")};
    return list;
}

} // namespace

MyIconButton *addChatPictureBadge(QWidget *slot, RelativeUnit sy, double diameter,
                                  std::shared_ptr<FileDialogPort> dialogs,
                                  std::function<void(const QString &path)> onChosen)
{
    MyIconButton::Options options;
    options.icon = QString::fromLatin1(KitIcons::edit);
    // White on green reads on the white header and on the pane's colour alike.
    options.color = QColor(Qt::white);
    options.backgroundColor = AppColors::of(AppColors::green);
    options.size = diameter * ChattingStyle::pictureBadgeIconShare;
    const double padding = diameter * ChattingStyle::pictureBadgePaddingShare;
    options.padding = QMarginsF(padding, padding, padding, padding);
    QPointer<QWidget> guard(slot);
    options.onTap = [guard, dialogs = std::move(dialogs), onChosen = std::move(onChosen)] {
        // The dialog runs its own event loop, in which the slot (and this button) may go: work on
        // copies.
        const auto port = dialogs;
        const auto chosenHandler = onChosen;
        const QPointer<QWidget> slot = guard;
        if (!slot)
            return;
        FileDialogPort &dialog = port ? *port : QtFileDialogPort::global();
        std::optional<QString> chosen;
        try {
            chosen =
                dialog.openImage(slot->window(), QStringLiteral("Images"), pictureExtensions());
        } catch (const std::exception &error) {
            // A failure ends like a cancelled dialog: it is logged and the handler is not called.
            qCDebug(lcPictureBadge) << "picture picker failed:" << error.what();
            return;
        }
        // Checked again because the slot may have been destroyed while the dialog was open.
        if (slot && chosen && !chosen->isEmpty() && chosenHandler)
            chosenHandler(*chosen);
    };
    auto *badge = new MyIconButton(sy, options, slot);
    badge->setObjectName(QStringLiteral("chatPictureBadge"));
    badge->setFixedSize(int(diameter), int(diameter));
    new BadgePlacer(slot, badge);
    return badge;
}

} // namespace zara::chatting
