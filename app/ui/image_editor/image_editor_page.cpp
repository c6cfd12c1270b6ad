/*
 * Edits a picture in memory on a full page. Canvas paints the picture and passes left-button
 * gestures to pressed(), moved() and released(), which turn canvas points into picture pixels and
 * then change the crop rectangle or draw straight into m_image. The buttons call the public
 * methods, which change the state and end in refresh(), where texts, check marks and visible rows
 * are brought in line with it. m_cropRect is only a proposal until applyCrop() cuts the picture.
 * open() and openSquareCrop() push the page and wait for its answer, which finish() or cancel()
 * gives once.
 */
#include "ui/image_editor/image_editor_page.h"

#include "ui/image_editor/image_editor_style.h"
#include "ui/image_editor/image_edits.h"
#include "ui/l10n/kit_texts.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_transition.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_fonts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace zara {

namespace {

using Tool = ImageEditorPage::Tool;

struct RatioChoice
{
    CropRatio ratio;
    const char *label; // "" for the translated "free"
};

// The buttons stand in this order. The entry for free has to stay, because refresh() looks up its
// button and uses it without a null check.
constexpr RatioChoice ratioChoices[] = {
    {CropRatio::free, ""},        {CropRatio::square, "1:1"},    {CropRatio::fourThree, "4:3"},
    {CropRatio::fiveFour, "5:4"}, {CropRatio::sevenFive, "7:5"}, {CropRatio::sixteenNine, "16:9"},
};

// Both ends are allowed, so a point may lie on the far edge: in a 100 x 50 picture (-5, 70)
// becomes (0, 50). A drag can thus take in the last row and column.
QPointF clampedInto(QPointF p, QSize size)
{
    return {qBound(0.0, p.x(), double(size.width())), qBound(0.0, p.y(), double(size.height()))};
}

} // namespace

// Shows the picture fitted into the page with the crop rectangle over it, and hands the
// pointer's gestures to the page.
class ImageEditorPage::Canvas final : public QWidget
{
public:
    explicit Canvas(ImageEditorPage *page)
        : QWidget(page)
        , m_page(page)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        setMouseTracking(false);
    }

protected:
    // The picture is scaled afresh from m_image at each paint, so an edit needs no more than an
    // update() of the canvas to be seen.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), AppColors::of(ImageEditorStyle::background));
        const QRectF shown = m_page->shownRect();
        if (shown.isEmpty())
            return;
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(shown, m_page->m_image);
        if (m_page->m_tool != Tool::crop)
            return;
        // The far corner is computed as top left plus size, since QRect::bottomRight() lies one
        // pixel short of it: for a 100 pixel wide rectangle at 0, right() is 99.
        const QRectF crop(
            m_page->toCanvas(m_page->m_cropRect.topLeft()),
            m_page->toCanvas(QPointF(m_page->m_cropRect.topLeft()) +
                             QPointF(m_page->m_cropRect.width(), m_page->m_cropRect.height())));
        // A path fills by the odd-even rule by default, so the area covered by both rectangles
        // stays clear and just the part of the picture around the crop is shaded.
        QPainterPath outside;
        outside.addRect(shown);
        outside.addRect(crop);
        painter.fillPath(outside, AppColors::of(ImageEditorStyle::cropShade));
        painter.setPen(
            QPen(AppColors::of(ImageEditorStyle::cropFrame), ImageEditorStyle::cropFrameWidth));
        painter.drawRect(crop);
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            m_page->pressed(event->position());
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        // A move event carries no button() of its own; the buttons held down are in buttons().
        if (event->buttons() & Qt::LeftButton)
            m_page->moved(event->position());
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            m_page->released(event->position());
    }

private:
    ImageEditorPage *m_page;
};

