#pragma once

#include "ui/scaffold/my_scaffold_type.h"
#include "ui/sizing/relative_builder.h"

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QScrollArea;

namespace zara {

class MyIconButton;
class ScrollController;

// The page frame of nearly every screen: an optional title bar (back arrow, centred title,
// actions), an optional header that scrolls away with the content, a white content card (a
// scrolling card with rounded top corners, or a square one filling the page), an optional
// overlay, and a click on empty space that takes the keyboard focus away. Built in relative units
// inside its own RelativeBuilder, so the page shows from its second frame on.
class MyScaffold final : public QWidget
{
    Q_OBJECT
public:
    using Builder = RelativeBuilder::Builder;
    using SliversBuilder =
        std::function<std::vector<QWidget *>(QWidget *context, double width, double height,
                                             const RelativeUnit &sy, const RelativeUnit &sx)>;

    struct Options
    {
        double appBarTopPadding = 13;
        Builder builder;
        std::optional<QString> title; // no title bar when unset; no text when empty
        MyScaffoldType type = MyScaffoldType::normal;
        std::optional<bool> resizeForKeyboard;
        std::optional<QColor> backgroundColor;
        Builder headerBuilder;
        Builder overlayBuilder;
        Qt::Alignment overlayAlignment = Qt::AlignTop | Qt::AlignLeft;
        double headerHeight = 0;
        std::optional<QColor> contentColor;
        std::optional<QColor> frameShadowColor;
        std::optional<QColor> headerColor;
        bool scrollable = false;
        bool showBack = true;
        Builder actionsBuilder;
        ScrollController *scrollController = nullptr;
        std::function<void(QWidget *context)> onTapAppBar;
        bool contentOnly = false;
        SliversBuilder sliversBuilder;
        bool rounded = false;
    };

    explicit MyScaffold(Options options, QWidget *parent = nullptr);

    RelativeBuilder *relativeBuilder() const { return m_relative; }
    // The parts of the page once built (null before the second frame or when absent).
    QWidget *titleBar() const;
    QLabel *titleLabel() const;
    MyIconButton *backButton() const;
    MyIconButton *stripBackButton() const;
    QScrollArea *scrollArea() const;
    QWidget *contentCard() const;
    QWidget *overlay() const;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    QWidget *build(QWidget *context, double w, double h, const RelativeUnit &sy,
                   const RelativeUnit &sx);
    QWidget *buildTitleBar(QWidget *context, double w, double h, const RelativeUnit &sy,
                           const RelativeUnit &sx);
    QWidget *buildScrollContent(QWidget *context, double w, double h, const RelativeUnit &sy,
                                const RelativeUnit &sx);
    void close();

    Options m_options;
    RelativeBuilder *m_relative;
    QPointer<QWidget> m_titleBar;
    QPointer<QLabel> m_titleLabel;
    QPointer<MyIconButton> m_backButton;
    QPointer<MyIconButton> m_stripBackButton;
    QPointer<QScrollArea> m_scrollArea;
    QPointer<QWidget> m_card;
    QPointer<QWidget> m_overlay;
};

} // namespace zara
