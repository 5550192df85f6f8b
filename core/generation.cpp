#include "core/generation.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/entry_list.h"
#include "core/expansion.h"
#include "core/file_system.h"
#include "core/folder_listing.h"
#include "core/folder_tree.h"
#include "core/listed_entry.h"
#include "core/prompter.h"
#include "texts/texts.h"

namespace quillet {

namespace {

// The run's own exits raise a plain integer; the handler does not look at what it caught.
[[noreturn]] void CancelRun() {
    throw 1;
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

    [[noreturn]] void Refuse(TextId warning) {
        m_warning = warning;
        m_prompter.ShowMessageBox(Text(warning), MB_ICONEXCLAMATION);
        CancelRun();
    }

    [[nodiscard]] std::optional<TextId> Warning() const noexcept { return m_warning; }

private:
    Prompter& m_prompter;
    std::optional<TextId> m_warning;
};

// Takes entry after entry as a source hands them over and writes what the run makes of each:
// the expanded base script, or in a dry run the entry's full path for the preview.
class EntryWriter {
public:
    EntryWriter(std::string_view baseText, CodePage codePage, OutputFile* output,
                const std::function<void(std::string_view)>& preview)
        : m_baseText(baseText), m_codePage(codePage), m_output(output), m_preview(preview) {}

    // The value of <TARGET_FOLDER> for the entries to come; the folder pass is made again only
    // when it changes.
    void SetFolderText(std::string_view folderText) {
        if (m_expander && folderText == m_folderText) {
            return;
        }
        m_folderText.assign(folderText);
        m_directory.clear();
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
        if (!m_preview) {
            m_expander->SetDirectory(m_directory);
        }
    }