// The picture is converted to one 32-bit format with alpha whatever comes in, as QPainter cannot
// paint on indexed images. m_cropRect is initialised from m_image, which works because the header
// declares m_image first; keep that order.
ImageEditorPage::ImageEditorPage(QImage image, RelativeUnit sy, RelativeUnit sx, QWidget *parent)
    : QWidget(parent)
    , m_sy(std::move(sy))
    , m_sx(std::move(sx))
    , m_image(image.convertToFormat(QImage::Format_ARGB32))
    , m_cropRect(m_image.rect())
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, AppColors::of(ImageEditorStyle::background));
    setPalette(pal);
    // Each arg() fills the lowest number still left, in all its places, so the order of the calls
    // must follow the numbers and not their order in the text; %5 appears twice and takes one
    // call.
    setStyleSheet(
        QStringLiteral("QPushButton { color: %1; background: transparent; border: none; "
                       "font-size: %2px; padding: %5px; }"
                       "QPushButton:checked { color: %3; }"
                       "QLineEdit { background: %4; border-radius: %6px; padding: %5px; }")
            .arg(AppColors::css(ImageEditorStyle::toolText))
            .arg(int(m_sy(ImageEditorStyle::toolFont)))
            .arg(AppColors::css(ImageEditorStyle::toolChecked))
            .arg(AppColors::css(ImageEditorStyle::textFieldFill))
            .arg(ImageEditorStyle::toolPadding)
            .arg(ImageEditorStyle::textFieldRadius));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, int(m_sy(ImageEditorStyle::rowGap)));
    column->setSpacing(int(m_sy(ImageEditorStyle::rowGap)));

    auto *bar = new QWidget(this);
    bar->setFixedHeight(int(m_sy(ImageEditorStyle::barHeight)));
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(int(m_sx(ImageEditorStyle::side)), 0,
                               int(m_sx(ImageEditorStyle::side)), 0);
    m_cancel = barButton(QString());
    m_cancel->setObjectName(QStringLiteral("cancel"));
    auto *title = new PlainLabel(bar);
    // refresh() finds the title by this name, as no member keeps it.
    title->setObjectName(QStringLiteral("title"));
    title->setAlignment(Qt::AlignCenter);
    title->setFont(AppFonts::inter(m_sy(ImageEditorStyle::barFont), 600));
    title->setStyleSheet(
        QStringLiteral("color: %1;").arg(AppColors::css(ImageEditorStyle::barText)));
    m_done = barButton(QString());
    m_done->setObjectName(QStringLiteral("done"));
    barRow->addWidget(m_cancel);
    barRow->addWidget(title, 1);
    barRow->addWidget(m_done);
    column->addWidget(bar);

    m_canvas = new Canvas(this);
    column->addWidget(m_canvas, 1);

    const auto row = [this](QWidget *holder) {
        auto *layout = new QHBoxLayout(holder);
        layout->setContentsMargins(int(m_sx(ImageEditorStyle::side)), 0,
                                   int(m_sx(ImageEditorStyle::side)), 0);
        layout->setSpacing(int(m_sx(ImageEditorStyle::toolGap)));
        return layout;
    };

    m_cropRow = new QWidget(this);
    auto *cropLayout = row(m_cropRow);
    for (const RatioChoice &choice : ratioChoices) {
        // The button starts as a child of the page and is moved to its row by setParent(); the
        // other tool row buttons are made the same way.
        QPushButton *button = toolRowButton(QString::fromLatin1(choice.label), true);
        button->setParent(m_cropRow);
        const CropRatio ratio = choice.ratio;
        connect(button, &QPushButton::clicked, this, [this, ratio] { chooseRatio(ratio); });
        m_ratioButtons.insert(ratio, button);
        cropLayout->addWidget(button);
    }
    cropLayout->addStretch(1);
    m_apply = toolRowButton(QString(), false);
    m_apply->setParent(m_cropRow);
    m_apply->setObjectName(QStringLiteral("apply"));
    connect(m_apply, &QPushButton::clicked, this, &ImageEditorPage::applyCrop);
    cropLayout->addWidget(m_apply);
    column->addWidget(m_cropRow);

    m_paintRow = new QWidget(this);
    auto *paintLayout = row(m_paintRow);
    const int swatch = int(m_sy(ImageEditorStyle::swatch));
    for (int i = 0; i < int(ImageEditorStyle::paints.size()); ++i) {
        auto *button = new QPushButton(m_paintRow);
        button->setObjectName(QStringLiteral("paint%1").arg(i));
        button->setCheckable(true);
        button->setFixedSize(swatch, swatch);
        // Captures the index and not a colour, so the button's place in m_paints, its entry in the
        // style's paints and m_paint all have to use the same numbering.
        connect(button, &QPushButton::clicked, this, [this, i] { choosePaint(i); });
        m_paints << button;
        paintLayout->addWidget(button);
    }
    m_textField = new QLineEdit(m_paintRow);
    m_textField->setObjectName(QStringLiteral("text"));
    paintLayout->addWidget(m_textField, 1);
    column->addWidget(m_paintRow);

    auto *tools = new QWidget(this);
    auto *toolLayout = row(tools);
    const auto addTool = [&](Tool tool, const char *name) {
        QPushButton *button = toolRowButton(QString(), true);
        button->setParent(tools);
        button->setObjectName(QString::fromLatin1(name));
        // A click on the tool already in use turns it off: with crop active, the crop button asks
        // for Tool::none.
        connect(button, &QPushButton::clicked, this,
                [this, tool] { setTool(m_tool == tool ? Tool::none : tool); });
        m_toolButtons.insert(tool, button);
        toolLayout->addWidget(button);
    };
    addTool(Tool::crop, "crop");
    m_rotate = toolRowButton(QString(), false);
    m_rotate->setParent(tools);
    m_rotate->setObjectName(QStringLiteral("rotate"));
    connect(m_rotate, &QPushButton::clicked, this, &ImageEditorPage::rotate);
    toolLayout->addWidget(m_rotate);
    m_flip = toolRowButton(QString(), false);
    m_flip->setParent(tools);
    m_flip->setObjectName(QStringLiteral("flip"));
    connect(m_flip, &QPushButton::clicked, this, &ImageEditorPage::flip);
    toolLayout->addWidget(m_flip);
    addTool(Tool::brush, "brush");
    addTool(Tool::text, "textTool");
    column->addWidget(tools);
    m_tools = tools;

    connect(m_cancel, &QPushButton::clicked, this, &ImageEditorPage::cancel);
    connect(m_done, &QPushButton::clicked, this, &ImageEditorPage::finish);
    // Has to come last, since refresh() uses the buttons, rows, text field and canvas made above.
    // With no tool chosen yet it hides the crop and paint rows.
    refresh();
}

