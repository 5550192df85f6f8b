#pragma once

#include <string_view>

#include "core/file_system.h"

namespace quillet::cli {

// The run's file operations, with the output path "-" standing for the process's standard
// output, already open: it exists for no question, is neither held exclusively nor emptied,
// and is left open after the run. Every other path, "./-" included, goes to the file system
// beneath.
class StandardOutputFileSystem final : public FileSystem {
public:
    static constexpr std::string_view kPath = "-";

    explicit StandardOutputFileSystem(FileSystem& inner) noexcept : m_inner(inner) {}

    bool Exists(const std::string& path) override;
    // A base script that is the very file standard output writes to counts as the same file.
    bool IsSameFile(const std::string& left, const std::string& right) override;
    bool CanEnterAndList(const std::string& folder) override {
        return m_inner.CanEnterAndList(folder);
    }
    std::unique_ptr<OutputFile> OpenOutput(const std::string& path) override;
    std::unique_ptr<BaseScriptFile> OpenBaseScript(const std::string& path) override {
        return m_inner.OpenBaseScript(path);
    }
    bool ChangeDirectory(const std::string& folder) override {
        return m_inner.ChangeDirectory(folder);
    }
    bool CurrentDirectory(std::string& path) override { return m_inner.CurrentDirectory(path); }
    bool ListCurrentDirectory(NameList& names) override {
        return m_inner.ListCurrentDirectory(names);
    }
    [[nodiscard]] bool KeepsListingOrder() const override { return m_inner.KeepsListingOrder(); }
    [[nodiscard]] char PathSeparator() const override { return m_inner.PathSeparator(); }

private:
    FileSystem& m_inner;
};

}  // namespace quillet::cli
