/*
 * Wraps a real FileSystem so that a test can see and steer every call the code under test makes on
 * it. Each override goes through Call, which appends the operation's name to `log`, runs
 * `beforeEach`, performs the inner call and then runs `afterEach`. Files opened through it come
 * back wrapped in Output or Base, which log their own calls through the same owner, so one log
 * holds the whole sequence in call order. The wrappers keep a reference to this object, so it must
 * outlive every file it hands out.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/file_system.h"

namespace quillet::testing {

// Forwards every operation to a real file system and records it by name ("OpenOutput",
// "Output.Write", "Base.Read", ...). `beforeEach` may throw to make an operation fail; a
// failing close still closes, as a real failed close does.
class InstrumentedFileSystem final : public ForwardingFileSystem {
public:
    explicit InstrumentedFileSystem(FileSystem& inner) : ForwardingFileSystem(inner) {}

    // Each name is appended before its operation runs, so an operation that `beforeEach` then
    // fails still appears here.
    std::vector<std::string> log;
    // A throw from here skips the inner call and `afterEach`. For closes it runs only after the
    // file is already closed.
    std::function<void(const std::string&)> beforeEach;
    // Runs only after an operation of the file system itself completes without throwing; the file
    // wrappers never call it.
    std::function<void(const std::string&)> afterEach;
    // The inner listing still runs first, so `names` may already hold entries when the call
    // reports failure.
    bool listingFails = false;

    bool Exists(const std::string& path) override {
        return Call("Exists", [&] { return Inner().Exists(path); });
    }
    bool IsSameFile(const std::string& left, const std::string& right) override {
        return Call("IsSameFile", [&] { return Inner().IsSameFile(left, right); });
    }
    bool CanEnterAndList(const std::string& folder) override {
        return Call("CanEnterAndList", [&] { return Inner().CanEnterAndList(folder); });
    }
    std::unique_ptr<OutputFile> OpenOutput(const std::string& path) override {
        auto file = Call("OpenOutput", [&] { return Inner().OpenOutput(path); });
        // A null file from the inner system stays null; any other is wrapped so that its reads,
        // writes and closes land in this log.
        return file ? std::make_unique<Output>(*this, std::move(file)) : nullptr;
    }
    std::unique_ptr<BaseScriptFile> OpenBaseScript(const std::string& path) override {
        auto file = Call("OpenBaseScript", [&] { return Inner().OpenBaseScript(path); });
        return file ? std::make_unique<Base>(*this, std::move(file)) : nullptr;
    }
    bool ChangeDirectory(const std::string& folder) override {
        return Call("ChangeDirectory", [&] { return Inner().ChangeDirectory(folder); });
    }
    bool CurrentDirectory(std::string& path) override {
        return Call("CurrentDirectory", [&] { return Inner().CurrentDirectory(path); });
    }
    bool ListCurrentDirectory(NameList& names) override {
        return Call("ListCurrentDirectory",
                    [&] { return Inner().ListCurrentDirectory(names) && !listingFails; });
    }

    // Counts exact matches only: Count("Output") is 0 even when the log holds "Output.Write"
    // twice.
    [[nodiscard]] std::size_t Count(const std::string& operation) const {
        std::size_t count = 0;
        for (const std::string& entry : log) {
            count += entry == operation ? 1U : 0U;
        }
        return count;
    }

private:
    // Returns whatever the operation returns, with its own result type. If `beforeEach` throws,
    // neither the operation nor `afterEach` runs; if the operation throws, `afterEach` is skipped.
    template <typename Operation>
    std::invoke_result_t<Operation> Call(const std::string& name, Operation&& operation) {
        log.push_back(name);
        if (beforeEach) {
            beforeEach(name);
        }
        auto result = operation();
        if (afterEach) {
            afterEach(name);
        }
        return result;
    }

    // Closing: the file is closed before a failure is reported.
    template <typename File>
    void CloseThenReport(const std::string& name, File& file) {
        // Unlike Call, the entry is logged and the file closed before `beforeEach` runs, so a
        // throw from it reports a failure for a file that is already closed. `afterEach` never
        // runs for closes.
        log.push_back(name);
        file.Close();
        if (beforeEach) {
            beforeEach(name);
        }
    }

    // Used by the file wrappers before they forward a read, a write or a length query, so a throw
    // from `beforeEach` stops the forwarded call.
    void Record(const std::string& name) {
        log.push_back(name);
        if (beforeEach) {
            beforeEach(name);
        }
    }

    class Output final : public OutputFile {
    public:
        Output(InstrumentedFileSystem& owner, std::unique_ptr<OutputFile> file)
            : m_owner(owner), m_file(std::move(file)) {}
        void Write(const char* bytes, std::size_t count) override {
            m_owner.Record("Output.Write");
            m_file->Write(bytes, count);
        }
        void Close() override { m_owner.CloseThenReport("Output.Close", *m_file); }
        // Abort is noexcept, so it logs without calling `beforeEach`: a throw escaping here would
        // end the program.
        void Abort() noexcept override {
            m_owner.log.emplace_back("Output.Abort");
            m_file->Abort();
        }

    private:
        InstrumentedFileSystem& m_owner;
        std::unique_ptr<OutputFile> m_file;
    };

    class Base final : public BaseScriptFile {
    public:
        Base(InstrumentedFileSystem& owner, std::unique_ptr<BaseScriptFile> file)
            : m_owner(owner), m_file(std::move(file)) {}
        std::uint64_t GetLength() override {
            m_owner.Record("Base.GetLength");
            return m_file->GetLength();
        }
        void Read(char* buffer, std::size_t count) override {
            m_owner.Record("Base.Read");
            m_file->Read(buffer, count);
        }
        void Close() override { m_owner.CloseThenReport("Base.Close", *m_file); }
        void Abort() noexcept override {
            m_owner.log.emplace_back("Base.Abort");
            m_file->Abort();
        }

    private:
        InstrumentedFileSystem& m_owner;
        std::unique_ptr<BaseScriptFile> m_file;
    };
};

}  // namespace quillet::testing
