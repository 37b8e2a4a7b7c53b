// The tables of the Setting page that its sources share: texts, caption bars, scaling edits and
// the limits of its own range checks.
#pragma once

#include <windows.h>

#include <vector>

#include "display/DialogText.h"
#include "framework/Controls.h"

inline constexpr wchar_t kSettingClassName[] = L"CAssistantSetting";

// {control, group, number} of every text; the three rows of the D/A list are its column titles.
extern const DialogTextRow kSettingTextTable[69];

// {caption static, caption picture, label placement}
struct SettingCaptionRow
{
    int nStatic;
    int nImage;
    int nPlacement;
};
extern const SettingCaptionRow kSettingCaptionTable[12];

// Scaling edit k: its control and the request bit of its value (VT, CT, scaling factor, sensor
// ratio of elements 1 to 3).
struct ScalingEditRow
{
    int nId;
    UINT nMask;
};
extern const ScalingEditRow kScalingEdits[12];

// Scaling values the page sends, and the longest rated time (10000 hours) in seconds.
constexpr double kScalingMin = 0.001;
constexpr double kScalingMax = 9999.0;
constexpr long long kRatedSecondsMax = 36000000;

// Empties the list and adds the texts in order.
void FillComboBox(CComboBox& list, const std::vector<CString>& texts);
