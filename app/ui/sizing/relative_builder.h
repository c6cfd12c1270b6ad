#pragma once

#include "ui/sizing/relative_unit.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace zara {

// Builds a screen region in relative units. The builder receives the widget to parent its
// content to (the context), the reference width and height, and the two unit functions,
// vertical first. The reference size is fixed at 1024 x 720 whatever the window's size, and the
// units grow with the app-wide font size:
//     sx(v) = v * 720 / 430 * 1.5 * f / 32,   sy(v) = v * 1024 / 932 * 1.5 * f / 32.
// Nothing is shown until the first turn of the event loop after creation ("the first frame");
// the content is built then, and built again whenever the font size changes.
class RelativeBuilder : public QWidget
{
    Q_OBJECT
public:
    using Builder = std::function<QWidget *(QWidget *context, double width, double height,
                                            const RelativeUnit &sy, const RelativeUnit &sx)>;

    static constexpr double kReferenceWidth = 1024.0;
    static constexpr double kReferenceHeight = 720.0;

    explicit RelativeBuilder(Builder builder, QWidget *parent = nullptr);
    ~RelativeBuilder() override;

    // The built content; null before the first frame.
    QWidget *content() const { return m_content; }
    bool isSized() const;

    // The unit functions; they read the current size and font size at each call, and stay
    // callable after the builder is gone.
    RelativeUnit sx() const;
    RelativeUnit sy() const;

    // Calls the builder again and replaces the content (no-op before the first frame).
    void rebuild();

Q_SIGNALS:
    void built(QWidget *content);

private:
    struct Units;
    void becomeSized();

    Builder m_builder;
    std::shared_ptr<Units> m_units;
    QWidget *m_content = nullptr;
};

} // namespace zara
