/*
 * Shows a page's address and a button that hands it to the openUrl callback. One check,
 * isOpenable(), decides whether the address is displayed, whether the button is enabled and
 * whether the callback runs. The texts take their language once, at construction.
 */
#include "calling/screens/web_panel.h"

#include "calling/localization/calling_texts.h"
#include "calling/screens/calling_language.h"
#include "calling/screens/calling_style.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_colors.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zara::calling {

WebPanel::WebPanel(QUrl url, std::function<void(const QUrl &)> openUrl, QWidget *parent)
    : QWidget(parent)
    , m_url(std::move(url))
    , m_openUrl(std::move(openUrl))
{
    setObjectName(QStringLiteral("WebPanel"));
    // Without this a plain child widget does not fill itself, and the white set in the palette
    // below would not show.
    setAutoFillBackground(true);
    QPalette looks = palette();
    looks.setColor(QPalette::Window, Qt::white);
    setPalette(looks);
    const bool vi = callingSpeaksVietnamese(this);
    auto *column = new QVBoxLayout(this);
    column->addStretch(1);
    auto *address = new PlainLabel(isOpenable(m_url) ? m_url.toDisplayString() : QString(), this);
    address->setObjectName(QStringLiteral("webPanelAddress"));
    address->setAlignment(Qt::AlignCenter);
    address->setWordWrap(true);
    address->setStyleSheet(
        QStringLiteral("color: %1;").arg(QColor::fromRgba(CallingStyle::webAddressText).name()));
    column->addWidget(address);
    auto *open = new QPushButton(CallingTexts::of(vi).text(CallingText::openInBrowser), this);
    open->setObjectName(QStringLiteral("webPanelOpen"));
    open->setEnabled(isOpenable(m_url));
    // The five values are passed in one arg() call, in the order of their place markers.
    open->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: white; "
                       "border: none; border-radius: %2; padding: %3 %4; }"
                       "QPushButton:disabled { background: %5; }")
            .arg(AppColors::css(AppColors::brand), cssPx(CallingStyle::webButtonRadius),
                 cssPx(CallingStyle::webButtonPaddingY), cssPx(CallingStyle::webButtonPaddingX),
                 QColor::fromRgba(CallingStyle::webButtonDisabled).name()));
    connect(open, &QPushButton::clicked, this, [this] { openInBrowser(); });
    column->addWidget(open, 0, Qt::AlignHCenter);
    // With a stretch of 1 above and 2 below, a third of the spare height lies above the address
    // and two thirds below.
    column->addStretch(2);
}

bool WebPanel::isOpenable(const QUrl &url)
{
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

void WebPanel::openInBrowser()
{
    // The check is repeated because this method is public and can be called without the button.
    if (isOpenable(m_url) && m_openUrl)
        m_openUrl(m_url);
}

} // namespace zara::calling
