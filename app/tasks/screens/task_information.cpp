/*
 * Shows a task in full as a scrolling column of stacked blocks: name and status, content and
 * solution, people, times. Nothing is edited in place: when the shell reports that this task was
 * saved, rebuild() makes the whole column anew and drops the old one. Each block method reads
 * shownTask() and returns a fresh widget that the column then owns, and some also store pointers
 * to parts of it, which hold only until the next rebuild. Taps on the pencil, the chip and the
 * avatars are passed to the shell, so without a shell they do nothing.
 */
#include "tasks/screens/task_information.h"

#include "tasks/localization/task_texts.h"
#include "tasks/screens/task_progress.h"
#include "tasks/screens/tasks_style.h"
#include "ui/assets/kit_assets.h"
#include "ui/html/my_html_widget.h"
#include "ui/scaffold/scroll_controller.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zara::tasks {

namespace {

// Colours the content and time blocks as well as the strip at the bottom. A block's neighbours
// name it as the colour behind their curved corners, so the fills and the unders must be changed
// together.
constexpr QRgb infoGrey = 0xFFF2F2F2;
constexpr QRgb infoRing = 0xFFFC774B;
constexpr double infoRadius = 20;
constexpr double infoSide = 16;
constexpr double infoGap = 8;
constexpr double infoAvatarSize = 40;
constexpr double infoProgressHeight = 16;
constexpr double infoBottomSpace = 20;
// In plain pixels, added after infoBottomSpace has been scaled, so this part stays the same at
// every screen size.
constexpr int infoBottomPx = 75;

// Every id other than 1, 2 and 3 gets the darkest red, an unknown or missing priority included.
QRgb priorityColour(int id)
{
    switch (id) {
    case 1:
        return 0xFFEDA863;
    case 2:
        return 0xFFFC774B;
    case 3:
        return 0xFFC84425;
    default:
        return 0xFFA81E2C;
    }
}

// A label that runs an action when clicked.
class InfoTapLabel final : public PlainLabel
{
public:
    InfoTapLabel(const QString &text, std::function<void()> onTap)
        : PlainLabel(text)
        , m_onTap(std::move(onTap))
    {
        // Plain text keeps a label's text from being read as markup.
        setTextFormat(Qt::PlainText);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QLabel::mouseReleaseEvent(event);
        // Only a left release that is still over the label counts, so dragging off it cancels the
        // tap. The action comes last, after QLabel has dealt with the event.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

// A block of the column: its fill with curved upper corners, laid over the colour of the block
// above.
class Block final : public QWidget
{
public:
    Block(QRgb fill, QRgb under, double corner)
        : m_fill(fill)
        , m_under(under)
        , m_corner(corner)
    {
        auto *column = new QVBoxLayout(this);
        column->setSpacing(0);
    }

    // The cast holds because the constructor installs a QVBoxLayout and nothing here replaces it.
    QVBoxLayout *column() const { return static_cast<QVBoxLayout *>(layout()); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The whole area is first filled with the colour of the block above, which then shows
        // through where the upper corners curve away.
        painter.fillRect(rect(), QColor::fromRgba(m_under));
        QPainterPath path;
        // The two shapes overlap, and the default odd-even rule would leave a hole where they do;
        // winding fill joins them into one.
        path.setFillRule(Qt::WindingFill);
        const QRectF box(rect());
        path.addRoundedRect(box, m_corner, m_corner);
        // Squares off the lower corners by covering everything below the curve. With a corner of
        // 20 and a height of 100 the rectangle spans 20 to 100, so only the top 20 pixels keep
        // their rounding. A corner of 0 gives a plain rectangle.
        path.addRect(box.adjusted(0, m_corner, 0, 0));
        painter.fillPath(path.simplified(), QColor::fromRgba(m_fill));
    }

private:
    QRgb m_fill;
    QRgb m_under;
    double m_corner;
};

// The status name in white on a pill of the status colour.
class InfoStatusChip final : public PlainLabel
{
public:
    InfoStatusChip(const QString &text, QColor fill, std::function<void()> onTap)
        : PlainLabel(text)
        , m_fill(std::move(fill))
        , m_onTap(std::move(onTap))
    {
        setTextFormat(Qt::PlainText);
        setCursor(Qt::PointingHandCursor);
        setAlignment(Qt::AlignCenter);
    }

    QColor fill() const { return m_fill; }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        {
            // This painter must be finished before QLabel::paintEvent starts its own on the same
            // widget, hence the inner scope. The text is then drawn over the pill.
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(m_fill);
            // Half the height as radius turns the short sides into half circles, whatever the font
            // or padding makes the height.
            const double r = height() / 2.0;
            painter.drawRoundedRect(QRectF(rect()), r, r);
        }
        QLabel::paintEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QLabel::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            m_onTap)
            m_onTap();
    }

private:
    QColor m_fill;
    std::function<void()> m_onTap;
};

// A round avatar with the user's initials; the signed-in user is ringed.
class Avatar final : public QWidget
{
public:
    Avatar(User user, bool self, int size, std::function<void()> onTap)
        : m_user(std::move(user))
        , m_self(self)
        , m_onTap(std::move(onTap))
    {
        setFixedSize(size, size);
        setCursor(Qt::PointingHandCursor);
        setToolTip(OutsideText::toolTip(m_user.fullName));
        setObjectName(QStringLiteral("TaskUserAvatar"));
    }

