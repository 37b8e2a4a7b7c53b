// Repairs of stored view-setting values that the program ini and the views' stored records share.
// A value outside what the views can show takes its default, so that nothing the program cannot
// draw or write back as read gets in.
#pragma once

#include "core/ViewSetting.h"

// A font value the older files stored as a size index alone (upper 16 bits 0) gets its size in
// points in the upper 16 bits (index v: ((v + 3) << 17) | v); a newer value stays as it is.
int RepairViewFont(int nValue);
// The font value as RepairViewFont gives it when its size is one the font box holds (at most 999
// points, three typed digits); nDefault for any other.
int RepairViewFontSize(int nValue, int nDefault);

// A stored column width: any negative one is none (-1); the widest is what a column takes, 0x7FFF.
int RepairColumnWidth(int nWidth);

// A finite number within dMin..dMax, else the default.
double RepairViewNumber(double dValue, double dDefault, double dMin, double dMax);

// The number of graph windows minus 1, held to 0..5, so that no window count outside what the
// graphs draw gets in.
int RepairGraphWindows(int nWindows);
// A trace's window: 0 when it is not one of the nWindows + 1 windows.
int RepairGraphWindow(int nWindow, int nWindows);
// The bar order range: start and end swapped when reversed, a start above 40 (or negative) 0, an
// end outside 10..50 50, and at least ten orders from the start.
void RepairBarOrders(BarSetting& row);
