// Test pictures of the display tests.
#pragma once

#define IDB_TEST_ZERO 2001         // 3 x 4 '0' glyph with black inside
#define IDB_TEST_ONE 2002          // 2 x 4 '1', its left column black
#define IDB_TEST_POINT 2003        // 1 x 4 '.', black but for the bottom pixel
#define IDB_TEST_LAMP_ONE 2004     // 2 x 2 indicator
#define IDB_TEST_LAMP_ZERO 2005    // 2 x 2 indicator a value of 0 must never show
#define IDB_TEST_LAMP_SECOND 2006  // 3 x 2 indicator of the second table
