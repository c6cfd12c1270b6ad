/*
 * Turns an options value into a page: the constructor only sets up a RelativeBuilder, which calls
 * back into build with the size and the relative units. build stacks an optional back strip, an
 * optional title bar and the body in a column, then lays the overlay over them. A plain page gets
 * its body from buildScrollContent, which nests a frame, a scroll area and a column of header plus
 * card or sections; a picture page puts the caller's body straight into the column. Widgets that
 * the accessors hand out are kept in guarded pointers, filled along the way.
 */
#include "ui/scaffold/my_scaffold.h"

#include "ui/assets/kit_assets.h"
#include "ui/buttons/my_icon_button.h"
#include "ui/navigation/navigator.h"
#include "ui/scaffold/scaffold_style.h"
#include "ui/scaffold/scroll_controller.h"
#include "ui/sizing/keyboard_dismiss.h"
#include "ui/sizing/relative_unit.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_fonts.h"
#include "ui/theme/box_shadow.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

namespace zara {

namespace {

// The page body: background colour or picture, the column, and the overlay at its alignment.
class ScaffoldPage final : public QWidget
{
public:
    ScaffoldPage(QColor background, bool picture)
        : m_background(background)
        , m_picture(picture)
    {
    }

    // Called once the column is filled: raise puts the overlay above the siblings that exist by
    // then, and a widget added later would lie over it. Nothing is positioned here; that waits for
    // resizeEvent, so the call has to come before the page gets its size.
    void setOverlay(QWidget *overlay, Qt::Alignment alignment)
    {
        m_overlay = overlay;
        m_alignment = alignment;
        overlay->setParent(this);
        overlay->raise();
    }

protected:
    // The colour goes down first, so a page whose picture cannot be loaded still has a background.
    // The picture is read once, at the first paint that needs it, and the same image serves later
    // pages too.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), m_background);
        if (!m_picture)
            return;
        // The chat background covers the page, centred.
        static const QImage image(
            KitAssets::resolve(QString::fromLatin1(KitAssets::backgroundChat)));
        if (image.isNull())
            return;
        // Scales by the larger of the two ratios, so no gap is left and the surplus hangs over
        // evenly on both sides: a 400 x 800 picture on a 500 x 800 page becomes 500 x 1000 and is
        // drawn from y = -100.
        const QSizeF cover = QSizeF(image.size()).scaled(size(), Qt::KeepAspectRatioByExpanding);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(
            QRectF(QPointF((width() - cover.width()) / 2, (height() - cover.height()) / 2), cover),
            image);
    }

    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        if (!m_overlay)
            return;
        // The overlay keeps its preferred size, cut to the page when larger. Left and top need no
        // case, as x and y start at 0. On a page 400 wide, an overlay 100 wide lands at x = 150
        // when centred and at 300 when right-aligned. The hint is read only when the page is
        // resized.
        const QSize s = m_overlay->sizeHint().boundedTo(size());
        int x = 0;
        int y = 0;
        if (m_alignment & Qt::AlignHCenter)
            x = (width() - s.width()) / 2;
        else if (m_alignment & Qt::AlignRight)
            x = width() - s.width();
        if (m_alignment & Qt::AlignVCenter)
            y = (height() - s.height()) / 2;
        else if (m_alignment & Qt::AlignBottom)
            y = height() - s.height();
        m_overlay->setGeometry(QRect(QPoint(x, y), s));
    }

private:
    QColor m_background;
    bool m_picture;
    // Guarded, so that resizeEvent skips an overlay that has been deleted while the page lives on.
    QPointer<QWidget> m_overlay;
    Qt::Alignment m_alignment;
};

