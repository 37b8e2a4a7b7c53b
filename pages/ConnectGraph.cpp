/*
 * Draws a picture of the PC with up to four instruments, their wires, switches and a few lines of
 * text. The records are kept by index, and any change to them or to the captions drops the cached
 * bitmap. The next paint then draws the whole graph into a new bitmap; later paints only copy it
 * until the data or the window size changes. Drawing takes the valid records one after another, so
 * wires and switches depend on an instrument's place in the picture, not on its index. Text passes
 * from the builder to the painter as one string, with tabs between columns and line feeds between
 * lines.
 */
#include "pages/ConnectGraph.h"

#include <vector>

#include "controls/ControlText.h"
#include "controls/TransBitmap.h"
#include "core/AppServices.h"
#include "core/Constants.h"
#include "core/Types.h"
#include "drivers/Equipment.h"
#include "framework/DC.h"
#include "resources/pages/PagesResource.h"

namespace
{

constexpr int kMargin = 10;
constexpr int kWireStep = 60;       // the vertical wires stand this far apart, leftwards
constexpr int kSwitchGap = 20;      // between switch and instrument
constexpr int kRowGap = 70;         // between one instrument's picture and the next
constexpr int kSwitchTop = 20;      // the first switch, below its instrument's top
constexpr int kSwitchRaise = 18;    // the others, above their vertical wire's end
// The longest text is that of a connected instrument: model, option, serial and version.
constexpr int kTextLines = 4;
constexpr int kColonColumn = 10;    // in widths of "0"
constexpr int kValueColumn = 11;
constexpr int kFontHeight = 12;
constexpr DWORD kLoopback = 0x7F000001;

// First index: position in the picture; second: 0 for open, 1 for connected. A picture number of 0
// means nothing to draw: the first instrument has only a switch, without wires.
const ConnectWirePictures kWires[4][2] = {
    {{IDI_SWITCH_OPEN, 0, 0}, {IDI_SWITCH_CLOSED, 0, 0}},
    {{IDI_SWITCH_OPEN, IDI_WIRE_RED_H1, IDI_WIRE_RED_V1}, {IDI_SWITCH_CLOSED, IDI_WIRE_BLUE_H1, IDI_WIRE_BLUE_V1}},
    {{IDI_SWITCH_OPEN, IDI_WIRE_RED_H2, IDI_WIRE_RED_V2}, {IDI_SWITCH_CLOSED, IDI_WIRE_BLUE_H2, IDI_WIRE_BLUE_V2}},
    {{IDI_SWITCH_OPEN, IDI_WIRE_RED_H3, IDI_WIRE_RED_V3}, {IDI_SWITCH_CLOSED, IDI_WIRE_BLUE_H3, IDI_WIRE_BLUE_V3}},
};

struct CaptionRow
{
    LPCWSTR pszDefault;
    int nText;
};
// Indexed by the eCaption values, so the rows must keep the order of that enumeration. The text
// here is used when the language table has none.
const CaptionRow kCaptions[CConnectGraph::eCaption_Count] = {
    {L"Serial", 38}, {L"Model", 39}, {L"Option", 40}, {L"Version", 41},
    {L"Connect", 42}, {L"Address", 43}, {L"Port", 44},
};

// The highest byte comes first, so the address must be held in host byte order.
CString dottedAddress(DWORD dwAddress)
{
    CString strText;
    strText.Format(L"%d.%d.%d.%d", (dwAddress >> 24) & 0xFF, (dwAddress >> 16) & 0xFF, (dwAddress >> 8) & 0xFF,
                   dwAddress & 0xFF);
    return strText;
}

CString line(const CString& strCaption, const CString& strValue)
{
    CString strLine;
    strLine.Format(L"%s\t%s", strCaption.GetString(), strValue.GetString());
    return strLine;
}

// The parts of a text between separators; at least one.
std::vector<CString> splitText(const CString& strText, wchar_t chSeparator)
{
    // Empty parts are kept: "a,,b" split at the comma gives "a", "" and "b". An empty text gives
    // one empty part, so callers may use front() without a check.
    std::vector<CString> parts;
    int nStart = 0;
    for (int nEnd = strText.Find(chSeparator); nEnd >= 0; nEnd = strText.Find(chSeparator, nStart))
    {
        parts.push_back(strText.Mid(nStart, nEnd - nStart));
        nStart = nEnd + 1;
    }
    parts.push_back(strText.Mid(nStart));
    return parts;
}

} // namespace

