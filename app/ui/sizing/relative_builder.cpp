/*
 * Hosts content made by a builder callback and makes it anew when the font size changes. The sizes
 * live in a shared Units object, which starts at 0 x 0 and gets the reference size on the first
 * turn of the event loop. The unit functions hold that same object, so they follow later changes.
 * Font changes and the first sizing both lead to rebuild().
 */
#include "ui/sizing/relative_builder.h"

#include "ui/sizing/font_size_notifier.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace zara {

struct RelativeBuilder::Units
{
    double width = 0.0;
    double height = 0.0;
    double fontSize = FontSizeNotifier::kDefault;
};

RelativeBuilder::RelativeBuilder(Builder builder, QWidget *parent)
    : QWidget(parent)
    , m_builder(std::move(builder))
    , m_units(std::make_shared<Units>())
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_units->fontSize = FontSizeNotifier::instance().fontSize();
    // A font change before the first frame is only stored, because rebuild() returns early while
    // unsized.
    connect(&FontSizeNotifier::instance(), &FontSizeNotifier::fontSizeChanged, this,
            [this](double size) {
                m_units->fontSize = size;
                rebuild();
            });
    // Unsized until the end of the first frame, then sized for the rest of its life.
    QTimer::singleShot(0, this, [this] { becomeSized(); });
}

RelativeBuilder::~RelativeBuilder() = default;

bool RelativeBuilder::isSized() const
{
    return m_units->width != 0.0 && m_units->height != 0.0;
}

// At font size 16 the factor 1.5 * 16 / 32 is 0.75, so sx(10) = 10 * 720 / 430 * 0.75, about
// 12.56. Before the first frame the result is 0.
RelativeUnit RelativeBuilder::sx() const
{
    return [units = m_units](double v) {
        return v * std::min(units->width, units->height) / 430.0 * 1.5 * units->fontSize / 32.0;
    };
}

RelativeUnit RelativeBuilder::sy() const
{
    return [units = m_units](double v) {
        return v * std::max(units->width, units->height) / 932.0 * 1.5 * units->fontSize / 32.0;
    };
}

void RelativeBuilder::becomeSized()
{
    m_units->width = kReferenceWidth;
    m_units->height = kReferenceHeight;
    rebuild();
}

void RelativeBuilder::rebuild()
{
    if (!isSized())
        return;
    // The old content is hidden at once but deleted later, since the rebuild may have been started
    // from one of its own handlers. The pointer is cleared before the builder runs, so a null
    // result leaves no stale content.
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
        m_content = nullptr;
    }
    if (!m_builder)
        return;
    QWidget *content = m_builder(this, m_units->width, m_units->height, sy(), sx());
    if (!content)
        return;
    content->setParent(this);
    layout()->addWidget(content);
    content->show();
    m_content = content;
    Q_EMIT built(content);
}

} // namespace zara