ImageEditorPage::~ImageEditorPage() = default;

QWidget *ImageEditorPage::canvas() const
{
    return m_canvas;
}

void ImageEditorPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    refresh(); // the texts follow the language of the place the page was shown in
}

// Waits until the page is popped and reads the answer. A value that cannot become a QImage, or
// becomes a null one, counts as leaving without a picture. The null check on the input comes
// before the image is moved into the page.
QCoro::Task<std::optional<QImage>> ImageEditorPage::open(Navigator *navigator, QImage image,
                                                         RelativeUnit sy, RelativeUnit sx)
{
    if (!navigator || image.isNull())
        co_return std::nullopt;
    auto *page = new ImageEditorPage(std::move(image), std::move(sy), std::move(sx));
    auto pushing = navigator->push(new PageTransition(page, PageTransitionType::slideToLeft));
    const QVariant result = co_await pushing;
    if (!result.canConvert<QImage>())
        co_return std::nullopt;
    QImage edited = result.value<QImage>();
    if (edited.isNull())
        co_return std::nullopt;
    co_return edited;
}

QCoro::Task<std::optional<QImage>> ImageEditorPage::openSquareCrop(Navigator *navigator,
                                                                   QImage image, RelativeUnit sy,
                                                                   RelativeUnit sx)
{
    if (!navigator || image.isNull())
        co_return std::nullopt;
    auto *page = new ImageEditorPage(std::move(image), std::move(sy), std::move(sx));
    // Locked before the push, so the page already has its square frame and hidden tools when it
    // first appears.
    page->lockRatio(CropRatio::square);
    auto pushing = navigator->push(new PageTransition(page, PageTransitionType::slideToLeft));
    const QVariant result = co_await pushing;
    if (!result.canConvert<QImage>())
        co_return std::nullopt;
    QImage edited = result.value<QImage>();
    if (edited.isNull())
        co_return std::nullopt;
    co_return edited;
}

