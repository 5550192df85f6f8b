#pragma once

// The English form: what every system that is not Japanese gets. Plain ASCII, so that every
// ANSI code page shows it; quillet-cli speaks it alone.

#include <array>

#include "texts/text_table.h"

namespace quillet::texts {

// clang-format off
inline constexpr std::array kEnglishEntries{
    // Answered with the buttons OK and Cancel.
    TextEntry{TextId::kOverwriteQuestion, "The file already exists.\nPress OK to replace it."},
    TextEntry{TextId::kConsoleOverwriteQuestion, "The file already exists. Replace it?"},
    TextEntry{TextId::kOutputOpenFailed, "Could not open the output script file."},
    TextEntry{TextId::kBaseScriptOpenFailed, "Could not open the base script file."},
    TextEntry{TextId::kTargetFolderOpenFailed, "Could not open the target folder."},
    TextEntry{TextId::kControlCharacterName, "The target folder holds a name with a control character."},
    TextEntry{TextId::kUnspellableName, "The target folder holds a name that this system's code page cannot represent."},
    TextEntry{TextId::kGenerated, "The script was generated."},
    TextEntry{TextId::kCancelled, "Script generation was cancelled."},
    TextEntry{TextId::kScriptFilter, "Script files (*.*)|*.*|"},
    TextEntry{TextId::kSaveTitle, "Save Script As"},
    TextEntry{TextId::kTargetFolderTitle, "Select the target folder"},
    TextEntry{TextId::kHelpLaunchFailed, "Could not start Help."},
    TextEntry{TextId::kAboutMenu, "&About Quillet..."},
    // Access keys: Alt+G, Alt+X, Alt+B, Alt+T, Alt+H, Alt+F; a label's key goes to its field.
    TextEntry{TextId::kGenerateButton, "&Generate script"},
    TextEntry{TextId::kExitButton, "E&xit"},
    TextEntry{TextId::kBaseScriptLabel, "&Base script:"},
    TextEntry{TextId::kTargetFolderLabel, "&Target folder:"},
    TextEntry{TextId::kHeaderLabel, "&Header:"},
    TextEntry{TextId::kFooterLabel, "&Footer:"},
    TextEntry{TextId::kAboutCaption, "About Quillet"},
    TextEntry{TextId::kSystemMenuClose, "&Close\tAlt+F4"},
    TextEntry{TextId::kButtonOk, "OK"},
    TextEntry{TextId::kButtonCancel, "Cancel"},
    TextEntry{TextId::kButtonAbort, "&Abort"},
    TextEntry{TextId::kButtonRetry, "&Retry"},
    TextEntry{TextId::kButtonIgnore, "&Ignore"},
    TextEntry{TextId::kButtonYes, "&Yes"},
    TextEntry{TextId::kButtonNo, "&No"},
    TextEntry{TextId::kCliUsage,
     "Usage: quillet-cli [OPTIONS] BASE_SCRIPT TARGET_FOLDER OUTPUT\n"
     "       quillet-cli [OPTIONS] --from-list LIST BASE_SCRIPT OUTPUT\n"
     "\n"
     "Writes the script OUTPUT: the header, then one copy of BASE_SCRIPT for every entry of\n"
     "TARGET_FOLDER with the placeholders filled in, then the footer. OUTPUT - writes to\n"
     "standard output (a file named - is ./-).\n"
     "Placeholders: <TARGET_FOLDER> <TARGET_FILEPATH> <TARGET_FNAMEEXT> <TARGET_FNAMETITLE>\n"},
    // Each option's help, its lines as --help sets them beside the option (cli/options.def).
    TextEntry{TextId::kCliHelpYes,
     "overwrite an existing OUTPUT without asking\n"
     "(otherwise asked on a terminal, cancelled without one)"},
    TextEntry{TextId::kCliHelpHeader, "the header is FILE's bytes as they are (default: the standard one)"},
    TextEntry{TextId::kCliHelpFooter, "the footer is FILE's bytes as they are (default: the standard one)"},
    TextEntry{TextId::kCliHelpInclude,
     "expand only entries whose name matches GLOB (* ? [...], letters\n"
     "in either case); may be repeated"},
    TextEntry{TextId::kCliHelpExclude, "do not expand entries whose name matches GLOB; may be repeated"},
    TextEntry{TextId::kCliHelpRecursive,
     "walk the sub-folders too, depth first (links to folders are not\n"
     "followed); only entries that are not folders are expanded"},
    TextEntry{TextId::kCliHelpFromList,
     "the entries are the paths on LIST's lines (- is standard input)\n"
     "instead of TARGET_FOLDER's; <TARGET_FOLDER> is each entry's own\n"
     "folder (absolute)"},
    TextEntry{TextId::kCliHelpDryRun,
     "print the full paths of the entries that would be expanded, then\n"
     "their count, to standard output; ask nothing, write nothing"},
    TextEntry{TextId::kCliHelpStrict,
     "refuse the run, writing nothing, when the checks before the\n"
     "run find anything (they are printed on every run)"},
    TextEntry{TextId::kCliHelpCodePage, "how characters are walked (default: from the locale)"},
    TextEntry{TextId::kCliHelpHelp, "show this help"},
    TextEntry{TextId::kCliHelpVersion, "show the version"},
    TextEntry{TextId::kCliExitStatus, "Exit status: 0 generated, 1 cancelled, 2 usage error\n"},
    TextEntry{TextId::kYesAnswer, "yes"},
    TextEntry{TextId::kCliUnknownOption, "unknown option: "},
    TextEntry{TextId::kCliMissingValue, "option needs a value: "},
    TextEntry{TextId::kCliUnexpectedValue, "option takes no value: "},
    TextEntry{TextId::kCliBadCodePage, "code page must be 932 or none: "},
    TextEntry{TextId::kCliMissingArgument, "missing argument: "},
    TextEntry{TextId::kCliExtraArgument, "too many arguments: "},
    TextEntry{TextId::kCliUnreadableFile, "cannot read file: "},
    TextEntry{TextId::kCliRelativeFolder, "warning: TARGET_FOLDER is relative, and <TARGET_FOLDER> holds it as given"},
    TextEntry{TextId::kCliListNotAPath, "list line is not a path: "},
    TextEntry{TextId::kCliListControlCharacter, "list line holds a control character: "},
    TextEntry{TextId::kCliListMissing, "list line names nothing that exists: "},
    TextEntry{TextId::kCliConflictingOptions, "options cannot be combined: "},
    TextEntry{TextId::kCliEntryCount, "entries: "},
    TextEntry{TextId::kCliOutputExists, "The file already exists; -y replaces it: "},
    TextEntry{TextId::kCliBaseScriptIsFolder, "BASE_SCRIPT is a folder, not a file: "},
    TextEntry{TextId::kCliTargetFolderNotFolder, "TARGET_FOLDER is not a folder: "},
    TextEntry{TextId::kCliOutputIsFolder, "OUTPUT is a folder, not a file: "},
    TextEntry{TextId::kCliQuoteInArgument, "argument holds a double quote: "},
    TextEntry{TextId::kCliQuoteHint, R"(hint: in cmd, \" is a quote inside the argument: end a quoted folder without its last \, as "C:\my dwg")"},
    TextEntry{TextId::kCliSingleQuotedPattern, "warning: cmd keeps single quotes, so this pattern matches only names in quotes: "},
    TextEntry{TextId::kCliSingleQuoteHint, "hint: in cmd, give the pattern bare or in double quotes: "},
    TextEntry{TextId::kCliListNotUtf8, "list line is not valid UTF-8, as the list's byte-order mark says it is: "},
    TextEntry{TextId::kCliListNotUtf16, "list line is not valid UTF-16, as the list's byte-order mark says it is: "},
    TextEntry{TextId::kCliListUnspellable, "list line holds a character that this system's code page cannot represent: "},
    TextEntry{TextId::kCliListInConsoleCodePage, "note: the list names its files in the console's code page, as cmd writes, and was read in it: "},
    TextEntry{TextId::kCliListEncodings,
     "LIST holds a path a line, in the names' own bytes. A LIST that starts with a\n"
     "byte-order mark is UTF-8 or UTF-16 (LE or BE), and is converted to UTF-8 (to CP932\n"
     "under code page 932).\n"},
    TextEntry{TextId::kCliUsageWindows,
     "Usage: quillet-cli [OPTIONS] BASE_SCRIPT TARGET_FOLDER OUTPUT\n"
     "       quillet-cli [OPTIONS] --from-list LIST BASE_SCRIPT OUTPUT\n"
     "\n"
     "Writes the script OUTPUT: the header, then one copy of BASE_SCRIPT for every entry of\n"
     "TARGET_FOLDER with the placeholders filled in, then the footer. OUTPUT - writes to\n"
     "standard output (a file named - is .\\-).\n"
     "Placeholders: <TARGET_FOLDER> <TARGET_FILEPATH> <TARGET_FNAMEEXT> <TARGET_FNAMETITLE>\n"},
    TextEntry{TextId::kCliHelpCodePageWindows, "how characters are walked (default: from the system's code page)"},
    TextEntry{TextId::kCliListEncodingsWindows,
     "LIST holds a path a line, in the system's code page. A LIST that starts with a\n"
     "byte-order mark is UTF-8 or UTF-16 (LE or BE, as PowerShell writes), and is converted\n"
     "to the system's code page. A LIST without one whose paths do not all exist in the\n"
     "system's code page, but do in the console's (cmd's dir /b > list.txt), is read in that.\n"},
    TextEntry{TextId::kCheckUnquotedPlaceholder,
     "warning: a placeholder outside double quotes gets a value with a space or a tab: "},
    TextEntry{TextId::kCheckTrailingBlank,
     "warning: a line ends in a space or a tab before its line break: "},
    TextEntry{TextId::kCheckLastLineUnended, "warning: the base script's last line has no line break"},
    TextEntry{TextId::kCheckNoPlaceholder, "warning: the base script holds none of the four placeholders"},
    TextEntry{TextId::kCheckFolderEntries, "warning: entries that are folders get a copy: "},
    TextEntry{TextId::kCheckNotADrawing,
     "warning: entries named like backup, lock or autosave files get a copy: "},
    TextEntry{TextId::kCheckOutputIsEntry, "warning: the output script is one of the entries: "},
    TextEntry{TextId::kCheckBaseScriptIsEntry, "warning: the base script is one of the entries: "},
    TextEntry{TextId::kCheckLongPath,
     "warning: full paths longer than 259 bytes, which the CAD application cannot open on "
     "Windows: "},
    TextEntry{TextId::kCheckHeaderName, "header"},
    TextEntry{TextId::kCheckFooterName, "footer"},
    TextEntry{TextId::kCheckStrictStop, "--strict: the checks before the run found the problems above"},
    TextEntry{TextId::kOptionsMenu, "&Options..."},
    TextEntry{TextId::kPreviewMenu, "&Preview..."},
    TextEntry{TextId::kOptionsCaption, "Options"},
    TextEntry{TextId::kIncludeLabel, "Include:"},
    TextEntry{TextId::kExcludeLabel, "Exclude:"},
    TextEntry{TextId::kPatternHint, "Separate patterns with ; as in *.dwg;*.dxf"},
    TextEntry{TextId::kSubFoldersCheck, "Include &sub-folders"},
    TextEntry{TextId::kBadPattern, "This name pattern cannot be used: "},
    TextEntry{TextId::kCaptionExcluding, "not "},
    TextEntry{TextId::kCaptionSubFolders, "sub-folders"},
    TextEntry{TextId::kPreviewCaption, "Preview"},
    TextEntry{TextId::kPreviewCount, "Entries to expand: "},
    TextEntry{TextId::kPreviewRefused, "With these settings, script generation would be cancelled."},
    TextEntry{TextId::kPreviewChecksLabel, "Checks before the run:"},
    TextEntry{TextId::kPreviewNoFindings, "Nothing found."},
    TextEntry{TextId::kPreviewCloseButton, "Close"},
    TextEntry{TextId::kDropOneItem,
     "Drop one item at a time: a folder sets the target folder, a file sets the base script."},
    TextEntry{TextId::kSameFileAsOutput, "it is also the output"},
    TextEntry{TextId::kHeldByAnotherProgram, "another program holds it"},
    TextEntry{TextId::kNotARegularFile, "not a regular file"},
};
// clang-format on
static_assert(IsComplete(kEnglishEntries), "every text needs its English wording");

// Every locale and every Windows that does not choose another form. English (United States)
// in the resources' language field.
inline constexpr TextTable kEnglish{"", 0x0409, 0, ".en", kEnglishEntries};

}  // namespace quillet::texts
