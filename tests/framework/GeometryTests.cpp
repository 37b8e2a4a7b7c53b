/*
 * Checks the arithmetic and the queries of the rectangle, point and size classes with small whole
 * numbers. The rectangle operations run from a table, each on a new copy of the same start
 * rectangle, so no row depends on another. The remaining tests check single values, including the
 * conversions to and from the plain Win32 structures.
 */
#include "FrameworkTest.h"

#include "framework/Geometry.h"

// Failure messages show a rectangle by its corners.
void PrintTo(const CRect& rect, std::ostream* os)
{
    *os << "(" << rect.left << "," << rect.top << ")-(" << rect.right << "," << rect.bottom << ")";
}

TEST(CRectTest, OperationsGiveTheExpectedRectangle)
{
    // Each function takes its rectangle by value, changes or combines that copy and returns it.
    // "Inflate each side" moves the edges outwards by 1, 2, 3 and 4: (10-1, 10-2, 30+3, 50+4)
    // gives (9,8)-(33,54). In the union with an empty rectangle the corner (0,0) must not count,
    // or the result would start there instead of at (10,10).
    static const struct {
        const char* name;
        CRect (*apply)(CRect);
        CRect expected;
    } cases[] = {
        {"offset", [](CRect r) { r.OffsetRect(5, -5); return r; }, CRect(15, 5, 35, 45)},
        {"offset by size", [](CRect r) { return r + CSize(1, 2); }, CRect(11, 12, 31, 52)},
        {"offset back by point", [](CRect r) { return r - CPoint(10, 10); }, CRect(0, 0, 20, 40)},
        {"inflate", [](CRect r) { r.InflateRect(2, 3); return r; }, CRect(8, 7, 32, 53)},
        {"inflate each side", [](CRect r) { r.InflateRect(1, 2, 3, 4); return r; }, CRect(9, 8, 33, 54)},
        {"deflate", [](CRect r) { r.DeflateRect(CSize(2, 3)); return r; }, CRect(12, 13, 28, 47)},
        {"deflate by rect", [](CRect r) { r.DeflateRect(CRect(1, 2, 3, 4)); return r; }, CRect(11, 12, 27, 46)},
        {"normalize", [](CRect r) { r.SetRect(30, 50, 10, 10); r.NormalizeRect(); return r; }, CRect(10, 10, 30, 50)},
        {"intersect", [](CRect r) { return r & CRect(20, 0, 100, 30); }, CRect(20, 10, 30, 30)},
        {"intersect disjoint is empty", [](CRect r) { return r & CRect(100, 100, 200, 200); }, CRect()},
        {"union", [](CRect r) { return r | CRect(0, 45, 15, 60); }, CRect(0, 10, 30, 60)},
        {"union ignores empty", [](CRect r) { return r | CRect(0, 0, 0, 0); }, CRect(10, 10, 30, 50)},
        {"from point and size", [](CRect r) { return CRect(r.TopLeft(), r.Size()); }, CRect(10, 10, 30, 50)},
        {"top-left reference", [](CRect r) { r.TopLeft() = CPoint(0, 0); return r; }, CRect(0, 0, 30, 50)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.apply(CRect(10, 10, 30, 50)), c.expected);
    }
}

TEST(CRectTest, AttributesFollowTheWin32Rules)
{
    const CRect rect(10, 10, 30, 50);
    EXPECT_EQ(rect.Width(), 20);
    EXPECT_EQ(rect.Height(), 40);
    EXPECT_EQ(rect.Size(), CSize(20, 40));
    EXPECT_EQ(rect.CenterPoint(), CPoint(20, 30));
    EXPECT_EQ(rect.BottomRight(), CPoint(30, 50));
    EXPECT_TRUE(rect.PtInRect(CPoint(10, 10)));
    EXPECT_FALSE(rect.PtInRect(CPoint(30, 20)));  // right edge is outside
    EXPECT_FALSE(rect.PtInRect(CPoint(20, 50)));  // bottom edge is outside
    EXPECT_FALSE(rect.IsRectEmpty());
    // Zero width is enough to be empty, whatever the height; the next case has a negative width, 5
    // - 9 = -4.
    EXPECT_TRUE(CRect(5, 5, 5, 9).IsRectEmpty());
    EXPECT_TRUE(CRect(9, 5, 5, 9).IsRectEmpty());
    EXPECT_TRUE(CRect().IsRectNull());
    // Null is stricter than empty: all four coordinates must be zero.
    EXPECT_FALSE(CRect(5, 5, 5, 5).IsRectNull());

    RECT raw = rect;
    EXPECT_TRUE(::EqualRect(&raw, rect));
    LPCRECT pRect = rect;
    EXPECT_EQ(pRect->bottom, 50);
}

TEST(CPointSizeTest, ArithmeticKeepsTypes)
{
    // (3,4) goes to (4,5), then (2,3), then (12,3).
    CPoint point(3, 4);
    point += CSize(1, 1);
    point -= CPoint(2, 2);
    point.Offset(10, 0);
    EXPECT_EQ(point, CPoint(12, 3));
    // The difference of two points is a size, while a point plus or minus a size stays a point.
    EXPECT_EQ(point - CPoint(2, 3), CSize(10, 0));
    EXPECT_EQ(point + CSize(1, 1), CPoint(13, 4));
    EXPECT_EQ(point - CSize(2, 3), CPoint(10, 0));
    EXPECT_EQ(-point, CPoint(-12, -3));

    CSize size(5, 6);
    size += CSize(1, 1);
    size -= CSize(2, 2);
    EXPECT_EQ(size, CSize(4, 5));
    // (4,5) + (1,2) is (5,7), which the last operand brings to zero.
    EXPECT_EQ(size + CSize(1, 2) - CSize(5, 7), CSize(0, 0));
    EXPECT_EQ(-size, CSize(-4, -5));
    EXPECT_NE(size, CSize(4, 4));

    POINT raw = point;
    EXPECT_EQ(CPoint(raw), point);
}
