/*
 * Builds an attachment block: a fixed row of buttons on top and, below it, a content widget made
 * from two lists of paths, m_images and m_files. Picking puts the new paths in front and removing
 * takes one out. After a change the content is thrown away and built anew from the lists, and then
 * the callback gets the whole list. The dialogs come through a pointer that is not owned here, so
 * it must stay valid for as long as the user can pick.
 */
#include "ui/pickers/files_and_images_picker.h"

#include "ui/assets/kit_assets.h"
#include "ui/buttons/box_button.h"
#include "ui/buttons/tap_feedback_widget.h"
#include "ui/camera/camera_sheet.h"
#include "ui/l10n/kit_texts.h"
#include "ui/l10n/ui_kit_texts.h"
#include "ui/pickers/file_dialog_port.h"
#include "ui/pickers/pickers_style.h"
#include "ui/sheets/my_bottom_sheet.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_fonts.h"
#include "ui/theme/box_shadow.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

// Stands outside the namespace because Q_INIT_RESOURCE declares a global function and can't be
// used inside one. The static local runs the registration once, however many pickers are built.
static void initPickerIcons()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(picker_icons);
        return true;
    }();
    (void)done;
}

namespace zara {

namespace {

const char *const kAttach = "assets/icons/attach_file.svg";
const char *const kImage = "assets/icons/image.svg";
const char *const kCamera = "assets/icons/camera.svg";
const char *const kRemove = "assets/icons/remove.svg";

// A glyph on a filled shape, with feedback; the remove buttons and the picture/camera halves.
class GlyphButton final : public TapFeedbackWidget
{
public:
    GlyphButton(Feedback feedback, QString glyph, QColor tint, QColor fill, double glyphSize,
                bool round)
        : TapFeedbackWidget(feedback)
        , m_glyph(std::move(glyph))
        , m_tint(std::move(tint))
        , m_fill(std::move(fill))
        , m_glyphSize(glyphSize)
        , m_round(round)
    {
    }
    // A plain field: whoever sets it must also call update() to have the change painted.
    bool loading = false;
    // Rounded outer corners of one half of a split box: -1 the left half, 1 the right half.
    void setHalfOfBox(int side, double radius)
    {
        m_side = side;
        m_radius = radius;
    }

protected:
    // The outline that paintContent fills. For a half of a box, the rounded rectangle is widened
    // by the radius on its inner side and then cut to the widget, which leaves the inner corners
    // square. A right half 100 wide with radius 8 is drawn from -8 to 100 and cut to 0 to 100, so
    // just its right corners stay round.
    QPainterPath feedbackShape() const override
    {
        QPainterPath p;
        if (m_side != 0) {
            const QRectF r(rect());
            p.addRoundedRect(
                r.adjusted(m_side > 0 ? -m_radius : 0, 0, m_side < 0 ? m_radius : 0, 0), m_radius,
                m_radius);
            QPainterPath bounds;
            bounds.addRect(r);
            return p.intersected(bounds);
        }
        if (m_round)
            p.addEllipse(QRectF(rect()));
        else
            p.addRect(QRectF(rect()));
        return p;
    }
    void paintContent(QPainter &painter) override
    {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(feedbackShape(), m_fill);
        const QRectF r(rect());
        // Three dots in the glyph's tint take the glyph's place. For a glyph size of 24 each dot
        // is 6 wide and the centres lie 9 apart, with the middle one at the centre of the button.
        if (loading) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(m_tint);
            const double d = m_glyphSize / 4;
            for (int i = -1; i <= 1; ++i)
                painter.drawEllipse(QPointF(r.center().x() + i * d * 1.5, r.center().y()), d / 2,
                                    d / 2);
            return;
        }
        KitAssets::paint(painter,
                         QRectF(r.center().x() - m_glyphSize / 2, r.center().y() - m_glyphSize / 2,
                                m_glyphSize, m_glyphSize),
                         m_glyph, m_tint);
    }

private:
    QString m_glyph;
    QColor m_tint;
    QColor m_fill;
    double m_glyphSize;
    // Counts only while m_side is 0; a half of a box has its own outline.
    bool m_round;
    // 0 means a whole shape; -1 and 1 choose the half, and only then is m_radius used.
    int m_side = 0;
    double m_radius = 0;
};

// A file name on one line, cut with an ellipsis to the width it gets.
class ElidedLabel final : public PlainLabel
{
public:
    // The full name is kept apart from the label's text, which is replaced by a shortened one on
    // resize.
    explicit ElidedLabel(QString full)
        : m_full(std::move(full))
    {
        setText(m_full);
    }
    const QString &fullText() const { return m_full; }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        // Cut from m_full and not from the current text, so that a wider label gets its lost
        // letters back.
        setText(fontMetrics().elidedText(m_full, Qt::ElideRight, width()));
    }
    // A label's own minimum width follows its text and would stop the layout from making it narrow
    // enough to need an ellipsis. A width of 1 lifts that limit, while the height stays the
    // label's own.
    QSize minimumSizeHint() const override { return {1, QLabel::minimumSizeHint().height()}; }

private:
    QString m_full;
};

