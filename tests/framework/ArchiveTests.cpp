/*
 * Exercises CArchive by comparing exact bytes on disk with the values that went in or come out.
 * Storing tests run a lambda against a storing archive and read the finished file back. Loading
 * tests write hand-built bytes first and then extract from them. Both directions go through one
 * file in the test's folder, so each helper call replaces what the previous one left there.
 * Expected failures arrive as CArchiveException pointers, whose cause is compared with the one in
 * the case table.
 */
#include "FrameworkTest.h"

#include "framework/Archive.h"
#include "framework/Exceptions.h"

#include <functional>
#include <string>

namespace {

// The helpers share a single path, so the result of one must be taken before the next is called.
// The byte strings they exchange may contain zero bytes and rely on std::string carrying its own
// length.
class ArchiveTest : public TempFolderTest {
protected:
    // The bytes an archive stores for store.
    std::string Stored(const std::function<void(CArchive&)>& store)
    {
        {
            // The inner scope ends the life of both objects before ReadBytes opens the same path.
            // The archive is declared after the file and so is destroyed before it, which keeps
            // the file alive for as long as the archive may write to it.
            CFile file(Path(), CFile::modeCreate | CFile::modeWrite);
            CArchive ar(&file, CArchive::store);
            store(ar);
            ar.Close();
        }
        return ReadBytes(Path());
    }

    // The cause of the CArchiveException that loading bytes with pfnLoad throws, -1 when none.
    int LoadCause(const std::string& bytes, void (*pfnLoad)(CArchive&))
    {
        WriteBytes(Path(), bytes);
        CFile file(Path(), CFile::modeRead);
        CArchive ar(&file, CArchive::load);
        try {
            // Catching just CArchiveException is deliberate in effect: another exception type
            // escapes and fails the test instead of being reported as a cause.
            pfnLoad(ar);
        } catch (CArchiveException* e) {
            // The cause is copied before Delete, because Delete destroys an exception that was
            // thrown by a helper and e must not be read afterwards.
            int cause = e->m_cause;
            EXPECT_EQ(e->m_strFileName, Path());
            e->Delete();
            return cause;
        }
        return -1;
    }

    CString Load(const std::string& bytes)
    {
        WriteBytes(Path(), bytes);
        CFile file(Path(), CFile::modeRead);
        CArchive ar(&file, CArchive::load);
        CString str;
        ar >> str;
        // The input must end with the int 0x55, stored as 55 00 00 00. If the string load takes
        // one byte too many or too few, this int comes out different, so the check proves where
        // the string ended.
        int nAfter = 0;
        ar >> nAfter;
        EXPECT_EQ(nAfter, 0x55);
        return str;
    }

    CString Path() const { return PathOf(L"archive.bin"); }
};

std::string header(std::initializer_list<unsigned char> bytes)
{
    // Building from a range keeps zero bytes. A plain literal converted to std::string would stop
    // at its first zero, so 01 00 00 00 would shrink to one byte.
    return std::string(bytes.begin(), bytes.end());
}

// n units of U+0141, whose two bytes differ, so byte order shows.
CString repeated(int nLength)
{
    return CString(L'\x0141', nLength);
}

std::string repeatedBytes(int nLength)
{
    std::string bytes;
    // Each unit 0x0141 adds its low byte 41 and then its high byte 01, so the result has 2 *
    // nLength bytes.
    for (int i = 0; i < nLength; ++i)
        bytes += "\x41\x01";
    return bytes;
}

}  // namespace

TEST_F(ArchiveTest, NumbersAreLittleEndian)
{
    // Literals serve as expected values where no byte is zero; the other rows use header or a
    // counted string. For example, -2 is 0xFFFFFFFE and gives FE FF FF FF, while 1.0f is
    // 0x3F800000 and gives 00 00 80 3F.
    static const struct {
        const char* name;
        void (*store)(CArchive&);
        std::string expected;
    } cases[] = {
        {"BYTE", [](CArchive& ar) { ar << static_cast<BYTE>(0xAB); }, "\xAB"},
        {"WORD", [](CArchive& ar) { ar << static_cast<WORD>(0x1234); }, "\x34\x12"},
        {"int", [](CArchive& ar) { ar << -2; }, "\xFE\xFF\xFF\xFF"},
        {"LONG", [](CArchive& ar) { ar << static_cast<LONG>(0x01020304); }, "\x04\x03\x02\x01"},
        {"DWORD", [](CArchive& ar) { ar << static_cast<DWORD>(0x89ABCDEF); }, "\xEF\xCD\xAB\x89"},
        {"UINT", [](CArchive& ar) { ar << 1u; }, header({1, 0, 0, 0})},
        {"LONGLONG", [](CArchive& ar) { ar << -1LL; }, std::string(8, '\xFF')},
        {"ULONGLONG", [](CArchive& ar) { ar << 0x0102030405060708ULL; }, header({8, 7, 6, 5, 4, 3, 2, 1})},
        {"float", [](CArchive& ar) { ar << 1.0f; }, header({0, 0, 0x80, 0x3F})},
        {"double", [](CArchive& ar) { ar << -2.0; }, header({0, 0, 0, 0, 0, 0, 0, 0xC0})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Stored(c.store), c.expected);
    }
}

