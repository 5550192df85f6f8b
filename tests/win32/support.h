#pragma once

// Files, folders and child processes for the suites that run under Wine, on the ANSI calls the
// program itself uses, so that paths are the same bytes in the tests and in the program.

#include <windows.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace quillet::testing {

inline std::wstring Widen(const std::string& ansi);

// A suite started with this switch as its first argument runs RunChild instead of its cases.
inline constexpr const char* kChildSwitch = "--quillet-child";

// What a child started by a case does, as another process than the one holding a file:
//   open-read PATH / open-write PATH: opens PATH with every share flag and ends with 0, or
//   with the open's error code.
inline int RunChild(int argc, char** argv) {
    if (argc != 2) {
        return -1;
    }
    const std::string action = argv[0];
    const DWORD access = action == "open-write" ? GENERIC_WRITE : GENERIC_READ;
    const HANDLE handle =
        ::CreateFileA(argv[1], access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return static_cast<int>(::GetLastError());
    }
    ::CloseHandle(handle);
    return 0;
}

inline std::string ModulePath() {
    std::string path(MAX_PATH * 4, '\0');
    const DWORD length =
        ::GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    path.resize(length);
    return path;
}

// The folder of the running suite: the program under test is built beside it.
inline std::string ModuleFolder() {
    const std::string path = ModulePath();
    return path.substr(0, path.find_last_of('\\'));
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    const HANDLE handle = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        throw std::runtime_error("cannot create " + path);
    }
    DWORD written = 0;
    const BOOL ok =
        ::WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    ::CloseHandle(handle);
    if (ok == FALSE || written != bytes.size()) {
        throw std::runtime_error("cannot write " + path);
    }
}

// The file's bytes, or "<missing>" when it cannot be opened.
inline std::string ReadBytes(const std::string& path) {
    const HANDLE handle =
        ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return "<missing>";
    }
    std::string bytes;
    char chunk[4096];
    DWORD got = 0;
    while (::ReadFile(handle, chunk, sizeof(chunk), &got, nullptr) != FALSE && got > 0) {
        bytes.append(chunk, got);
    }
    ::CloseHandle(handle);
    return bytes;
}

inline bool PathExists(const std::string& path) {
    return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Holds a file with share mode 0, as another program (or another run) would.
class HeldFile {
public:
    explicit HeldFile(const std::string& path)
        : m_handle(::CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr)) {
        if (m_handle == INVALID_HANDLE_VALUE) {
            throw std::runtime_error("cannot hold " + path);
        }
    }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    ~HeldFile() { ::CloseHandle(m_handle); }

private:
    HANDLE m_handle;
};

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        char base[MAX_PATH + 1] = {};
        ::GetTempPathA(MAX_PATH, base);
        static unsigned counter = 0;
        for (;;) {
            m_path = std::string(base) + "quillet-" + std::to_string(::GetCurrentProcessId()) +
                     "-" + std::to_string(++counter);
            if (::CreateDirectoryA(m_path.c_str(), nullptr) != FALSE) {
                break;
            }
            if (::GetLastError() != ERROR_ALREADY_EXISTS) {
                throw std::runtime_error("cannot create a temporary folder");
            }
        }
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() { Remove(m_path); }

    [[nodiscard]] const std::string& Path() const { return m_path; }
    [[nodiscard]] std::string operator/(const std::string& name) const {
        return m_path + "\\" + name;
    }

    static void Remove(const std::string& path) { RemoveW(Widen(path)); }

    // By UTF-16 names, so that names the code page cannot spell go as well.
    static void RemoveW(const std::wstring& path) {
        const DWORD attributes = ::GetFileAttributesW(path.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            return;
        }
        ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            ::DeleteFileW(path.c_str());
            return;
        }
        WIN32_FIND_DATAW entry{};
        const HANDLE find = ::FindFirstFileW((path + L"\\*").c_str(), &entry);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                const std::wstring name = entry.cFileName;
                if (name != L"." && name != L"..") {
                    RemoveW(path + L"\\" + name);
                }
            } while (::FindNextFileW(find, &entry) != FALSE);
            ::FindClose(find);
        }
        ::RemoveDirectoryW(path.c_str());
    }

private:
    std::string m_path;
};

struct ProcessResult {
    DWORD exitCode = 0;
    std::string out;
    std::string err;
};