ConnectWirePictures ConnectGraphWires(int nPosition, bool bConnected)
{
    if (nPosition < 0 || nPosition > 3)
        return {0, 0, 0};
    return kWires[nPosition][bConnected ? 1 : 0];
}

UINT ConnectGraphInstrumentPicture(int nEquipmentKind)
{
    switch (nEquipmentKind)
    {
    case eEquipmentKind_VQ51:
    case eEquipmentKind_VQ51X:
    case eEquipmentKind_VQ51N:
    case eEquipmentKind_VQ51NX:
        return IDI_PANEL_SINGLE;
    case eEquipmentKind_VQ57:
    case eEquipmentKind_VQ58:
    case eEquipmentKind_VQ57N:
    case eEquipmentKind_VQ58N:
        return IDI_PANEL_MULTI;
    default:
        return IDI_DIAGRAM_INSTRUMENT;
    }
}

BEGIN_MESSAGE_MAP(CConnectGraph, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CConnectGraph::CConnectGraph()
{
    m_EmptyRecord.m_nEquipmentKind = eEquipmentKind_None;
    m_EmptyRecord.m_nConnectKind = -1;
    // The defaults must be in place before initializeText, which replaces only the captions it
    // finds a text for.
    for (int i = 0; i < eCaption_Count; ++i)
        m_strCaption[i] = kCaptions[i].pszDefault;
    initializeText();
}

BOOL CConnectGraph::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    m_pOwner = pParentWnd;
    // Resets indexes 0 to 3, so records for them have to be set after Create.
    for (int i = 0; i < 4; ++i)
        m_mapRecord[i] = m_EmptyRecord;
    // A new size repaints the whole window, which then finds its drawing out of date.
    LPCWSTR pszClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursorW(nullptr, IDC_ARROW));
    return CWnd::Create(pszClass, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

// The bitmap must not be selected into a device context when it is deleted; OnPaint therefore
// selects the old one back before it returns.
void CConnectGraph::dropBuffer()
{
    m_bmpBuffer.DeleteObject();
}

// Works before the window exists too: the record is stored, and only the repaint is skipped.
void CConnectGraph::SetRecord(int nIndex, const EquipmentRecord& record)
{
    m_mapRecord[nIndex] = record;
    dropBuffer();
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

// An index of -1 empties all the records. Entries are overwritten, not removed, and an index not
// yet present is added as an empty one.
bool CConnectGraph::ResetRecord(int nIndex)
{
    if (nIndex == -1)
    {
        for (auto& entry : m_mapRecord)
            entry.second = m_EmptyRecord;
    }
    else
    {
        m_mapRecord[nIndex] = m_EmptyRecord;
    }
    dropBuffer();
    if (GetSafeHwnd())
        Invalidate(FALSE);
    return true;
}

void CConnectGraph::initializeText()
{
    for (int i = 0; i < eCaption_Count; ++i)
    {
        const CString strText = ControlLanguageText(eLanguageGroup_Connect, kCaptions[i].nText);
        if (!strText.IsEmpty())
            m_strCaption[i] = strText;
    }
    dropBuffer();
}

// A connected instrument gets four lines, an unconnected one its model, the connection kind and
// where to find it. An unknown index gives an empty text.
CString CConnectGraph::makeInfoText(int nIndex) const
{
    const auto it = m_mapRecord.find(nIndex);
    if (it == m_mapRecord.end())
        return CString();
    const EquipmentRecord& record = it->second;
    CString strText = line(m_strCaption[eCaption_Model], record.m_strModel) + L"\n";
    if (record.m_bConnect)
    {
        CString strMaker, strModel, strSerial, strVersion;
        // A temporary object, needed only to split the identification text; of the four parts,
        // just the version is used.
        CEquipment probe;
        probe.SplitIdn(record.m_strIdn, &strMaker, &strModel, &strSerial, &strVersion);
        strText += line(m_strCaption[eCaption_Option], record.m_strOption) + L"\n";
        strText += line(m_strCaption[eCaption_Serial], record.m_strSerial) + L"\n";
        strText += line(m_strCaption[eCaption_Version], strVersion);
        return strText;
    }
    const int nKind = record.m_nConnectKind;
    // The bounds check comes before the table access, and the -1 of an empty record gives a blank
    // name. As the upper bound is inclusive, the name table needs an entry for eConnectKind_None.
    const CString strKind = nKind >= 0 && nKind <= eConnectKind_None ? kConnectKindNames[nKind] : CString();
    strText += line(m_strCaption[eCaption_Connect], strKind) + L"\n";
    CString strLast;
    switch (nKind)
    {
    case eConnectKind_Usb:
        strLast = line(m_strCaption[eCaption_Serial], record.m_strSerial);
        break;
    case eConnectKind_Ether:
        strLast = line(m_strCaption[eCaption_Address],
                       record.m_nSimPort != 0 ? CString(L"Simulator") : dottedAddress(record.m_dwIpAddress));
        break;
    case eConnectKind_Gpib:
        // The stored index starts at 0 and the number shown at 1, so index 0 reads 1. The COM port
        // below is handled alike: index 2 reads COM3.
        strLast.Format(L"%s\t%d", m_strCaption[eCaption_Address].GetString(), record.m_nGpibIndex + 1);
        break;
    case eConnectKind_Rs232:
        strLast.Format(L"%s\tCOM%d", m_strCaption[eCaption_Port].GetString(), record.m_nComPortIndex + 1);
        break;
    default:
        break;
    }
    return strText + strLast;
}

BOOL CConnectGraph::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased, to avoid flicker; OnPaint covers the whole client area
    // itself.
    return TRUE;
}

void CConnectGraph::OnPaint()
{
    CPaintDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    CDC memDC;
    if (!memDC.CreateCompatibleDC(&dc))
        return;
    if (rcClient != m_rcLast)
        dropBuffer();
    if (!HasBuffer())
    {
        // The bitmap is made from the window's context, because a new memory context holds a
        // monochrome bitmap and would give a monochrome one.
        if (!m_bmpBuffer.CreateCompatibleBitmap(&dc, rcClient.Width(), rcClient.Height()))
            return;
        CBitmap* pOld = memDC.SelectObject(&m_bmpBuffer);
        // Text is drawn opaque on white, whatever background colour m_crBack gives the rest.
        memDC.SetBkMode(OPAQUE);
        memDC.SetBkColor(RGB(255, 255, 255));
        memDC.SetViewportOrg(0, 0);
        memDC.FillSolidRect(&rcClient, m_crBack);
        drawGraph(&memDC);
        ++m_nDrawCount;
        m_rcLast = rcClient;
        dc.BitBlt(0, 0, rcClient.Width(), rcClient.Height(), &memDC, 0, 0, SRCCOPY);
        memDC.SelectObject(pOld);
        return;
    }
    CBitmap* pOld = memDC.SelectObject(&m_bmpBuffer);
    dc.BitBlt(0, 0, rcClient.Width(), rcClient.Height(), &memDC, 0, 0, SRCCOPY);
    memDC.SelectObject(pOld);
}

void CConnectGraph::drawGraph(CDC* pDC)
{
    // A picture that cannot be loaded ends the drawing there.
    CTransBitmap pc;
    if (!pc.LoadImage(IDI_DIAGRAM_PC))
        return;
    const int nPcWidth = pc.GetWidth();
    const int nPcHeight = pc.GetHeight();
    pc.Draw(pDC, kMargin, kMargin, m_crTransparent, TRUE);

    CFont font;
    // A null pOldFont means that the font could not be made; the text then uses the context's
    // present font. Inside the loop, failures use break, not return, so that the old font is still
    // selected back at the end.
    CFont* pOldFont = CreateLabelFont(font, kFontHeight, FW_NORMAL) ? pDC->SelectObject(&font) : nullptr;
    const int nLineHeight = pDC->GetTextExtent(L"0", 1).cy;
    CAppServices* pApp = VxGetApp();

    int y = kMargin;
    int nPosition = 0;
    for (const auto& [nIndex, record] : m_mapRecord)
    {
        // Skipped records take up no position: if only indexes 0 and 2 are valid, they are drawn
        // at positions 0 and 1.
        if (!record.m_bValid || nPosition > 3)
            continue;
        const ConnectWirePictures pictures = ConnectGraphWires(nPosition, record.m_bConnect);
        // With a PC picture 200 wide, positions 1, 2 and 3 have their wires at 140, 80 and 20.
        const int nWireX = nPcWidth - kWireStep * nPosition;
        int nWireHeight = 0;
        if (pictures.nVertical != 0)
        {
            CTransBitmap vertical;
            if (!vertical.LoadImage(pictures.nVertical))
                break;
            nWireHeight = vertical.GetHeight();
            vertical.Draw(pDC, nWireX, nPcHeight + kMargin, m_crTransparent, TRUE);
        }
        CTransBitmap switchPicture;
        if (!switchPicture.LoadImage(pictures.nSwitch))
            break;
        const int nSwitchWidth = switchPicture.GetWidth();
        // The first switch sits beside its instrument, the others near the end of their vertical
        // wire. With a PC height of 100 and a wire of 90, the switch is at 172 and the horizontal
        // wire at 200.
        const int nSwitchY = nPosition == 0 ? y + kSwitchTop : nPcHeight + nWireHeight - kSwitchRaise;
        switchPicture.Draw(pDC, nPcWidth, nSwitchY, m_crTransparent, TRUE);
        if (pictures.nHorizontal != 0)
        {
            CTransBitmap horizontal;
            if (!horizontal.LoadImage(pictures.nHorizontal))
                break;
            horizontal.Draw(pDC, nWireX, nPcHeight + kMargin + nWireHeight, m_crTransparent, TRUE);
        }
        CTransBitmap instrument;
        if (!instrument.LoadImage(ConnectGraphInstrumentPicture(record.m_nEquipmentKind)))
            break;
        const int x = nPcWidth + kSwitchGap + nSwitchWidth;
        const int nWidth = instrument.GetWidth();
        const int nHeight = instrument.GetHeight();
        instrument.Draw(pDC, x, y, m_crTransparent, TRUE);

        const CRect rcText(x, y + nHeight, x + nWidth, y + nHeight + kTextLines * nLineHeight);
        drawInfoText(pDC, rcText, makeInfoText(nIndex));
        // Leaves the load progress display a strip 15 high at the lower edge of the text, stored
        // by position and not by record index.
        if (pApp)
            pApp->m_rcLoadProgress[nPosition] = CRect(x, rcText.bottom - 5, x + nWidth, rcText.bottom + 10);
        // The gap has to hold the text and the progress strip: four lines of 12 plus 10 make 58 of
        // the 70.
        y += nHeight + kRowGap;
        ++nPosition;
    }
    if (pOldFont)
        pDC->SelectObject(pOldFont);
}

void CConnectGraph::drawInfoText(CDC* pDC, const CRect& rect, const CString& strText)
{
    const CSize size = pDC->GetTextExtent(L"0", 1);
    const std::vector<CString> lines = splitText(strText, L'\n');
    for (size_t nLine = 0; nLine < lines.size(); ++nLine)
    {
        const int y = rect.top + static_cast<int>(nLine) * size.cy;
        const std::vector<CString> parts = splitText(lines[nLine], L'\t');
        pDC->TextOut(rect.left, y, parts.front());
        // Columns are measured in widths of "0": at 6 pixels the colon stands at 60 and the value
        // at 66 from the left edge. A line without a tab gets no colon.
        if (parts.size() > 1)
            pDC->TextOut(rect.left + kColonColumn * size.cx, y, L":", 1);
        for (size_t nPart = 1; nPart < parts.size(); ++nPart)
            pDC->TextOut(rect.left + kValueColumn * size.cx, y, parts[nPart]);
    }
}
