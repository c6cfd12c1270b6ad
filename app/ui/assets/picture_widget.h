#pragma once

#include <QColor>
#include <QSizeF>
#include <QWidget>
#include <optional>

namespace zara {

// A kit picture placed in a layout: drawn fitted in its box, centred, optionally tinted.
class PictureWidget final : public QWidget
{
    Q_OBJECT
public:
    PictureWidget(QString path, QSizeF size, std::optional<QColor> tint = {},
                  QWidget *parent = nullptr);

    const QString &path() const { return m_path; }
    std::optional<QColor> tint() const { return m_tint; }
    void setPath(const QString &path);
    void setTint(std::optional<QColor> tint);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_path;
    QSizeF m_size;
    std::optional<QColor> m_tint;
};

} // namespace zara
