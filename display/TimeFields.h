// The hh:mm:ss edit fields of the pages and dialogs (saving interval and stop timer, integration
// timer, rated time): one exchange, minutes and seconds 0..59, hours up to the field's own bound.
#pragma once

class CDataExchange;

constexpr int kTimeFieldMaxMinutes = 59;  // and seconds

// The numeric CSV saving interval and stop timer, which the numeric view and its setup sheet show.
constexpr int kSavingTimeMaxHours = 24;
constexpr int kSavingTimeMinInterval = 2;
constexpr int kSavingTimeMaxSeconds = 86400;  // a day

// Exchanges the three fields and checks each against its bound.
void DDX_HourMinuteSecond(CDataExchange* pDX, int nHourId, int nMinuteId, int nSecondId, int& nHour, int& nMinute,
                          int& nSecond, int nMaxHours);
