/*
 * Exchanges hours, minutes and seconds one after the other, each check directly behind its own
 * field, because a failed check refers to the field exchanged last.
 */
#include "display/TimeFields.h"

#include "framework/DataExchange.h"

void DDX_HourMinuteSecond(CDataExchange* pDX, int nHourId, int nMinuteId, int nSecondId, int& nHour, int& nMinute,
                          int& nSecond, int nMaxHours)
{
    DDX_Text(pDX, nHourId, nHour);
    DDV_MinMaxInt(pDX, nHour, 0, nMaxHours);
    DDX_Text(pDX, nMinuteId, nMinute);
    DDV_MinMaxInt(pDX, nMinute, 0, kTimeFieldMaxMinutes);
    DDX_Text(pDX, nSecondId, nSecond);
    DDV_MinMaxInt(pDX, nSecond, 0, kTimeFieldMaxMinutes);
}