    void Write(std::string_view name) {
        if (m_preview) {
            m_entry.m_strFilePath.assign(m_directory);
            m_entry.m_strFilePath.append(name);
            m_preview(m_entry.m_strFilePath);
            return;
        }
        // The copy goes to the output as parts of the base script and the entry's texts; only a
        // name that could change what a later pass finds takes the way through the whole passes.
        if (const auto parts = m_expander->ExpandInParts(name, FileTitleOf(name, m_codePage))) {
            m_output->WriteParts(*parts);
            return;
        }
        m_entry.m_strFileName.assign(name);
        m_entry.m_strFilePath.assign(m_directory);
        m_entry.m_strFilePath.append(name);
        m_entry.m_strFileTitle.assign(FileTitleOf(name, m_codePage));
        const std::string_view text = m_expander->Expand(m_entry);
        m_output->Write(text.data(), text.size());
    }

private:
    std::string_view m_baseText;
    CodePage m_codePage;
    OutputFile* m_output;
    const std::function<void(std::string_view)>& m_preview;
    std::string m_folderText;
    std::string m_directory;
    bool m_directorySet = false;
    std::optional<BaseScriptExpander> m_expander;
    ListedEntry m_entry;
};

bool Included(const EntryFilter& filter, std::string_view name) {
    return !filter || filter(name);
}

// The target folder's own entries, as the window lists them.
void WriteFolder(const GenerationSettings& settings, const RunEnvironment& environment,
                 EntryWriter& writer, Stopper& stopper) {
    FolderListing listing(environment.fileSystem, environment.codePage);
    switch (listing.FindFile()) {
        case FolderListing::Opening::kFailed:
            stopper.Refuse(TextId::kTargetFolderOpenFailed);
        case FolderListing::Opening::kNoEntries:
            return;
        case FolderListing::Opening::kEntries:
            break;
    }
    // Every text that reaches a copy is checked before the first copy is written: the entry
    // names and the absolute path that the full paths are built from, which a symbolic link,
    // "." or a parent folder can bring in unseen.
    if (listing.AnyTextHoldsControlByte(environment.includeEntry)) {
        stopper.Refuse(TextId::kControlCharacterName);
    }
    // A look-alike in place of a name would name another file, or none.
    if (listing.AnyTextUnspellable(environment.includeEntry)) {
        stopper.Refuse(TextId::kUnspellableName);
    }
    writer.SetFolderText(settings.m_strTargetFolder);
    writer.SetDirectory(listing.Directory());
    bool more = true;
    while (more) {
        more = listing.FindNextFile();
        const std::string_view name = listing.GetFileNameView();
        if (name == "." || name == ".." || !Included(environment.includeEntry, name)) {
            continue;
        }
        writer.Write(name);
    }
}

// The target folder's tree: checked whole before the output was opened, or, when a failed run
// can take the output back, checked here as it is written.
void WriteTree(const GenerationSettings& settings, const RunEnvironment& environment,
               EntryWriter& writer, Stopper& stopper) {
    std::string root;
    if (!environment.fileSystem.CurrentDirectory(root)) {
        stopper.Refuse(TextId::kTargetFolderOpenFailed);
    }
    writer.SetFolderText(settings.m_strTargetFolder);
    FolderTreeWalk walk(environment.fileSystem, environment.codePage, root);
    for (;;) {
        switch (walk.Next()) {
            case FolderTreeWalk::Step::kFailed:
                // The script must not miss the branch.
                stopper.Refuse(TextId::kTargetFolderOpenFailed);
            case FolderTreeWalk::Step::kUnspellable:
                stopper.Refuse(TextId::kUnspellableName);
            case FolderTreeWalk::Step::kDone:
                return;
            case FolderTreeWalk::Step::kEntry:
                break;
        }
        const std::string_view name = walk.Name();
        if (!Included(environment.includeEntry, name)) {
            continue;
        }
        // The same rules as the check ahead; a name that came in since that check costs the
        // script as far as it got rather than a broken line in it.
        if (walk.CurrentHoldsControlByte()) {
            stopper.Refuse(TextId::kControlCharacterName);
        }
        if (walk.CurrentUnspellable()) {
            stopper.Refuse(TextId::kUnspellableName);
        }
        writer.SetDirectory(walk.Directory());
        writer.Write(name);
    }
}

// The list's entries, each in its own folder; the list was checked when it was read.
void WriteList(const EntryList& list, const RunEnvironment& environment, EntryWriter& writer) {
    for (std::size_t index = 0; index < list.Size(); ++index) {
        const std::string_view name = list.Name(index);
        if (!Included(environment.includeEntry, name)) {
            continue;
        }
        writer.SetFolderText(list.Folder(index));
        writer.SetDirectory(list.Directory(index));
        writer.Write(name);
    }
}

// The warning for the first text of the target folder that the run would refuse to put into
// a copy, or nothing: the folder's own listing, or with --recursive its whole tree unless
// `wholeTree` is false (the walk that writes then checks the sub-folders). The folder is
// resolved against the current directory as it is now, as the run will enter it, and the
// current directory is left as it was.
std::optional<TextId> FolderRefusal(const RunEnvironment& environment, bool wholeTree) {
    FileSystem& fileSystem = environment.fileSystem;
    FolderListing listing(fileSystem, environment.codePage);
    switch (listing.FindFile()) {
        case FolderListing::Opening::kFailed:
            return TextId::kTargetFolderOpenFailed;
        case FolderListing::Opening::kNoEntries:
            return std::nullopt;
        case FolderListing::Opening::kEntries:
            break;
    }
    if (!environment.recursive) {
        if (listing.AnyTextHoldsControlByte(environment.includeEntry)) {
            return TextId::kControlCharacterName;
        }
        if (listing.AnyTextUnspellable(environment.includeEntry)) {
            return TextId::kUnspellableName;
        }
        return std::nullopt;
    }
    if (!wholeTree) {
        return listing.FolderPathUnspellable() ? std::optional(TextId::kUnspellableName)
                                               : std::nullopt;
    }
    std::string root;
    if (!fileSystem.CurrentDirectory(root)) {
        return TextId::kTargetFolderOpenFailed;
    }
    FolderTreeWalk check(fileSystem, environment.codePage, root);
    bool failed = false;
    const bool control = check.AnyTextHoldsControlByte(environment.includeEntry, failed);
    if (failed) {
        return TextId::kTargetFolderOpenFailed;
    }
    if (control) {
        return TextId::kControlCharacterName;
    }
    if (listing.FolderPathUnspellable() || check.SawUnspellableText()) {
        return TextId::kUnspellableName;
    }
    return std::nullopt;
}

std::optional<TextId> RefusalAhead(const std::string& folder, const RunEnvironment& environment,
                                   bool wholeTree) {
    FileSystem& fileSystem = environment.fileSystem;
    std::string current;
    if (!fileSystem.CurrentDirectory(current)) {
        return std::nullopt;  // the run's own entering and listing decide
    }
    // A drive's root comes back as its letter and colon, which alone would name the drive's
    // current folder rather than its root.
    if (current.ends_with(':')) {
        current.push_back(fileSystem.PathSeparator());
    }
    if (!fileSystem.ChangeDirectory(folder)) {
        return TextId::kTargetFolderOpenFailed;
    }
    const std::optional<TextId> refusal = FolderRefusal(environment, wholeTree);
    if (!fileSystem.ChangeDirectory(current)) {
        return TextId::kTargetFolderOpenFailed;
    }
    return refusal;
}

// One run, step by step as it reads: the checks before anything is written, opening the
// output and the base script, the copies, closing. Each step stops the run by throwing; the one
// handler in Run() cleans up after any of them.
class ScriptRun {
public:
    ScriptRun(const GenerationSettings& settings, const RunEnvironment& environment)
        : m_settings(settings), m_environment(environment), m_stopper(environment.prompter) {}

