#include "core/generation.h"

#include <cassert>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "core/expansion.h"
#include "core/file_system.h"
#include "core/folder_listing.h"
#include "core/listed_entry.h"
#include "core/prompter.h"
#include "texts/texts.h"

namespace quillet {

namespace {

// How the run stops itself: the person cancelled, or a step refused and has said why. File
// errors arrive as CFileException and exhausted memory as std::bad_alloc; the run ends all three
// the same way, with its cancellation message.
struct RunStopped {};

[[noreturn]] void CancelRun() {
    throw RunStopped{};
}

struct FreeDeleter {
    void operator()(char* block) const noexcept {
        std::free(block);  // NOLINT(*-no-malloc,*-owning-memory)
    }
};
using Buffer = std::unique_ptr<char, FreeDeleter>;

// The base script's bytes in a zero-filled block two bytes longer than the file, so the text
// always ends in a NUL however much the read delivered.
Buffer ReadBaseScript(BaseScriptFile& file, std::uint64_t memoryLimit) {
    const std::uint64_t length = file.GetLength();
    if (memoryLimit < 2 || length > memoryLimit - 2) {
        CancelRun();
    }
    const auto size = static_cast<std::size_t>(length);
    // calloc: a block of many gigabytes costs nothing until the read fills it.
    Buffer buffer(
        static_cast<char*>(std::calloc(size + 2, 1)));  // NOLINT(*-no-malloc,*-owning-memory)
    if (!buffer) {
        throw std::bad_alloc();
    }
    if (size > 0) {
        file.Read(buffer.get(), size);
    }
    return buffer;
}

void Write(OutputFile& output, std::string_view piece) {
    output.Write(piece.data(), piece.size());
}

// Shows a run's warning and stops the run, remembering the warning for the outcome.
class Stopper {
public:
    explicit Stopper(Prompter& prompter) noexcept : m_prompter(prompter) {}

    [[noreturn]] void Refuse(TextId warning, std::string_view path, std::string_view reason) {
        m_warning = warning;
        m_prompter.ShowWarning(Text(warning), path, reason);
        CancelRun();
    }

    [[noreturn]] void Refuse(const Refusal& refusal) {
        Refuse(refusal.warning, refusal.path, refusal.reason);
    }

    [[nodiscard]] std::optional<TextId> Warning() const noexcept { return m_warning; }

private:
    Prompter& m_prompter;
    std::optional<TextId> m_warning;
};

// Takes entry after entry as a source hands them over and writes what the run makes of each.
class EntryWriter {
public:
    EntryWriter() = default;
    EntryWriter(const EntryWriter&) = delete;
    EntryWriter& operator=(const EntryWriter&) = delete;
    EntryWriter(EntryWriter&&) = delete;
    EntryWriter& operator=(EntryWriter&&) = delete;
    virtual ~EntryWriter() = default;

    virtual void Write(const SourceEntry& entry) = 0;
};

// The expanded base script, into the output.
class ScriptWriter final : public EntryWriter {
public:
    ScriptWriter(std::string_view baseText, CodePage codePage, OutputFile& output)
        : m_baseText(baseText), m_codePage(codePage), m_output(output) {}

    void Write(const SourceEntry& entry) override {
        SetFolderText(entry.folderText);
        SetDirectory(entry.directory);
        const std::string_view name = entry.name;
        // The copy goes to the output as parts of the base script and the entry's texts; only a
        // name that could change what a later pass finds takes the way through the whole passes.
        if (const auto parts = m_expander->ExpandInParts({name, FileTitleOf(name, m_codePage)})) {
            m_output.WriteParts(*parts);
            return;
        }
        m_entry.m_strFileName.assign(name);
        m_entry.m_strFilePath.assign(m_directory);
        m_entry.m_strFilePath.append(name);
        m_entry.m_strFileTitle.assign(FileTitleOf(name, m_codePage));
        const std::string_view text = m_expander->Expand(m_entry);
        m_output.Write(text.data(), text.size());
    }

private:
    // The value of <TARGET_FOLDER> for the entries to come; the folder pass is made again only
    // when it changes.
    void SetFolderText(std::string_view folderText) {
        if (m_expander && folderText == m_folderText) {
            return;
        }
        m_folderText.assign(folderText);
        m_expander.emplace(m_baseText, m_folderText, m_codePage);
        m_directorySet = false;
    }

    // The folder that the full paths of the entries to come begin with, separator included.
    void SetDirectory(std::string_view directory) {
        if (m_directorySet && directory == m_directory) {
            return;
        }
        m_directory.assign(directory);
        m_directorySet = true;
        m_expander->SetDirectory(m_directory);
    }