TEST_F(ArchiveTest, NumbersLoadBackAndThenEndOfFile)
{
    Stored([](CArchive& ar) {
        ar << static_cast<BYTE>(7) << static_cast<WORD>(65535) << -5 << static_cast<LONG>(-6) << 0xFFFFFFFFul
           << 9u << -123456789012LL << 123456789012ULL << 0.5f << 1e300;
    });
    CFile file(Path(), CFile::modeRead);
    CArchive ar(&file, CArchive::load);
    BYTE by;
    WORD w;
    int i;
    LONG l;
    DWORD dw;
    UINT u;
    LONGLONG ll;
    ULONGLONG ull;
    float f;
    double d;
    // The numbers carry no type tag, so the extraction order and types must match the store above
    // exactly. A WORD read as an int would take two bytes of the next value and shift the rest.
    ar >> by >> w >> i >> l >> dw >> u >> ll >> ull >> f >> d;
    EXPECT_EQ(by, 7);
    EXPECT_EQ(w, 65535);
    EXPECT_EQ(i, -5);
    EXPECT_EQ(l, -6);
    EXPECT_EQ(dw, 0xFFFFFFFFul);
    EXPECT_EQ(u, 9u);
    EXPECT_EQ(ll, -123456789012LL);
    EXPECT_EQ(ull, 123456789012ULL);
    EXPECT_EQ(f, 0.5f);
    EXPECT_EQ(d, 1e300);
    EXPECT_TRUE(ar.IsLoading());
    EXPECT_FALSE(ar.IsStoring());
    EXPECT_EQ(ar.GetFile(), &file);
    char ch;
    // At the end of the data Read reports a count of 0, whereas operator>> throws endOfFile, as
    // ShortReadThrowsEndOfFile checks.
    EXPECT_EQ(ar.Read(&ch, 1), 0u);
}

