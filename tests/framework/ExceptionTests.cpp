/*
 * Checks the exception classes through their throw helpers and their message functions. The first
 * test drives each helper from a table, catches the result as a CException pointer and checks its
 * class, its message and that it is marked for deletion. The second builds exceptions as local
 * objects and checks the variant that copies the message into a caller's buffer. Together they
 * cover both lifetimes that Delete has to tell apart.
 */
#include "FrameworkTest.h"

#include "framework/Exceptions.h"

TEST(CExceptionTest, ThrowHelpersThrowTheirClassByPointer)
{
    // isClass uses dynamic_cast because the handler sees just the base pointer. The row with cause
    // 99 checks the fallback message for a value without its own text, and a missing file name is
    // replaced by "an unnamed file".
    static const struct {
        const char* name;
        void (*raise)();
        bool (*isClass)(CException*);
        LPCWSTR expectedMessage;
    } cases[] = {
        {"user", [] { AfxThrowUserException(); },
         [](CException* e) { return dynamic_cast<CUserException*>(e) != nullptr; }, L""},
        {"memory", [] { AfxThrowMemoryException(); },
         [](CException* e) { return dynamic_cast<CMemoryException*>(e) != nullptr; }, L"Out of memory."},
        {"invalid argument", [] { AfxThrowInvalidArgException(); },
         [](CException* e) { return dynamic_cast<CInvalidArgException*>(e) != nullptr; },
         L"An invalid argument was encountered."},
        {"file", [] { AfxThrowFileException(CFileException::sharingViolation, ERROR_SHARING_VIOLATION, L"C:\\a.ini"); },
         [](CException* e) { return dynamic_cast<CFileException*>(e) != nullptr; },
         L"A sharing violation occurred while accessing C:\\a.ini."},
        {"file without a name", [] { AfxThrowFileException(CFileException::diskFull); },
         [](CException* e) { return dynamic_cast<CFileException*>(e) != nullptr; },
         L"The disk became full while writing an unnamed file."},
        {"file with an unknown cause", [] { AfxThrowFileException(99, -1, L"b"); },
         [](CException* e) { return dynamic_cast<CFileException*>(e) != nullptr; },
         L"An unexpected error occurred while accessing b."},
        {"archive", [] { AfxThrowArchiveException(CArchiveException::endOfFile, L"m.fdt"); },
         [](CException* e) { return dynamic_cast<CArchiveException*>(e) != nullptr; },
         L"Unexpected end of file while reading m.fdt."},
        {"file from an OS error", [] { CFileException::ThrowOsError(ERROR_PATH_NOT_FOUND, L"p"); },
         [](CException* e) {
             // This row also checks the translation: ERROR_PATH_NOT_FOUND must become badPath,
             // while the system code itself stays in m_lOsError.
             auto* f = dynamic_cast<CFileException*>(e);
             return f != nullptr && f->m_cause == CFileException::badPath && f->m_lOsError == ERROR_PATH_NOT_FOUND;
         },
         L"The path of p is invalid."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CException* pCaught = nullptr;
        try {
            c.raise();
        } catch (CException* e) {
            // The pointer outlives the handler because the object is not destroyed when the
            // handler ends; it lives until Delete is called below.
            pCaught = e;
        }
        // An ASSERT, since the following lines dereference the pointer.
        ASSERT_NE(pCaught, nullptr);
        EXPECT_TRUE(pCaught->m_bAutoDelete);
        EXPECT_TRUE(c.isClass(pCaught));
        EXPECT_EQ(pCaught->GetErrorMessage(), c.expectedMessage);
        pCaught->Delete();
    }
}

TEST(CExceptionTest, MessageBufferIsTruncatedAndTerminated)
{
    CFileException error(CFileException::fileNotFound, ERROR_FILE_NOT_FOUND, L"x");
    wchar_t szBuffer[6];
    UINT nHelp = 99;
    // Six elements leave room for five characters and the terminator, so the text is cut to
    // "Could" and the call still returns TRUE. nHelp starts at 99 so that the 0 shows it was
    // really written.
    EXPECT_TRUE(error.GetErrorMessage(szBuffer, 6, &nHelp));
    EXPECT_STREQ(szBuffer, L"Could");
    EXPECT_EQ(nHelp, 0u);

    CUserException user;
    // A user exception has no text: the call returns FALSE and must also clear the buffer, which
    // still holds "Could" from the call above.
    EXPECT_FALSE(user.GetErrorMessage(szBuffer, 6));
    EXPECT_STREQ(szBuffer, L"");

    // Not created for throwing: Delete leaves the object alone.
    error.Delete();
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
}
