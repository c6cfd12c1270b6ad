/*
 * Keeps screen factories by name and makes pages from them, falling back to ScreenPlaceholder so
 * that create gives its caller a widget even for a screen that is not there.
 */
#include "core/screens/navigation/screen_registry.h"

#include "core/screens/navigation/screen_placeholder.h"
#include "ui/text/plain_label.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zara {

ScreenRegistry &ScreenRegistry::global()
{
    static ScreenRegistry registry;
    return registry;
}

void ScreenRegistry::define(const QString &name, Factory factory)
{
    m_factories.insert(name, std::move(factory));
}

QWidget *ScreenRegistry::create(const QString &name, QWidget *context,
                                const QVariantMap &args) const
{
    const auto found = m_factories.constFind(name);
    // An unknown name, an empty factory and a factory that returns null all end at the placeholder
    // below.
    if (found != m_factories.constEnd() && *found) {
        if (QWidget *screen = (*found)(context, args))
            return screen;
    }
    return new ScreenPlaceholder(name);
}

ScreenPlaceholder::ScreenPlaceholder(const QString &screenName, QWidget *parent)
    : QWidget(parent)
    , m_screenName(screenName)
{
    setObjectName(QStringLiteral("placeholder:") + screenName);
    // A plain child widget does not paint its own background, so the white Window colour needs
    // this to show.
    setAutoFillBackground(true);
    QPalette looks = palette();
    looks.setColor(QPalette::Window, Qt::white);
    setPalette(looks);
    auto *layout = new QVBoxLayout(this);
    // text() reads m_screenName, which is already set here; "login" gives: Placeholder of the
    // screen "login".
    auto *label = new PlainLabel(text(), this);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    layout->addWidget(label);
}

QString ScreenPlaceholder::text() const
{
    return QStringLiteral("Placeholder of the screen \"%1\"").arg(m_screenName);
}

} // namespace zara