// The title bar: back arrow, actions at the right, the title centred over the whole row; it
// takes clicks (the screens scroll their list to the top) and has a thin grey left border.
class TitleBar final : public QWidget
{
public:
    TitleBar(QLabel *title, std::function<void()> onTap)
        : m_title(title)
        , m_onTap(std::move(onTap))
    {
        // The label is a free child outside the row's layout, so it can span the bar and lie over
        // the buttons. Being transparent to the mouse, it lets presses through to the buttons
        // beneath and to the bar itself.
        title->setParent(this);
        title->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        const QMargins m = contentsMargins();
        // Taking the full width, whatever room the arrow and the actions need, centres the text on
        // the bar instead of on the gap between them.
        m_title->setGeometry(rect().marginsRemoved(QMargins(0, m.top(), 0, m.bottom())));
        m_title->raise();
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPen pen(AppColors::of(AppColors::greyBorder), ScaffoldStyle::borderWidth);
        p.setPen(pen);
        const double x = ScaffoldStyle::titleBorderShift + ScaffoldStyle::borderInset;
        p.drawLine(QPointF(x, 0), QPointF(x, height()));
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        // Accepted even without a handler, so a press on the bar ends here and does not climb to
        // MyScaffold::mousePressEvent, which could drop the keyboard focus.
        event->accept();
        if (m_onTap)
            m_onTap();
    }

private:
    QLabel *m_title;
    std::function<void()> m_onTap;
};

// The content card: rounded top corners when it scrolls, square otherwise, with a thin band of
// the header colour above it.
class ContentCard final : public QWidget
{
public:
    ContentCard(QColor color, double radius, QColor shadow)
        : m_color(color)
        , m_radius(radius)
        , m_shadow{shadow, QPointF(0, ScaffoldStyle::cardShadowOffsetY), 0,
                   ScaffoldStyle::cardShadowSpread}
    {
        setContentsMargins(0, kShadowRoom, 0, 0);
    }

    static constexpr int kShadowRoom = ScaffoldStyle::cardShadowRoom;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The card starts kShadowRoom below the widget's top. A widget cannot paint outside its
        // own rectangle, so the band above the card needs this strip.
        const QRectF card = QRectF(rect()).adjusted(0, kShadowRoom, 0, 0);
        QPainterPath shape;
        if (m_radius > 0) {
            // The outline runs clockwise from the bottom left. Qt counts angles anticlockwise from
            // three o'clock, so each corner sweeps by -90: the left one from 180 to 90, the right
            // one from 90 to 0. With a radius of 20 the left arc lies in a 40 x 40 square and
            // starts 20 below the card's top, just where the line before it ends.
            shape.moveTo(card.bottomLeft());
            shape.lineTo(card.left(), card.top() + m_radius);
            const double diameter = 2 * m_radius;
            shape.arcTo(QRectF(card.left(), card.top(), diameter, diameter), 180, -90);
            shape.lineTo(card.right() - m_radius, card.top());
            shape.arcTo(QRectF(card.right() - diameter, card.top(), diameter, diameter), 90, -90);
            shape.lineTo(card.bottomRight());
            shape.closeSubpath();
        } else {
            shape.addRect(card);
        }
        // Painted before the card, whose fill then goes over it and leaves the part beyond the
        // outline in view.
        m_shadow.paint(p, shape);
        p.fillPath(shape, m_color);
    }

private:
    QColor m_color;
    double m_radius;
    BoxShadow m_shadow;
};

// The frame around the scroll view: a grey left border and, for scrolling pages, a shadow.
class ScrollFrame final : public QWidget
{
public:
    ScrollFrame(std::optional<QColor> shadow)
        : m_shadow(shadow)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // Fills the lowest frameShadow pixels. buildScrollContent leaves a bottom margin of the
        // same height whenever it passes a colour, so the scroll area does not cover the strip;
        // change the two together.
        if (m_shadow)
            p.fillRect(QRect(0, height() - ScaffoldStyle::frameShadow, width(),
                             ScaffoldStyle::frameShadow),
                       *m_shadow);
        p.setPen(QPen(AppColors::of(AppColors::greyBorder), ScaffoldStyle::borderWidth));
        p.drawLine(QPointF(ScaffoldStyle::borderInset, 0),
                   QPointF(ScaffoldStyle::borderInset, height()));
    }

