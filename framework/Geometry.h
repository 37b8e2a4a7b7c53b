/*
 * Gives the Win32 size, point and rectangle structs value semantics: constructors, comparison and
 * arithmetic, all inline. The compound operators do the work in place, through Offset, OffsetRect
 * or a Win32 call, and CRect's binary operators apply them to a copy. Growing and shrinking a
 * rectangle both end in the four-argument InflateRect. Nothing normalizes a rectangle implicitly,
 * so callers with edges in the wrong order call NormalizeRect first.
 */
#pragma once
// CSize, CPoint and CRect: SIZE, POINT and RECT with the usual members. They add no data,
// so each converts to and from its Win32 struct, and a CRect's TopLeft()/BottomRight()
// are references into it (ClientToScreen(&rect.TopLeft()) works).
//
// Rectangles follow the Win32 rules: right and bottom are exclusive, a rectangle with no
// positive width or height is empty.

#include <windows.h>

#include <utility>

class CSize : public SIZE {
public:
    // Construction
    CSize() : SIZE{0, 0} {}
    CSize(int initCX, int initCY) : SIZE{initCX, initCY} {}
    CSize(SIZE initSize) : SIZE(initSize) {}
    // Explicit, so a point turns into a size only where the caller spells it out.
    explicit CSize(POINT initPt) : SIZE{initPt.x, initPt.y} {}

    // Operations
    bool operator==(const CSize& size) const { return cx == size.cx && cy == size.cy; }
    CSize& operator+=(SIZE size)
    {
        cx += size.cx;
        cy += size.cy;
        return *this;
    }
    CSize& operator-=(SIZE size)
    {
        cx -= size.cx;
        cy -= size.cy;
        return *this;
    }
    CSize operator+(SIZE size) const { return CSize(cx + size.cx, cy + size.cy); }
    CSize operator-(SIZE size) const { return CSize(cx - size.cx, cy - size.cy); }
    CSize operator-() const { return CSize(-cx, -cy); }
};

class CPoint : public POINT {
public:
    // Construction
    CPoint() : POINT{0, 0} {}
    CPoint(int initX, int initY) : POINT{initX, initY} {}
    CPoint(POINT initPt) : POINT(initPt) {}
    explicit CPoint(SIZE initSize) : POINT{initSize.cx, initSize.cy} {}

    // Operations
    void SetPoint(int newX, int newY)
    {
        x = newX;
        y = newY;
    }
    void Offset(int xOffset, int yOffset)
    {
        x += xOffset;
        y += yOffset;
    }
    void Offset(POINT point) { Offset(point.x, point.y); }
    void Offset(SIZE size) { Offset(size.cx, size.cy); }

    bool operator==(const CPoint& point) const { return x == point.x && y == point.y; }
    CPoint& operator+=(SIZE size)
    {
        Offset(size);
        return *this;
    }
    CPoint& operator-=(SIZE size)
    {
        Offset(-size.cx, -size.cy);
        return *this;
    }
    CPoint& operator+=(POINT point)
    {
        Offset(point);
        return *this;
    }
    CPoint& operator-=(POINT point)
    {
        Offset(-point.x, -point.y);
        return *this;
    }
    CPoint operator+(SIZE size) const { return CPoint(x + size.cx, y + size.cy); }
    CPoint operator-(SIZE size) const { return CPoint(x - size.cx, y - size.cy); }
    CPoint operator+(POINT point) const { return CPoint(x + point.x, y + point.y); }
    // The distance between two points is a size: (30, 40) - (10, 15) gives 20 by 25. Subtracting a
    // SIZE instead moves the point and gives a CPoint.
    CSize operator-(POINT point) const { return CSize(x - point.x, y - point.y); }
    CPoint operator-() const { return CPoint(-x, -y); }
};

class CRect : public RECT {
public:
    // Construction
    CRect() : RECT{0, 0, 0, 0} {}
    CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    CRect(const RECT& srcRect) : RECT(srcRect) {}
    // Reads through the pointer at once, so it must not be null.
    CRect(LPCRECT lpSrcRect) : RECT(*lpSrcRect) {}
    // The far corner is computed: point (10, 20) with size 100 by 50 gives right 110 and bottom
    // 70.
    CRect(POINT point, SIZE size) : RECT{point.x, point.y, point.x + size.cx, point.y + size.cy} {}
    CRect(POINT topLeft, POINT bottomRight) : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