// A picture decoded at its box size (cropped to fill) with rounded corners and a soft shadow.
class ImagePreview final : public QWidget
{
public:
    // Decodes the picture right away, in the constructor, and keeps only the resulting image. The
    // size and crop are given to the reader before the read, so a large picture needn't be kept at
    // its natural size.
    ImagePreview(const QString &path, QSize box, double radius)
        : m_radius(radius)
    {
        setFixedSize(box);
        QImageReader reader(path);
        // Applies the orientation stored in the picture, as cameras write it.
        reader.setAutoTransform(true);
        const QSize natural = reader.size();
        // When the reader can't tell the size beforehand, no scaling or crop is set and the
        // picture is fitted to the box when painted.
        if (natural.isValid() && !natural.isEmpty()) {
            // Scale so that the picture covers the box, then crop the middle.
            const QSize cover = natural.scaled(box, Qt::KeepAspectRatioByExpanding);
            // A 400 x 200 picture in a 100 x 100 box is scaled to 200 x 100, and the crop then
            // starts at x = 50, y = 0.
            reader.setScaledSize(cover);
            reader.setScaledClipRect(QRect(
                QPoint((cover.width() - box.width()) / 2, (cover.height() - box.height()) / 2),
                box));
        }
        // A failed read gives a null image, and paintEvent then shows the shade alone.
        m_image = reader.read();
    }
    QSize decodedSize() const { return m_image.size(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), m_radius, m_radius);
        // Set before the shade and the picture are drawn, so that both get the rounded corners.
        painter.setClipPath(path);
        // Shows through the transparent parts of a picture and stands in for one that couldn't be
        // decoded.
        painter.fillRect(rect(),
                         AppColors::withOpacity(AppColors::black, PickersStyle::previewShade));
        if (!m_image.isNull())
            painter.drawImage(rect(), m_image);
    }

private:
    QImage m_image;
    double m_radius;
};

// A container that casts the soft shadow of each child marked with a corner radius (pictures
// and document cards), beneath the children and without taking layout room.
class PickerShadowHost final : public QWidget
{
public:
    // The radius travels as a dynamic property, so any widget can be marked without a common base
    // class. The mark works only on a direct child of a host.
    static void mark(QWidget *child, double radius) { child->setProperty("shadowRadius", radius); }

protected:
    // A parent paints before its children, which puts the shadows beneath them. The child's
    // geometry is already in this widget's coordinates, so it serves as the outline unchanged.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const BoxShadow shadow{
            AppColors::withOpacity(AppColors::black, PickersStyle::shadowOpacity),
            {},
            PickersStyle::shadowBlur};
        for (QObject *object : children()) {
            // children() also holds the layout, which is no widget and is skipped here.
            auto *child = qobject_cast<QWidget *>(object);
            if (!child || !child->isVisible())
                continue;
            // An unmarked child, such as a title row, has no such property and casts no shadow.
            const QVariant radius = child->property("shadowRadius");
            if (!radius.isValid())
                continue;
            QPainterPath path;
            path.addRoundedRect(QRectF(child->geometry()), radius.toDouble(), radius.toDouble());
            shadow.paint(painter, path);
        }
    }
};

} // namespace