private:
    std::optional<QColor> m_shadow;
};

// Keeps wheel and drag scrolling away from a page that does not scroll.
class NoScroll final : public QObject
{
public:
    using QObject::QObject;

protected:
    // Answering true swallows the event before the viewport sees it. Hiding the scroll bar alone
    // would leave the wheel working. Other events pass, and setting the bar's value from code
    // still scrolls.
    bool eventFilter(QObject *, QEvent *event) override { return event->type() == QEvent::Wheel; }
};

// Clips a widget to rounded corners whenever it changes size.
class RoundClip final : public QObject
{
public:
    // The target owns the filter, so nobody has to keep or delete it. The first mask comes with
    // the first resize after this point, which is why the filter is installed while the target is
    // still being built.
    RoundClip(QWidget *target, double radius)
        : QObject(target)
        , m_radius(radius)
    {
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize) {
            // The cast holds because the filter is installed on its QWidget target alone. A mask
            // does not follow the widget's size, so it is made anew at each resize; a stale one
            // would cut off the area that a growing widget gains.
            auto *w = static_cast<QWidget *>(watched);
            QPainterPath path;
            path.addRoundedRect(w->rect(), m_radius, m_radius);
            w->setMask(QRegion(path.toFillPolygon().toPolygon()));
        }
        // False lets the widget go on to handle its own resize.
        return false;
    }

private:
    double m_radius;
};

} // namespace

MyScaffold::MyScaffold(Options options, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The caller's builders run from this callback and not from the constructor, so m_options has
    // to stay a member, and whatever those builders capture has to live as long as they may be
    // called.
    m_relative = new RelativeBuilder(
        [this](QWidget *context, double w, double h, const RelativeUnit &sy,
               const RelativeUnit &sx) { return build(context, w, h, sy, sx); });
    layout->addWidget(m_relative);
}

// This accessor and those below read QPointer members that the build steps fill, so each answers
// null again once its widget is destroyed. Ask afresh instead of storing the result.
QWidget *MyScaffold::titleBar() const
{
    return m_titleBar;
}

QLabel *MyScaffold::titleLabel() const
{
    return m_titleLabel;
}

MyIconButton *MyScaffold::backButton() const
{
    return m_backButton;
}

MyIconButton *MyScaffold::stripBackButton() const
{
    return m_stripBackButton;
}

QScrollArea *MyScaffold::scrollArea() const
{
    return m_scrollArea;
}

QWidget *MyScaffold::contentCard() const
{
    return m_card;
}

QWidget *MyScaffold::overlay() const
{
    return m_overlay;
}

// Both back arrows end up here. If no Navigator is found for this widget, the click does nothing.
void MyScaffold::close()
{
    if (Navigator *navigator = Navigator::of(this))
        navigator->pop();
}

void MyScaffold::mousePressEvent(QMouseEvent *event)
{
    // A click that no control took: the keyboard focus goes.
    if (!m_options.contentOnly)
        KeyboardDismiss::dismiss(this);
    // Ignoring the press passes it to the parent widget, so a content-only scaffold placed inside
    // another page leaves the focus to whatever surrounds it.
    event->ignore();
}