    bool ringed() const { return m_self; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The 2-pixel ring is centred on the circle's outline and reaches 1 pixel beyond it; the
        // inset keeps it from being clipped. It applies without a ring too, so all avatars have
        // the same circle.
        const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
        painter.setPen(m_self ? QPen(QColor::fromRgba(infoRing), 2) : Qt::NoPen);
        painter.setBrush(QColor::fromRgba(TasksStyle::avatarFill));
        painter.drawEllipse(box);
        QString initials;
        // Empty parts are skipped because front() needs at least one character, and a name with
        // double spaces would otherwise yield an empty word.
        for (const QString &word : m_user.fullName.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            initials += word.front().toUpper();
        // Keeps the last two initials, not the first: three words beginning with a, b and c give
        // "ABC" and then "BC". A single word leaves one letter, and a blank name none, which is
        // drawn as a question mark.
        initials = initials.right(2);
        QFont font = painter.font();
        font.setBold(true);
        // QFont takes only pixel sizes above zero, so a very small avatar is held at 1.
        font.setPixelSize(std::max(1, int(box.height() * TasksStyle::avatarInitialsShare)));
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(box, Qt::AlignCenter, initials.isEmpty() ? QStringLiteral("?") : initials);
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && m_onTap)
            m_onTap();
    }

private:
    User m_user;
    bool m_self;
    std::function<void()> m_onTap;
};

QLabel *heading(const QString &text, double size)
{
    auto *label = new PlainLabel(text);
    // Names come from the server: shown as written, never as markup.
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setBold(true);
    // The fraction is cut off, and the result is held at 1 or more because QFont refuses a pixel
    // size of zero.
    font.setPixelSize(std::max(1, int(size)));
    label->setFont(font);
    return label;
}

} // namespace

