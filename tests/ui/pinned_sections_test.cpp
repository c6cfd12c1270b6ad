// The kit's pinned sections: a header stays at the top while its section scrolls under it, is
// pushed away by the section's end, and is told how far its section has scrolled under.
#include "support/async.h"
#include "ui/images/shimmer_bar.h"
#include "ui/scaffold/pinned_sections.h"

#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace zara;
using namespace zara::test;

namespace {

QWidget *fixedBlock(int height)
{
    auto *block = new QWidget;
    block->setFixedHeight(height);
    return block;
}

QWidget *header(const char *name)
{
    auto *label = new QLabel(QString::fromLatin1(name));
    label->setFixedHeight(50);
    return label;
}

} // namespace

TEST(PinnedSections, HeadersStayPinnedUntilTheirSectionEndsAndReportTheScrolledFraction)
{
    PinnedSections sections;
    sections.resize(300, 400);
    sections.addSection(header("A"), fixedBlock(450), Qt::white, 20);     // 0..500
    sections.addSection(header("B"), fixedBlock(650), Qt::lightGray, 20); // 500..1200
    sections.addSection(nullptr, fixedBlock(100), Qt::white, 20);         // 1200..1300
    std::vector<std::pair<int, double>> told;
    QObject::connect(&sections, &PinnedSections::sectionScrolled,
                     [&](int section, double fraction) { told.emplace_back(section, fraction); });
    sections.show();
    spin(30);
    ASSERT_EQ(sections.count(), 3);
    EXPECT_EQ(sections.header(2), nullptr);
    QScrollBar *bar = sections.verticalScrollBar();
    ASSERT_EQ(bar->maximum(), 1300 - 400);

    const auto headerTop = [&](int section) {
        return sections.header(section)->mapTo(sections.viewport(), QPoint()).y();
    };
    struct Case
    {
        int offset;
        int topA;
        int topB;
        double fractionA;
        double fractionB;
    };
    const Case cases[] = {
        {0, 0, 500, 0.0, 0.0},
        {225, 0, 275, 0.5, 0.0},  // A half under, pinned
        {470, -20, 30, 1.0, 0.0}, // A pushed up by its end
        {825, -375, 0, 1.0, 0.5}, // B pinned half way
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.offset);
        bar->setValue(c.offset);
        spin(10);
        EXPECT_EQ(headerTop(0), c.topA);
        EXPECT_EQ(headerTop(1), c.topB);
        EXPECT_DOUBLE_EQ(sections.scrolledFraction(0), c.fractionA);
        EXPECT_DOUBLE_EQ(sections.scrolledFraction(1), c.fractionB);
        EXPECT_DOUBLE_EQ(sections.header(1)->property("scrolledFraction").toDouble(), c.fractionB);
    }
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back(), std::make_pair(1, 0.5));

    // A body that grows moves the sections below it; scrolling to a widget puts it at the margin.
    bar->setValue(0);
    sections.body(0)->setFixedHeight(550);
    spin(30);
    EXPECT_EQ(bar->maximum(), 1400 - 400);
    QWidget *target = sections.body(1);
    sections.scrollToWidget(target, 60, 0);
    spin(10);
    EXPECT_EQ(target->mapTo(sections.viewport(), QPoint()).y(), 60);
}

TEST(ShimmerBar, DrawsItsShareOfTheWidthOneTextLineHigh)
{
    QWidget host;
    auto *column = new QVBoxLayout(&host);
    const RelativeUnit unit = [](double v) { return v; };
    auto *bar = new ShimmerBar(unit, 0.4);
    column->addWidget(bar);
    host.resize(200, 100);
    host.show();
    spin(20);
    EXPECT_EQ(bar->height(), 16);
    EXPECT_DOUBLE_EQ(bar->barRect().width(), bar->width() * 0.4);
    EXPECT_FALSE(bar->grab().toImage().isNull());
}
