/*
 * Runs a search field with a floating list of matches. The text controller is the meeting point:
 * typing goes from the field to the controller, whose change signal updates the field and filters
 * the items again. The list is built on the window when it opens and rebuilt whole on each change
 * of text while open. A pressed row reports its index to pick(), which closes the list, tells the
 * owner the id and then writes the name back through the controller.
 */
#include "shared_screens/searchable_dropdown.h"

#include "shared_screens/shared_screens_style.h"
#include "ui/text/plain_label.h"
#include "ui/text_fields/text_controller.h"
#include "ui/theme/app_fonts.h"

#include <QFocusEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace zara {

namespace {

// Keys that every item map is read by; callers must spell them the same way.
const QString kUserName = QStringLiteral("user_name");
const QString kUserId = QStringLiteral("user_id");

// One row of the open list; a press picks it.
class DropdownRow final : public PlainLabel
{
public:
    DropdownRow(const QString &text, std::function<void()> onPick, QWidget *parent)
        : PlainLabel(text, parent)
        , m_onPick(std::move(onPick))
    {
        setObjectName(QStringLiteral("DropdownRow"));
        setFixedHeight(shared_screens_style::dropdownRowHeight);
        setContentsMargins(shared_screens_style::dropdownRowPadding, 0,
                           shared_screens_style::dropdownRowPadding, 0);
        setFont(AppFonts::inter(shared_screens_style::dropdownRowTextSize));
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // Other mouse buttons do nothing, and the pick happens on press without waiting for the
        // release.
        if (event->button() == Qt::LeftButton && m_onPick)
            m_onPick();
    }

private:
    std::function<void()> m_onPick;
};

} // namespace

// The controller is used but not owned; it must not be null and must outlive the widget's use of
// it. Members initialise in declaration order, so m_items has to stay declared before m_filtered,
// which copies it. Until the first change of text m_filtered holds every item, including those
// without a name.
SearchableDropdown::SearchableDropdown(TextController *controller, std::function<void()> onClear,
                                       const QString &hint, QList<QVariantMap> items,
                                       std::function<void(int)> onSelected, RelativeUnit size,
                                       QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_onClear(std::move(onClear))
    , m_items(std::move(items))
    , m_filtered(m_items)
    , m_onSelected(std::move(onSelected))
    , m_size(std::move(size))
{
    setObjectName(QStringLiteral("SearchableDropdown"));
    setFixedHeight(px(m_size(shared_screens_style::dropdownHeight)));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_field = new QLineEdit(m_controller->text(), this);
    m_field->setPlaceholderText(hint);
    m_field->setFont(AppFonts::inter(shared_screens_style::dropdownHintSize));
    m_field->setTextMargins(shared_screens_style::dropdownFieldPadding, 0,
                            shared_screens_style::dropdownFieldPadding, 0);
    // Reads the height fixed above, so that call has to come first.
    m_field->setMinimumHeight(height());
    m_field->setStyleSheet(
        QStringLiteral("QLineEdit { background: white; border: 1px solid white; border-radius: "
                       "%1px; }")
            .arg(shared_screens_style::dropdownRadius));
    row->addWidget(m_field, 1);
    auto *clear = new QToolButton(this);
    clear->setObjectName(QStringLiteral("DropdownClear"));
    clear->setText(QStringLiteral("✕"));
    clear->setAutoRaise(true);
    clear->setStyleSheet(
        QStringLiteral("color: %1;").arg(QColor::fromRgba(shared_screens_style::orange).name()));
    row->addWidget(clear);
    m_arrow = new QToolButton(this);
    m_arrow->setObjectName(QStringLiteral("DropdownArrow"));
    m_arrow->setArrowType(Qt::DownArrow);
    m_arrow->setAutoRaise(true);
    row->addWidget(m_arrow);

    // The owner's callback runs while the controller still holds the old text; clearing it
    // afterwards triggers the filtering.
    connect(clear, &QToolButton::clicked, this, [this] {
        if (m_onClear)
            m_onClear();
        m_controller->clear();
    });
    connect(m_arrow, &QToolButton::clicked, this, [this] { toggle(); });
    // textEdited fires for typing only, not for setText(), so text written by the controller does
    // not come back as an edit.
    connect(m_field, &QLineEdit::textEdited, m_controller, &TextController::setText);
    connect(m_controller, &TextController::textChanged, this, [this](const QString &text) {
        // Calling setText() with the same text would throw the cursor to the end while the user
        // types in the middle.
        if (m_field->text() != text)
            m_field->setText(text);
        refilter();
    });
    m_field->installEventFilter(this);
}

SearchableDropdown::~SearchableDropdown()
{
    // The list is a child of the window, not of this widget, so it would otherwise stay behind.
    // Deleting null is harmless when it is closed.
    delete m_list;
}

QList<QVariantMap> SearchableDropdown::filterItems(const QList<QVariantMap> &items,
                                                   const QString &text)
{
    QList<QVariantMap> kept;
    const QString needle = text.toLower();
    for (const QVariantMap &item : items) {
        const QVariant name = item.value(kUserName);
        // Items without a name are left out even when the search text is empty.
        if (!name.isValid() || name.isNull())
            continue;
        // Both sides are in lower case, so "an" keeps "Lan" and "ANH". Every string contains the
        // empty one, so an empty search keeps all named items.
        if (name.toString().toLower().contains(needle))
            kept.append(item);
    }
    return kept;
}

bool SearchableDropdown::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field) {
        // Focus with nothing to show closes the list, just as losing focus does. The event is then
        // passed on, so the field still handles its own focus.
        if (event->type() == QEvent::FocusIn && !m_filtered.isEmpty())
            open();
        else if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            close();
    }
    return QWidget::eventFilter(watched, event);
}

