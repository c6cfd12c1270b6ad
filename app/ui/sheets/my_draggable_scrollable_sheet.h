#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

namespace zara {

class ClockAnimation;
class ScrollController;

// The sizes a draggable sheet may take. `large` is at most 80 % of the main window's height, as
// measured the first time any draggable sheet needs it.
enum class MyDraggableScrollableSheetSize { large };

// The draggable frame of the large pickers, filling the sheet route it is shown in: a
// transparent tap area above (a click closes the sheet) and the sheet below, which the user
// drags down by any part that no control takes. Released, it snaps to its full extent or to
// nothing; once it is reported at or below a tenth of its extent it closes (one pop) and
// further drags and taps do nothing. The first build measures the content (or takes the
// largest size); later builds give it the sheet's scroll controller.
class MyDraggableScrollableSheet final : public QWidget
{
    Q_OBJECT
public:
    // Builds the content: (context, the sheet's scroll controller or null on the measuring
    // build, the render-completed callback on the measuring build or empty).
    using Builder = std::function<QWidget *(QWidget *context, ScrollController *controller,
                                            std::function<void()> renderCompleted)>;

    MyDraggableScrollableSheet(MyDraggableScrollableSheetSize size, bool measureContent,
                               Builder builder, QWidget *parent = nullptr);
    ~MyDraggableScrollableSheet() override;

    // The largest height of a large sheet: 80 % of the height of context's window, taken once.
    static int maxSizeLargeBottomSheet(const QWidget *context);
    // Forgets the remembered largest height (tests).
    static void resetMaxSize();

    bool isMeasured() const { return m_sheetHeight.has_value(); }
    std::optional<int> sheetHeight() const { return m_sheetHeight; }
    bool isClosing() const { return m_closing; }
    QWidget *tapArea() const { return m_tapArea; }
    QWidget *sheet() const { return m_box; }
    QWidget *content() const { return m_content; }
    ScrollController *scrollController() const { return m_controller; }

    // The extent shown, from 0 (nothing) to 1 (all of the sheet).
    double extent() const { return m_extent; }
    // Moves the sheet to an extent, as a drag does; reports it (closing at or below a tenth).
    void setExtent(double extent);
    // Ends a drag: snaps to the full extent or to nothing.
    void settle();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void measure();
    void relayout();
    void reportExtent(double extent);
    void tapAbove();
    int topInset() const { return 0; }

    MyDraggableScrollableSheetSize m_size;
    bool m_measureContent;
    Builder m_builder;
    ScrollController *m_controller;
    QWidget *m_tapArea;
    QWidget *m_box;
    QPointer<QWidget> m_content;
    std::optional<int> m_sheetHeight;
    bool m_closing = false;
    bool m_measureScheduled = false;
    double m_extent = 1.0;
    ClockAnimation *m_snap;
    std::optional<double> m_dragStartY;
    double m_dragStartExtent = 1.0;
};

} // namespace zara