FilesAndImagesPicker::FilesAndImagesPicker(RelativeUnit sy, RelativeUnit sx, QMarginsF margin,
                                           ListCallback onImages, ListCallback onFiles,
                                           FileDialogPort *dialogs, QWidget *parent)
    : QWidget(parent)
    , m_sy(std::move(sy))
    , m_sx(std::move(sx))
    , m_onImages(std::move(onImages))
    , m_onFiles(std::move(onFiles))
    , m_dialogs(dialogs)
{
    // Comes first so that the icons are registered before a button is painted.
    initPickerIcons();
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(px(margin.left()), px(margin.top()), px(margin.right()),
                                 px(margin.bottom()));
    m_column->setSpacing(0);
    auto *actions = new QHBoxLayout;
    // From here on the members are used, since the parameters sx and sy have been moved from.
    actions->setSpacing(px(m_sx(PickersStyle::gap)));
    auto *files = new BoxButton(
        [this] { pickFiles(); }, m_sx, m_sy,
        {.icon = QString::fromLatin1(kAttach), .borderColor = AppColors::of(AppColors::black)});
    m_filesButton = files;
    actions->addWidget(files, 1);

    auto *box = new QWidget;
    box->setFixedHeight(px(m_sy(PickersStyle::boxHeight)));
    auto *halves = new QHBoxLayout(box);
    halves->setContentsMargins(0, 0, 0, 0);
    // With no spacing, equal stretch and only the outer corners rounded, the two halves look like
    // one split button.
    halves->setSpacing(0);
    const double glyph = m_sy(PickersStyle::actionGlyph);
    auto *pick = new GlyphButton(TapFeedbackWidget::Feedback::Ripple, QString::fromLatin1(kImage),
                                 AppColors::of(PickersStyle::pickGlyph),
                                 AppColors::of(PickersStyle::pickFill), glyph, false);
    pick->setOnTap([this] { pickImages(); });
    pick->setHalfOfBox(-1, m_sy(PickersStyle::rowCorner));
    auto *camera =
        new GlyphButton(TapFeedbackWidget::Feedback::Ripple, QString::fromLatin1(kCamera),
                        AppColors::withOpacity(AppColors::black, PickersStyle::cameraGlyphShade),
                        AppColors::of(PickersStyle::cameraFill), glyph, false);
    camera->setHalfOfBox(1, m_sy(PickersStyle::rowCorner));
    // The camera sheet gives nothing back: pictures come only through the picture dialog.
    camera->setOnTap([this] { Camera::openSheet(this, m_sx, m_sy); });
    halves->addWidget(pick, 1);
    halves->addWidget(camera, 1);
    m_imagesButton = pick;
    m_cameraButton = camera;
    actions->addWidget(box, 1);
    m_column->addLayout(actions);
    // With both lists empty this creates just an empty content widget, so m_content is set before
    // the accessors can search it.
    rebuild();
}

FilesAndImagesPicker::~FilesAndImagesPicker() = default;

const QStringList &FilesAndImagesPicker::imageExtensions()
{
    static const QStringList list = {
        QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
        QStringLiteral("bmp"), QStringLiteral("webp"), QStringLiteral("gif"),
        QStringLiteral("tif"), QStringLiteral("tiff"), QStringLiteral("apng")};
    return list;
}

const QStringList &FilesAndImagesPicker::fileExtensions()
{
    // Adjacent literals are joined before the split, so the space that ends the first one is what
    // keeps flv and mpg apart.
    static const QStringList list =
        QStringLiteral("pdf doc docx dot dotx rar zip xls xlsx csv txt mp4 mov wmv avi mkv flv "
                       "mpg mpeg")
            .split(QLatin1Char(' '));
    return list;
}

// Puts the button into its loading state, asks the dialog port for pictures and handles the answer
// within one try block. That block also covers rebuild and the callback, so an exception from
// m_onImages is swallowed too, at a point where m_images already holds the new paths.
void FilesAndImagesPicker::pickImages()
{
    m_imagesLoading = true;
    // The member is a plain QWidget pointer because GlyphButton is known only in this source; the
    // cast holds as the constructor stores a GlyphButton there.
    static_cast<GlyphButton *>(m_imagesButton)->loading = true;
    m_imagesButton->update();
    try {
        const QStringList chosen =
            m_dialogs->openImages(window(), QStringLiteral("Images"), imageExtensions());
        // Choosing c when a and b are listed gives c, a, b; a path chosen twice is listed twice. A
        // cancelled dialog gives an empty list, so the callback still runs, with the list as it
        // was.
        m_images = chosen + m_images;
        rebuild();
        if (m_onImages)
            m_onImages(m_images);
    } catch (...) {
        // A failing dialog ends the attempt silently: no report, the list unchanged.
    }
    // Stands after the catch so that the loading state ends on success and on failure alike.
    m_imagesLoading = false;
    static_cast<GlyphButton *>(m_imagesButton)->loading = false;
    m_imagesButton->update();
}

// Unlike pickImages, this reports whatever the outcome: m_onFiles also runs when no dialog can be
// shown, when the user cancels and when the dialog throws. It is called outside the try block, so
// its own exceptions reach the caller, with the loading state already ended.
void FilesAndImagesPicker::pickFiles()
{
    m_filesLoading = true;
    static_cast<BoxButton *>(m_filesButton)->setLoading(true);
    if (m_dialogs->canOpenFiles()) {
        try {
            // A cancelled dialog answers none and leaves m_files alone.
            if (const auto chosen = m_dialogs->openFiles(window(), fileExtensions()))
                m_files = *chosen + m_files;
        } catch (...) {
            // Swallowed; the documents are still reported below.
        }
    }
    m_filesLoading = false;
    static_cast<BoxButton *>(m_filesButton)->setLoading(false);
    rebuild();
    if (m_onFiles)
        m_onFiles(m_files);
}