void SearchableDropdown::refilter()
{
    // A closed list needs no work, since open() builds from m_filtered. An open one stays open
    // even without matches and shows the message row.
    m_filtered = filterItems(m_items, m_controller->text());
    if (isOpen())
        rebuildList();
}

void SearchableDropdown::open()
{
    // A second call while open, such as focus followed by another request, keeps the existing
    // list.
    if (m_list)
        return;
    QWidget *host = window();
    m_list = new QWidget(host);
    m_list->setObjectName(QStringLiteral("DropdownList"));
    m_list->setAttribute(Qt::WA_StyledBackground);
    m_list->setStyleSheet(QStringLiteral("#DropdownList { background: white; border-radius: "
                                         "%1px; }")
                              .arg(shared_screens_style::dropdownListRadius));
    auto *shadow = new QGraphicsDropShadowEffect(m_list);
    shadow->setBlurRadius(shared_screens_style::dropdownShadowBlur);
    shadow->setOffset(0, shared_screens_style::dropdownShadowOffsetY);
    m_list->setGraphicsEffect(shadow);
    auto *frame = new QVBoxLayout(m_list);
    frame->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(m_list);
    scroll->setObjectName(QStringLiteral("DropdownScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    frame->addWidget(scroll);
    // Has to follow the creation of the scroll area, which rebuildList() looks up by its object
    // name.
    rebuildList();
    m_arrow->setArrowType(Qt::UpArrow);
}

// Needs an existing m_list; open() creates it first and refilter() checks isOpen().
void SearchableDropdown::rebuildList()
{
    // The rows sit in one content widget inside the list's scroll area, replaced whole.
    auto *scroll = m_list->findChild<QScrollArea *>(QStringLiteral("DropdownScroll"));
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (m_filtered.isEmpty()) {
        auto *empty = new PlainLabel(QStringLiteral("Không tìm thấy thông tin"), content);
        empty->setObjectName(QStringLiteral("DropdownEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        empty->setFixedHeight(shared_screens_style::dropdownRowHeight);
        empty->setStyleSheet(
            QStringLiteral("color: %1;").arg(QColor::fromRgba(shared_screens_style::grey).name()));
        layout->addWidget(empty);
    }
    for (int i = 0; i < m_filtered.size(); ++i) {
        const QVariant name = m_filtered[i].value(kUserName);
        // Each row keeps its index into m_filtered. The indexes stay right because refilter()
        // rebuilds an open list whenever it replaces m_filtered.
        layout->addWidget(new DropdownRow(
            name.isNull() ? QStringLiteral("Không có dữ liệu") : name.toString(),
            [this, i] { pick(i); }, content));
    }
    // Takes up the spare height so that the rows stay together at the top.
    layout->addStretch(1);
    scroll->setWidget(content); // deletes the previous rows
    // Under the field, as wide as it, at most 200 high.
    const QPoint at = mapTo(window(), QPoint(0, height() + shared_screens_style::dropdownListGap));
    // No matches still count as one row, which leaves room for the message.
    const int rows = qMax<qsizetype>(1, m_filtered.size());
    // Three rows give 108 pixels; six would need 216, so the list stops at 200 and scrolls.
    m_list->setGeometry(at.x(), at.y(), width(),
                        qMin(shared_screens_style::dropdownListMax,
                             int(rows * shared_screens_style::dropdownRowHeight)));
    // A child added to a window already on screen stays hidden until shown, and raise() then puts
    // it above its siblings.
    m_list->setVisible(isVisible());
    m_list->raise();
}

void SearchableDropdown::close()
{
    if (m_list) {
        // Deletion waits for the event loop because the call may come from one of the list's own
        // rows. The pointer is cleared at once, so isOpen() is false straight away and a new list
        // can be opened.
        m_list->deleteLater();
        m_list = nullptr;
    }
    m_arrow->setArrowType(Qt::DownArrow);
}

void SearchableDropdown::toggle()
{
    if (isOpen())
        close();
    else
        open();
}

void SearchableDropdown::pick(int row)
{
    if (row < 0 || row >= m_filtered.size())
        return;
    // Copied, not referenced: the callback and the text change below can replace m_filtered while
    // the item is still needed.
    const QVariantMap item = m_filtered[row];
    // A missing or non-numeric id becomes 0.
    const int id = item.value(kUserId).toInt();
    // Closed first: the row that reported the tap must outlive this call.
    close();
    if (m_onSelected)
        m_onSelected(id);
    // An id of 0 counts as no choice and empties the field. Picking "Lan" with id 7 reports 7
    // first, then sets the text to "Lan", which narrows m_filtered to the names containing "lan".
    if (id == 0)
        m_controller->clear();
    else
        m_controller->setText(item.value(kUserName).toString());
}

} // namespace zara