QWidget *MyScaffold::build(QWidget *context, double w, double h, const RelativeUnit &sy,
                           const RelativeUnit &sx)
{
    // A content-only page ends here: it gets the scroll frame alone, without back strip, title
    // bar, overlay or page background, even if the options ask for them.
    if (m_options.contentOnly)
        return buildScrollContent(context, w, h, sy, sx);

    const bool picture = m_options.type == MyScaffoldType::backgroundImage;
    const QColor background = m_options.backgroundColor.value_or(
        AppColors::of(picture ? ScaffoldStyle::pictureBackground : ScaffoldStyle::plainBackground));
    // The page is also the context handed to the body, header, section and overlay builders below,
    // while the title bar's actions builder gets the outer context.
    auto *page = new ScaffoldPage(background, picture);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    if (m_options.showBack && picture) {
        auto *strip = new QWidget;
        // A bare QWidget paints no background; with auto-fill it paints its palette's Window
        // colour, here black at the stripShade opacity over the picture.
        strip->setAutoFillBackground(true);
        QPalette palette = strip->palette();
        palette.setColor(QPalette::Window,
                         AppColors::withOpacity(AppColors::black, ScaffoldStyle::stripShade));
        strip->setPalette(palette);
        auto *row = new QHBoxLayout(strip);
        row->setContentsMargins(px(sx(ScaffoldStyle::stripStart)), px(sy(ScaffoldStyle::stripTop)),
                                0, 0);
        MyIconButton::Options back;
        back.icon = QString::fromLatin1(KitIcons::arrowBack);
        back.color = AppColors::of(ScaffoldStyle::backArrow);
        back.backgroundColor =
            AppColors::withOpacity(AppColors::white, ScaffoldStyle::stripBackFill);
        back.type = MyIconButtonType::opacity;
        back.onTap = [this] { close(); };
        m_stripBackButton = new MyIconButton(sy, back);
        row->addWidget(m_stripBackButton);
        row->addStretch(1);
        column->addWidget(strip);
    }
    if (m_options.title)
        column->addWidget(buildTitleBar(context, w, h, sy, sx));
    // A picture page has no scroll area: the header, section and card options have no effect on
    // it, and scrollArea() and contentCard() stay null. Where there is no body, a stretch takes up
    // the free height in its place and keeps the strip and the title bar at the top.
    if (picture && m_options.builder) {
        if (QWidget *body = m_options.builder(page, w, h, sy, sx))
            column->addWidget(body, 1);
        else
            column->addStretch(1);
    } else if (!picture) {
        column->addWidget(buildScrollContent(page, w, h, sy, sx), 1);
    } else {
        column->addStretch(1);
    }
    if (m_options.overlayBuilder) {
        if (QWidget *overlay = m_options.overlayBuilder(page, w, h, sy, sx)) {
            page->setOverlay(overlay, m_options.overlayAlignment);
            m_overlay = overlay;
        }
    }
    return page;
}

QWidget *MyScaffold::buildTitleBar(QWidget *context, double w, double h, const RelativeUnit &sy,
                                   const RelativeUnit &sx)
{
    auto *title = new PlainLabel(m_options.title.value_or(QString()));
    title->setFont(AppFonts::inter(sy(ScaffoldStyle::titleSize), ScaffoldStyle::titleWeight));
    title->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::css(ScaffoldStyle::title)));
    title->setAlignment(Qt::AlignCenter);
    m_titleLabel = title;
    // The bar gets a callback even when this option is empty; the check inside then makes the
    // click do nothing. The handler receives the scaffold itself as its context.
    auto onTap = m_options.onTapAppBar;
    auto *bar = new TitleBar(title, [this, onTap] {
        if (onTap)
            onTap(this);
    });
    // The row holds the buttons only. Since the title is not in it, the layout cannot count the
    // title's height, and the minimum height set below makes up for that: a top padding of 13
    // pixels and a title 24 high give at least 37.
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(ScaffoldStyle::barStart, px(sy(m_options.appBarTopPadding)), 0, 0);
    row->setSpacing(0);
    if (m_options.showBack) {
        MyIconButton::Options back;
        back.icon = QString::fromLatin1(KitIcons::arrowBack);
        back.color = AppColors::of(ScaffoldStyle::backArrow);
        back.type = MyIconButtonType::opacity;
        back.onTap = [this] { close(); };
        m_backButton = new MyIconButton(sy, back);
        row->addWidget(m_backButton);
    }
    // Keeps the actions at the right end, with or without a back arrow before them.
    row->addStretch(1);
    if (m_options.actionsBuilder) {
        if (QWidget *actions = m_options.actionsBuilder(context, w, h, sy, sx))
            row->addWidget(actions);
    }
    // Keep the bar at least as tall as the title.
    bar->setMinimumHeight(px(sy(m_options.appBarTopPadding)) + title->sizeHint().height());
    m_titleBar = bar;
    return bar;
}