    RunOutcome Run() {
        try {
            const std::string outputPath = AskForOutput();
            CheckBeforeWriting(outputPath);
            OpenFiles(outputPath);
            CopyEntries();
            CloseFiles();
        } catch (...) {
            AbortFiles();
            m_environment.prompter.ShowMessageBox(Text(TextId::kCancelled), MB_ICONEXCLAMATION);
            return {RunOutcome::kCancelled, m_stopper.Warning()};
        }
        m_buffer.reset();
        if (!DryRun()) {
            m_environment.prompter.ShowMessageBox(Text(TextId::kGenerated), MB_ICONINFORMATION);
        }
        return {RunOutcome::kGenerated, std::nullopt};
    }

private:
    // A dry run prints the entries it would expand instead of writing them.
    [[nodiscard]] bool DryRun() const { return static_cast<bool>(m_environment.preview); }

    // The output path, once the person has chosen it and agreed to replace what stands there.
    std::string AskForOutput() {
        std::optional<std::string> outputPath = m_environment.prompter.PromptSavePath();
        if (!outputPath) {
            CancelRun();
        }
        if (!DryRun() && m_environment.fileSystem.Exists(*outputPath) &&
            m_environment.prompter.ShowMessageBox(Text(TextId::kOverwriteQuestion), MB_OKCANCEL) ==
                IDCANCEL) {
            CancelRun();
        }
        return std::move(*outputPath);
    }

    void CheckBeforeWriting(const std::string& outputPath) {
        // Writing over the base script would destroy the very file the run is about to read.
        if (m_environment.fileSystem.IsSameFile(outputPath, m_settings.m_strBaseScript)) {
            m_stopper.Refuse(TextId::kBaseScriptOpenFailed);
        }
        if (m_environment.entryList != nullptr) {
            return;  // the list was checked when it was read
        }
        // Checked before the output is touched, so a mistyped folder costs no file.
        if (!m_environment.fileSystem.CanEnterAndList(m_settings.m_strTargetFolder)) {
            m_stopper.Refuse(TextId::kTargetFolderOpenFailed);
        }
        // The folder's own path goes into every copy as well, through <TARGET_FOLDER> and
        // <TARGET_FILEPATH>: a line break in it would break every line it lands in.
        if (HoldsControlByte(m_settings.m_strTargetFolder)) {
            m_stopper.Refuse(TextId::kControlCharacterName);
        }
        // A tree written into an output that a failed run can take back is checked as it is
        // written: a refusal then leaves the output's path as it was, and the tree is read once
        // instead of twice.
        if (m_environment.recursive && !DryRun()) {
            m_output = m_environment.fileSystem.OpenReplacingOutput(outputPath);
        }
        // Otherwise a name the run would refuse is found before the output is opened, so that
        // refusing it costs no file; the same check while writing stays as the backstop.
        if (const std::optional<TextId> refusal = RefusalAhead(
                m_settings.m_strTargetFolder, m_environment, /*wholeTree=*/!m_output)) {
            m_stopper.Refuse(*refusal);
        }
    }

    void OpenFiles(const std::string& outputPath) {
        if (!DryRun() && !m_output) {
            m_output = m_environment.fileSystem.OpenOutput(outputPath);
            if (!m_output) {
                m_stopper.Refuse(TextId::kOutputOpenFailed);
            }
        }
        m_baseScript = m_environment.fileSystem.OpenBaseScript(m_settings.m_strBaseScript);
        if (!m_baseScript) {
            m_stopper.Refuse(TextId::kBaseScriptOpenFailed);
        }
        m_buffer = ReadBaseScript(*m_baseScript, m_environment.memoryLimit);
    }

    // The header, a copy for every entry, the footer.
    void CopyEntries() {
        EntryWriter writer(std::string_view(m_buffer.get()), m_environment.codePage, m_output.get(),
                           m_environment.preview);
        if (m_output) {
            Write(*m_output, m_settings.m_strHeader);
        }
        if (m_environment.entryList != nullptr) {
            WriteList(*m_environment.entryList, m_environment, writer);
        } else {
            if (!m_environment.fileSystem.ChangeDirectory(m_settings.m_strTargetFolder)) {
                m_stopper.Refuse(TextId::kTargetFolderOpenFailed);
            }
            if (m_environment.recursive) {
                WriteTree(m_settings, m_environment, writer, m_stopper);
            } else {
                WriteFolder(m_settings, m_environment, writer, m_stopper);
            }
        }
        if (m_output) {
            Write(*m_output, m_settings.m_strFooter);
        }
    }

    void CloseFiles() {
        if (m_output) {
            // Released before closing: a failed close leaves the file closed, and the handler
            // must not try again.
            std::unique_ptr<OutputFile> closing = std::move(m_output);
            closing->Close();
        }
        std::unique_ptr<BaseScriptFile> closingBase = std::move(m_baseScript);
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
    std::unique_ptr<OutputFile> m_output;
    std::unique_ptr<BaseScriptFile> m_baseScript;
    Buffer m_buffer;
};

}  // namespace

RunOutcome GenerateScript(const GenerationSettings& settings, const RunEnvironment& environment) {
    return ScriptRun(settings, environment).Run();
}

}  // namespace quillet
