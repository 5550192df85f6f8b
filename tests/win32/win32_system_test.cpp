// The Win32 layer's start-up pieces: the code page, the memory, the module's names, the error
// mode, and the resources that the build puts into quillet-cli.exe.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/module_names.h"
#include "platform/system_info.h"
#include "platform/win32/error_mode.h"
#include "res/version.h"
#include "support/scenario_name.h"
#include "win32/support.h"

namespace quillet {
namespace {

using platform::CodePageFromLocale;

// On a system whose ANSI code page is 932, CodePageFromLocale must give Cp932.
TEST(CodePageFromLocale, FollowsTheSystemsAnsiCodePage) {
    // The suite runs in 932 (wine_main.cpp has checked it).
    ASSERT_EQ(::GetACP(), 932U);
    EXPECT_EQ(CodePageFromLocale(), CodePage::Cp932);
}

// The walk's lead bytes must be the system's own for every double-byte code page it knows, and
// a single-byte code page must have none.
TEST(IsLeadByte, AgreesWithTheSystemForEveryByte) {
    struct Known {
        UINT system;
        CodePage walk;
    };
    for (const Known known :
         {Known{932, CodePage::Cp932}, Known{936, CodePage::Cp936}, Known{949, CodePage::Cp949},
          Known{950, CodePage::Cp950}, Known{1252, CodePage::None}}) {
        CPINFO info{};
        // GetCPInfo is used only to confirm the code page is installed, so a missing one fails as
        // such rather than as 256 mismatches.
        ASSERT_NE(::GetCPInfo(known.system, &info), FALSE) << known.system << " is installed";
        for (unsigned byte = 0; byte < 256; ++byte) {
            EXPECT_EQ(IsLeadByte(known.walk, static_cast<unsigned char>(byte)),
                      ::IsDBCSLeadByteEx(known.system, static_cast<BYTE>(byte)) != FALSE)
                << "code page " << known.system << ", byte 0x" << std::hex << byte;
        }
    }
}

TEST(AvailableMemoryBytes, IsKnown) {
    const std::uint64_t bytes = platform::AvailableMemoryBytes();
    // 64 << 20 is 64 MiB, and 1 << 50 is 1 PiB.
    EXPECT_GE(bytes, std::uint64_t{64} << 20);
    EXPECT_LT(bytes, std::uint64_t{1} << 50) << "not the 'unknown' fallback";
}

struct ModuleCase {
    const char* scenario;
    std::string path;
    std::string exeName;
    std::string helpFile;
};

class NamesFromModulePathTest : public ::testing::TestWithParam<ModuleCase> {};

TEST_P(NamesFromModulePathTest, TakesTheFilePartWithoutItsExtension) {
    const ModuleCase& c = GetParam();
    // The file part is the text after the last backslash, slash or drive colon. The help path
    // replaces the file part's last extension with ".html", or appends ".html" when there is none,
    // as for "gen". A dot in a folder name is not an extension, and "gen.v2.exe" loses only
    // ".exe". Under Cp932, "\x83\\\x95\\" stays one two-character name instead of being split at
    // its 0x5C bytes.
    const platform::ModuleNames names = platform::NamesFromModulePath(c.path, CodePage::Cp932);
    EXPECT_EQ(names.exeName, c.exeName);
    // The application title is expected to match the executable name.
    EXPECT_EQ(names.appTitle, c.exeName);
    EXPECT_EQ(names.helpFilePath, c.helpFile);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NamesFromModulePathTest,
    ::testing::Values(
        ModuleCase{"program files", "C:\\Program Files\\Quillet\\Quillet.exe", "Quillet",
                   "C:\\Program Files\\Quillet\\Quillet.html"},
        ModuleCase{"forward slashes", "C:/tools/gen2.exe", "gen2", "C:/tools/gen2.html"},
        ModuleCase{"drive without a folder", "D:gen2.exe", "gen2", "D:gen2.html"},
        ModuleCase{"dots in folder names", "C:\\a.b\\gen", "gen", "C:\\a.b\\gen.html"},
        ModuleCase{"0x5C second byte in the name", "C:\\\x83\\\x95\\.exe", "\x83\\\x95\\",
                   "C:\\\x83\\\x95\\.html"},
        ModuleCase{"network share", "\\\\srv\\tools\\gen.v2.exe", "gen.v2",
                   "\\\\srv\\tools\\gen.v2.html"}),
    testing::ScenarioName());

TEST(ModulePath, IsTheRunningProgramsFullPath) {
    const std::string path = platform::ModulePath("fallback");
    // Must agree with the support library's own ModulePath, which the child-process cases use to
    // start this program.
    EXPECT_EQ(path, testing::ModulePath());
    EXPECT_TRUE(path.ends_with("\\win32_platform_tests.exe")) << path;
    // A drive letter followed by ":\" shows the path is absolute.
    EXPECT_EQ(path.substr(1, 2), ":\\") << path;
}

TEST(QuietSystemErrorBoxes, AddsBothFlagsAndKeepsTheRest) {
    ::SetErrorMode(SEM_NOGPFAULTERRORBOX);
    platform::QuietSystemErrorBoxes();
    EXPECT_EQ(::GetErrorMode(), static_cast<UINT>(SEM_NOGPFAULTERRORBOX | SEM_FAILCRITICALERRORS |
                                                  SEM_NOOPENFILEERRORBOX));
}

// Converts UTF-8 to UTF-16. Each UTF-16 unit comes from at least one UTF-8 byte, so utf8.size()
// units always suffice. The result is then cut to the count returned, which is 0, leaving the
// string empty, if the conversion fails.
std::wstring Wide(std::string_view utf8) {
    std::wstring wide(utf8.size(), L'\0');
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                             wide.data(), static_cast<int>(wide.size()));
    wide.resize(static_cast<std::size_t>(length));
    return wide;
}

// Every unit at or above 0x80 becomes '?', so a wide key or query can be printed in a gtest
// failure message, which takes narrow text.
std::string Narrow(const std::wstring& wide) {
    std::string narrow;
    for (const wchar_t unit : wide) {
        narrow += unit < 0x80 ? static_cast<char>(unit) : '?';
    }
    return narrow;
}

// The program's version block and icon, as Explorer's properties page reads them.
TEST(QuilletCliResources, HoldTheVersionBlockAndTheIcon) {
    // The path is built from this test program's folder, two levels up and then into cli, joining
    // the literal with the name macro at compile time.
    const std::string program = testing::ModuleFolder() + "\\..\\..\\cli\\" QUILLET_CLI_NAME;
    DWORD ignored = 0;
    // A size of 0 means the file has no version resource.
    const DWORD size = ::GetFileVersionInfoSizeA(program.c_str(), &ignored);
    ASSERT_GT(size, 0U) << program;
    std::vector<char> block(size);
    ASSERT_NE(::GetFileVersionInfoA(program.c_str(), 0, size, block.data()), FALSE);

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // The query "\\" returns the root of the block, which is the fixed-size VS_FIXEDFILEINFO.
    ASSERT_NE(::VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &length),
              FALSE);
    const auto [major, minor, patch, tweak] = version::kFileVersion;
    EXPECT_EQ(fixed->dwFileVersionMS, static_cast<DWORD>(major << 16 | minor));
    EXPECT_EQ(fixed->dwFileVersionLS, static_cast<DWORD>(patch << 16 | tweak));
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000U) << "1.0";
    EXPECT_EQ(fixed->dwProductVersionLS, 0U) << ".0.0";

    struct Translation {
        WORD language;
        WORD codePage;
    };
    Translation* translation = nullptr;
    // The Translation value is an array of language and code page pairs. Its length is in bytes,
    // so two pairs take 2 * 4 = 8 bytes.
    ASSERT_NE(::VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation",
                               reinterpret_cast<void**>(&translation), &length),
              FALSE);
    ASSERT_EQ(length, 2 * sizeof(Translation)) << "a Japanese and an English string table";
    EXPECT_EQ(translation[0].language, 0x0411) << "Japanese first";
    EXPECT_EQ(translation[1].language, 0x0409) << "then English";
    EXPECT_EQ(translation[0].codePage, 1200) << "Unicode";
    EXPECT_EQ(translation[1].codePage, 1200) << "Unicode";

    // Its own names: not the window program's (Quillet.EXE, "Quillet ｱﾌﾟﾘｹｰｼｮﾝ"). The English
    // table names it without the half-width katakana, which an English system would show.
    struct Expected {
        const wchar_t* table;
        const wchar_t* key;
        std::string_view value;
    };
    // Each table key is the language followed by the code page, in hex. "041104b0" is 0x0411 with
    // 0x04B0, which is 1200, matching the translation pairs checked above.
    const std::vector<Expected> strings{
        {L"041104b0", L"ProductName", version::kProductName},
        {L"041104b0", L"FileDescription", "Quillet ｺﾏﾝﾄﾞﾗｲﾝ"},
        {L"041104b0", L"InternalName", "quillet-cli"},
        {L"041104b0", L"OriginalFilename", "quillet-cli.exe"},
        {L"041104b0", L"FileVersion", "1, 0, 0, 0"},
        {L"041104b0", L"LegalCopyright", version::kLegalCopyright},
        {L"040904b0", L"ProductName", "Quillet"},
        {L"040904b0", L"FileDescription", "Quillet command line"},
        {L"040904b0", L"InternalName", "quillet-cli"},
        {L"040904b0", L"OriginalFilename", "quillet-cli.exe"},
        {L"040904b0", L"FileVersion", "1, 0, 0, 0"},
        {L"040904b0", L"CompanyName", version::kCompanyName},
        {L"040904b0", L"LegalCopyright", version::kLegalCopyright},
    };
    // Each string is read from its own table and compared with the expected UTF-8 value converted
    // to UTF-16, so the half-width katakana description is checked character by character.
    for (const Expected& expected : strings) {
        const std::wstring query =
            std::wstring(L"\\StringFileInfo\\") + expected.table + L"\\" + expected.key;
        wchar_t* value = nullptr;
        ASSERT_NE(::VerQueryValueW(block.data(), query.c_str(), reinterpret_cast<void**>(&value),
                                   &length),
                  FALSE)
            << Narrow(query);
        EXPECT_EQ(std::wstring(value), Wide(expected.value)) << Narrow(query);
    }

    // Loading as a data file maps the executable's resources without running any of its code.
    const HMODULE module = ::LoadLibraryExA(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr);
    EXPECT_NE(::FindResourceA(module, MAKEINTRESOURCEA(128), MAKEINTRESOURCEA(14)), nullptr)
        << "the icon group (RT_GROUP_ICON) under IDI_APP_ICON";
    // Its manifest: the Windows versions it was made for, and no elevation.
    const HRSRC found = ::FindResourceA(module, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
    ASSERT_NE(found, nullptr)
        << "a manifest (RT_MANIFEST) under CREATEPROCESS_MANIFEST_RESOURCE_ID";
    const auto* bytes = static_cast<const char*>(::LockResource(::LoadResource(module, found)));
    ASSERT_NE(bytes, nullptr);
    // The resource has no terminator, so its exact size from SizeofResource bounds the string.
    const std::string manifest(bytes, ::SizeofResource(module, found));
    EXPECT_NE(manifest.find("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"), std::string::npos)
        << "Windows 10 and 11 among the supported versions";
    EXPECT_NE(manifest.find("level=\"asInvoker\""), std::string::npos);
    ::FreeLibrary(module);
}

}  // namespace
}  // namespace quillet
