// The connection diagram on the right of the Connect page: the PC at the top left and, for each
// checked instrument in list order, a switch (open and red while disconnected, closed and blue
// while connected), the wires to the PC, the instrument's picture and a few lines about it. It
// also tells the connection where each instrument's loading progress bar goes
// (CAppServices::m_rcLoadProgress). The whole picture is drawn once into a buffer and then only
// copied, so repaints do not flicker.
#pragma once

#include <map>

#include "drivers/EquipmentRecord.h"
#include "framework/Gdi.h"
#include "framework/Wnd.h"

class CDC;

// The pictures of one drawing position: switch, horizontal and vertical wire (0 = none).
struct ConnectWirePictures
{
    UINT nSwitch;
    UINT nHorizontal;
    UINT nVertical;
};
// By drawing position 0..3 and connection state.
ConnectWirePictures ConnectGraphWires(int nPosition, bool bConnected);
// The instrument picture of an EquipmentKind.
UINT ConnectGraphInstrumentPicture(int nEquipmentKind);

class CConnectGraph : public CWnd
{
public:
    // Construction
    CConnectGraph();
    // WS_CHILD is added; entries 0 to 3 start empty.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Operations
    void SetRecord(int nIndex, const EquipmentRecord& record);
    // -1 empties every entry.
    bool ResetRecord(int nIndex);
    // The captions in the current language; the picture is drawn anew.
    void initializeText();
    // The lines about one entry: caption, tab, value, joined by line feeds.
    CString makeInfoText(int nIndex) const;

    // Attributes
    const std::map<int, EquipmentRecord>& Records() const { return m_mapRecord; }
    // Whether a drawing is cached (the next paint only copies it).
    bool HasBuffer() const { return m_bmpBuffer.GetSafeHandle() != nullptr; }
    // How many times the picture was drawn anew.
    int DrawCount() const { return m_nDrawCount; }

    // The captions in their order.
    enum Caption
    {
        eCaption_Serial,
        eCaption_Model,
        eCaption_Option,
        eCaption_Version,
        eCaption_Connect,
        eCaption_Address,
        eCaption_Port,
        eCaption_Count
    };

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);

    DECLARE_MESSAGE_MAP()

private:
    void dropBuffer();
    void drawGraph(CDC* pDC);
    void drawInfoText(CDC* pDC, const CRect& rect, const CString& strText);

    CRect m_rcLast;
    CWnd* m_pOwner = nullptr;
    std::map<int, EquipmentRecord> m_mapRecord;
    COLORREF m_crBack = RGB(255, 255, 255);
    COLORREF m_crTransparent = RGB(255, 0, 255);
    EquipmentRecord m_EmptyRecord;
    CString m_strCaption[eCaption_Count];
    CBitmap m_bmpBuffer;
    int m_nDrawCount = 0;
};
