#include "ui/dialogs/dialog_body.h"

#include "ui/sizing/keyboard_dismiss.h"
#include "ui/theme/app_fonts.h"

#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zara {

namespace {
constexpr int kPadding = 16;
constexpr int kTopPadding = 12;
constexpr int kGapAbove = 16;
constexpr int kRaise = 8; // the title sits 8 higher than its place
constexpr int kGapBelow = 8;
} // namespace

DialogBody::DialogBody(const QString &title, QWidget *content, QWidget *parent)
    : DialogFrame(QMargins(kPadding, kTopPadding, kPadding, kPadding), parent)
    , m_title(new QLabel(title))
    , m_scroll(new QScrollArea)
    , m_content(content)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_title->setFont(AppFonts::inter(18, 600));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidget(content);
    m_scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    body()->addSpacing(kGapAbove - kRaise);
    body()->addWidget(m_title);
    body()->addSpacing(kGapBelow + kRaise);
    body()->addWidget(m_scroll, 1);
}

int DialogBody::heightForWidth(int width) const
{
    const int inner = width - 2 * kPadding;
    const int title = m_title->heightForWidth(inner);
    int content = m_content->hasHeightForWidth() ? m_content->heightForWidth(inner) : -1;
    if (content < 0)
        content = m_content->sizeHint().height();
    return kTopPadding + kGapAbove + title + kGapBelow + content + kPadding;
}

QSize DialogBody::sizeHint() const
{
    const int w = qMax(280, m_content->sizeHint().width() + 2 * kPadding);
    return {w, heightForWidth(w)};
}

void DialogBody::mousePressEvent(QMouseEvent *event)
{
    KeyboardDismiss::dismiss(this);
    DialogFrame::mousePressEvent(event);
}

} // namespace zara