// FF, FFFE, then the length in the smallest form that holds it, then UTF-16LE units.
TEST_F(ArchiveTest, StringsUseTheTaggedUtf16Form)
{
    // The lengths sit on both sides of each change of form. 254 fits in the byte FE; 255 needs the
    // escape FF followed by the word FF 00. The word form stops at 0xFFFD because FF followed by
    // the word 0xFFFE is the mark itself, so 0xFFFE moves on to FF, FF FF and a double word.
    static const struct {
        const char* name;
        int length;
        std::string header;
    } cases[] = {
        {"empty", 0, header({0xFF, 0xFE, 0xFF, 0x00})},
        {"one unit", 1, header({0xFF, 0xFE, 0xFF, 0x01})},
        {"254: last byte length", 254, header({0xFF, 0xFE, 0xFF, 0xFE})},
        {"255: first word length", 255, header({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x00})},
        {"0xFFFD: last word length", 0xFFFD, header({0xFF, 0xFE, 0xFF, 0xFF, 0xFD, 0xFF})},
        {"0xFFFE: first double-word length", 0xFFFE,
         header({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
        {"0x10000", 0x10000, header({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The lambda captures c, which a plain function pointer could not hold; that is why Stored
        // takes a std::function. The trailing 0x55 is the int that Load expects after the string.
        std::string bytes = Stored([&c](CArchive& ar) { ar << repeated(c.length) << 0x55; });
        EXPECT_EQ(bytes, c.header + repeatedBytes(c.length) + header({0x55, 0, 0, 0}));
        EXPECT_EQ(Load(bytes), repeated(c.length));
    }
}

TEST_F(ArchiveTest, StringsLoadFromTheAnsiForm)
{
    // Without the mark, the length counts single bytes: FF 00 01 means 0x0100, or 256 characters.
    // With the mark it counts UTF-16 units, so the last row needs 512 bytes for 256 units, each
    // pair of 'c' bytes forming 0x6363. The literal "\x03" "abc" is split because a, b and c would
    // otherwise be read as more hex digits.
    const struct {
        const char* name;
        std::string bytes;
        CString expected;
    } cases[] = {
        {"byte length", std::string("\x03" "abc", 4), L"abc"},
        {"empty", std::string(1, '\0'), L""},
        {"word length", header({0xFF, 0x00, 0x01}) + std::string(256, 'a'), CString(L'a', 256)},
        {"double-word length", header({0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}) + std::string(0x10000, 'b'),
         CString(L'b', 0x10000)},
        {"mark then word length", header({0xFF, 0xFE, 0xFF, 0xFF, 0x00, 0x01}) + std::string(512, 'c'),
         CString(L'\x6363', 256)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Load(c.bytes + header({0x55, 0, 0, 0})), c.expected);
    }
}

TEST_F(ArchiveTest, ShortReadThrowsEndOfFile)
{
    // Each row ends before the value does. The UTF-16 row announces 3 units, or 6 bytes, and
    // supplies 4. The damaged row announces 0x00FFFFFF units with no body, and must still end as
    // endOfFile rather than as some other exception.
    static const struct {
        const char* name;
        std::string bytes;
        void (*load)(CArchive&);
    } cases[] = {
        {"int from three bytes", "\x01\x02\x03",
         [](CArchive& ar) {
             int i;
             ar >> i;
         }},
        {"double from seven bytes", std::string(7, '\0'),
         [](CArchive& ar) {
             double d;
             ar >> d;
         }},
        {"string mark cut", "\xFF\xFE",
         [](CArchive& ar) {
             CString s;
             ar >> s;
         }},
        {"UTF-16 string body cut", header({0xFF, 0xFE, 0xFF, 0x03, 0x41, 0x00, 0x42, 0x00}),
         [](CArchive& ar) {
             CString s;
             ar >> s;
         }},
        {"ANSI string body cut", "\x05" "ab",
         [](CArchive& ar) {
             CString s;
             ar >> s;
         }},
        {"damaged length larger than the file", header({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00}),
         [](CArchive& ar) {
             CString s;
             ar >> s;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LoadCause(c.bytes, c.load), CArchiveException::endOfFile);
    }
}

TEST_F(ArchiveTest, WrongDirectionOrClosedArchiveThrows)
{
    static const struct {
        const char* name;
        UINT mode;
        void (*use)(CArchive&);
        int expectedCause;
    } cases[] = {
        {"write while loading", CArchive::load, [](CArchive& ar) { ar << 1; }, CArchiveException::readOnly},
        {"read while storing", CArchive::store,
         [](CArchive& ar) {
             int i;
             ar >> i;
         },
         CArchiveException::writeOnly},
        {"use after close", CArchive::store,
         [](CArchive& ar) {
             ar.Close();
             ar << 1;
         },
         CArchiveException::genericException},
    };
    WriteBytes(Path(), "1234");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file is open for both reading and writing, so a refusal must come from the archive's
        // own direction or closed state and not from the file's access mode.
        CFile file(Path(), CFile::modeReadWrite);
        CArchive ar(&file, c.mode);
        int cause = -1;
        try {
            c.use(ar);
        } catch (CArchiveException* e) {
            cause = e->m_cause;
            e->Delete();
        }
        EXPECT_EQ(cause, c.expectedCause);
    }
}

// Bytes reach the file when the 4096-byte buffer fills and at Close (or destruction).
TEST_F(ArchiveTest, StoringBuffersUntilFullOrClosed)
{
    const std::string data(5000, 'd');
    {
        CFile file(Path(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        ar.Write(data.data(), 4000);
        EXPECT_EQ(file.GetLength(), 0u);
        // The first 4000 bytes stay in the buffer. Of these 1000, 96 fill it and send 4096 bytes
        // to the file, and 904 wait for Flush, which brings the length to 5000.
        ar.Write(data.data(), 1000);
        EXPECT_EQ(file.GetLength(), 4096u);
        ar.Flush();
        EXPECT_EQ(file.GetLength(), 5000u);
        // Left in the buffer on purpose: the archive's destructor has to write these four bytes
        // while file is still open.
        ar << 0x55;
    }
    EXPECT_EQ(ReadBytes(Path()), data + header({0x55, 0, 0, 0}));
}

TEST_F(ArchiveTest, LoadingCloseLeavesTheFileAtTheNextUnreadByte)
{
    WriteBytes(Path(), std::string(100, 'z'));
    CFile file(Path(), CFile::modeRead);
    CArchive ar(&file, CArchive::load);
    int i;
    ar >> i;
    // The whole file is shorter than the buffer, so extracting one int already moves the file
    // position to 100. Close has to step back over the 96 unread bytes, which gives 4.
    EXPECT_EQ(file.GetPosition(), 100u);
    ar.Close();
    EXPECT_EQ(file.GetPosition(), 4u);
    EXPECT_EQ(ar.GetFile(), nullptr);
}
