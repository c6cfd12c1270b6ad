#pragma once

#include "ui/sizing/relative_unit.h"

#include <QImage>
#include <QWidget>
#include <functional>

namespace zara::chatting {

// One pending picture of the composer: the picture cropped to fill (decoded at the tile's size),
// a remove cross at its top-left corner and an edit pencil at its top-right; a click on the
// picture edits it too.
class ComposerPreviewTile final : public QWidget
{
public:
    ComposerPreviewTile(const QString &path, QSize size, RelativeUnit sy,
                        std::function<void()> onRemove, std::function<void()> onEdit,
                        QWidget *parent = nullptr);

    const QString &path() const { return m_path; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_path;
    double m_radius;
    std::function<void()> m_onEdit;
    QImage m_picture;
};

} // namespace zara::chatting
