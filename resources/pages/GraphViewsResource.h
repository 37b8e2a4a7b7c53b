// Resource ids of the trend, bar and wave views: their form templates and the hidden static that
// marks where their graph windows lie.
#pragma once

#define IDD_MEASURE_TREND 155
#define IDD_MEASURE_BAR 156
#define IDD_MEASURE_WAVE 157
#define IDC_GRAPH_AREA 1163
