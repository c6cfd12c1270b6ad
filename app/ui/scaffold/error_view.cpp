#include "ui/scaffold/error_view.h"

#include "ui/assets/picture_widget.h"
#include "ui/theme/app_fonts.h"

#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

namespace zara {

ErrorView::ErrorView(Options options, RelativeUnit sy, RelativeUnit sx, QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *column = new QVBoxLayout(this);
    const int side = int(std::lround(sx(32)));
    column->setContentsMargins(side, 0, side, 0);
    column->setSpacing(0);
    column->addStretch(1);
    if (!options.icon.isEmpty()) {
        m_icon = new PictureWidget(options.icon, QSizeF(sy(80), sy(80)), QColor(Qt::black));
        column->addWidget(m_icon, 0, Qt::AlignHCenter);
        column->addSpacing(int(std::lround(sy(8))));
    }
    auto label = [](const QString &text, const QFont &font) {
        auto *l = new QLabel(text);
        l->setFont(font);
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
        l->setStyleSheet(QStringLiteral("color: black;"));
        return l;
    };
    if (!options.title.isEmpty()) {
        m_title = label(options.title, AppFonts::inter(sy(18), 700));
        column->addWidget(m_title);
    }
    m_message = label(options.message, AppFonts::inter(sy(16), 400, true));
    column->addWidget(m_message);
    if (options.button)
        column->addWidget(options.button, 0, Qt::AlignHCenter);
    column->addStretch(1);
}

} // namespace zara
