#pragma once

#include "ui/image_editor/crop_ratio.h"
#include "ui/sizing/relative_unit.h"

#include <QImage>
#include <QMap>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

class QLineEdit;
class QPushButton;
class QHBoxLayout;

namespace zara {

class Navigator;

// The image editor: a full page that shows a picture and lets the user crop it (free or a fixed
// ratio), turn it, mirror it, draw on it with a brush in eight colours and write text on it.
// "Xong" / "Done" hands back the edited picture, "Hủy" / "Cancel" nothing. The picture is kept
// in memory only; the caller decides where the result goes.
class ImageEditorPage final : public QWidget
{
    Q_OBJECT
public:
    enum class Tool { none, crop, brush, text };

    ImageEditorPage(QImage image, RelativeUnit sy, RelativeUnit sx, QWidget *parent = nullptr);
    ~ImageEditorPage() override;

    // Pushes the editor on navigator with the slide-to-left transition and answers the edited
    // picture, or none when the user left without one (or there is no navigator or picture).
    static QCoro::Task<std::optional<QImage>> open(Navigator *navigator, QImage image,
                                                   RelativeUnit sy, RelativeUnit sx);

    // Locks the page to cropping at one ratio: the crop frame starts at that ratio and stays at
    // it; the other ratios and the drawing tools are gone. "Done" hands back the cropped picture.
    void lockRatio(CropRatio ratio);
    bool isRatioLocked() const { return m_lockedRatio.has_value(); }
    // Pushes the editor locked to square crops, as open() does.
    static QCoro::Task<std::optional<QImage>> openSquareCrop(Navigator *navigator, QImage image,
                                                             RelativeUnit sy, RelativeUnit sx);

    const QImage &image() const { return m_image; }
    Tool tool() const { return m_tool; }
    CropRatio cropRatio() const { return m_ratio; }
    // The crop rectangle in the picture's pixels (the whole picture until one is chosen).
    QRect cropRect() const { return m_cropRect; }
    int paintIndex() const { return m_paint; }

    // What the controls do.
    void setTool(Tool tool);
    void chooseRatio(CropRatio ratio);
    void applyCrop();
    void rotate();
    void flip();
    void choosePaint(int index);
    void finish();
    void cancel();

    // The controls, by what they do, for callers and tests.
    QPushButton *toolButton(Tool tool) const { return m_toolButtons.value(tool); }
    QPushButton *ratioButton(CropRatio ratio) const { return m_ratioButtons.value(ratio); }
    QPushButton *rotateButton() const { return m_rotate; }
    QPushButton *flipButton() const { return m_flip; }
    QPushButton *applyButton() const { return m_apply; }
    QPushButton *doneButton() const { return m_done; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *paintButton(int index) const { return m_paints.value(index); }
    QLineEdit *textField() const { return m_textField; }
    QWidget *canvas() const;

    // The picture pixel under a point of the canvas (none outside the picture).
    std::optional<QPointF> toImage(QPointF canvasPoint) const;
    // The canvas point where a picture pixel is shown.
    QPointF toCanvas(QPointF imagePoint) const;

Q_SIGNALS:
    // The user left: with the edited picture, or without one.
    void finished(std::optional<QImage> result);

protected:
    void showEvent(QShowEvent *event) override;

private:
    class Canvas;
    friend class Canvas;

    QPushButton *barButton(const QString &text);
    QPushButton *toolRowButton(const QString &text, bool checkable);
    void refresh();
    void pressed(QPointF canvasPoint);
    void moved(QPointF canvasPoint);
    void released(QPointF canvasPoint);
    QRectF shownRect() const;

    RelativeUnit m_sy;
    RelativeUnit m_sx;
    QImage m_image;
    Tool m_tool = Tool::none;
    CropRatio m_ratio = CropRatio::free;
    std::optional<CropRatio> m_lockedRatio;
    QWidget *m_tools = nullptr;
    QRect m_cropRect;
    int m_paint = 2; // red
    bool m_finished = false;

    // The gesture in progress on the canvas.
    std::optional<QPointF> m_pressAt; // picture coordinates
    QRect m_pressRect;
    QList<QPointF> m_stroke;

    Canvas *m_canvas;
    QPushButton *m_cancel;
    QPushButton *m_done;
    QMap<Tool, QPushButton *> m_toolButtons;
    QMap<CropRatio, QPushButton *> m_ratioButtons;
    QPushButton *m_rotate;
    QPushButton *m_flip;
    QPushButton *m_apply;
    QList<QPushButton *> m_paints;
    QLineEdit *m_textField;
    QWidget *m_cropRow;
    QWidget *m_paintRow;
};

} // namespace zara