// Starts `program` with `arguments` (each quoted), standard input from `inputPath` (NUL unless
// told), standard output and error into files of `scratch`, in `folder`; waits for it to end.
// The command line goes to the system in UTF-16, as Explorer and the console hand it over.
inline ProcessResult RunProcessW(const std::wstring& program,
                                 const std::vector<std::wstring>& arguments,
                                 const std::string& scratch, const std::string& folder = {},
                                 const std::string& inputPath = "NUL") {
    std::wstring commandLine = L"\"" + program + L"\"";
    for (const std::wstring& argument : arguments) {
        commandLine += L" \"" + argument + L"\"";
    }
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const std::string outPath = scratch + "\\stdout.bin";
    const std::string errPath = scratch + "\\stderr.bin";
    const auto create = [&](const std::string& path, DWORD access, DWORD disposition) {
        return ::CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                             disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    };
    const HANDLE input = create(inputPath, GENERIC_READ, OPEN_EXISTING);
    const HANDLE output = create(outPath, GENERIC_WRITE, CREATE_ALWAYS);
    const HANDLE error = create(errPath, GENERIC_WRITE, CREATE_ALWAYS);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input;
    startup.hStdOutput = output;
    startup.hStdError = error;
    PROCESS_INFORMATION process{};
    const std::wstring wideFolder = Widen(folder);
    const BOOL started = ::CreateProcessW(
        nullptr, commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
        folder.empty() ? nullptr : wideFolder.c_str(), &startup, &process);
    ::CloseHandle(input);
    ::CloseHandle(output);
    ::CloseHandle(error);
    if (started == FALSE) {
        throw std::runtime_error("cannot start a program");
    }
    ::WaitForSingleObject(process.hProcess, INFINITE);
    ProcessResult result;
    ::GetExitCodeProcess(process.hProcess, &result.exitCode);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    result.out = ReadBytes(outPath);
    result.err = ReadBytes(errPath);
    return result;
}

// RunProcessW for a program and arguments in the ANSI code page.
inline ProcessResult RunProcess(const std::string& program,
                                const std::vector<std::string>& arguments,
                                const std::string& scratch, const std::string& folder = {},
                                const std::string& inputPath = "NUL") {
    std::vector<std::wstring> wide;
    wide.reserve(arguments.size());
    for (const std::string& argument : arguments) {
        wide.push_back(Widen(argument));
    }
    return RunProcessW(Widen(program), wide, scratch, folder, inputPath);
}

// `utf8` in the system's ANSI code page, or nothing when the code page cannot spell it.
inline bool ToAnsi(const std::string& utf8, std::string& ansi) {
    const int wideLength = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                                 static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                          wideLength);
    BOOL lossy = FALSE;
    const int length = ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), wideLength,
                                             nullptr, 0, nullptr, &lossy);
    if (lossy != FALSE) {
        return false;
    }
    ansi.assign(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), wideLength, ansi.data(),
                          length, nullptr, nullptr);
    return true;
}

// Names that a code page may or may not spell, as Windows stores them (UTF-16), for the cases
// that use each as an entry, a folder, a base script, an output and a picked path. The ANSI calls
// would hand a look-alike for each one the code page lacks: Muller, '\' for '¥', '?' for the
// rest.
struct NameSample {
    const char* label;    // for the case's name: ASCII only
    const wchar_t* name;  // a file or folder name, without a path
    bool spelledIn932;    // code page 932 spells every character of it
    bool spelledIn1252;   // code page 1252 does
};

inline const std::vector<NameSample>& NameSamples() {
    static const std::vector<NameSample> samples{
        {"umlaut", L"M\u00FCller.dwg", false, true},
        {"yen_sign", L"\u00A5\u5186.dwg", false, false},
        {"hangul", L"\uD55C\uAD6D.dwg", false, false},
        {"surrogate_pair", L"\U00020BB7\u91CE\u5BB6.dwg", false, false},
        {"emoji", L"\u56F3\u9762\U0001F600.dwg", false, false},
        {"shift_jis_0x5c_trail_bytes", L"\u8868\u30BD.dwg", true, false},
        {"latin1_accent", L"caf\u00E9.dwg", false, true},
    };
    return samples;
}

inline bool SpelledHere(const NameSample& sample) {
    return ::GetACP() == 932 ? sample.spelledIn932 : sample.spelledIn1252;
}

inline void WriteBytesW(const std::wstring& path, const std::string& bytes) {
    const HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        throw std::runtime_error("cannot create a file by its UTF-16 name");
    }
    DWORD written = 0;
    ::WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    ::CloseHandle(handle);
}

inline std::string ToUtf8(const std::wstring& wide) {
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                             nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(),
                          length, nullptr, nullptr);
    return utf8;
}

inline std::wstring Widen(const std::string& ansi) {
    const int length =
        ::MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), wide.data(),
                          length);
    return wide;
}

}  // namespace quillet::testing