TaskInformation::TaskInformation(Task task, RelativeUnit sy, RelativeUnit sx,
                                 ScrollController *controller, TaskFormsDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_task(std::move(task))
    , m_sy(std::move(sy))
    , m_sx(std::move(sx))
    , m_deps(std::move(deps))
{
    setObjectName(QStringLiteral("TaskInformation"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(m_scroll);
    // Attached once and for good: rebuild() swaps only the widget inside the scroll area, so the
    // controller keeps its hold on the same area.
    if (controller)
        controller->attach(m_scroll);
    if (m_deps.shell)
        m_deps.shell->listenUpdated(this, [this](const Task &saved) { taskSaved(saved); });
    rebuild();
}

void TaskInformation::taskSaved(const Task &task)
{
    // The bus announces every saved task; those with another id do not concern this screen.
    if (task.id != m_task.id)
        return;
    m_latest = task;
    rebuild();
}

void TaskInformation::editTask()
{
    if (m_deps.shell)
        m_deps.shell->showTaskEdit(this, shownTask());
}

void TaskInformation::processTask()
{
    // The chip opens processing only for users who may process tasks.
    if (m_deps.shell && m_deps.shell->canUpdateTask())
        m_deps.shell->showTaskUpdating(this, shownTask());
}

// Builds the new column completely before the old one goes. By then the block methods have pointed
// m_pencil, m_chip, m_progress and m_badge at the new widgets, so none of them is left on a
// deleted one.
void TaskInformation::rebuild()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("TaskInformationColumn"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(titleBlock());
    column->addWidget(contentBlock());
    column->addWidget(peopleBlock());
    column->addWidget(timeBlock());
    auto *bottom = new QWidget;
    bottom->setAutoFillBackground(true);
    QPalette palette = bottom->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(infoGrey));
    bottom->setPalette(palette);
    // The scaled part is cut to whole pixels first: if m_sy turns 20 into 24.6, the strip is 24 +
    // 75 = 99 pixels high.
    bottom->setFixedHeight(int(m_sy(infoBottomSpace)) + infoBottomPx);
    column->addWidget(bottom);
    // Takes up the spare height when the column is shorter than the view, so the blocks are not
    // stretched.
    column->addStretch(1);
    // takeWidget() hands ownership back, so the old column has to be deleted here. On the first
    // call it returns null, which delete accepts.
    delete m_scroll->takeWidget();
    // Qt wants the content's layout in place before setWidget(), which is why this comes last.
    m_scroll->setWidget(content);
}

QWidget *TaskInformation::titleBlock()
{
    const Task &task = shownTask();
    // The first block has nothing above it, so it uses white for both colours and no curve.
    auto *block = new Block(TasksStyle::white, TasksStyle::white, 0);
    const int pad = int(m_sx(infoSide));
    block->column()->setContentsMargins(pad, int(m_sy(infoSide)), pad, int(m_sy(infoSide)));
    block->column()->setSpacing(int(m_sy(infoGap)));

    auto *nameRow = new QHBoxLayout;
    auto *name = heading(task.info.name, m_sy(TasksStyle::updateTitleSize));
    name->setObjectName(QStringLiteral("TaskName"));
    name->setAlignment(Qt::AlignCenter);
    name->setWordWrap(true);
    auto *pencil = new InfoTapLabel(QStringLiteral("✎"), [this] { editTask(); });
    pencil->setObjectName(QStringLiteral("TaskEditPencil"));
    QFont pencilFont = pencil->font();
    pencilFont.setPixelSize(std::max(1, int(m_sy(TasksStyle::editPencilSize))));
    pencil->setFont(pencilFont);
    pencil->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::css(AppColors::brand)));
    m_pencil = pencil;
    // The name takes the spare width and wraps, while the pencil stays level with its first line.
    nameRow->addWidget(name, 1);
    nameRow->addWidget(pencil, 0, Qt::AlignTop);
    block->column()->addLayout(nameRow);

    auto *row = new QHBoxLayout;
    const QColor priority = QColor::fromRgba(priorityColour(task.priority.id));
    // Ids 1 and 2 get the downward arrow and all others the double exclamation mark. This is a
    // separate split from the colours, where 1 and 2 differ from each other.
    const bool low = task.priority.id == 1 || task.priority.id == 2;
    auto *priorityLabel =
        new PlainLabel((low ? QStringLiteral("↓ ") : QStringLiteral("‼ ")) + task.priority.name);
    priorityLabel->setObjectName(QStringLiteral("TaskPriority"));
    priorityLabel->setTextFormat(Qt::PlainText);
    priorityLabel->setStyleSheet(
        QStringLiteral("color: %1; font-weight: bold;").arg(priority.name()));
    row->addWidget(priorityLabel, 1);
    const QColor status = QColor::fromRgba(TasksStyle::statusColour(task.info.status.id));
    auto *chip = new InfoStatusChip(task.info.status.name, status, [this] { processTask(); });
    chip->setObjectName(QStringLiteral("TaskStatusChip"));
    chip->setStyleSheet(QStringLiteral("color: white; padding: %1px %2px; font-weight: bold;")
                            .arg(int(m_sy(TasksStyle::statusChipPaddingY)))
                            .arg(int(m_sx(TasksStyle::statusChipPaddingX))));
    chip->setMaximumWidth(int(m_sx(TasksStyle::statusChipMaxWidth)));
    // Replaces the full name the chip was made with by one cut to its own text width. That limit
    // is separate from the chip's maximum width, which also has to hold the padding.
    chip->setText(chip->fontMetrics().elidedText(task.info.status.name, Qt::ElideRight,
                                                 int(m_sx(TasksStyle::statusChipTextWidth))));
    m_chip = chip;
    row->addWidget(chip, 0, Qt::AlignRight);
    block->column()->addLayout(row);

    m_progress = new TaskProgressBar(task.info.progress.percent, task.info.status.id,
                                     int(m_sy(infoProgressHeight)));
    block->column()->addWidget(m_progress);
    return block;
}