// The lock is stored before chooseRatio() runs, because that method replaces its argument with the
// locked ratio; the other way round, a second call with a new ratio would keep the old one.
// Nothing releases a lock.
void ImageEditorPage::lockRatio(CropRatio ratio)
{
    m_lockedRatio = ratio;
    m_tool = Tool::none;
    chooseRatio(ratio);
}

QPushButton *ImageEditorPage::barButton(const QString &text)
{
    auto *button = new QPushButton(text, this);
    button->setFont(AppFonts::inter(m_sy(ImageEditorStyle::barFont), 600));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QPushButton *ImageEditorPage::toolRowButton(const QString &text, bool checkable)
{
    auto *button = new QPushButton(text, this);
    button->setCheckable(checkable);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// Safe to call repeatedly: it derives everything from m_tool, m_ratio, m_paint and m_lockedRatio
// and changes none of them. A checkable button flips its own mark when clicked, so a method that a
// button calls must end here even when the state stayed the same.
void ImageEditorPage::refresh()
{
    const auto pick = [this](KitText entry) { return KitTexts::text(this, entry); };
    m_cancel->setText(pick(KitText::cancel));
    m_done->setText(pick(KitText::done));
    if (auto *title = findChild<QLabel *>(QStringLiteral("title")))
        title->setText(pick(KitText::editPicture));
    m_toolButtons.value(Tool::crop)->setText(pick(KitText::crop));
    m_rotate->setText(pick(KitText::rotate));
    m_flip->setText(pick(KitText::flip));
    m_toolButtons.value(Tool::brush)->setText(pick(KitText::brush));
    m_toolButtons.value(Tool::text)->setText(pick(KitText::text));
    m_ratioButtons.value(CropRatio::free)->setText(pick(KitText::freeRatio));
    m_apply->setText(pick(KitText::apply));
    m_textField->setPlaceholderText(pick(KitText::typeThenTapPicture));

    for (auto it = m_toolButtons.cbegin(); it != m_toolButtons.cend(); ++it)
        it.value()->setChecked(it.key() == m_tool);
    for (auto it = m_ratioButtons.cbegin(); it != m_ratioButtons.cend(); ++it)
        it.value()->setChecked(it.key() == m_ratio);
    const int swatch = int(m_sy(ImageEditorStyle::swatch));
    for (int i = 0; i < m_paints.size(); ++i) {
        m_paints[i]->setChecked(i == m_paint);
        // The radius is half the side, so a 30 pixel swatch gets 15 and becomes a circle. The
        // padding of 0 overrides the one the page's style sheet gives to all buttons.
        m_paints[i]->setStyleSheet(
            QStringLiteral("QPushButton { background: %1; border-radius: %2px; border: %3px solid "
                           "%4; padding: 0; }")
                .arg(AppColors::css(ImageEditorStyle::paints[size_t(i)]))
                .arg(swatch / 2)
                .arg(i == m_paint ? ImageEditorStyle::swatchRingWidth : 1)
                .arg(AppColors::css(ImageEditorStyle::swatchRing)));
    }
    // Under a lock only the button of the locked ratio remains, and the tool row goes as a whole,
    // with rotate and flip.
    for (auto it = m_ratioButtons.cbegin(); it != m_ratioButtons.cend(); ++it)
        it.value()->setVisible(!m_lockedRatio || it.key() == *m_lockedRatio);
    if (m_tools)
        m_tools->setVisible(!m_lockedRatio);
    m_cropRow->setVisible(m_tool == Tool::crop);
    m_paintRow->setVisible(m_tool == Tool::brush || m_tool == Tool::text);
    m_textField->setVisible(m_tool == Tool::text);
    m_canvas->update();
}

// Under a lock every request ends in crop, Tool::none included. Asking for crop while it is active
// puts the frame back to the preset of the current ratio, dropping what was dragged.
void ImageEditorPage::setTool(Tool tool)
{
    if (m_lockedRatio)
        tool = Tool::crop;
    if (m_tool == Tool::crop && tool != Tool::crop)
        m_cropRect = m_image.rect(); // an unapplied crop is dropped
    m_tool = tool;
    if (tool == Tool::crop)
        m_cropRect = ImageEdits::presetRect(m_image.size(), m_ratio);
    refresh();
}

// Also switches to the crop tool, so a ratio can be chosen from any state. m_ratio outlives the
// tool: coming back to crop later starts from the same ratio.
void ImageEditorPage::chooseRatio(CropRatio ratio)
{
    if (m_lockedRatio)
        ratio = *m_lockedRatio;
    m_ratio = ratio;
    if (m_tool != Tool::crop)
        m_tool = Tool::crop;
    m_cropRect = ImageEdits::presetRect(m_image.size(), ratio);
    refresh();
}

// An empty frame, or one that covers the whole picture, leaves the picture as it is. The tool
// stays on crop, so the result can be cropped again.
void ImageEditorPage::applyCrop()
{
    if (!m_cropRect.isEmpty() && m_cropRect != m_image.rect())
        m_image = ImageEdits::crop(m_image, m_cropRect);
    // Computed after the cut, because the old rectangle refers to pixels of the former picture.
    m_cropRect = ImageEdits::presetRect(m_image.size(), m_ratio);
    refresh();
}

// A frame not yet applied is neither cut out nor turned along; it is replaced by the preset for
// the picture's new size.
void ImageEditorPage::rotate()
{
    m_image = ImageEdits::rotated(m_image, true);
    m_cropRect = ImageEdits::presetRect(m_image.size(), m_ratio);
    refresh();
}

// As with rotate(), a frame that was dragged but not applied returns to the preset.
void ImageEditorPage::flip()
{
    m_image = ImageEdits::flipped(m_image, Qt::Horizontal);
    m_cropRect = ImageEdits::presetRect(m_image.size(), m_ratio);
    refresh();
}

// An index out of range is ignored, which keeps m_paint valid for the unchecked lookups in
// pressed() and moved(). refresh() runs in any case, so clicking the chosen swatch does not leave
// it unchecked.
void ImageEditorPage::choosePaint(int index)
{
    if (index >= 0 && index < int(ImageEditorStyle::paints.size()))
        m_paint = index;
    refresh();
}

void ImageEditorPage::finish()
{
    if (m_finished)
        return;
    // Done includes a frame the user never confirmed with the apply button. A page locked to one
    // ratio relies on this, as it stays in the crop tool.
    if (m_tool == Tool::crop)
        applyCrop();
    // Set before the signal, so a slot that calls finish() or cancel() again does nothing. The
    // page must outlive the signal, since the navigator is looked up from it afterwards.
    m_finished = true;
    const QImage result = m_image;
    Q_EMIT finished(result);
    if (Navigator *navigator = Navigator::of(this))
        navigator->pop(QVariant::fromValue(result));
}

// Shares m_finished with finish(), so whichever comes first decides. It pops without a value, and
// the edits made so far are dropped with the page.
void ImageEditorPage::cancel()
{
    if (m_finished)
        return;
    m_finished = true;
    Q_EMIT finished(std::nullopt);
    if (Navigator *navigator = Navigator::of(this))
        navigator->pop();
}

// Computed anew from the current sizes, so resizing the page or cropping the picture leaves no
// stale scale. A 400 x 300 picture on an 800 x 900 canvas is shown as 800 x 600 at (0, 150). Empty
// when there is no picture or no room.
QRectF ImageEditorPage::shownRect() const
{
    if (m_image.isNull() || !m_canvas || m_canvas->width() <= 0 || m_canvas->height() <= 0)
        return {};
    QSizeF size = QSizeF(m_image.size()).scaled(QSizeF(m_canvas->size()), Qt::KeepAspectRatio);
    return QRectF(
        QPointF((m_canvas->width() - size.width()) / 2, (m_canvas->height() - size.height()) / 2),
        size);
}

std::optional<QPointF> ImageEditorPage::toImage(QPointF canvasPoint) const
{
    const QRectF shown = shownRect();
    if (shown.isEmpty() || !shown.contains(canvasPoint))
        return std::nullopt;
    // One scale serves both axes because the aspect ratio is kept. In the example of shownRect()
    // it is 400 / 800 = 0.5, so canvas point (200, 250) is picture point (100, 50).
    const double scale = m_image.width() / shown.width();
    return (canvasPoint - shown.topLeft()) * scale;
}

// The inverse of toImage(): (100, 50) times 2, moved by (0, 150), gives (200, 250) again. With
// nothing shown it answers (0, 0), so callers check shownRect() first where that matters.
QPointF ImageEditorPage::toCanvas(QPointF imagePoint) const
{
    const QRectF shown = shownRect();
    if (shown.isEmpty())
        return {};
    return shown.topLeft() + imagePoint * (shown.width() / m_image.width());
}

void ImageEditorPage::pressed(QPointF canvasPoint)
{
    const QRectF shown = shownRect();
    if (shown.isEmpty())
        return;
    const double scale = m_image.width() / shown.width();
    // Clamped and not refused, so a crop drag may start beside the picture; brush and text check
    // toImage() themselves and ignore such a press.
    const QPointF at = clampedInto((canvasPoint - shown.topLeft()) * scale, m_image.size());
    const QColor paint = AppColors::of(ImageEditorStyle::paints[size_t(m_paint)]);
    switch (m_tool) {
    case Tool::crop:
        m_pressAt = at;
        // moved() places a frame of fixed ratio relative to this starting rectangle.
        m_pressRect = m_cropRect;
        break;
    case Tool::brush:
        if (!toImage(canvasPoint))
            return;
        m_pressAt = at;
        m_stroke = {at};
        // The width is in picture pixels. A 4000 pixel wide picture shown 800 wide has scale 5, so
        // the stroke is drawn five times as wide to look the same on screen. For an enlarged
        // picture the factor stays 1.
        ImageEdits::drawStroke(m_image, m_stroke, paint,
                               ImageEditorStyle::brushWidth * qMax(1.0, scale));
        break;
    case Tool::text:
        if (!toImage(canvasPoint) || m_textField->text().trimmed().isEmpty())
            return;
        // m_pressAt stays unset here, so dragging after a text tap does nothing. The field keeps
        // its text, and the next tap writes it again.
        ImageEdits::drawText(m_image, at, m_textField->text().trimmed(), paint,
                             int(ImageEditorStyle::textPixelSize * qMax(1.0, scale)));
        break;
    case Tool::none:
        return;
    }
    m_canvas->update();
}

void ImageEditorPage::moved(QPointF canvasPoint)
{
    // No gesture is running: the press was refused, or the tool needs no dragging.
    if (!m_pressAt)
        return;
    const QRectF shown = shownRect();
    if (shown.isEmpty())
        return;
    const double scale = m_image.width() / shown.width();
    const QPointF at = clampedInto((canvasPoint - shown.topLeft()) * scale, m_image.size());
    if (m_tool == Tool::crop) {
        if (m_ratio == CropRatio::free)
            m_cropRect = QRectF(*m_pressAt, at).normalized().toAlignedRect() & m_image.rect();
        else
            m_cropRect =
                ImageEdits::movedInside(m_pressRect, (at - *m_pressAt).toPoint(), m_image.size());
    } else if (m_tool == Tool::brush) {
        // Each move adds a segment from the last point; round joins keep the line whole.
        const QPointF last = m_stroke.back();
        m_stroke << at;
        // Draws just the newest segment, as the earlier ones are already in m_image; the work for
        // a move does not grow with the length of the stroke.
        ImageEdits::drawStroke(m_image, {last, at},
                               AppColors::of(ImageEditorStyle::paints[size_t(m_paint)]),
                               ImageEditorStyle::brushWidth * qMax(1.0, scale));
    }
    m_canvas->update();
}

void ImageEditorPage::released(QPointF canvasPoint)
{
    // The release may lie beyond the last move event, so its point is handled as a final move,
    // before m_pressAt is cleared and moved() would ignore it.
    moved(canvasPoint);
    if (m_tool == Tool::crop && m_cropRect.isEmpty())
        m_cropRect = m_pressRect; // a click without a drag keeps the rectangle
    m_pressAt.reset();
    m_stroke.clear();
    m_canvas->update();
}

} // namespace zara
