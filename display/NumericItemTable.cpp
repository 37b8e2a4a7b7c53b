/*
 * Holds the fixed list of numeric items and works out an item's place within its row, which the
 * items page uses as array index and bit number.
 */
#include "display/NumericItemTable.h"

// The last number must equal the entry's place in the table, because NumericItemPosition uses it
// as its loop limit. Inserting or moving an item within a row shifts the bits of those behind it,
// and stored selections then mean other items.
const NumericItemRow kNumericItemTable[NUMERIC_ITEM_COUNT] = {
    {1184, L"U", 0, 0},        {1185, L"Urms", 0, 1},     {1186, L"Umn", 0, 2},      {1187, L"Udc", 0, 3},
    {1188, L"Urmn", 0, 4},     {1189, L"Uac", 0, 5},      {1248, L"Urange", 0, 6},
    {1190, L"I", 1, 7},        {1191, L"Irms", 1, 8},     {1192, L"Imn", 1, 9},      {1193, L"Idc", 1, 10},
    {1194, L"Irmn", 1, 11},    {1195, L"Iac", 1, 12},     {1250, L"Irange", 1, 13},
    {1196, L"P", 2, 14},       {1197, L"S", 2, 15},       {1198, L"Q", 2, 16},       {1199, L"PF", 2, 17},
    {1200, L"Phi", 2, 18},     {1201, L"FreqU", 2, 19},   {1202, L"FreqI", 2, 20},
    {1203, L"Uppeak", 3, 21},  {1204, L"Umpeak", 3, 22},  {1205, L"Ippeak", 3, 23},  {1206, L"Impeak", 3, 24},
    {1207, L"Pppeak", 3, 25},  {1208, L"Pmpeak", 3, 26},  {1209, L"MATH", 3, 27},
    {1210, L"TIME", 4, 28},    {1211, L"WP", 4, 29},      {1212, L"WPp", 4, 30},     {1213, L"WPm", 4, 31},
    {1214, L"q", 4, 32},       {1215, L"qp", 4, 33},      {1216, L"qm", 4, 34},
    {1217, L"U(k)", 5, 35},    {1218, L"I(k)", 5, 36},    {1219, L"P(k)", 5, 37},    {1220, L"PF(k)", 5, 38},
    {1221, L"Phi(k)", 5, 39},
    {1222, L"PhiU(k)", 6, 40}, {1223, L"PhiI(k)", 6, 41}, {1224, L"Uhdf(k)", 6, 42}, {1225, L"Ihdf(k)", 6, 43},
    {1226, L"Phdf(k)", 6, 44},
    {1227, L"Uthd", 7, 45},    {1228, L"Ithd", 7, 46},
};

// Counts the earlier entries of the same row: P(k) has index 37, with U(k) and I(k) before it in
// row 5, so its position is 2.
int NumericItemPosition(const NumericItemRow& item)
{
    int nPosition = 0;
    for (int i = 0; i < item.m_nIndex; ++i)
        nPosition += kNumericItemTable[i].m_nRow == item.m_nRow ? 1 : 0;
    return nPosition;
}