QWidget *TaskInformation::contentBlock()
{
    const Task &task = shownTask();
    auto *block = new Block(infoGrey, TasksStyle::white, m_sy(infoRadius));
    const int pad = int(m_sx(infoSide));
    block->column()->setContentsMargins(pad, int(m_sy(infoSide)), pad, int(m_sy(infoSide)));
    block->column()->setSpacing(int(m_sy(infoGap)));
    // Cleared first because a task that is no longer overtime makes no badge, and the old pointer
    // leads into the column about to be deleted.
    m_badge = nullptr;
    if (task.info.isOvertime) {
        auto *badge = new PlainLabel;
        badge->setObjectName(QStringLiteral("TaskOvertimeBadge"));
        const QString icon = QStringLiteral("assets/icons/ot.png");
        const int size = int(m_sy(TasksStyle::overtimeBadgeIcon));
        // If the picture is not there, the letters stand in for it; the fixed size below is the
        // same in both cases.
        if (KitAssets::exists(icon))
            badge->setPixmap(KitAssets::pixmap(icon, QSizeF(size, size)));
        else
            badge->setText(QStringLiteral("OT"));
        badge->setAlignment(Qt::AlignCenter);
        badge->setFixedSize(size + TasksStyle::overtimeBadgeRoom,
                            size + TasksStyle::overtimeBadgeRoom);
        const QString frame =
            QColor::fromRgba(TasksStyle::statusColour(task.info.status.id)).name();
        // The frame colour is filled in first and replaces both uses of %1; the border width then
        // goes into both uses of %2. Only the top and right sides get a line.
        badge->setStyleSheet(
            QStringLiteral("background: white; font-weight: bold;"
                           " border-top: %2px solid %1; border-right: %2px solid %1;")
                .arg(frame)
                .arg(TasksStyle::overtimeBadgeBorder));
        block->column()->addWidget(badge, 0, Qt::AlignRight);
        m_badge = badge;
    }
    block->column()->addWidget(
        heading(m_deps.text(TaskText::content), m_sy(TasksStyle::formHeadingSize)));
    // The content is HTML and goes to the HTML widget, unlike the task's name and status, which
    // are shown as plain text. This section appears even when the content is empty, whereas the
    // solution below is left out.
    block->column()->addWidget(new MyHtmlWidget(task.info.content, m_sy, m_sx, std::nullopt,
                                                nullptr, MyHtmlWidget::Pictures::onTap));
    if (!task.info.solution.isEmpty()) {
        block->column()->addWidget(
            heading(m_deps.text(TaskText::solution), m_sy(TasksStyle::formHeadingSize)));
        block->column()->addWidget(new MyHtmlWidget(task.info.solution, m_sy, m_sx, std::nullopt,
                                                    nullptr, MyHtmlWidget::Pictures::onTap));
    }
    return block;
}

