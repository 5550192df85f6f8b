#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace quillet {

class NameList;

// A failed file operation in the middle of a run: a read or write error, a full disk, a failed
// close. The run does not look inside; it ends with its cancellation message.
class CFileException : public std::exception {
public:
    explicit CFileException(int error = 0) noexcept : m_error(error) {}
    [[nodiscard]] int Error() const noexcept { return m_error; }
    [[nodiscard]] const char* what() const noexcept override { return "file operation failed"; }

private:
    int m_error;
};

// The script being written. Held exclusively from its opening to its closing.
class OutputFile {
public:
    virtual ~OutputFile() = default;
    // All bytes, or CFileException; a count of 0 writes nothing.
    virtual void Write(const char* bytes, std::size_t count) = 0;
    // One piece handed over in parts, as an expansion produces it: written exactly as Write
    // would write the parts joined, in one call. The default joins them and calls Write.
    virtual void WriteParts(std::span<const std::string_view> parts);
    // Makes the written bytes durable and closes; CFileException when either fails, the file
    // counting as closed all the same.
    virtual void Close() = 0;
    // Closes if still open, ignoring every failure; never throws.
    virtual void Abort() noexcept = 0;
};

// The base script, held exclusively while the run reads it.
class BaseScriptFile {
public:
    virtual ~BaseScriptFile() = default;
    virtual std::uint64_t GetLength() = 0;
    // Reads up to `count` bytes from the start into `buffer`; bytes that the file does not
    // deliver stay as they were. CFileException on a read error.
    virtual void Read(char* buffer, std::size_t count) = 0;
    virtual void Close() = 0;
    virtual void Abort() noexcept = 0;
};

// Every file and folder operation of a generation run. Paths are byte strings, taken as they
// are; a path that the system cannot take (one holding a NUL byte) fails like a missing file.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    // True when anything exists at the path, readable or not, a dangling link included.
    virtual bool Exists(const std::string& path) = 0;
    // True when both paths name the same file (hard links and symbolic links included).
    virtual bool IsSameFile(const std::string& left, const std::string& right) = 0;
    // True when the path is a folder that can be made the current directory and be listed.
    virtual bool CanEnterAndList(const std::string& folder) = 0;

    // Opens for writing, creating the file or emptying it, held exclusively; nullptr when that
    // fails. A file that another holder has is neither opened nor emptied.
    virtual std::unique_ptr<OutputFile> OpenOutput(const std::string& path) = 0;
    // Opens an output that a failed run can take back: what it writes takes the place of what
    // stands at `path` (nothing, for a new file) only when it is closed successfully, and Abort
    // leaves `path` as it was, with nothing of the run behind. nullptr when this file system
    // cannot promise that for `path` (none can, by default); the run then checks everything
    // before it opens the output the ordinary way.
    virtual std::unique_ptr<OutputFile> OpenReplacingOutput(const std::string& /*path*/) {
        return nullptr;
    }
    // Opens an existing regular file for reading, held exclusively; nullptr when that fails.
    virtual std::unique_ptr<BaseScriptFile> OpenBaseScript(const std::string& path) = 0;

    virtual bool ChangeDirectory(const std::string& folder) = 0;
    // The absolute path of the current directory; false when it cannot be had.
    virtual bool CurrentDirectory(std::string& path) = 0;
    // False when the current directory's path cannot be spelled exactly in the system's code
    // page, so that CurrentDirectory gives a look-alike that names another folder, or none.
    virtual bool CanSpellCurrentDirectory() { return true; }
    // Every name in the current directory, "." and ".." included, each with its kind as
    // ListFolder gives it ("." and ".." are folders), in the system's order; false when the
    // folder cannot be read to its end.
    virtual bool ListCurrentDirectory(NameList& names) = 0;
    // Every name in the folder `directory` (an absolute path that ends in the separator) but
    // "." and "..", each with its kind (a folder, a link to a folder, anything else), in the
    // system's order; false when the folder cannot be entered and read to its end.
    virtual bool ListFolder(const std::string& directory, NameList& names) = 0;
    // The absolute path of `path` as the system resolves it against the current directory
    // ("." parts and doubled separators gone); false when it cannot be had.
    virtual bool AbsolutePath(const std::string& path, std::string& absolute) = 0;

    // True when the run keeps the listing in the order the system gives it. Where that order
    // is the system's own promise (Windows) the run never sorts; where directory reading gives
    // an order of its own making (POSIX) the run sorts by name.
    [[nodiscard]] virtual bool KeepsListingOrder() const { return false; }
    // The separator put between the listed folder and an entry's name in its full path. A
    // folder path that already ends in it, or in '/', gets none.
    [[nodiscard]] virtual char PathSeparator() const { return '/'; }

    // Why the last operation of this file system that failed did, as the system words it
    // (UTF-8; "No such file or directory"), for a message that names the path; empty when no
    // reason is known. A successful operation leaves it as it was: it is asked for right after
    // the failure.
    [[nodiscard]] virtual std::string FailureReason() const { return {}; }
    // The system's words (UTF-8) for the error code that a CFileException of this file system
    // carries; empty when it has none.
    [[nodiscard]] virtual std::string DescribeError(int /*error*/) const { return {}; }
};

// Hands every operation to another file system. Decorators derive from it and override only
// what they change, so that an operation added to FileSystem later reaches the file system
// beneath them instead of quietly taking the default.
class ForwardingFileSystem : public FileSystem {
public:
    explicit ForwardingFileSystem(FileSystem& inner) noexcept : m_inner(inner) {}

    bool Exists(const std::string& path) override { return m_inner.Exists(path); }
    bool IsSameFile(const std::string& left, const std::string& right) override {
        return m_inner.IsSameFile(left, right);
    }
    bool CanEnterAndList(const std::string& folder) override {
        return m_inner.CanEnterAndList(folder);
    }
    std::unique_ptr<OutputFile> OpenOutput(const std::string& path) override {
        return m_inner.OpenOutput(path);
    }
    std::unique_ptr<OutputFile> OpenReplacingOutput(const std::string& path) override {
        return m_inner.OpenReplacingOutput(path);
    }
    std::unique_ptr<BaseScriptFile> OpenBaseScript(const std::string& path) override {
        return m_inner.OpenBaseScript(path);
    }
    bool ChangeDirectory(const std::string& folder) override {
        return m_inner.ChangeDirectory(folder);
    }
    bool CurrentDirectory(std::string& path) override { return m_inner.CurrentDirectory(path); }
    bool CanSpellCurrentDirectory() override { return m_inner.CanSpellCurrentDirectory(); }
    bool ListCurrentDirectory(NameList& names) override {
        return m_inner.ListCurrentDirectory(names);
    }
    bool ListFolder(const std::string& directory, NameList& names) override {
        return m_inner.ListFolder(directory, names);
    }
    bool AbsolutePath(const std::string& path, std::string& absolute) override {
        return m_inner.AbsolutePath(path, absolute);
    }
    [[nodiscard]] bool KeepsListingOrder() const override { return m_inner.KeepsListingOrder(); }
    [[nodiscard]] char PathSeparator() const override { return m_inner.PathSeparator(); }
    [[nodiscard]] std::string FailureReason() const override { return m_inner.FailureReason(); }
    [[nodiscard]] std::string DescribeError(int error) const override {
        return m_inner.DescribeError(error);
    }

protected:
    [[nodiscard]] FileSystem& Inner() const noexcept { return m_inner; }

private:
    FileSystem& m_inner;
};

}  // namespace quillet
