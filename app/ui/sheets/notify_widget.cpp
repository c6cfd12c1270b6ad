/*
 * Builds a notice as one column: drag handle, tinted badge, title and message. The constructor
 * does all the work, scaling the sizes with sy and fixing the colours, so a later change of scale
 * needs a new widget. Nothing here closes the sheet; that is left to whatever shows it.
 */
#include "ui/sheets/notify_widget.h"

#include "ui/assets/kit_assets.h"
#include "ui/sheets/drag_handle.h"
#include "ui/sheets/sheets_style.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_fonts.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace zara {

namespace {

// The picture, tinted, centred in a circle of the same colour at 20 %.
class TintedBadge final : public QWidget
{
public:
    TintedBadge(QString path, double picture, double padding, QColor color)
        : m_path(std::move(path))
        , m_picture(picture)
        , m_padding(padding)
        , m_color(color)
    {
        // The padding counts on both sides: a picture of 40 with a padding of 10 gives a side of
        // 60. The fixed size keeps the circle from being stretched into an ellipse.
        const int side = px(picture + 2 * padding);
        setFixedSize(side, side);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppColors::withOpacity(m_color, SheetsStyle::notifyCircleOpacity));
        p.drawEllipse(QRectF(rect()));
        // The same inset at the left and the top centres the picture in the circle.
        const QRectF box(m_padding, m_padding, m_picture, m_picture);
        KitAssets::paint(p, box, m_path, m_color);
    }

private:
    QString m_path;
    double m_picture;
    double m_padding;
    QColor m_color;
};

QLabel *notifyLabel(const QString &text, const QFont &font, const QColor &color)
{
    auto *label = new PlainLabel(text);
    label->setFont(font);
    // Wrapping makes the label's height depend on its width, so long text grows downwards instead
    // of widening the sheet.
    label->setWordWrap(true);
    // The palette is copied, changed and set back, since a widget's own palette cannot be edited
    // in place. WindowText is the role a label draws its text with.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

} // namespace

NotifyWidget::NotifyWidget(RelativeUnit sy, const QString &title, const QString &message,
                           const QString &imagePath, QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_title = notifyLabel(title, AppFonts::inter(sy(SheetsStyle::titleSize), 600),
                          AppColors::of(AppColors::black));
    m_message = notifyLabel(message, AppFonts::inter(sy(SheetsStyle::messageSize), 400, true),
                            AppColors::withOpacity(AppColors::black, SheetsStyle::messageOpacity));
    // The column is installed on this widget, so the parts added to it below become its children
    // and are deleted with it.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new DragHandle);
    column->addSpacing(px(sy(SheetsStyle::handleGap)));
    // Without the left alignment the layout would centre the fixed-size badge in the wider column.
    column->addWidget(new TintedBadge(imagePath, sy(SheetsStyle::notifyPicture),
                                      sy(SheetsStyle::notifyPadding), color()),
                      0, Qt::AlignLeft);
    column->addSpacing(px(sy(SheetsStyle::notifyGap)));
    column->addWidget(m_title);
    column->addSpacing(px(sy(SheetsStyle::titleGap)));
    column->addWidget(m_message);
}

QColor NotifyWidget::color() const
{
    return AppColors::of(SheetsStyle::notifyColor);
}

} // namespace zara
