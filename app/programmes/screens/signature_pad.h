#pragma once

#include <QByteArray>
#include <QList>
#include <QPolygonF>
#include <QWidget>
#include <optional>

namespace zara::programmes {

// A white pad that records what is drawn on it with the mouse or a pen: a 3 px black pen with
// flat ends and mitred joints. toPng() gives the strokes drawn black on white, cropped to their
// bounding box widened by 3 px on every side, one image pixel per logical pixel.
class SignaturePad final : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kPenWidth = 3;
    static constexpr int kMargin = 3;

    explicit SignaturePad(QWidget *parent = nullptr);

    bool isEmpty() const { return m_strokes.isEmpty(); }
    void clear();
    // Adds a finished stroke (points in the pad's coordinates).
    void addStroke(const QPolygonF &stroke);
    const QList<QPolygonF> &strokes() const { return m_strokes; }

    // The PNG bytes of the strokes; none when nothing was drawn or the export failed.
    std::optional<QByteArray> toPng() const;

Q_SIGNALS:
    void changed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QList<QPolygonF> m_strokes;
    bool m_drawing = false;
};

} // namespace zara::programmes
