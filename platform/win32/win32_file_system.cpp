#include "platform/win32/win32_file_system.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "core/folder_listing.h"
#include "platform/system_file_system.h"
#include "platform/win32/exact_ansi.h"
#include "platform/win32/unique_handle.h"
#include "texts/texts.h"

namespace quillet::platform {

namespace {

// A path with a NUL byte would reach the system cut short, naming another file.
bool Usable(const std::string& path) noexcept {
    return path.find('\0') == std::string::npos;
}

class FindHandle {
public:
    explicit FindHandle(HANDLE handle) noexcept : m_handle(handle) {}
    FindHandle(const FindHandle&) = delete;
    FindHandle& operator=(const FindHandle&) = delete;
    FindHandle(FindHandle&&) = delete;
    FindHandle& operator=(FindHandle&&) = delete;
    ~FindHandle() {
        if (m_handle != INVALID_HANDLE_VALUE) {
            ::FindClose(m_handle);
        }
    }
    [[nodiscard]] HANDLE Get() const noexcept { return m_handle; }

private:
    HANDLE m_handle;
};

[[noreturn]] void ThrowLastError() {
    throw CFileException(static_cast<int>(::GetLastError()));
}

// ReadFile and WriteFile take 32-bit counts; larger pieces go in parts of this size.
constexpr std::size_t kLargestPart = std::size_t{1} << 30;

DWORD PartSize(std::size_t left) noexcept {
    return static_cast<DWORD>(std::min(left, kLargestPart));
}

class Win32OutputFile final : public OutputFile {
public:
    explicit Win32OutputFile(UniqueHandle handle) noexcept
        : m_handle(std::move(handle)), m_durable(::GetFileType(m_handle.Get()) == FILE_TYPE_DISK) {}

    void Write(const char* bytes, std::size_t count) override {
        WriteAll(m_handle.Get(), bytes, count);
    }

    void Close() override {
        if (!m_handle) {
            return;
        }
        // The success message promises that the script is on disk; NUL and pipes have no
        // buffers to flush.
        DWORD error = ERROR_SUCCESS;
        if (m_durable && ::FlushFileBuffers(m_handle.Get()) == FALSE) {
            error = ::GetLastError();
        }
        if (::CloseHandle(m_handle.Release()) == FALSE && error == ERROR_SUCCESS) {
            error = ::GetLastError();
        }
        if (error != ERROR_SUCCESS) {
            throw CFileException(static_cast<int>(error));
        }
    }

    void Abort() noexcept override { m_handle.Reset(); }

private:
    UniqueHandle m_handle;
    bool m_durable;
};

class Win32BaseScriptFile final : public BaseScriptFile {
public:
    explicit Win32BaseScriptFile(UniqueHandle handle) noexcept : m_handle(std::move(handle)) {}

    std::uint64_t GetLength() override {
        LARGE_INTEGER size{};
        if (::GetFileSizeEx(m_handle.Get(), &size) == FALSE) {
            ThrowLastError();
        }
        return static_cast<std::uint64_t>(size.QuadPart);
    }

    void Read(char* buffer, std::size_t count) override {
        // From the start, however many reads the system needs; a file that ends early leaves
        // the rest of the buffer as it was.
        const LARGE_INTEGER start{};
        if (::SetFilePointerEx(m_handle.Get(), start, nullptr, FILE_BEGIN) == FALSE) {
            ThrowLastError();
        }
        std::size_t done = 0;
        while (done < count) {
            DWORD got = 0;
            if (::ReadFile(m_handle.Get(), buffer + done, PartSize(count - done), &got, nullptr) ==
                FALSE) {
                ThrowLastError();
            }
            if (got == 0) {
                break;
            }
            done += got;
        }
    }

    void Close() override {
        if (m_handle && ::CloseHandle(m_handle.Release()) == FALSE) {
            ThrowLastError();
        }
    }