    std::string_view m_baseText;
    CodePage m_codePage;
    OutputFile& m_output;
    std::string m_folderText;
    std::string m_directory;
    bool m_directorySet = false;
    std::optional<BaseScriptExpander> m_expander;
    ListedEntry m_entry;
};

// A dry run's entries, to its report.
class ReportWriter final : public EntryWriter {
public:
    explicit ReportWriter(DryRunReport& report) noexcept : m_report(report) {}
    void Write(const SourceEntry& entry) override { m_report.Entry(entry); }

private:
    DryRunReport& m_report;
};

// One run, step by step as it reads. Each step stops the run by throwing; the handler in Run()
// cleans up after any of them.
class ScriptRun {
public:
    ScriptRun(const GenerationSettings& settings, const RunEnvironment& environment)
        : m_settings(settings),
          m_environment(environment),
          m_stopper(environment.prompter),
          m_source(MakeEntrySource(environment.entries, settings.m_strTargetFolder,
                                   environment.includeEntry, environment.fileSystem,
                                   environment.codePage)) {}

    RunOutcome Run() {
        try {
            const std::string outputPath = AskForOutput();
            RefuseToWriteOverTheBaseScript(outputPath);
            OpenOutputThatCanBeTakenBack(outputPath);
            ReadEntriesAhead();
            OpenOutput(outputPath);
            ReadBaseScriptFile();
            CheckEntriesAhead(outputPath);
            CopyEntries();
            CloseFiles();
        } catch (const RunStopped&) {
            return Cancelled();
        } catch (const CFileException& failure) {
            return Cancelled(failure.Error());
        } catch (const std::bad_alloc&) {
            return Cancelled();
        } catch (...) {
            // Anything else is a fault of the program, not of the files: it must not pass for an
            // ordinary cancellation while it is being looked for. A release build still tells
            // the person that nothing was generated.
            assert(false && "the run failed in an unforeseen way");  // NOLINT(*-assert*)
            return Cancelled();
        }
        m_buffer.reset();
        if (!DryRun()) {
            m_environment.prompter.ShowMessageBox(Text(TextId::kGenerated), MB_ICONINFORMATION);
        }
        return {RunOutcome::kGenerated, std::nullopt};
    }

private:
    [[nodiscard]] bool DryRun() const noexcept { return m_environment.dryRun != nullptr; }

    // `error`: the code of a failed read or write, which the message names with its file.
    RunOutcome Cancelled(int error = 0) noexcept {
        AbortFiles();
        std::string reason;
        try {
            if (error != 0 && !m_filePath.empty()) {
                reason = m_environment.fileSystem.DescribeError(error);
            }
        } catch (...) {  // NOLINT(bugprone-empty-catch): the message goes without its reason
        }
        if (reason.empty()) {
            m_environment.prompter.ShowMessageBox(Text(TextId::kCancelled), MB_ICONEXCLAMATION);
        } else {
            // The same message box in the window; a log gets the file and why.
            m_environment.prompter.ShowWarning(Text(TextId::kCancelled), m_filePath, reason);
        }
        return {RunOutcome::kCancelled, m_stopper.Warning()};
    }

    // The output path, once the person has chosen it and agreed to replace what stands there.
    std::string AskForOutput() {
        std::optional<std::string> outputPath = m_environment.prompter.PromptSavePath();
        if (!outputPath) {
            CancelRun();
        }
        if (DryRun()) {
            return std::move(*outputPath);
        }
        m_outputExisted = m_environment.fileSystem.Exists(*outputPath);
        if (m_outputExisted && m_environment.prompter.ShowMessageBox(
                                   Text(TextId::kOverwriteQuestion), MB_OKCANCEL) == IDCANCEL) {
            CancelRun();
        }
        return std::move(*outputPath);
    }

    // Writing over the base script would destroy the very file the run is about to read.
    void RefuseToWriteOverTheBaseScript(const std::string& outputPath) {
        if (m_environment.fileSystem.IsSameFile(outputPath, m_settings.m_strBaseScript)) {
            m_stopper.Refuse(TextId::kBaseScriptOpenFailed, m_settings.m_strBaseScript,
                             Text(TextId::kSameFileAsOutput));
        }
    }

    // A source that checks as it goes is read once when a failed run can take the output back:
    // a refusal then leaves the output's path as it was.
    void OpenOutputThatCanBeTakenBack(const std::string& outputPath) {
        if (!DryRun() && m_source->ChecksAsItGoes()) {
            m_output = m_environment.fileSystem.OpenReplacingOutput(outputPath);
            m_outputCanBeTakenBack = static_cast<bool>(m_output);
        }
    }

    // Everything the run will refuse, found before the output is touched where it can be, so
    // that refusing costs no file.
    void ReadEntriesAhead() {
        if (const std::optional<Refusal> refusal =
                m_source->ReadAhead(/*checkEverything=*/!m_output)) {
            m_stopper.Refuse(*refusal);
        }
    }

    void OpenOutput(const std::string& outputPath) {
        m_outputPath = outputPath;
        if (DryRun() || m_output) {
            return;
        }
        m_output = m_environment.fileSystem.OpenOutput(outputPath);
        if (!m_output) {
            m_stopper.Refuse(TextId::kOutputOpenFailed, outputPath,
                             m_environment.fileSystem.FailureReason());
        }
        // A script saved into the target folder is one of its entries.
        if (!m_outputExisted) {
            if (const std::optional<Refusal> refusal = m_source->TakeInNewOutput(outputPath)) {
                m_stopper.Refuse(*refusal);
            }
        }
    }