    // Attributes
    int Width() const { return right - left; }
    // Negative while top lies below bottom, as Width() is when left and right are reversed.
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    // The cast relies on left and top being adjacent LONGs laid out like a POINT, and on CPoint
    // adding no data. The reference is valid only as long as the rectangle.
    CPoint& TopLeft() { return *reinterpret_cast<CPoint*>(&left); }
    const CPoint& TopLeft() const { return *reinterpret_cast<const CPoint*>(&left); }
    CPoint& BottomRight() { return *reinterpret_cast<CPoint*>(&right); }
    const CPoint& BottomRight() const { return *reinterpret_cast<const CPoint*>(&right); }
    // Integer division drops the fraction towards zero: edges 10 and 25 give 17.
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }

    BOOL IsRectEmpty() const { return ::IsRectEmpty(this); }
    // Stricter than IsRectEmpty: (5, 5, 5, 9) is empty because it has no width, but it is not
    // null.
    BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // The left and top edges count as inside: (0, 0, 10, 10) contains (0, 0) but not (10, 10).
    BOOL PtInRect(POINT point) const { return ::PtInRect(this, point); }
    BOOL EqualRect(LPCRECT lpRect) const { return ::EqualRect(this, lpRect); }

    // Operations
    void SetRect(int x1, int y1, int x2, int y2) { *this = CRect(x1, y1, x2, y2); }
    void SetRectEmpty() { *this = CRect(); }
    void CopyRect(LPCRECT lpSrcRect) { *this = CRect(lpSrcRect); }

    void OffsetRect(int x, int y) { ::OffsetRect(this, x, y); }
    void OffsetRect(POINT point) { OffsetRect(point.x, point.y); }
    void OffsetRect(SIZE size) { OffsetRect(size.cx, size.cy); }

    void InflateRect(int l, int t, int r, int b)
    {
        left -= l;
        top -= t;
        right += r;
        bottom += b;
    }
    // Each amount applies to both opposite edges, so the width grows by 2 * x: (10, 10, 20, 20)
    // inflated by 5, 3 becomes (5, 7, 25, 23).
    void InflateRect(int x, int y) { InflateRect(x, y, x, y); }
    void InflateRect(SIZE size) { InflateRect(size.cx, size.cy); }
    // The four members of lpRect are amounts for the matching edges, not a position.
    void InflateRect(LPCRECT lpRect) { InflateRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
    void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }
    void DeflateRect(int x, int y) { InflateRect(-x, -y); }
    void DeflateRect(SIZE size) { InflateRect(-size.cx, -size.cy); }
    void DeflateRect(LPCRECT lpRect) { DeflateRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }

    // Swaps the edges where right < left or bottom < top.
    void NormalizeRect()
    {
        // The two axes are handled separately: (30, 5, 10, 20) becomes (10, 5, 30, 20), with top
        // and bottom left alone.
        if (left > right)
            std::swap(left, right);
        if (top > bottom)
            std::swap(top, bottom);
    }
    // Both return FALSE and leave an empty rectangle when the result is empty.
    BOOL IntersectRect(LPCRECT lpRect1, LPCRECT lpRect2) { return ::IntersectRect(this, lpRect1, lpRect2); }
    // The smallest rectangle around both sources; an empty source is ignored.
    BOOL UnionRect(LPCRECT lpRect1, LPCRECT lpRect2) { return ::UnionRect(this, lpRect1, lpRect2); }

    bool operator==(const CRect& rect) const
    {
        return left == rect.left && top == rect.top && right == rect.right && bottom == rect.bottom;
    }
    CRect& operator+=(POINT point)
    {
        OffsetRect(point);
        return *this;
    }
    CRect& operator+=(SIZE size)
    {
        OffsetRect(size);
        return *this;
    }
    CRect& operator-=(POINT point)
    {
        OffsetRect(-point.x, -point.y);
        return *this;
    }
    CRect& operator-=(SIZE size)
    {
        OffsetRect(-size.cx, -size.cy);
        return *this;
    }
    CRect& operator&=(const RECT& rect)
    {
        // A separate result keeps this rectangle intact as a source while the intersection is
        // computed. (0, 0, 10, 10) with (5, 5, 20, 20) gives (5, 5, 10, 10).
        CRect result;
        result.IntersectRect(this, &rect);
        return *this = result;
    }
    CRect& operator|=(const RECT& rect)
    {
        // The union of the same two rectangles is (0, 0, 20, 20), which also covers corners that
        // belong to neither.
        CRect result;
        result.UnionRect(this, &rect);
        return *this = result;
    }
    CRect operator+(POINT point) const { return CRect(*this) += point; }
    CRect operator+(SIZE size) const { return CRect(*this) += size; }
    CRect operator-(POINT point) const { return CRect(*this) -= point; }
    CRect operator-(SIZE size) const { return CRect(*this) -= size; }
    CRect operator&(const RECT& rect) const { return CRect(*this) &= rect; }
    CRect operator|(const RECT& rect) const { return CRect(*this) |= rect; }
};

// TopLeft() and BottomRight() cast between these types, so a data member or virtual function added
// to one of them has to stop the build here.
static_assert(sizeof(CPoint) == sizeof(POINT) && sizeof(CSize) == sizeof(SIZE) && sizeof(CRect) == sizeof(RECT));
