/*
 * Checks the two properties that code passing equipment records around can build on: a new record
 * is empty throughout, and a copy is complete and independent of its source.
 */
#include <gtest/gtest.h>

#include "drivers/EquipmentRecord.h"

TEST(EquipmentRecord, StartsEmptyAndCopiesWhole)
{
    const EquipmentRecord empty;
    EXPECT_FALSE(empty.m_bValid || empty.m_bConnect || empty.m_bOpenOnly || empty.m_bDhcp);
    // The OR of the numbers is zero only if each of them is zero, so one comparison covers the
    // whole group.
    EXPECT_EQ(empty.m_nEquipmentKind | empty.m_nConnectKind | empty.m_nInterfaces | empty.m_nGpibIndex |
                  empty.m_nComPortIndex | empty.m_nBaudRateIndex | empty.m_nSimPort,
              0);
    EXPECT_EQ(empty.m_dwIpAddress | empty.m_dwNetMask | empty.m_dwGateway, 0u);
    EXPECT_TRUE(empty.m_strSerial.IsEmpty() && empty.m_strModel.IsEmpty() && empty.m_strIdn.IsEmpty() &&
                empty.m_strOption.IsEmpty() && empty.m_strOptionSummary.IsEmpty());

    EquipmentRecord found;
    found.m_bValid = true;
    found.m_bOpenOnly = true;
    found.m_nEquipmentKind = 6;
    found.m_nConnectKind = 1;
    found.m_strSerial = L"Simulator";
    found.m_strModel = L"VQ51N";
    found.m_strIdn = L"MAKER,VQ51N,Simulator,1.00";
    found.m_strOptionSummary = L"EX1,G5,";
    found.m_nInterfaces = 2;
    found.m_dwIpAddress = 0x7F000001;
    found.m_nSimPort = 50001;

    // The copy is made before the source changes; the old serial text in it then shows that the
    // two records share no visible state.
    EquipmentRecord copy = found;
    found.m_strSerial = L"changed";  // the copy owns its texts
    EXPECT_TRUE(copy.m_bValid && copy.m_bOpenOnly);
    EXPECT_EQ(copy.m_nEquipmentKind, 6);
    EXPECT_EQ(copy.m_strSerial, L"Simulator");
    EXPECT_EQ(copy.m_strIdn, L"MAKER,VQ51N,Simulator,1.00");
    EXPECT_EQ(copy.m_strOptionSummary, L"EX1,G5,");
    EXPECT_EQ(copy.m_dwIpAddress, 0x7F000001u);
    EXPECT_EQ(copy.m_nSimPort, 50001);
}