    void ReadBaseScriptFile() {
        m_baseScript = m_environment.fileSystem.OpenBaseScript(m_settings.m_strBaseScript);
        if (!m_baseScript) {
            m_stopper.Refuse(TextId::kBaseScriptOpenFailed, m_settings.m_strBaseScript,
                             m_environment.fileSystem.FailureReason());
        }
        m_filePath = m_settings.m_strBaseScript;
        m_buffer = ReadBaseScript(*m_baseScript, m_environment.memoryLimit);
    }

    // The checks before the run see every entry before the header is written where that costs
    // no second reading, or where what is written cannot be taken back; otherwise they look at
    // each entry as it is written, and speak before the output takes its name.
    void CheckEntriesAhead(const std::string& outputPath) {
        const RunCheck* request = m_environment.check;
        if (request == nullptr) {
            return;
        }
        const ScriptCheck::Texts texts{
            std::string_view(m_buffer.get()), m_settings.m_strHeader, m_settings.m_strFooter,
            request->baseScriptName,          request->headerName,    request->footerName};
        m_check.emplace(texts, outputPath, m_settings.m_strBaseScript, m_environment.fileSystem,
                        m_environment.codePage);
        if (DryRun() || (!m_source->HoldsEntries() && m_outputCanBeTakenBack)) {
            return;
        }
        WalkEntries([this](const SourceEntry& entry) { m_check->Look(entry); });
        m_source->Rewind();
        ReportFindings();
    }

    // Every entry of the source, or the refusal it ends on.
    template <typename Visit>
    void WalkEntries(Visit&& visit) {
        for (;;) {
            switch (m_source->Next()) {
                case EntrySource::Step::kRefused:
                    // The same rule as the check ahead; a text that came in since that check
                    // costs the script as far as it got rather than a broken line in it.
                    m_stopper.Refuse(m_source->Refused());
                case EntrySource::Step::kEntry:
                    visit(m_source->Entry());
                    continue;
                case EntrySource::Step::kDone:
                    return;
            }
        }
    }

    void ReportFindings() {
        m_findingsReported = true;
        const std::vector<Finding> findings = m_check->Findings();
        if (findings.empty()) {
            return;
        }
        if (m_environment.check->show) {
            m_environment.check->show(findings);
        }
        if (m_environment.check->strict) {
            m_stopper.Refuse(TextId::kCheckStrictStop, {}, {});
        }
    }

    // The header, a copy for every entry, the footer.
    void CopyEntries() {
        std::optional<ScriptWriter> script;
        std::optional<ReportWriter> report;
        EntryWriter* writer = nullptr;
        if (DryRun()) {
            writer = &report.emplace(*m_environment.dryRun);
        } else {
            writer = &script.emplace(std::string_view(m_buffer.get()), m_environment.codePage,
                                     *m_output);
            m_filePath = m_outputPath;
            Write(*m_output, m_settings.m_strHeader);
        }
        if (const std::optional<Refusal> refusal = m_source->EnterTargetFolder()) {
            m_stopper.Refuse(*refusal);
        }
        const bool checkAsWritten = m_check && !m_findingsReported;
        WalkEntries([&](const SourceEntry& entry) {
            if (checkAsWritten) {
                m_check->Look(entry);
            }
            writer->Write(entry);
        });
        if (DryRun()) {
            m_environment.dryRun->Finish();
        } else {
            Write(*m_output, m_settings.m_strFooter);
        }
        if (checkAsWritten) {
            ReportFindings();
        }
    }

    void CloseFiles() {
        if (m_output) {
            // Released before closing: a failed close leaves the file closed, and the handler
            // must not try again.
            std::unique_ptr<OutputFile> closing = std::move(m_output);
            m_filePath = m_outputPath;
            closing->Close();
        }
        std::unique_ptr<BaseScriptFile> closingBase = std::move(m_baseScript);
        m_filePath = m_settings.m_strBaseScript;
        closingBase->Close();
    }

    void AbortFiles() noexcept {
        if (m_output) {
            m_output->Abort();
        }
        if (m_baseScript) {
            m_baseScript->Abort();
        }
        m_buffer.reset();
    }

    const GenerationSettings& m_settings;
    const RunEnvironment& m_environment;
    Stopper m_stopper;
    std::unique_ptr<EntrySource> m_source;
    std::optional<ScriptCheck> m_check;
    bool m_findingsReported = false;
    bool m_outputCanBeTakenBack = false;
    bool m_outputExisted = false;
    std::unique_ptr<OutputFile> m_output;
    std::unique_ptr<BaseScriptFile> m_baseScript;
    std::string m_outputPath;
    std::string m_filePath;  // the file being read or written, for a failure's message
    Buffer m_buffer;
};

}  // namespace

RunOutcome GenerateScript(const GenerationSettings& settings, const RunEnvironment& environment) {
    return ScriptRun(settings, environment).Run();
}

}  // namespace quillet
