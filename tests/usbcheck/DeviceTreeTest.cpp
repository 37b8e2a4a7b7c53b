// The device search over trees of our own, through the configuration-manager seam: the tree a
// Wine prefix shows has no instrument in it.
#include "usbcheck/CheckZQTUSBApp.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

// One node in pre-order: its depth below the root (the first row, depth 0) and its description;
// no description makes the node unreadable.
struct TreeRow {
    int nDepth;
    const char* pszDescription;
};

// A child or sibling of 0 means none, which works because node numbers start at 1.
struct FakeNode {
    std::optional<std::string> description;
    DEVINST dnFirstChild = 0;
    DEVINST dnNextSibling = 0;
};

// The tree the fake calls answer from; DEVINST n is m_nodes[n - 1].
struct FakeTree {
    std::vector<FakeNode> nodes;
    bool bLocateFails = false;
    bool bRootChildFails = false;
    DEVINST dnSiblingFails = 0;  // this node's sibling call fails
    int nLocates = 0;
    std::vector<DEVINST> reads;  // nodes whose description was asked for, in order
};

// The fakes are plain functions without a context argument, so they find their tree here. Check
// sets it for the length of one search; outside that it is null and the fakes must not be called.
FakeTree* g_pTree = nullptr;

// Rows must be in pre-order and go at most one level deeper at a time. For root (0), A (1), A1
// (2), B (1) the nodes get the numbers 1 to 4: A becomes the first child of 1, A1 the first child
// of 2, and B the next sibling of 2.
FakeTree BuildTree(const std::vector<TreeRow>& rows)
{
    FakeTree tree;
    std::vector<DEVINST> lastAtDepth;  // the latest node at each depth
    for (const TreeRow& row : rows) {
        FakeNode node;
        if (row.pszDescription != nullptr)
            node.description = row.pszDescription;
        tree.nodes.push_back(node);
        DEVINST dn = static_cast<DEVINST>(tree.nodes.size());
        // Growing adds a 0 for a new level; shrinking forgets deeper nodes, so a first child under
        // B is not taken for a sibling of A1.
        lastAtDepth.resize(row.nDepth + 1, 0);
        if (row.nDepth > 0) {
            DEVINST dnPrevious = lastAtDepth[row.nDepth];
            DEVINST dnParent = lastAtDepth[row.nDepth - 1];
            // What is left at this depth is either 0 or a node made after the current parent,
            // hence under it.
            if (dnPrevious > dnParent)
                tree.nodes[dnPrevious - 1].dnNextSibling = dn;
            else
                tree.nodes[dnParent - 1].dnFirstChild = dn;
        }
        lastAtDepth[row.nDepth] = dn;
    }
    return tree;
}

CONFIGRET WINAPI FakeLocate(PDEVINST pdn, DEVINSTID_A pDeviceID, ULONG, HMACHINE)
{
    ++g_pTree->nLocates;
    // A null id asks for the root, the one node this fake can locate.
    if (g_pTree->bLocateFails || pDeviceID != nullptr)
        return CR_NO_SUCH_DEVNODE;
    *pdn = 1;
    return CR_SUCCESS;
}

// at() throws for node 0 or a number past the end, so a walk that strays off the tree does not
// pass as one that found no child.
CONFIGRET WINAPI FakeChild(PDEVINST pdn, DEVINST dn, ULONG, HMACHINE)
{
    if (dn == 1 && g_pTree->bRootChildFails)
        return CR_NO_SUCH_DEVNODE;
    *pdn = g_pTree->nodes.at(dn - 1).dnFirstChild;
    return *pdn != 0 ? CR_SUCCESS : CR_NO_SUCH_DEVNODE;
}

CONFIGRET WINAPI FakeSibling(PDEVINST pdn, DEVINST dn, ULONG, HMACHINE)
{
    if (dn == g_pTree->dnSiblingFails)
        return CR_FAILURE;
    *pdn = g_pTree->nodes.at(dn - 1).dnNextSibling;
    return *pdn != 0 ? CR_SUCCESS : CR_NO_SUCH_DEVNODE;
}

// As the system does: the length counts the terminator, and a text that does not fit is not
// given at all.
CONFIGRET WINAPI FakeProperty(DEVINST dn, ULONG ulProperty, PULONG, PVOID pBuffer, PULONG pulLength, ULONG,
                              HMACHINE)
{
    // Noted before the outcome is known, so unreadable nodes count as visited too.
    g_pTree->reads.push_back(dn);
    const std::optional<std::string>& description = g_pTree->nodes.at(dn - 1).description;
    if (ulProperty != CM_DRP_DEVICEDESC || !description)
        return CR_NO_SUCH_VALUE;
    ULONG ulNeeded = static_cast<ULONG>(description->size() + 1);
    if (ulNeeded > *pulLength) {
        *pulLength = ulNeeded;
        return CR_BUFFER_SMALL;
    }
    std::memcpy(pBuffer, description->c_str(), ulNeeded);
    *pulLength = ulNeeded;
    return CR_SUCCESS;
}

CONFIGRET WINAPI FakeDisconnect(HMACHINE)
{
    return CR_SUCCESS;
}

const ConfigManagerCalls kFakeCalls = {FakeLocate, FakeChild, FakeSibling, FakeProperty, FakeDisconnect};

int Check(FakeTree& tree)
{
    g_pTree = &tree;
    CCheckZQTUSBApp app(kFakeCalls);
    int nResult = app.CheckDevice();
    g_pTree = nullptr;
    return nResult;
}

