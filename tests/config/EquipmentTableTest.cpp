// The equipment table: entries, their owned objects and the factories.
#include "ConfigFixture.h"

#include <memory>

#include "core/Comm.h"
#include "drivers/Equipment.h"
#include "drivers/EquipmentRecord.h"
#include "drivers/vq70/EqVQ70.h"

namespace
{
using EquipmentTableTest = ConfigFixture;

// Fills the fields of all interfaces at once, whatever nConnect says, so a test can see which of
// them reach the connection object. The record claims to be connected, which the tests use to show
// that this flag is not taken over.
EquipmentRecord makeRecord(int nKind, int nConnect)
{
    EquipmentRecord record;
    record.m_bValid = true;
    record.m_bConnect = true;
    record.m_bOpenOnly = true;
    record.m_nEquipmentKind = nKind;
    record.m_nConnectKind = nConnect;
    record.m_strSerial = L"91A000001";
    record.m_strModel = L"VQ51";
    record.m_strIdn = L"MAKER,VQ51,91A000001,F1.00";
    record.m_strOption = L"EX1";
    record.m_bDhcp = true;
    record.m_dwIpAddress = 0x7F000001;
    record.m_dwNetMask = 0xFFFFFF00;
    record.m_dwGateway = 0x7F0000FE;
    record.m_nGpibIndex = 4;
    record.m_nComPortIndex = 2;
    record.m_nBaudRateIndex = 3;
    record.m_nSimPort = 50002;
    return record;
}

// Both getters report an empty slot by returning false and must not clear the caller's object, so
// the outputs are filled with recognizable values first.
TEST_F(EquipmentTableTest, MissingSlotLeavesOutputUntouched)
{
    EquipmentParam out;
    out.m_strSerial = L"kept";
    out.m_nSimPort = 7;
    EXPECT_FALSE(m_config.GetEquipmentParam(4, out));
    EXPECT_STREQ(L"kept", out.m_strSerial);
    EXPECT_EQ(7, out.m_nSimPort);
    EquipmentRecord record;
    record.m_strSerial = L"kept";
    EXPECT_FALSE(m_config.GetEquipmentRecord(0, &record));
    EXPECT_STREQ(L"kept", record.m_strSerial);
}

TEST_F(EquipmentTableTest, EntryWithoutObjectsCopiesRecordFields)
{
    const EquipmentRecord record = makeRecord(eEquipmentKind_VQ57N, eConnectKind_Ether);
    // With false as the last argument the entry is stored without a driver or connection object;
    // both pointers stay null.
    ASSERT_TRUE(m_config.SetEquipmentParam(1, &record, false));
    EquipmentParam param;
    ASSERT_TRUE(m_config.GetEquipmentParam(1, param));
    EXPECT_EQ(nullptr, param.m_pEquipment);
    EXPECT_EQ(nullptr, param.m_pComm);
    EXPECT_EQ(1, param.m_bEnable);
    EXPECT_EQ(eEquipmentKind_VQ57N, param.m_nEquipmentKind);
    EXPECT_EQ(0x7F000001u, param.m_dwIpAddress);
    EXPECT_EQ(50002, param.m_nSimPort);

    EquipmentRecord back;
    // Values set beforehand show what GetEquipmentRecord writes: the mask 1 must be replaced by
    // the stored 0xFFFFFF00, while the option summary must stay as the caller left it.
    back.m_bOpenOnly = true;
    back.m_strOptionSummary = L"EX1,,";
    back.m_dwNetMask = 1;
    ASSERT_TRUE(m_config.GetEquipmentRecord(1, &back));
    EXPECT_FALSE(back.m_bConnect);
    // The record had both texts, but they are not returned for an entry without a driver.
    // RecordOfDriverEntryCarriesDriverState shows them coming from the driver object.
    EXPECT_TRUE(back.m_strIdn.IsEmpty());
    EXPECT_TRUE(back.m_strOption.IsEmpty());
    // The mask and gateway go with the entry: the Connect page writes them into the instrument.
    EXPECT_EQ(0xFFFFFF00u, back.m_dwNetMask);
    EXPECT_EQ(0x7F0000FEu, back.m_dwGateway);
    EXPECT_TRUE(back.m_bOpenOnly);
    EXPECT_STREQ(L"EX1,,", back.m_strOptionSummary);
    EXPECT_EQ(4, back.m_nGpibIndex);
}

// A -1 marks a setting that the interface of that case does not use; it is not compared.
struct CommCase
{
    const char* name;
    int connect;
    int gpib;
    int port;
    int baud;
};

TEST_F(EquipmentTableTest, CreateMakesConnectionObjectOfTheInterface)
{
    static const CommCase cases[] = {
        {"usb", eConnectKind_Usb, -1, -1, -1},
        {"ether", eConnectKind_Ether, -1, -1, -1},
        {"gpib", eConnectKind_Gpib, 4, -1, -1},
        {"rs232", eConnectKind_Rs232, -1, 2, 3},
    };
    for (const CommCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const EquipmentRecord record = makeRecord(eEquipmentKind_VQ51, c.connect);
        // Each round stores into slot 2 again and so replaces the entry of the round before.
        // Pointers fetched in an earlier round must not be used after this call.
        ASSERT_TRUE(m_config.SetEquipmentParam(2, &record, true));
        // The pointers in param belong to the table's entry, so they are not deleted here.
        EquipmentParam param;
        ASSERT_TRUE(m_config.GetEquipmentParam(2, param));
        ASSERT_NE(nullptr, param.m_pComm);
        ASSERT_NE(nullptr, param.m_pEquipment);
        EXPECT_EQ(2, param.m_pComm->m_nSlot);
        EXPECT_EQ(eEquipmentKind_VQ51, param.m_pComm->GetEqID());
        EXPECT_EQ(c.connect, param.m_pComm->GetKind());
        // The cast gives null for the other connection classes, so each block runs only for its
        // own interface. The GetKind check above covers the case that no block runs.
        if (auto* pEther = dynamic_cast<CCommEther*>(param.m_pComm))
        {
            EXPECT_EQ(1, pEther->m_bDhcp);
            EXPECT_EQ(0x7F000001u, pEther->m_dwIpAddress);
            EXPECT_EQ(50002, pEther->m_nSimPort);
        }
        if (auto* pGpib = dynamic_cast<CCommGpib*>(param.m_pComm))
        {
            EXPECT_EQ(c.gpib, pGpib->m_nGpibIndex);
        }
        if (auto* pSerial = dynamic_cast<CCommRs232*>(param.m_pComm))
        {
            EXPECT_EQ(c.port, pSerial->m_nComPortIndex);
            EXPECT_EQ(c.baud, pSerial->m_nBaudRateIndex);
        }
        // Compared in both directions: the USB case must give a CCommUsb and the other three must
        // not.
        EXPECT_EQ(c.connect == eConnectKind_Usb, dynamic_cast<CCommUsb*>(param.m_pComm) != nullptr);
    }
}

TEST_F(EquipmentTableTest, FactoryCreatesDriverPerModel)
{
    // The upper bound runs one past eEquipmentKind_None, so the loop covers the value for no model
    // as well as one outside the known kinds.
    for (int nKind = eEquipmentKind_VQ14; nKind <= eEquipmentKind_None + 1; ++nKind)
    {
        SCOPED_TRACE(nKind);
        const EquipmentRecord record = makeRecord(nKind, eConnectKind_Usb);
        EquipmentParam param;
        const bool bMade = CConfigData::MakeEquipmentParam(&param, &record);
        // Unlike the objects of a table entry, those made by MakeEquipmentParam belong to the
        // caller. They are taken over before the first check, so they are freed on every path,
        // also on the continue below.
        std::unique_ptr<CCommBase> pComm(param.m_pComm);
        std::unique_ptr<CEquipment> pEquipment(param.m_pEquipment);
        const bool bModel = nKind < eEquipmentKind_None;
        EXPECT_EQ(bModel, bMade);
        EXPECT_EQ(bModel, pEquipment != nullptr);
        EXPECT_EQ(bModel, pComm != nullptr);
        if (!pEquipment)
            continue;
        // MakeEquipmentParam is given no slot, so the number stays 0; after SetEquipmentParam the
        // test above finds the real slot 2.
        EXPECT_EQ(0, pComm->m_nSlot);
        EXPECT_NE(nullptr, dynamic_cast<CCommUsb*>(pComm.get()));
        EXPECT_FALSE(pEquipment->m_bConnect);
        if (nKind >= eEquipmentKind_VQ51 && nKind <= eEquipmentKind_VQ58N)
        {
            // The model code counts from the first kind of this range: eEquipmentKind_VQ51 gives 0
            // and the next kind gives 1.
            EXPECT_EQ(nKind - eEquipmentKind_VQ51, pEquipment->m_nModelCode);
        }
        EXPECT_EQ(nKind == eEquipmentKind_VQ70, dynamic_cast<CEqVQ70*>(pEquipment.get()) != nullptr);
    }
}

TEST_F(EquipmentTableTest, ReplacingAnEntryDeletesItsObjectsAndKeepsItOnFailure)
{
    const EquipmentRecord first = makeRecord(eEquipmentKind_VQ51, eConnectKind_Usb);
    ASSERT_TRUE(m_config.SetEquipmentParam(1, &first, true));

    // A valid model without an interface makes the call fail. Slot 1 must then still hold the
    // VQ51, and the same failure on the unused slot 3 must not leave an entry, so the table size
    // stays 1.
    const EquipmentRecord noInterface = makeRecord(eEquipmentKind_VQ58, eConnectKind_None);
    EXPECT_FALSE(m_config.SetEquipmentParam(1, &noInterface, true));
    EquipmentParam kept;
    ASSERT_TRUE(m_config.GetEquipmentParam(1, kept));
    EXPECT_EQ(eEquipmentKind_VQ51, kept.m_nEquipmentKind);
    EXPECT_FALSE(m_config.SetEquipmentParam(3, &noInterface, true));
    EXPECT_EQ(1u, m_config.m_mapEquipment.size());

    // The reverse case is accepted: an interface without a model gives an entry with a connection
    // but no driver. MakeEquipmentParam returns false for the same combination, so the two calls
    // must not be treated as equivalent.
    const EquipmentRecord noModel = makeRecord(eEquipmentKind_None, eConnectKind_Usb);
    ASSERT_TRUE(m_config.SetEquipmentParam(1, &noModel, true));
    EquipmentParam replaced;
    ASSERT_TRUE(m_config.GetEquipmentParam(1, replaced));
    EXPECT_EQ(nullptr, replaced.m_pEquipment);
    EXPECT_NE(nullptr, dynamic_cast<CCommUsb*>(replaced.m_pComm));

    m_config.ClearEquipmentParam();
    EXPECT_TRUE(m_config.m_mapEquipment.empty());
    // Clearing a table that is already empty must do no harm.
    m_config.ClearEquipmentParam();
    EXPECT_TRUE(m_config.m_mapEquipment.empty());
}

TEST_F(EquipmentTableTest, RecordOfDriverEntryCarriesDriverState)
{
    const EquipmentRecord record = makeRecord(eEquipmentKind_VQ51, eConnectKind_Ether);
    ASSERT_TRUE(m_config.SetEquipmentParam(0, &record, true));
    EquipmentParam param;
    ASSERT_TRUE(m_config.GetEquipmentParam(0, param));
    // param holds the same driver pointer as the table, so these changes reach the entry without
    // another SetEquipmentParam. The new texts differ from those in makeRecord, F2.01 against
    // F1.00, which proves that the driver's state is returned and not the stored record.
    param.m_pEquipment->m_strIdn = L"MAKER,VQ51,91A000001,F2.01";
    param.m_pEquipment->m_strOption = L"EX2,G5";
    EquipmentRecord back;
    ASSERT_TRUE(m_config.GetEquipmentRecord(0, &back));
    EXPECT_FALSE(back.m_bConnect);
    EXPECT_STREQ(L"MAKER,VQ51,91A000001,F2.01", back.m_strIdn);
    EXPECT_STREQ(L"EX2,G5", back.m_strOption);
    EXPECT_TRUE(back.m_bValid);
    EXPECT_EQ(eConnectKind_Ether, back.m_nConnectKind);
}
}
