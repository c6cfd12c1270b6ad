#pragma once

#include <QColor>
#include <QScrollArea>
#include <vector>

namespace zara {

class ClockAnimation;

// A scrolling column of sections, each a header over a body on the section's own fill with
// rounded upper corners. While a section scrolls under the top edge its header stays pinned
// there (pushed up by the section's end), and the header is told how far its section has
// scrolled under: sectionScrolled(section, fraction) with fraction from 0 (section top in view)
// to 1 (only the header left), also kept on the header as the property "scrolledFraction".
// Our own layout: no Qt class pins headers. Forms with sections (customer, ticket, task and
// order forms) build on it.
class PinnedSections final : public QScrollArea
{
    Q_OBJECT
public:
    explicit PinnedSections(QWidget *parent = nullptr);
    ~PinnedSections() override;

    // Adds a section at the end (header may be null: a body alone) and answers its index. The
    // sections take both widgets.
    int addSection(QWidget *header, QWidget *body, const QColor &fill, double radius);

    int count() const { return int(m_sections.size()); }
    QWidget *header(int section) const;
    QWidget *body(int section) const;
    double scrolledFraction(int section) const;

    // Scrolls, over durationMs, until target's top stands margin pixels below the top of the
    // visible area (as far as the content allows).
    void scrollToWidget(QWidget *target, int margin, int durationMs);
    // Scrolls back to the top over durationMs.
    void scrollToTop(int durationMs);

Q_SIGNALS:
    void sectionScrolled(int section, double fraction);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Section
    {
        QWidget *panel = nullptr;
        QWidget *header = nullptr;
        QWidget *body = nullptr;
        int top = 0;
        int height = 0;
        double fraction = 0;
    };

    void relayout();
    void requestRelayout();
    void placeHeaders();
    void scrollTo(int offset, int durationMs);

    QWidget *m_column;
    std::vector<Section> m_sections;
    bool m_relayoutQueued = false;
    ClockAnimation *m_scroll;
    int m_scrollFrom = 0;
    int m_scrollTo = 0;
};

} // namespace zara