// The 20 characters of the first text and 460 spaces, 481 bytes with the terminator. It begins
// with the text searched for, so comparing only a cut-off beginning would give a match.
const std::string kLongDescription = "VQ Series USB Device" + std::string(460, ' ');

struct SearchCase {
    const char* name;
    std::vector<TreeRow> rows;
    int nExpected;
};

TEST(DeviceTree, OnlyTheExactDescriptionsAreFound)
{
    // The first two trees cover one text each; the others differ by position, case, spaces or
    // extra text, or have nothing to compare.
    static const SearchCase cases[] = {
        {"instrument beside other devices",
         {{0, "root"}, {1, "PCI bus"}, {2, "USB Root Hub"}, {3, "VQ Series USB Device"}, {1, "Keyboard"}},
         1},
        {"other family",
         {{0, "root"}, {1, "PCI bus"}, {2, "USB Root Hub"}, {3, "LN series"}},
         1},
        {"the root itself is never compared", {{0, "VQ Series USB Device"}, {1, "PCI bus"}}, 0},
        {"case differs", {{0, "root"}, {1, "vq series usb device"}, {1, "LN Series"}}, 0},
        {"spaces differ",
         {{0, "root"}, {1, "VQ Series USB Device "}, {1, " LN series"}, {1, "VQ Series  USB Device"}},
         0},
        {"longer text", {{0, "root"}, {1, "VQ Series USB Device (COM3)"}, {1, "LN series 2"}}, 0},
        {"unreadable nodes", {{0, "root"}, {1, nullptr}, {2, nullptr}}, 0},
        {"no devices below the root", {{0, "root"}}, 0},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeTree tree = BuildTree(c.rows);
        EXPECT_EQ(c.nExpected, Check(tree));
    }
}

TEST(DeviceTree, DescriptionOverTheBufferIsUnreadableAndTheWalkGoesOn)
{
    FakeTree tree = BuildTree({{0, "root"}, {1, kLongDescription.c_str()}, {1, "LN series"}});
    EXPECT_EQ(1, Check(tree));
    // Each text takes a locate of its own: the first walk finds nothing, the second starts again
    // at the root and finds node 3.
    EXPECT_EQ(2, tree.nLocates) << "the long description must not have matched the first text";

    FakeTree alone = BuildTree({{0, "root"}, {1, kLongDescription.c_str()}});
    EXPECT_EQ(0, Check(alone));
}

TEST(DeviceTree, FirstTextFoundStopsTheSearch)
{
    FakeTree tree = BuildTree(
        {{0, "root"}, {1, "PCI bus"}, {2, "VQ Series USB Device"}, {2, "LN series"}, {1, "LN series"}});
    EXPECT_EQ(1, Check(tree));
    EXPECT_EQ(1, tree.nLocates);
    // Node 2 is the bus and node 3 the match; the root is not read, and nodes 4 and 5 are not
    // reached.
    EXPECT_EQ((std::vector<DEVINST>{2, 3}), tree.reads);
}

TEST(DeviceTree, SecondTextGivesOneOnlyAfterAFullWalk)
{
    FakeTree tree = BuildTree({{0, "root"}, {1, "PCI bus"}, {2, "USB Root Hub"}, {1, "LN series"}, {1, "Mouse"}});
    EXPECT_EQ(1, Check(tree));
    EXPECT_EQ(2, tree.nLocates);
    // Every node but the root for the first text, then up to the match for the second.
    EXPECT_EQ((std::vector<DEVINST>{2, 3, 4, 5, 2, 3, 4}), tree.reads);
}

TEST(DeviceTree, PreOrderReachesDeepChildrenBeforeLaterSiblings)
{
    // Numbers follow the rows: A1a-i is 5, LN series 6, A2 7 and B 8. The first text reads through
    // to 8; the second stops at 6, before A2 and B, because children come before later siblings.
    FakeTree tree = BuildTree({{0, "root"},
                               {1, "A"},
                               {2, "A1"},
                               {3, "A1a"},
                               {4, "A1a-i"},
                               {5, "LN series"},
                               {2, "A2"},
                               {1, "B"}});
    EXPECT_EQ(1, Check(tree));
    EXPECT_EQ((std::vector<DEVINST>{2, 3, 4, 5, 6, 7, 8, 2, 3, 4, 5, 6}), tree.reads);
}

TEST(DeviceTree, FailedCallsEndTheirPartOfTheWalk)
{
    const std::vector<TreeRow> rows = {{0, "root"}, {1, "PCI bus"}, {1, "VQ Series USB Device"}};
    {
        SCOPED_TRACE("root cannot be located");
        FakeTree tree = BuildTree(rows);
        // Without a root no walk can start, so both texts fail before a description is read.
        tree.bLocateFails = true;
        EXPECT_EQ(0, Check(tree));
        EXPECT_TRUE(tree.reads.empty());
    }
    {
        SCOPED_TRACE("root has no readable first child");
        FakeTree tree = BuildTree(rows);
        tree.bRootChildFails = true;
        EXPECT_EQ(0, Check(tree));
        EXPECT_TRUE(tree.reads.empty());
    }
    {
        SCOPED_TRACE("a failed sibling call makes the node the last sibling");
        FakeTree tree = BuildTree(rows);
        tree.dnSiblingFails = 2;
        EXPECT_EQ(0, Check(tree));
        // Node 3, the match, is linked only as the sibling of node 2, so each of the two texts
        // reads node 2 and stops.
        EXPECT_EQ((std::vector<DEVINST>{2, 2}), tree.reads);
    }
}

}  // namespace