QWidget *MyScaffold::buildScrollContent(QWidget *context, double w, double h,
                                        const RelativeUnit &sy, const RelativeUnit &sx)
{
    auto *frame = new ScrollFrame(m_options.scrollable
                                      ? std::optional<QColor>(m_options.frameShadowColor.value_or(
                                            AppColors::of(AppColors::fieldFill)))
                                      : std::nullopt);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(ScaffoldStyle::frameStart, 0, 0,
                                    m_options.scrollable ? ScaffoldStyle::frameShadow : 0);

    auto *area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    // The area fits the content to the viewport's width and stretches it to the viewport's height
    // when it is shorter. The stretch factors further down rely on this to fill the page.
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->viewport()->setAutoFillBackground(false);
    if (!m_options.scrollable) {
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->viewport()->installEventFilter(new NoScroll(area));
    }
    // Attached while the area is still empty, as its widget is set only near the end, so attach
    // cannot count on finding content.
    if (m_options.scrollController)
        m_options.scrollController->attach(area);
    m_scrollArea = area;

    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    // A resizable area keeps its widget at least as tall as the widget's size hint. The Ignored
    // policy takes the hint out of that, so a page that does not scroll gets its height from the
    // viewport.
    if (!m_options.scrollable)
        content->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // One colour with two uses: the header's background and the band that ContentCard paints above
    // its edge, so the two match where they meet.
    const QColor headerColor = m_options.headerColor.value_or(AppColors::of(ScaffoldStyle::header));
    if (m_options.headerBuilder) {
        auto *header = new QWidget;
        header->setAutoFillBackground(true);
        QPalette palette = header->palette();
        palette.setColor(QPalette::Window, headerColor);
        header->setPalette(palette);
        // The height comes from the options and not from the built widget: at the default of 0 the
        // header takes no room even with a builder. A negative height counts as 0.
        header->setFixedHeight(std::max(0, px(sy(m_options.headerHeight))));
        auto *headerLayout = new QVBoxLayout(header);
        headerLayout->setContentsMargins(0, 0, 0, 0);
        if (QWidget *built = m_options.headerBuilder(context, w, h, sy, sx))
            headerLayout->addWidget(built);
        column->addWidget(header);
    }
    // Sections replace the card: the body builder is not called and m_card is left unset. The
    // stretch after them keeps short sections together at the top.
    if (m_options.sliversBuilder) {
        for (QWidget *section : m_options.sliversBuilder(context, w, h, sy, sx))
            column->addWidget(section);
        column->addStretch(1);
    } else {
        const QColor cardColor =
            m_options.contentColor.value_or(AppColors::of(ScaffoldStyle::card));
        // A radius of 0 makes ContentCard draw a plain rectangle, so only a scrolling card gets
        // round corners.
        auto *card = new ContentCard(
            cardColor, m_options.scrollable ? sy(ScaffoldStyle::cardCorner) : 0.0, headerColor);
        auto *cardLayout = new QVBoxLayout(card);
        cardLayout->setContentsMargins(0, ContentCard::kShadowRoom, 0, 0);
        if (m_options.builder) {
            if (QWidget *body = m_options.builder(context, w, h, sy, sx))
                cardLayout->addWidget(body);
        }
        m_card = card;
        // The card reaches down to the foot of the page; a scrolling one grows past it with its
        // content.
        column->addWidget(card, 1);
    }
    area->setWidget(content);
    content->setAutoFillBackground(false); // the scroll area turns it on
    frameLayout->addWidget(area);
    // Put on the outermost widget, so that the border, the shadow strip and the scrolled content
    // are cut to the same corners.
    if (m_options.rounded)
        new RoundClip(frame, sy(ScaffoldStyle::clipCorner));
    return frame;
}

} // namespace zara
