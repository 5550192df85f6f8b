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
    const platform::ModuleNames names = platform::NamesFromModulePath(c.path, CodePage::Cp932);
    EXPECT_EQ(names.exeName, c.exeName);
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
    EXPECT_EQ(path, testing::ModulePath());
    EXPECT_TRUE(path.ends_with("\\win32_platform_tests.exe")) << path;
    EXPECT_EQ(path.substr(1, 2), ":\\") << path;
}

TEST(QuietSystemErrorBoxes, AddsBothFlagsAndKeepsTheRest) {
    ::SetErrorMode(SEM_NOGPFAULTERRORBOX);
    platform::QuietSystemErrorBoxes();
    EXPECT_EQ(::GetErrorMode(), static_cast<UINT>(SEM_NOGPFAULTERRORBOX | SEM_FAILCRITICALERRORS |
                                                  SEM_NOOPENFILEERRORBOX));
}

std::wstring Wide(std::string_view utf8) {
    std::wstring wide(utf8.size(), L'\0');
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                             wide.data(), static_cast<int>(wide.size()));
    wide.resize(static_cast<std::size_t>(length));
    return wide;
}

// The program's version block and icon, as Explorer's properties page reads them.
TEST(QuilletCliResources, HoldTheVersionBlockAndTheIcon) {
    const std::string program = testing::ModuleFolder() + "\\..\\..\\cli\\" QUILLET_CLI_NAME;
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeA(program.c_str(), &ignored);
    ASSERT_GT(size, 0U) << program;
    std::vector<char> block(size);
    ASSERT_NE(::GetFileVersionInfoA(program.c_str(), 0, size, block.data()), FALSE);

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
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
    ASSERT_NE(::VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation",
                               reinterpret_cast<void**>(&translation), &length),
              FALSE);
    ASSERT_EQ(length, sizeof(Translation)) << "one string table";
    EXPECT_EQ(translation->language, 0x0411) << "Japanese";
    EXPECT_EQ(translation->codePage, 1200) << "Unicode";

    // Its own names: not the window program's (Quillet.EXE, "Quillet ｱﾌﾟﾘｹｰｼｮﾝ").
    const std::array<std::pair<const wchar_t*, std::string_view>, 6> strings{{
        {L"ProductName", version::kProductName},
        {L"FileDescription", "Quillet ｺﾏﾝﾄﾞﾗｲﾝ"},
        {L"InternalName", "quillet-cli"},
        {L"OriginalFilename", "quillet-cli.exe"},
        {L"FileVersion", "1, 0, 0, 0"},
        {L"LegalCopyright", version::kLegalCopyright},
    }};
    for (const auto& [key, expected] : strings) {
        const std::wstring query = std::wstring(L"\\StringFileInfo\\041104b0\\") + key;
        wchar_t* value = nullptr;
        ASSERT_NE(::VerQueryValueW(block.data(), query.c_str(), reinterpret_cast<void**>(&value),
                                   &length),
                  FALSE);
        EXPECT_EQ(std::wstring(value), Wide(expected));
    }

    const HMODULE module = ::LoadLibraryExA(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr);
    EXPECT_NE(::FindResourceA(module, MAKEINTRESOURCEA(128), MAKEINTRESOURCEA(14)), nullptr)
        << "the icon group (RT_GROUP_ICON) under IDI_APP_ICON";
    ::FreeLibrary(module);
}

}  // namespace
}  // namespace quillet