// Takes out the first match only: removing a from a, b, a leaves b, a. A path that isn't listed
// changes nothing, but the content is still rebuilt and the callback still runs.
void FilesAndImagesPicker::removeImage(const QString &path)
{
    m_images.removeOne(path);
    rebuild();
    if (m_onImages)
        m_onImages(m_images);
}

// Works as removeImage does, on the documents and their own callback.
void FilesAndImagesPicker::removeFile(const QString &path)
{
    m_files.removeOne(path);
    rebuild();
    if (m_onFiles)
        m_onFiles(m_files);
}

// Makes a heading with a thin line on either side. Both lines have stretch 1 and the text has
// none, so the lines share equally what the text leaves free.
QWidget *FilesAndImagesPicker::title(const QString &text)
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("title"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto line = [this] {
        auto *l = new QWidget;
        // Keeps the line at least one pixel high when a small scale would bring it to 0.
        l->setFixedHeight(qMax(1, px(m_sy(PickersStyle::titleLine))));
        // A plain widget paints its palette's window colour only with this switched on.
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window,
                   AppColors::withOpacity(AppColors::black, PickersStyle::titleLineShade));
        l->setPalette(p);
        return l;
    };
    // The spaces hold the lines away from the text; titles() trims them off again.
    auto *label = new PlainLabel(QStringLiteral("  ") + text + QStringLiteral("  "));
    label->setObjectName(QStringLiteral("titleText"));
    label->setFont(AppFonts::inter(m_sy(PickersStyle::titleSize), PickersStyle::titleWeight));
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText,
               AppColors::withOpacity(AppColors::black, PickersStyle::titleShade));
    label->setPalette(p);
    layout->addWidget(line(), 1, Qt::AlignVCenter);
    layout->addWidget(label);
    layout->addWidget(line(), 1, Qt::AlignVCenter);
    return row;
}

