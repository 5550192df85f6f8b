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

    static void Remove(const std::string& path) {
        const DWORD attributes = ::GetFileAttributesA(path.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            return;
        }
        ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            ::DeleteFileA(path.c_str());
            return;
        }
        WIN32_FIND_DATAA entry{};
        const HANDLE find = ::FindFirstFileA((path + "\\*").c_str(), &entry);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                const std::string name = entry.cFileName;
                if (name != "." && name != "..") {
                    Remove(path + "\\" + name);
                }
            } while (::FindNextFileA(find, &entry) != FALSE);
            ::FindClose(find);
        }
        ::RemoveDirectoryA(path.c_str());
    }

private:
    std::string m_path;
};

struct ProcessResult {
    DWORD exitCode = 0;
    std::string out;
    std::string err;
};

// Starts `program` with `arguments` (each quoted), standard input from NUL, standard output
// and error into files of `scratch`, in `folder`; waits for it to end.
inline ProcessResult RunProcess(const std::string& program,
                                const std::vector<std::string>& arguments,
                                const std::string& scratch, const std::string& folder = {},
                                const std::string& inputPath = "NUL") {
    std::string commandLine = "\"" + program + "\"";
    for (const std::string& argument : arguments) {
        commandLine += " \"" + argument + "\"";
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
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input;
    startup.hStdOutput = output;
    startup.hStdError = error;
    PROCESS_INFORMATION process{};
    const BOOL started =
        ::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                         nullptr, folder.empty() ? nullptr : folder.c_str(), &startup, &process);
    ::CloseHandle(input);
    ::CloseHandle(output);
    ::CloseHandle(error);
    if (started == FALSE) {
        throw std::runtime_error("cannot start " + commandLine);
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

}  // namespace quillet::testing
