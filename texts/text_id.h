#pragma once

#include <cstddef>
#include <cstdint>

namespace quillet {

// Every text the person reads, by what it says rather than how it is worded, so that each form
// (texts/japanese.h, texts/english.h) words it its own way. A new text is one line here
// and one line in every form's table.
enum class TextId : std::uint16_t {
    // A generation run's message boxes.
    kOverwriteQuestion,
    // The same question where quillet-cli asks it at a terminal, answered with y or n.
    kConsoleOverwriteQuestion,
    kOutputOpenFailed,
    kBaseScriptOpenFailed,
    kTargetFolderOpenFailed,
    kControlCharacterName,
    kUnspellableName,
    kGenerated,
    kCancelled,

    // The window: the pickers, the help key and the system menu's About entry.
    kScriptFilter,
    kSaveTitle,
    kTargetFolderTitle,
    kHelpLaunchFailed,
    kAboutMenu,

    // The dialog templates' captions and labels.
    kGenerateButton,
    kExitButton,
    kBaseScriptLabel,
    kTargetFolderLabel,
    kHeaderLabel,
    kFooterLabel,
    kAboutCaption,

    // What the system draws on Windows and the Qt backend draws itself: the close entry of the
    // system menu and the message boxes' buttons.
    kSystemMenuClose,
    kButtonOk,
    kButtonCancel,
    kButtonAbort,
    kButtonRetry,
    kButtonIgnore,
    kButtonYes,
    kButtonNo,

    // quillet-cli: its usage, its mistakes on the command line and its warnings.
    kCliUsage,
    kCliHelpYes,
    kCliHelpHeader,
    kCliHelpFooter,
    kCliHelpInclude,
    kCliHelpExclude,
    kCliHelpRecursive,
    kCliHelpFromList,
    kCliHelpDryRun,
    kCliHelpStrict,
    kCliHelpCodePage,
    kCliHelpHelp,
    kCliHelpVersion,
    kCliExitStatus,
    // The word that answers the overwrite question with yes at the console, beside y and yes.
    kYesAnswer,
    kCliUnknownOption,
    kCliMissingValue,
    kCliUnexpectedValue,
    kCliBadCodePage,
    kCliMissingArgument,
    kCliExtraArgument,
    kCliUnreadableFile,
    kCliRelativeFolder,
    kCliListNotAPath,
    kCliListControlCharacter,
    kCliListMissing,
    kCliConflictingOptions,
    kCliEntryCount,
    kCliOutputExists,
    kCliBaseScriptIsFolder,
    kCliTargetFolderNotFolder,
    kCliOutputIsFolder,
    kCliQuoteInArgument,
    kCliQuoteHint,
    kCliSingleQuotedPattern,
    kCliSingleQuoteHint,
    kCliListNotUtf8,
    kCliListNotUtf16,
    kCliListUnspellable,
    kCliListInConsoleCodePage,
    kCliListEncodings,
    // What --help says differently on Windows: its paths and its code page.
    kCliUsageWindows,
    kCliHelpCodePageWindows,
    kCliListEncodingsWindows,
    // The checks before a run.
    kCheckUnquotedPlaceholder,
    kCheckTrailingBlank,
    kCheckLastLineUnended,
    kCheckNoPlaceholder,
    kCheckFolderEntries,
    kCheckNotADrawing,
    kCheckOutputIsEntry,
    kCheckBaseScriptIsEntry,
    kCheckLongPath,
    kCheckHeaderName,
    kCheckFooterName,
    kCheckStrictStop,
    // Reasons that quillet-cli gives after a run's warning and its path where the system has
    // none of its own to give (the window shows the warning alone).
    kSameFileAsOutput,
    kHeldByAnotherProgram,
    kNotARegularFile,

    // The window's options, preview and drops: the system menu's entries, the two dialogs'
    // captions and labels, what the caption adds while an option is set, and the messages.
    kOptionsMenu,
    kPreviewMenu,
    kOptionsCaption,
    kIncludeLabel,
    kExcludeLabel,
    kPatternHint,
    kSubFoldersCheck,
    kBadPattern,
    kCaptionExcluding,
    kCaptionSubFolders,
    kPreviewCaption,
    kPreviewCount,
    kPreviewRefused,
    kPreviewChecksLabel,
    kPreviewNoFindings,
    kPreviewCloseButton,
    kDropOneItem,

    kCount  // not a text: how many there are
};

inline constexpr std::size_t kTextCount = static_cast<std::size_t>(TextId::kCount);

}  // namespace quillet