QWidget *TaskInformation::peopleBlock()
{
    const Task &task = shownTask();
    auto *block = new Block(TasksStyle::white, infoGrey, m_sy(infoRadius));
    const int pad = int(m_sx(infoSide));
    block->column()->setContentsMargins(pad, int(m_sy(infoSide)), pad, int(m_sy(infoSide)));
    block->column()->setSpacing(int(m_sy(infoGap)));
    // Without a shell nobody counts as signed in, shown by -1.
    const int self = m_deps.shell ? m_deps.shell->signedInUserId() : -1;
    // Adds a heading and one row of avatars. It captures local variables by reference, which works
    // because it is used only within this method. An empty list still gets its heading, followed
    // by an empty row.
    const auto addUsers = [&](const QString &title, const QList<User> &users) {
        block->column()->addWidget(heading(title, m_sy(TasksStyle::formHeadingSize)));
        auto *wrap = new QHBoxLayout;
        wrap->setSpacing(int(m_sx(infoGap)));
        for (const User &user : users) {
            // The test against -1 matters when nobody is signed in: a user without an id would
            // have -1 as well, equal self, and be ringed by mistake. The tap handler holds its own
            // copy of the user, so it does not depend on the task's list staying alive.
            wrap->addWidget(new Avatar(user, user.id != -1 && user.id == self,
                                       int(m_sy(infoAvatarSize)), [this, user] {
                                           if (m_deps.shell)
                                               m_deps.shell->showUserDetail(this, user);
                                       }));
        }
        // Keeps the avatars together at the left instead of spreading them over the row.
        wrap->addStretch(1);
        block->column()->addLayout(wrap);
    };
    addUsers(m_deps.text(TaskText::requester), {task.users.requester});
    addUsers(m_deps.text(TaskText::owner), {task.users.solver});
    addUsers(m_deps.text(TaskText::followers), task.users.related);
    return block;
}

QWidget *TaskInformation::timeBlock()
{
    const Task &task = shownTask();
    auto *block = new Block(infoGrey, TasksStyle::white, m_sy(infoRadius));
    const int pad = int(m_sx(infoSide));
    block->column()->setContentsMargins(pad, int(m_sy(infoSide)), pad, int(m_sy(infoSide)));
    block->column()->setSpacing(int(m_sy(infoGap)));
    // The label takes the spare width, which pushes the value to the right edge. Both times are
    // strings in the task and are shown exactly as they come.
    const auto addRow = [&](const QString &icon, const QString &label, const QString &value) {
        auto *row = new QHBoxLayout;
        row->addWidget(new PlainLabel(icon + QLatin1Char(' ') + label + QLatin1Char(':')), 1);
        auto *shown = new PlainLabel(value);
        shown->setTextFormat(Qt::PlainText);
        shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row->addWidget(shown);
        block->column()->addLayout(row);
    };
    addRow(QStringLiteral("◷"), m_deps.text(TaskText::start), task.time.start);
    // The row titled as the finish shows the task's deadline.
    addRow(QStringLiteral("◴"), m_deps.text(TaskText::finish), task.time.deadline);
    return block;
}

QList<QWidget *> TaskInformation::avatars() const
{
    QList<QWidget *> found;
    // Looks the avatars up by the object name their constructor sets, as the class itself is
    // private to this file and callers see plain widgets.
    for (QWidget *child : findChildren<QWidget *>(QStringLiteral("TaskUserAvatar")))
        found << child;
    return found;
}

QStringList TaskInformation::texts() const
{
    QStringList shown;
    const QWidget *column = m_scroll->widget();
    if (!column)
        return shown;
    // Searches the column at every depth and returns texts as displayed, so a shortened status
    // name appears in its cut form. An overtime badge showing its picture has no text and is
    // passed over, and the initials are painted rather than held in a label, so they do not appear
    // either.
    for (const QWidget *child : column->findChildren<QWidget *>()) {
        if (const auto *label = qobject_cast<const QLabel *>(child)) {
            if (!label->text().isEmpty())
                shown << label->text();
        } else if (const auto *html = dynamic_cast<const MyHtmlWidget *>(child)) {
            shown << html->plainText();
        }
    }
    return shown;
}

} // namespace zara::tasks
