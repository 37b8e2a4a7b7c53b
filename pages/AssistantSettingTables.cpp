/*
 * Holds the constant tables that describe the Setting page's texts, caption bars and scaling
 * edits, and a helper that refills a combo box. The tables tie control numbers to texts, pictures
 * and request bits, so a change to the page's controls has to be repeated here. Their sizes are
 * also fixed in the header, and both places must agree.
 */
#include "pages/AssistantSettingTables.h"

#include "resources/pages/SettingResource.h"

// Row order matters where a control appears more than once: 1119 has three rows in sequence, for
// texts 101 to 103, so a search by control number alone would find just the first. Texts may be
// shared as well, as 73 and 74 are by four pairs of controls. Too many rows fail to compile, but
// too few leave zeroed rows at the end.
const DialogTextRow kSettingTextTable[69] = {
    {1309, eLanguageGroup_Setting, 52}, {1306, eLanguageGroup_Setting, 53}, {1311, eLanguageGroup_Setting, 54},
    {1405, eLanguageGroup_Setting, 55}, {1406, eLanguageGroup_Setting, 56}, {1407, eLanguageGroup_Setting, 57},
    {1408, eLanguageGroup_Setting, 58}, {1409, eLanguageGroup_Setting, 59}, {1313, eLanguageGroup_Setting, 60},
    {1410, eLanguageGroup_Setting, 61}, {1411, eLanguageGroup_Setting, 62}, {1412, eLanguageGroup_Setting, 63},
    {1323, eLanguageGroup_Setting, 64}, {1413, eLanguageGroup_Setting, 65}, {1414, eLanguageGroup_Setting, 66},
    {1319, eLanguageGroup_Setting, 67}, {1415, eLanguageGroup_Setting, 68}, {1416, eLanguageGroup_Setting, 69},
    {1417, eLanguageGroup_Setting, 70}, {1418, eLanguageGroup_Setting, 71}, {1419, eLanguageGroup_Setting, 72},
    {1068, eLanguageGroup_Setting, 73}, {1069, eLanguageGroup_Setting, 74}, {1072, eLanguageGroup_Setting, 73},
    {1073, eLanguageGroup_Setting, 74}, {1077, eLanguageGroup_Setting, 73}, {1078, eLanguageGroup_Setting, 74},
    {1082, eLanguageGroup_Setting, 73}, {1083, eLanguageGroup_Setting, 74}, {1422, eLanguageGroup_Setting, 75},
    {1423, eLanguageGroup_Setting, 76}, {1424, eLanguageGroup_Setting, 77}, {1307, eLanguageGroup_Setting, 78},
    {1315, eLanguageGroup_Setting, 79}, {1420, eLanguageGroup_Setting, 80}, {1091, eLanguageGroup_Setting, 81},
    {1093, eLanguageGroup_Setting, 82}, {1421, eLanguageGroup_Setting, 83}, {1425, eLanguageGroup_Setting, 84},
    {1426, eLanguageGroup_Setting, 85}, {1427, eLanguageGroup_Setting, 86}, {1320, eLanguageGroup_Setting, 87},
    {1428, eLanguageGroup_Setting, 88}, {1110, eLanguageGroup_Setting, 89}, {1111, eLanguageGroup_Setting, 90},
    {1322, eLanguageGroup_Setting, 91}, {1429, eLanguageGroup_Setting, 92}, {1430, eLanguageGroup_Setting, 93},
    {1123, eLanguageGroup_Setting, 94}, {1317, eLanguageGroup_Setting, 95}, {1431, eLanguageGroup_Setting, 96},
    {1432, eLanguageGroup_Setting, 97}, {1433, eLanguageGroup_Setting, 98}, {1321, eLanguageGroup_Setting, 99},
    {1434, eLanguageGroup_Setting, 100}, {1119, eLanguageGroup_Setting, 101}, {1119, eLanguageGroup_Setting, 102},
    {1119, eLanguageGroup_Setting, 103}, {1435, eLanguageGroup_Setting, 104}, {1124, eLanguageGroup_Setting, 105},
    {1125, eLanguageGroup_Setting, 106}, {1436, eLanguageGroup_Setting, 107}, {1304, eLanguageGroup_Setting, 108},
    {1305, eLanguageGroup_Setting, 109}, {1356, eLanguageGroup_Setting, 110}, {1358, eLanguageGroup_Setting, 110},
    {1327, eLanguageGroup_Setting, 111}, {1338, eLanguageGroup_Setting, 111}, {1328, eLanguageGroup_Setting, 112},
};

// Several bars share a picture: averaging and filter use one, and six others use the group
// picture. Only the setting and detail bars have placement 0.
const SettingCaptionRow kSettingCaptionTable[12] = {
    {IDC_SET_CAPTION_MODE, IDI_CAPTION_MODE, 1},         {IDC_SET_CAPTION_SETTING, IDI_CAPTION_SETTING, 0},
    {IDC_SET_CAPTION_DETAIL, IDI_CAPTION_DETAIL, 0},     {IDC_SET_CAPTION_SETUP, IDI_CAPTION_GROUP, 1},
    {IDC_SET_CAPTION_AVERAGING, IDI_CAPTION_FILTER, 1},  {IDC_SET_CAPTION_FILTER, IDI_CAPTION_FILTER, 1},
    {IDC_SET_CAPTION_SCALING, IDI_CAPTION_SCALING, 1},   {IDC_SET_CAPTION_DISPLAY, IDI_CAPTION_GROUP, 1},
    {IDC_SET_CAPTION_MEMORY, IDI_CAPTION_GROUP, 1},      {IDC_SET_CAPTION_HARMONICS, IDI_CAPTION_GROUP, 1},
    {IDC_SET_CAPTION_DA, IDI_CAPTION_GROUP, 1},          {IDC_SET_CAPTION_UTILITY, IDI_CAPTION_GROUP, 1},
};

// Four groups of three, each group four bits above the last: row k has bit 4 + 4 * (k / 3) + k %
// 3. Row 4 gives bit 9, which is 0x200. Code that goes by index k depends on this order.
const ScalingEditRow kScalingEdits[12] = {
    {IDC_SET_VT1, 0x10},    {IDC_SET_VT2, 0x20},    {IDC_SET_VT3, 0x40},    {IDC_SET_CT1, 0x100},
    {IDC_SET_CT2, 0x200},   {IDC_SET_CT3, 0x400},   {IDC_SET_SF1, 0x1000},  {IDC_SET_SF2, 0x2000},
    {IDC_SET_SF3, 0x4000},  {IDC_SET_SC1, 0x10000}, {IDC_SET_SC2, 0x20000}, {IDC_SET_SC3, 0x40000},
};

// ResetContent also clears the selection, so the caller has to select an item again. List index i
// matches texts[i] only if the box does not sort; an empty vector leaves an empty list.
void FillComboBox(CComboBox& list, const std::vector<CString>& texts)
{
    list.ResetContent();
    for (const CString& strText : texts)
        list.AddString(strText);
}