    void Abort() noexcept override { m_handle.Reset(); }

private:
    UniqueHandle m_handle;
};

// Opens without reading or writing: such an open is not refused by another holder's share
// mode, so a held file still tells who it is.
UniqueHandle OpenForIdentity(const std::string& path) {
    return UniqueHandle(::CreateFileA(path.c_str(), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

// The full path that GetFullPathNameA gives for `path`, or nothing when it fails or does not
// fit the 260-byte buffer with its terminator.
bool FullPathName(const std::string& path, std::string& full) {
    std::array<char, MAX_PATH> buffer{};
    const DWORD length =
        ::GetFullPathNameA(path.c_str(), static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
    if (length == 0 || length >= buffer.size()) {
        return false;
    }
    full.assign(buffer.data(), length);
    return true;
}

bool SameIdentity(HANDLE left, HANDLE right) {
    BY_HANDLE_FILE_INFORMATION leftInfo{};
    BY_HANDLE_FILE_INFORMATION rightInfo{};
    return ::GetFileInformationByHandle(left, &leftInfo) != FALSE &&
           ::GetFileInformationByHandle(right, &rightInfo) != FALSE &&
           leftInfo.dwVolumeSerialNumber == rightInfo.dwVolumeSerialNumber &&
           leftInfo.nFileIndexHigh == rightInfo.nFileIndexHigh &&
           leftInfo.nFileIndexLow == rightInfo.nFileIndexLow;
}

}  // namespace

void WriteAll(HANDLE handle, const char* bytes, std::size_t count) {
    while (count > 0) {
        DWORD written = 0;
        if (::WriteFile(handle, bytes, PartSize(count), &written, nullptr) == FALSE) {
            ThrowLastError();
        }
        if (written == 0) {
            throw CFileException(ERROR_DISK_FULL);
        }
        bytes += written;
        count -= written;
    }
}

bool IsFileOf(HANDLE handle, const std::string& path) {
    if (!Usable(path)) {
        return false;
    }
    const UniqueHandle other = OpenForIdentity(path);
    return other && SameIdentity(handle, other.Get());
}

bool Win32FileSystem::Exists(const std::string& path) {
    if (!Usable(path)) {
        return false;
    }
    if (::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) {
        return true;
    }
    // A file that another holder keeps to itself still exists.
    const DWORD error = ::GetLastError();
    return error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED;
}

bool Win32FileSystem::IsSameFile(const std::string& left, const std::string& right) {
    if (!Usable(left) || !Usable(right)) {
        return false;
    }
    const UniqueHandle leftHandle = OpenForIdentity(left);
    return leftHandle && IsFileOf(leftHandle.Get(), right);
}

bool Win32FileSystem::CanEnterAndList(const std::string& folder) {
    if (!Usable(folder)) {
        return Failed(false, ERROR_FILE_NOT_FOUND);
    }
    const DWORD attributes = ::GetFileAttributesA(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return Failed(false);
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        return Failed(false, ERROR_DIRECTORY);
    }
    // The listing resolves "*.*" in the folder into a 260-byte buffer: a folder whose pattern
    // does not fit could be entered but never listed.
    const std::string pattern = FullPath(folder, "*.*", m_codePage, '\\');
    std::string full;
    if (!FullPathName(pattern, full)) {
        return Failed(false, ERROR_FILENAME_EXCED_RANGE);
    }
    WIN32_FIND_DATAA entry{};
    const FindHandle find(::FindFirstFileA(pattern.c_str(), &entry));
    // An empty drive's root has not even "." and "..": it lists as nothing.
    if (find.Get() == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_NOT_FOUND) {
        return Failed(false);
    }
    return true;
}

std::unique_ptr<OutputFile> Win32FileSystem::OpenOutput(const std::string& path) {
    if (!Usable(path)) {
        return Failed(nullptr, ERROR_FILE_NOT_FOUND);
    }
    // Windows refuses to open a read-only file for writing, but Wine run by root (as in CI)
    // writes over it: the attribute is honoured here as well, so no build empties such a file.
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        return Failed(nullptr, ERROR_ACCESS_DENIED);
    }
    // Share mode 0: the system refuses the open, and truncates nothing, while another holder
    // has the file; once it is ours, nobody else can open it until the run closes it.
    UniqueHandle handle(::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle) {
        return Failed(nullptr);
    }
    return std::make_unique<Win32OutputFile>(std::move(handle));
}

std::unique_ptr<BaseScriptFile> Win32FileSystem::OpenBaseScript(const std::string& path) {
    if (!Usable(path)) {
        return Failed(nullptr, ERROR_FILE_NOT_FOUND);
    }
    UniqueHandle handle(::CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle) {
        return Failed(nullptr);
    }
    // Files on a disk only: a console or a pipe named as the base script has no length.
    if (::GetFileType(handle.Get()) != FILE_TYPE_DISK) {
        return Failed(nullptr, kNotARegularFile);
    }
    return std::make_unique<Win32BaseScriptFile>(std::move(handle));
}

bool Win32FileSystem::ChangeDirectory(const std::string& folder) {
    if (!Usable(folder)) {
        return Failed(false, ERROR_FILE_NOT_FOUND);
    }
    return ::SetCurrentDirectoryA(folder.c_str()) != FALSE || Failed(false);
}

bool Win32FileSystem::CurrentDirectory(std::string& path) {
    std::string full;
    if (!FullPathName("*.*", full)) {
        return Failed(false, ERROR_FILENAME_EXCED_RANGE);
    }
    // The root ends before the last '\' or '/' that is a character of its own.
    std::size_t lastSeparator = std::string::npos;
    WalkCharacters(full, m_codePage, [&](std::size_t position, std::size_t length) {
        if (length == 1 && (full[position] == '\\' || full[position] == '/')) {
            lastSeparator = position;
        }
    });
    if (lastSeparator == std::string::npos) {
        return Failed(false, ERROR_PATH_NOT_FOUND);
    }
    path.assign(full, 0, lastSeparator);
    return true;
}

bool Win32FileSystem::CanSpellCurrentDirectory() {
    // The ANSI calls hand over a look-alike for a path the code page cannot spell: the path is
    // read as the system stores it and converted here, where a lossy conversion shows.
    std::wstring folder(MAX_PATH, L'\0');
    DWORD length = ::GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data());
    if (length >= folder.size()) {
        folder.resize(length);
        length = ::GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data());
    }
    std::string converted;
    return length != 0 && length < folder.size() &&
           ToAnsiExactly(std::wstring_view(folder.data(), length), converted);
}

namespace {

// A name as the system stores it, in the code page; one the code page cannot spell goes in as
// its look-alike, marked as such. `scratch` keeps its buffer from name to name.
void AddName(NameList& names, std::wstring_view wideName, EntryKind kind, std::string& scratch) {
    if (ToAnsiExactly(wideName, scratch)) {
        names.Add(scratch, kind);
    } else {
        names.AddUnspellable(scratch, kind);
    }
}

enum class Dots : std::uint8_t { kListed, kLeftOut };

// A folder that is a reparse point (a junction or a symbolic link) is a link to a folder. "."
// and ".." are folders, whatever the folder they stand for is.
EntryKind KindOf(const WIN32_FIND_DATAW& entry, bool dot) noexcept {
    if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        return EntryKind::kOther;
    }
    return (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 && !dot
               ? EntryKind::kLinkToFolder
               : EntryKind::kFolder;
}

// Adds `entry`, the search's first find, and every one after it, each with its kind, in the
// system's order: false when the search ends on an error rather than on its last file.
bool AddFound(const FindHandle& find, WIN32_FIND_DATAW& entry, Dots dots, NameList& names) {
    std::string scratch;
    do {
        const std::wstring_view name = entry.cFileName;
        const bool dot = name == L"." || name == L"..";
        if (dot && dots == Dots::kLeftOut) {
            continue;
        }
        AddName(names, name, KindOf(entry, dot), scratch);
    } while (::FindNextFileW(find.Get(), &entry) != FALSE);
    return ::GetLastError() == ERROR_NO_MORE_FILES;
}

}  // namespace

bool Win32FileSystem::ListCurrentDirectory(NameList& names) {
    // The ANSI calls would hand over a look-alike for every name that the code page cannot
    // spell: the names are read as the system stores them and converted where a lossy
    // conversion shows (CanSpellCurrentDirectory does the same for the folder's own path).
    WIN32_FIND_DATAW entry{};
    const FindHandle find(::FindFirstFileW(L"*.*", &entry));
    if (find.Get() == INVALID_HANDLE_VALUE) {
        return ::GetLastError() == ERROR_FILE_NOT_FOUND || Failed(false);
    }
    return AddFound(find, entry, Dots::kListed, names) || Failed(false);
}

bool Win32FileSystem::ListFolder(const std::string& directory, NameList& names) {
    if (!Usable(directory)) {
        return Failed(false, ERROR_FILE_NOT_FOUND);
    }
    // Resolved like the listing's own pattern: a folder whose pattern does not fit the system's
    // path buffer cannot be listed, and cancels the walk rather than leaving its branch out.
    const std::string pattern = directory + "*.*";
    std::string full;
    if (!FullPathName(pattern, full)) {
        return Failed(false, ERROR_FILENAME_EXCED_RANGE);
    }
    // Names are read as the system stores them, as the folder's own listing reads them: the
    // ANSI calls would hand over a look-alike for a name the code page cannot spell.
    std::wstring widePattern;
    if (!Widen(pattern, CP_ACP, MB_ERR_INVALID_CHARS, widePattern)) {
        return Failed(false, ERROR_NO_UNICODE_TRANSLATION);
    }
    WIN32_FIND_DATAW entry{};
    const FindHandle find(::FindFirstFileW(widePattern.c_str(), &entry));
    if (find.Get() == INVALID_HANDLE_VALUE) {
        return Failed(false);
    }
    return AddFound(find, entry, Dots::kLeftOut, names) || Failed(false);
}

std::string Win32FileSystem::DescribeError(int error) const {
    return error != 0 ? SystemErrorText(static_cast<DWORD>(error)) : std::string();
}

std::string Win32FileSystem::FailureReason() const {
    if (m_failure == ERROR_SUCCESS) {
        return {};
    }
    if (m_failure == kNotARegularFile) {
        return std::string(Text(TextId::kNotARegularFile));
    }
    return SystemErrorText(m_failure);
}

std::string SystemErrorText(DWORD error) {
    LPWSTR buffer = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0,
        reinterpret_cast<LPWSTR>(&buffer),  // NOLINT(*-reinterpret-cast): as the call wants it
        0, nullptr);
    std::wstring text;
    if (length != 0 && buffer != nullptr) {
        text.assign(buffer, length);
    }
    ::LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ' ||
                             text.back() == L'.' || text.back() == L'\u3002')) {
        text.pop_back();
    }
    if (text.empty()) {
        return "error " + std::to_string(error);
    }
    const int wideSize = static_cast<int>(text.size());
    const int size =
        ::WideCharToMultiByte(CP_UTF8, 0, text.data(), wideSize, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(std::max(size, 0)), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), wideSize, utf8.data(), size, nullptr, nullptr);
    return utf8;
}

bool Win32FileSystem::AbsolutePath(const std::string& path, std::string& absolute) {
    return Usable(path) && !path.empty() && FullPathName(path, absolute);
}

std::unique_ptr<FileSystem> MakeSystemFileSystem(CodePage codePage) {
    return std::make_unique<Win32FileSystem>(codePage);
}

}  // namespace quillet::platform
