/*
 * Shows a picked picture as a rounded tile with two corner buttons, one to remove it and one to
 * edit it. The constructor decodes the file once, reduced to about the tile's device pixels, and
 * places the buttons by hand since the tile has a fixed size. Painting then only scales and
 * centres the kept image, and a left click on the tile itself runs the same edit callback as the
 * edit button.
 */
#include "chatting/screens/composer_preview_tile.h"

#include "chatting/screens/chatting_style.h"
#include "ui/assets/kit_assets.h"
#include "ui/buttons/my_icon_button.h"

#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace zara::chatting {

ComposerPreviewTile::ComposerPreviewTile(const QString &path, QSize size, RelativeUnit sy,
                                         std::function<void()> onRemove,
                                         std::function<void()> onEdit, QWidget *parent)
    : QWidget(parent)
    , m_path(path)
    , m_radius(sy(ChattingStyle::previewRadius))
    , m_onEdit(onEdit)
{
    setFixedSize(size);
    setCursor(Qt::PointingHandCursor);
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const qreal dpr = devicePixelRatioF();
    // The size is read from the header before decoding, so a large photo never has to be held in
    // full: 4000x3000 for a 100x100 tile at ratio 2 is decoded at 266x200. When the format gives
    // no size, the picture is decoded as it is.
    const QSize source = reader.size();
    if (source.isValid()) {
        const QSize target = QSizeF(size * dpr).toSize();
        reader.setScaledSize(source.scaled(target, Qt::KeepAspectRatioByExpanding));
    }
    m_picture = reader.read();

    MyIconButton::Options remove;
    remove.icon = QString::fromLatin1(KitIcons::cancel);
    remove.color = AppColors::of(ChattingStyle::previewRemoveGlyph);
    remove.backgroundColor = AppColors::of(ChattingStyle::previewRemoveFill);
    remove.size = sy(ChattingStyle::previewRemove);
    remove.padding = QMarginsF();
    remove.onTap = std::move(onRemove);
    auto *removeButton = new MyIconButton(sy, remove, this);
    removeButton->setObjectName(QStringLiteral("remove"));
    removeButton->move(0, 0);

    MyIconButton::Options edit;
    edit.icon = QString::fromLatin1(KitIcons::edit);
    edit.color = AppColors::of(ChattingStyle::previewEditGlyph);
    edit.backgroundColor = AppColors::of(ChattingStyle::previewEditFill);
    edit.size = sy(ChattingStyle::previewEdit);
    // Moving the parameter is fine here because m_onEdit took its own copy in the initialiser
    // list.
    edit.onTap = std::move(onEdit);
    auto *editButton = new MyIconButton(sy, edit, this);
    editButton->setObjectName(QStringLiteral("edit"));
    editButton->adjustSize();
    editButton->move(width() - editButton->width(), 0);
}

void ComposerPreviewTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    painter.setClipPath(clip);
    // A file that could not be decoded leaves a null image, and the tile shows a plain fill.
    if (m_picture.isNull()) {
        painter.fillRect(rect(), AppColors::of(ChattingStyle::composerBoxFill));
        return;
    }
    // The larger scale wins, so the overflow is cut evenly on both sides: 266x200 in a 100x100
    // tile becomes 133x100, drawn from x = -16.5.
    const QSizeF cover =
        QSizeF(m_picture.size()).scaled(QSizeF(size()), Qt::KeepAspectRatioByExpanding);
    painter.drawImage(QRectF((width() - cover.width()) / 2, (height() - cover.height()) / 2,
                             cover.width(), cover.height()),
                      m_picture);
}

void ComposerPreviewTile::mouseReleaseEvent(QMouseEvent *event)
{
    // A press that is dragged off the tile before release does not count as a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        m_onEdit)
        m_onEdit();
}

} // namespace zara::chatting
