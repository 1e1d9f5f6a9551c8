// Tiling geometry of the 窗口 menu, without windows.

#include "app/mdiarrange.h"

#include <gtest/gtest.h>

#include <QRegion>

namespace tarvo::test {
namespace {

// Tests the rectangles that tileRects() computes for the window menu's tiling commands, using only
// geometry and no windows. The table test fixes exact layouts for a 600×400 area. The property
// test checks that, for 1 to 20 windows in both orientations, the rectangles fill an odd-sized
// area exactly once. The last test covers a zero count and a null area. Each TileCase row pairs a
// window count and orientation with the rectangles expected in the order tileRects returns them.
struct TileCase {
    int count;
    Qt::Orientation orientation;
    QList<QRect> expected;
};

TEST(TileRects, KnownLayouts)
{
    // Sizes divide evenly for two, three and four windows, so only the five-window rows show where
    // the leftover pixels go.
    const QRect area(0, 0, 600, 400);
    // For five windows the first column gets 400/2 = 200 per row. The last column gets 400/3 =
    // 133, 133 and then the remaining 400 − 266 = 134, so the leftover pixel ends up in the last
    // cell.
    const TileCase cases[] = {
        {1, Qt::Vertical, {QRect(0, 0, 600, 400)}},
        {1, Qt::Horizontal, {QRect(0, 0, 600, 400)}},
        {2, Qt::Vertical, {QRect(0, 0, 300, 400), QRect(300, 0, 300, 400)}},
        {2, Qt::Horizontal, {QRect(0, 0, 600, 200), QRect(0, 200, 600, 200)}},
        {3, Qt::Vertical, {QRect(0, 0, 200, 400), QRect(200, 0, 200, 400), QRect(400, 0, 200, 400)}},
        {4, Qt::Vertical,
         {QRect(0, 0, 300, 200), QRect(0, 200, 300, 200), QRect(300, 0, 300, 200), QRect(300, 200, 300, 200)}},
        // Five: two columns, the last one takes three.
        {5, Qt::Vertical,
         {QRect(0, 0, 300, 200), QRect(0, 200, 300, 200), QRect(300, 0, 300, 133),
          QRect(300, 133, 300, 133), QRect(300, 266, 300, 134)}},
        {5, Qt::Horizontal,
         {QRect(0, 0, 300, 200), QRect(300, 0, 300, 200), QRect(0, 200, 200, 200),
          QRect(200, 200, 200, 200), QRect(400, 200, 200, 200)}},
    };
    // Every layout is compared as a whole list, so both the order and the exact edges must match.
    for (const TileCase &c : cases) {
        // Labels a failure with the count and orientation, since all cases share one assertion
        // line.
        SCOPED_TRACE(testing::Message() << c.count << (c.orientation == Qt::Vertical ? " vertical" : " horizontal"));
        // QList equality compares element by element, so a correct set of rectangles in a
        // different order also fails.
        EXPECT_EQ(tileRects(area, c.count, c.orientation), c.expected);
    }
}

TEST(TileRects, CoverTheAreaWithoutOverlapForAnyCount)
{
    // An area of 997×613 does not divide evenly by most counts, and the origin is not at zero, so
    // any rounding gap or offset error shows.
    const QRect area(10, 20, 997, 613); // odd sizes: rounding must not leave gaps
    for (Qt::Orientation o : {Qt::Vertical, Qt::Horizontal}) {
        for (int n = 1; n <= 20; ++n) {
            SCOPED_TRACE(testing::Message() << n << " windows, orientation " << int(o));
            const QList<QRect> rects = tileRects(area, n, o);
            // ASSERT stops this iteration's checks when the count is wrong, because the coverage
            // checks below would then only add noise.
            ASSERT_EQ(rects.size(), n);
            QRegion covered;
            long long sum = 0;
            for (const QRect &r : rects) {
                EXPECT_FALSE(r.isEmpty());
                // Each rectangle must lie inside the area; together with the two checks below this
                // rules out spill-over.
                EXPECT_TRUE(area.contains(r));
                covered += r;
                sum += qlonglong(r.width()) * r.height();
            }
            // The union of all rectangles must be exactly the area, so there is no gap.
            EXPECT_EQ(covered, QRegion(area));
            // When the union equals the area and the summed areas also equal it, no pixel is
            // counted twice, so the rectangles cannot overlap. The sum uses 64-bit values to keep
            // the products exact.
            EXPECT_EQ(sum, qlonglong(area.width()) * area.height()); // no overlap
        }
    }
}

TEST(TileRects, NothingToTile)
{
    // A count of zero yields an empty list rather than one full-size rectangle.
    EXPECT_TRUE(tileRects(QRect(0, 0, 100, 100), 0, Qt::Vertical).isEmpty());
    // A null QRect yields an empty list even when there are windows to place.
    EXPECT_TRUE(tileRects(QRect(), 3, Qt::Vertical).isEmpty());
}

} // namespace
} // namespace tarvo::test
