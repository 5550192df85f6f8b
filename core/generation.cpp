#include "core/generation.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/expansion.h"
#include "core/file_system.h"
#include "core/folder_listing.h"
#include "core/listed_entry.h"
#include "core/messages.h"
#include "core/prompter.h"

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

[[noreturn]] void Refuse(Prompter& prompter, std::string_view warning) {
    prompter.ShowMessageBox(warning, MB_ICONEXCLAMATION);
    CancelRun();
}

// The warning for the first text of the folder's listing that the run would refuse to put
// into a copy, or nothing. The listing is the one that the run will make once it has entered
// the folder: resolved against the current directory as it is now, which is left as it was.
std::optional<std::string_view> RefusalAhead(FileSystem& fileSystem, const std::string& folder,
                                             const RunEnvironment& environment) {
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
        return messages::kTargetFolderOpenFailed;
    }
    std::optional<std::string_view> refusal;
    FolderListing listing(fileSystem, environment.codePage);
    switch (listing.FindFile()) {
        case FolderListing::Opening::kFailed:
            refusal = messages::kTargetFolderOpenFailed;
            break;
        case FolderListing::Opening::kNoEntries:
            break;
        case FolderListing::Opening::kEntries:
            if (listing.AnyTextHoldsControlByte(environment.includeEntry)) {
                refusal = messages::kControlCharacterName;
            } else if (listing.AnyTextUnspellable(environment.includeEntry)) {
                refusal = messages::kUnspellableName;
            }
            break;
    }
    if (!fileSystem.ChangeDirectory(current)) {
        return messages::kTargetFolderOpenFailed;
    }
    return refusal;
}

}  // namespace

void GenerateScript(const GenerationSettings& settings, const RunEnvironment& environment) {
    Prompter& prompter = environment.prompter;
    FileSystem& fileSystem = environment.fileSystem;

    std::unique_ptr<OutputFile> output;
    std::unique_ptr<BaseScriptFile> baseScript;
    Buffer buffer;
    try {
        const std::optional<std::string> outputPath = prompter.PromptSavePath();
        if (!outputPath) {
            CancelRun();
        }
        if (fileSystem.Exists(*outputPath) &&
            prompter.ShowMessageBox(messages::kOverwriteQuestion, MB_OKCANCEL) == IDCANCEL) {
            CancelRun();
        }
        // Writing over the base script would destroy the very file the run is about to read.
        if (fileSystem.IsSameFile(*outputPath, settings.m_strBaseScript)) {
            Refuse(prompter, messages::kBaseScriptOpenFailed);
        }
        // Checked before the output is touched, so a mistyped folder costs no file.
        if (!fileSystem.CanEnterAndList(settings.m_strTargetFolder)) {
            Refuse(prompter, messages::kTargetFolderOpenFailed);
        }
        // The folder's own path goes into every copy as well, through <TARGET_FOLDER> and
        // <TARGET_FILEPATH>: a line break in it would break every line it lands in.
        if (HoldsControlByte(settings.m_strTargetFolder)) {
            Refuse(prompter, messages::kControlCharacterName);
        }
        // A name the run would refuse is found before the output is opened, so that refusing
        // it costs no file; the same check after entering the folder stays as the backstop.
        if (const std::optional<std::string_view> refusal =
                RefusalAhead(fileSystem, settings.m_strTargetFolder, environment)) {
            Refuse(prompter, *refusal);
        }

        output = fileSystem.OpenOutput(*outputPath);
        if (!output) {
            Refuse(prompter, messages::kOutputOpenFailed);
        }
        baseScript = fileSystem.OpenBaseScript(settings.m_strBaseScript);
        if (!baseScript) {
            Refuse(prompter, messages::kBaseScriptOpenFailed);
        }
        buffer = ReadBaseScript(*baseScript, environment.memoryLimit);
        const std::string_view baseText(buffer.get());

        Write(*output, settings.m_strHeader);

        if (!fileSystem.ChangeDirectory(settings.m_strTargetFolder)) {
            Refuse(prompter, messages::kTargetFolderOpenFailed);
        }
        FolderListing listing(fileSystem, environment.codePage);
        switch (listing.FindFile()) {
            case FolderListing::Opening::kFailed:
                Refuse(prompter, messages::kTargetFolderOpenFailed);
            case FolderListing::Opening::kNoEntries:
                break;
            case FolderListing::Opening::kEntries: {
                // Every text that reaches a copy is checked before the first copy is written:
                // the entry names and the absolute path that the full paths are built from,
                // which a symbolic link, "." or a parent folder can bring in unseen.
                if (listing.AnyTextHoldsControlByte(environment.includeEntry)) {
                    Refuse(prompter, messages::kControlCharacterName);
                }
                // A look-alike in place of a name would name another file, or none.
                if (listing.AnyTextUnspellable(environment.includeEntry)) {
                    Refuse(prompter, messages::kUnspellableName);
                }
                BaseScriptExpander expander(baseText, settings.m_strTargetFolder,
                                            environment.codePage);
                expander.SetDirectory(listing.Directory());
                ListedEntry entry;
                bool more = true;
                while (more) {
                    more = listing.FindNextFile();
                    const std::string_view name = listing.GetFileNameView();
                    if (name == "." || name == "..") {
                        continue;
                    }
                    if (environment.includeEntry && !environment.includeEntry(name)) {
                        continue;
                    }
                    // The copy goes to the output as parts of the base script and the entry's
                    // texts; only a name that could change what a later pass finds takes the
                    // way through the whole passes.
                    if (const auto parts =
                            expander.ExpandInParts(name, FileTitleOf(name, environment.codePage))) {
                        output->WriteParts(*parts);
                    } else {
                        listing.GetListedEntry(entry);
                        Write(*output, expander.Expand(entry));
                    }
                }
                break;
            }
        }

        Write(*output, settings.m_strFooter);

        // Reset before closing: a failed close leaves the file closed, and the handler must
        // not try again.
        std::unique_ptr<OutputFile> closing = std::move(output);
        closing->Close();
        std::unique_ptr<BaseScriptFile> closingBase = std::move(baseScript);
        closingBase->Close();
    } catch (...) {
        if (output) {
            output->Abort();
        }
        if (baseScript) {
            baseScript->Abort();
        }
        buffer.reset();
        prompter.ShowMessageBox(messages::kCancelled, MB_ICONEXCLAMATION);
        return;
    }
    buffer.reset();
    prompter.ShowMessageBox(messages::kGenerated, MB_ICONINFORMATION);
}

}  // namespace quillet
