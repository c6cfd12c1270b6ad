#include "chatting/screens/actions/action_page_frame.h"

#include "chatting/localization/chat_texts.h"
#include "ui/assets/kit_assets.h"
#include "ui/navigation/navigator.h"
#include "ui/theme/app_fonts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace zara::chatting {

namespace {

RelativeUnit orIdentity(RelativeUnit unit)
{
    return unit ? unit : RelativeUnit([](double v) { return v; });
}

} // namespace

ActionPageFrame::ActionPageFrame(const QString &background, RelativeUnit sy, RelativeUnit sx,
                                 QWidget *parent)
    : QWidget(parent)
    , m_sy(orIdentity(std::move(sy)))
    , m_sx(orIdentity(std::move(sx)))
    , m_background(background)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("titleBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#titleBar { background: #FF8A4B; }"));
    bar->setFixedHeight(int(m_sx(70)));
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(int(m_sx(12)), 0, int(m_sx(12)), 0);
    m_back = new QToolButton(bar);
    m_back->setObjectName(QStringLiteral("back"));
    m_back->setText(QStringLiteral("\u2039"));
    m_back->setCursor(Qt::PointingHandCursor);
    m_back->setStyleSheet(QStringLiteral("QToolButton { border: none; color: white; "
                                         "font-size: 34px; font-weight: 600; }"));
    connect(m_back, &QToolButton::clicked, this, [this] { closePage(); });
    barRow->addWidget(m_back);
    m_title = new QLabel(bar);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setFont(AppFonts::inter(m_sy(18), 700));
    m_title->setStyleSheet(QStringLiteral("color: white;"));
    barRow->addWidget(m_title, 1);
    barRow->addSpacing(m_back->sizeHint().width());
    column->addWidget(bar);

    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    m_scroll->viewport()->setAutoFillBackground(false);
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    m_body = new QVBoxLayout(content);
    m_body->setContentsMargins(int(m_sx(16)), int(m_sy(8)), int(m_sx(16)), int(m_sy(16)));
    m_body->setSpacing(int(m_sy(16)));
    m_scroll->setWidget(content);
    column->addWidget(m_scroll, 1);
}

void ActionPageFrame::setTitle(const QString &title)
{
    m_title->setText(title);
}

void ActionPageFrame::bindText(std::function<void(const ChatTextTable &)> apply)
{
    apply(*ChatTexts::of(this));
    m_texts.append(std::move(apply));
}

void ActionPageFrame::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_placed)
        return;
    m_placed = true;
    const auto texts = ChatTexts::of(this);
    for (const auto &apply : m_texts)
        apply(*texts);
    placed();
}

void ActionPageFrame::closePage(const QVariant &result)
{
    if (Navigator *navigator = Navigator::of(this))
        navigator->pop(result);
}

void ActionPageFrame::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xFF, 0x8A, 0x4B));
    const QImage picture = KitAssets::coverImage(m_background, size());
    if (!picture.isNull())
        painter.drawImage(rect(), picture);
    QWidget::paintEvent(event);
}

} // namespace zara::chatting