// Replaces everything below the buttons with widgets made from the current lists. Widgets handed
// out earlier by imagePreviews, fileRows or removeButtonOf are gone afterwards, so callers must
// ask for them again.
void FilesAndImagesPicker::rebuild()
{
    // Null on the first call, which delete accepts. Later it takes all the previews, rows and
    // buttons along, and Qt drops the widget from m_column.
    delete m_content;
    m_content = new PickerShadowHost;
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Read again at each rebuild, so the titles keep the language that was set when they were
    // built. Any id other than this exact one counts as not Vietnamese.
    const bool vi = ui::UiKitTexts::of(this)->id() == QStringLiteral("vi-VN");
    const int gap = px(m_sy(PickersStyle::gap));

    auto removeButton = [this](double glyph, std::function<void()> onTap) {
        // The button is sized as a multiple of its glyph, so the round fill and the area to tap
        // grow with it.
        const int size = px(glyph * PickersStyle::removeRoom);
        auto *b = new GlyphButton(
            TapFeedbackWidget::Feedback::Fade, QString::fromLatin1(kRemove),
            AppColors::of(PickersStyle::removeGlyphColor),
            AppColors::withOpacity(AppColors::black, PickersStyle::removeShade), glyph, true);
        b->setObjectName(QStringLiteral("remove"));
        b->setFixedSize(size, size);
        b->setOnTap(std::move(onTap));
        return b;
    };

    if (!m_images.isEmpty()) {
        column->addSpacing(gap);
        column->addWidget(title(KitTexts::text(vi, KitText::images)));
        column->addSpacing(gap);
        const bool single = m_images.size() == 1;
        // The number of pictures picks the size: one gets a wide box of its own, two or three get
        // the larger squares, and from four on the small ones are used.
        const int side =
            px(m_sy(m_images.size() < 4 ? PickersStyle::square : PickersStyle::smallSquare));
        auto *strip = new PickerShadowHost;
        auto *row = new QHBoxLayout(strip);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(px(m_sx(PickersStyle::gap)));
        for (const QString &path : m_images) {
            // Takes the picker's width at this moment, less the side margins, and the preview
            // keeps it until the next rebuild. The lower limit of 1 covers a picker narrower than
            // its margins.
            const QSize box = single ? QSize(qMax(1, width() - m_column->contentsMargins().left() -
                                                         m_column->contentsMargins().right()),
                                             px(m_sy(PickersStyle::singleHeight)))
                                     : QSize(side, side);
            auto *preview = new ImagePreview(path, box, m_sy(PickersStyle::imageCorner));
            preview->setObjectName(QStringLiteral("imagePreview"));
            // The strip is the preview's direct parent and so the one that draws its shadow.
            PickerShadowHost::mark(preview, m_sy(PickersStyle::imageCorner));
            // The path is captured by value, because the handler runs long after this loop has
            // ended.
            auto *remove =
                removeButton(m_sy(PickersStyle::removeGlyph), [this, path] { removeImage(path); });
            // Lies on top of the picture, outside any layout, and is placed from the lower right
            // corner. In a box 100 wide, a button 24 wide with a right inset of 8 goes to x = 68.
            remove->setParent(preview);
            remove->move(box.width() - px(m_sy(PickersStyle::removeRight)) - remove->width(),
                         box.height() - px(m_sy(PickersStyle::removeBottom)) - remove->height());
            row->addWidget(preview);
        }
        row->addStretch(1);
        if (single) {
            column->addWidget(strip);
        } else {
            auto *scroll = new QScrollArea;
            scroll->setFrameShape(QFrame::NoFrame);
            scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            // The row scrolls with the wheel; no bar eats into the squares.
            scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            scroll->setStyleSheet(QStringLiteral("background: transparent;"));
            // Handed over only once its layout is filled: the scroll area isn't set to resize its
            // widget and takes the strip's size hint at this point.
            scroll->setWidget(strip);
            scroll->setFixedHeight(side);
            column->addWidget(scroll);
        }
        // Adds to the spacing that opens the documents section, so two gaps part the sections when
        // both are shown.
        if (!m_files.isEmpty())
            column->addSpacing(gap);
    }
    if (!m_files.isEmpty()) {
        column->addSpacing(gap);
        column->addWidget(title(KitTexts::text(vi, KitText::files)));
        for (const QString &path : m_files) {
            column->addSpacing(gap);
            auto *card = new QWidget;
            card->setObjectName(QStringLiteral("fileRow"));
            // Cards sit directly in m_content, which is itself a shadow host and draws this
            // shadow.
            PickerShadowHost::mark(card, m_sy(PickersStyle::rowCorner));
            card->setAttribute(Qt::WA_StyledBackground);
            // The selector relies on the object name set above and keeps the fill and the corners
            // off the label and the button inside the card.
            card->setStyleSheet(QStringLiteral("#fileRow { background: %1; border-radius: %2px; }")
                                    .arg(AppColors::css(PickersStyle::rowFill))
                                    .arg(px(m_sy(PickersStyle::rowCorner))));
            auto *row = new QHBoxLayout(card);
            const int padX = px(m_sx(PickersStyle::rowPadding));
            const int padY = px(m_sy(PickersStyle::rowPadding));
            row->setContentsMargins(padX, padY, padX, padY);
            // Only the last part of the path is shown, so two files of the same name in different
            // folders look alike; the remove button still carries the full path.
            auto *name = new ElidedLabel(QFileInfo(path).fileName());
            name->setObjectName(QStringLiteral("fileName"));
            name->setFont(AppFonts::inter(m_sy(PickersStyle::fileNameSize)));
            // Lets the layout ignore the length of the text, so a long name is cut short and
            // doesn't widen the card.
            name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            row->addWidget(name, 1);
            row->addWidget(removeButton(m_sy(PickersStyle::removeFileGlyph),
                                        [this, path] { removeFile(path); }));
            column->addWidget(card);
        }
    }
    // The buttons' row was added first, so new content lands below it each time.
    m_column->addWidget(m_content);
}

// The search goes through all levels, which it must, as several previews lie inside a scroll area
// and a single one doesn't.
QList<QWidget *> FilesAndImagesPicker::imagePreviews() const
{
    return m_content->findChildren<QWidget *>(QStringLiteral("imagePreview"));
}

QList<QWidget *> FilesAndImagesPicker::fileRows() const
{
    return m_content->findChildren<QWidget *>(QStringLiteral("fileRow"));
}

QStringList FilesAndImagesPicker::titles() const
{
    QStringList list;
    for (QLabel *l : m_content->findChildren<QLabel *>(QStringLiteral("titleText")))
        list << l->text().trimmed();
    return list;
}

// Finds the button by name in either kind of item: it is a direct child of a preview and sits in
// the layout of a document row. Null when the item has none.
QWidget *FilesAndImagesPicker::removeButtonOf(QWidget *item)
{
    return item->findChild<QWidget *>(QStringLiteral("remove"));
}

} // namespace zara
