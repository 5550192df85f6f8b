#pragma once

// The Japanese form: the texts as Quillet has always shown them, in Japanese with half-width
// katakana, byte for byte (users and their tools look for them). quillet-cli's mistakes and
// warnings carry their English wording after a " / ", and its usage the English one after it.

#include <array>

#include "texts/text_table.h"

namespace quillet::texts {

// clang-format off
inline constexpr std::array kJapaneseEntries{
    TextEntry{TextId::kOverwriteQuestion, "指定したﾌｧｲﾙはすでに存在します\n上書きしますか？"},
    TextEntry{TextId::kConsoleOverwriteQuestion, "指定したﾌｧｲﾙはすでに存在します\n上書きしますか？"},
    TextEntry{TextId::kOutputOpenFailed, "保存ｽｸﾘﾌﾟﾄﾌｧｲﾙのｵｰﾌﾟﾝに失敗しました"},
    TextEntry{TextId::kBaseScriptOpenFailed, "ﾍﾞｰｽｽｸﾘﾌﾟﾄﾌｧｲﾙのｵｰﾌﾟﾝに失敗しました"},
    TextEntry{TextId::kTargetFolderOpenFailed, "対象ﾌｫﾙﾀﾞのｵｰﾌﾟﾝに失敗しました"},
    TextEntry{TextId::kControlCharacterName, "対象ﾌｫﾙﾀﾞに制御文字を含む名前があります"},
    TextEntry{TextId::kUnspellableName, "対象ﾌｫﾙﾀﾞにこのｼｽﾃﾑの文字ｺｰﾄﾞで表せない名前があります"},
    TextEntry{TextId::kGenerated, "ｽｸﾘﾌﾟﾄの生成に成功しました"},
    TextEntry{TextId::kCancelled, "ｽｸﾘﾌﾟﾄの生成をｷｬﾝｾﾙしました"},
    TextEntry{TextId::kScriptFilter, "ｽｸﾘﾌﾟﾄﾌｧｲﾙ(*.*)|*.*|"},
    TextEntry{TextId::kSaveTitle, "保存ｽｸﾘﾌﾟﾄﾌｧｲﾙを指定"},
    TextEntry{TextId::kTargetFolderTitle, "処理対象ﾌｫﾙﾀﾞを選択"},
    TextEntry{TextId::kHelpLaunchFailed, "ﾍﾙﾌﾟの起動に失敗しました。"},
    TextEntry{TextId::kAboutMenu, "About Quillet(&A)..."},
    TextEntry{TextId::kGenerateButton, "ｽｸﾘﾌﾟﾄ生成"},
    TextEntry{TextId::kExitButton, "終了"},
    TextEntry{TextId::kBaseScriptLabel, "ﾍﾞｰｽｽｸﾘﾌﾟﾄﾌｧｲﾙ :"},
    TextEntry{TextId::kTargetFolderLabel, "対象ﾌｫﾙﾀﾞ :"},
    TextEntry{TextId::kHeaderLabel, "ﾍｯﾀﾞ :"},
    TextEntry{TextId::kFooterLabel, "ﾌｯﾀ :"},
    TextEntry{TextId::kAboutCaption, "Quilletのﾊﾞｰｼﾞｮﾝ情報"},
    TextEntry{TextId::kSystemMenuClose, "閉じる(&C)\tAlt+F4"},
    TextEntry{TextId::kButtonOk, "OK"},
    TextEntry{TextId::kButtonCancel, "ｷｬﾝｾﾙ"},
    TextEntry{TextId::kButtonAbort, "中止(&A)"},
    TextEntry{TextId::kButtonRetry, "再試行(&R)"},
    TextEntry{TextId::kButtonIgnore, "無視(&I)"},
    TextEntry{TextId::kButtonYes, "はい(&Y)"},
    TextEntry{TextId::kButtonNo, "いいえ(&N)"},
    TextEntry{TextId::kCliUsage,
     "使い方: quillet-cli [OPTIONS] BASE_SCRIPT TARGET_FOLDER OUTPUT\n"
     "        quillet-cli [OPTIONS] --from-list LIST BASE_SCRIPT OUTPUT\n"
     "\n"
     "ﾍｯﾀﾞ、対象ﾌｫﾙﾀﾞ TARGET_FOLDER の項目ごとにﾌﾟﾚｰｽﾎﾙﾀﾞを埋めたﾍﾞｰｽｽｸﾘﾌﾟﾄ\n"
     "BASE_SCRIPT のｺﾋﾟｰ、ﾌｯﾀを、この順にｽｸﾘﾌﾟﾄ OUTPUT へ書き出します。\n"
     "OUTPUT が - なら標準出力へ書き出します (- という名前のﾌｧｲﾙは ./- と指定)。\n"
     "ﾌﾟﾚｰｽﾎﾙﾀﾞ: <TARGET_FOLDER> <TARGET_FILEPATH> <TARGET_FNAMEEXT> <TARGET_FNAMETITLE>\n"},
    TextEntry{TextId::kCliHelpYes,
     "既存の OUTPUT を確認せずに上書きする\n"
     "(なければ端末で確認、端末がなければｷｬﾝｾﾙ)"},
    TextEntry{TextId::kCliHelpHeader, "FILE の内容をそのままﾍｯﾀﾞにする (既定は標準のﾍｯﾀﾞ)"},
    TextEntry{TextId::kCliHelpFooter, "FILE の内容をそのままﾌｯﾀにする (既定は標準のﾌｯﾀ)"},
    TextEntry{TextId::kCliHelpInclude,
     "名前が GLOB (* ? [...]、英字の大小は区別しない) に一致する\n"
     "項目だけを展開する。繰り返し指定可"},
    TextEntry{TextId::kCliHelpExclude, "名前が GLOB に一致する項目を展開しない。繰り返し指定可"},
    TextEntry{TextId::kCliHelpRecursive,
     "ｻﾌﾞﾌｫﾙﾀﾞもたどる (深さ優先。ﾌｫﾙﾀﾞへのﾘﾝｸはたどらない)。\n"
     "展開するのはﾌｫﾙﾀﾞ以外の項目だけ"},
    TextEntry{TextId::kCliHelpFromList,
     "TARGET_FOLDER の代わりに LIST (- なら標準入力) の各行の\n"
     "ﾊﾟｽを項目にする。<TARGET_FOLDER> は項目のﾌｫﾙﾀﾞ (絶対ﾊﾟｽ)"},
    TextEntry{TextId::kCliHelpDryRun,
     "書き出す代わりに、展開する項目のﾌﾙﾊﾟｽと数を標準出力に表示\n"
     "する。確認も書き込みもしない"},
    TextEntry{TextId::kCliHelpStrict,
     "実行前のﾁｪｯｸで何か見つかれば、何も書かずにｷｬﾝｾﾙする\n"
     "(見つかったものは毎回表示する)"},
    TextEntry{TextId::kCliHelpCodePage, "文字の区切り方 (既定はﾛｹｰﾙから)"},
    TextEntry{TextId::kCliHelpHelp, "この説明を表示する"},
    TextEntry{TextId::kCliHelpVersion, "版を表示する"},
    TextEntry{TextId::kCliExitStatus, "終了ｽﾃｰﾀｽ: 0 生成に成功、1 ｷｬﾝｾﾙ、2 使い方の誤り\n"},
    TextEntry{TextId::kYesAnswer, "はい"},
    TextEntry{TextId::kCliUnknownOption, "不明なｵﾌﾟｼｮﾝです / unknown option: "},
    TextEntry{TextId::kCliMissingValue, "ｵﾌﾟｼｮﾝに値がありません / option needs a value: "},
    TextEntry{TextId::kCliUnexpectedValue, "このｵﾌﾟｼｮﾝは値をとりません / option takes no value: "},
    TextEntry{TextId::kCliBadCodePage, "ｺｰﾄﾞﾍﾟｰｼﾞは 932 か none です / code page must be 932 or none: "},
    TextEntry{TextId::kCliMissingArgument, "引数が足りません / missing argument: "},
    TextEntry{TextId::kCliExtraArgument, "引数が多すぎます / too many arguments: "},
    TextEntry{TextId::kCliUnreadableFile, "ﾌｧｲﾙを読めません / cannot read file: "},
    TextEntry{TextId::kCliRelativeFolder, "警告: 対象ﾌｫﾙﾀﾞが相対ﾊﾟｽです。<TARGET_FOLDER> はそのまま入ります / warning: TARGET_FOLDER is relative, and <TARGET_FOLDER> holds it as given"},
    TextEntry{TextId::kCliListNotAPath, "ﾘｽﾄの行がﾊﾟｽではありません / list line is not a path: "},
    TextEntry{TextId::kCliListControlCharacter, "ﾘｽﾄの行に制御文字があります / list line holds a control character: "},
    TextEntry{TextId::kCliListMissing, "ﾘｽﾄの行のﾊﾟｽがありません / list line names nothing that exists: "},
    TextEntry{TextId::kCliConflictingOptions, "同時に指定できないｵﾌﾟｼｮﾝです / options cannot be combined: "},
    TextEntry{TextId::kCliEntryCount, "項目数 / entries: "},
    TextEntry{TextId::kCliOutputExists, "指定したﾌｧｲﾙはすでに存在します。上書きするには -y を付けます / The file already exists; -y replaces it: "},
    TextEntry{TextId::kCliBaseScriptIsFolder, "ﾍﾞｰｽｽｸﾘﾌﾟﾄﾌｧｲﾙがﾌｫﾙﾀﾞです / BASE_SCRIPT is a folder, not a file: "},
    TextEntry{TextId::kCliTargetFolderNotFolder, "対象ﾌｫﾙﾀﾞがﾌｫﾙﾀﾞではありません / TARGET_FOLDER is not a folder: "},
    TextEntry{TextId::kCliOutputIsFolder, "保存ｽｸﾘﾌﾟﾄﾌｧｲﾙがﾌｫﾙﾀﾞです / OUTPUT is a folder, not a file: "},
    TextEntry{TextId::kCliQuoteInArgument, "引数に \" があります / argument holds a double quote: "},
    TextEntry{TextId::kCliQuoteHint,
     "ﾋﾝﾄ: cmd では \\\" は引数の中の \" になります。\" で囲んだﾌｫﾙﾀﾞは最後の \\ を付けずに \"C:\\my dwg\" と"
     "書きます / hint: in cmd, \\\" is a quote inside the argument: end a quoted folder without its "
     "last \\, as \"C:\\my dwg\""},
    TextEntry{TextId::kCliSingleQuotedPattern,
     "警告: cmd は ' を取り除かないので、このﾊﾟﾀｰﾝは ' で囲まれた名前にだけ一致します / warning: cmd "
     "keeps single quotes, so this pattern matches only names in quotes: "},
    TextEntry{TextId::kCliSingleQuoteHint,
     "ﾋﾝﾄ: cmd ではﾊﾟﾀｰﾝをそのまま、または \" で囲んで指定します / hint: in cmd, give the pattern bare "
     "or in double quotes: "},
    TextEntry{TextId::kCliListNotUtf8,
     "ﾘｽﾄの行が UTF-8 として正しくありません (ﾘｽﾄは UTF-8 の BOM で始まります) / list line is not "
     "valid UTF-8, as the list's byte-order mark says it is: "},
    TextEntry{TextId::kCliListNotUtf16,
     "ﾘｽﾄの行が UTF-16 として正しくありません (ﾘｽﾄは UTF-16 の BOM で始まります) / list line is not "
     "valid UTF-16, as the list's byte-order mark says it is: "},
    TextEntry{TextId::kCliListUnspellable,
     "ﾘｽﾄの行にこのｼｽﾃﾑの文字ｺｰﾄﾞで表せない文字があります / list line holds a character that this "
     "system's code page cannot represent: "},
    TextEntry{TextId::kCliListInConsoleCodePage,
     "注意: ﾘｽﾄのﾊﾟｽはｺﾝｿｰﾙのｺｰﾄﾞﾍﾟｰｼﾞ (cmd が書くもの) なので、それで読みました / note: the list "
     "names its files in the console's code page, as cmd writes, and was read in it: "},
    TextEntry{TextId::kCliListEncodings,
     "LIST には 1 行に 1 つのﾊﾟｽを、名前そのもののﾊﾞｲﾄで書きます。BOM で始まる LIST は\n"
     "UTF-8 か UTF-16 (LE/BE) として読み、UTF-8 (ｺｰﾄﾞﾍﾟｰｼﾞ 932 では CP932) に変換します。\n"},
    TextEntry{TextId::kCliUsageWindows,
     "使い方: quillet-cli [OPTIONS] BASE_SCRIPT TARGET_FOLDER OUTPUT\n"
     "        quillet-cli [OPTIONS] --from-list LIST BASE_SCRIPT OUTPUT\n"
     "\n"
     "ﾍｯﾀﾞ、対象ﾌｫﾙﾀﾞ TARGET_FOLDER の項目ごとにﾌﾟﾚｰｽﾎﾙﾀﾞを埋めたﾍﾞｰｽｽｸﾘﾌﾟﾄ\n"
     "BASE_SCRIPT のｺﾋﾟｰ、ﾌｯﾀを、この順にｽｸﾘﾌﾟﾄ OUTPUT へ書き出します。\n"
     "OUTPUT が - なら標準出力へ書き出します (- という名前のﾌｧｲﾙは .\\- と指定)。\n"
     "ﾌﾟﾚｰｽﾎﾙﾀﾞ: <TARGET_FOLDER> <TARGET_FILEPATH> <TARGET_FNAMEEXT> <TARGET_FNAMETITLE>\n"},
    TextEntry{TextId::kCliHelpCodePageWindows, "文字の区切り方 (既定はｼｽﾃﾑのｺｰﾄﾞﾍﾟｰｼﾞから)"},
    TextEntry{TextId::kCliListEncodingsWindows,
     "LIST には 1 行に 1 つのﾊﾟｽを、ｼｽﾃﾑのｺｰﾄﾞﾍﾟｰｼﾞで書きます。BOM で始まる LIST は\n"
     "UTF-8 か UTF-16 (LE/BE。PowerShell が書くもの) として読み、ｼｽﾃﾑのｺｰﾄﾞﾍﾟｰｼﾞに\n"
     "変換します。BOM のない LIST のﾊﾟｽがｼｽﾃﾑのｺｰﾄﾞﾍﾟｰｼﾞでは存在せず、ｺﾝｿｰﾙの\n"
     "ｺｰﾄﾞﾍﾟｰｼﾞ (cmd の dir /b > list.txt) ならすべて存在するときは、そちらで読みます。\n"},
    TextEntry{TextId::kCheckUnquotedPlaceholder,
     "警告: \"\" で囲まれていないﾌﾟﾚｰｽﾎﾙﾀﾞの値に空白かﾀﾌﾞが入ります / warning: a placeholder "
     "outside double quotes gets a value with a space or a tab: "},
    TextEntry{TextId::kCheckTrailingBlank,
     "警告: 改行の前が空白かﾀﾌﾞの行があります / warning: a line ends in a space or a tab "
     "before its line break: "},
    TextEntry{TextId::kCheckLastLineUnended,
     "警告: ﾍﾞｰｽｽｸﾘﾌﾟﾄの最後の行が改行で終わっていません / warning: the base script's last "
     "line has no line break"},
    TextEntry{TextId::kCheckNoPlaceholder,
     "警告: ﾍﾞｰｽｽｸﾘﾌﾟﾄにﾌﾟﾚｰｽﾎﾙﾀﾞがありません / warning: the base script holds none of the "
     "four placeholders"},
    TextEntry{TextId::kCheckFolderEntries,
     "警告: ﾌｫﾙﾀﾞの項目にもｺﾋﾟｰが作られます / warning: entries that are folders get a copy: "},
    TextEntry{TextId::kCheckNotADrawing,
     "警告: ﾊﾞｯｸｱｯﾌﾟ、ﾛｯｸ、自動保存のﾌｧｲﾙ名の項目にもｺﾋﾟｰが作られます / warning: entries named "
     "like backup, lock or autosave files get a copy: "},
    TextEntry{TextId::kCheckOutputIsEntry,
     "警告: 保存ｽｸﾘﾌﾟﾄﾌｧｲﾙ自身が項目に入ります / warning: the output script is one of the "
     "entries: "},
    TextEntry{TextId::kCheckBaseScriptIsEntry,
     "警告: ﾍﾞｰｽｽｸﾘﾌﾟﾄﾌｧｲﾙ自身が項目に入ります / warning: the base script is one of the "
     "entries: "},
    TextEntry{TextId::kCheckLongPath,
     "警告: 259ﾊﾞｲﾄを超えるﾌﾙﾊﾟｽはWindowsのCADで開けません / warning: full paths longer than "
     "259 bytes, which the CAD application cannot open on Windows: "},
    TextEntry{TextId::kCheckHeaderName, "ﾍｯﾀﾞ"},
    TextEntry{TextId::kCheckFooterName, "ﾌｯﾀ"},
    TextEntry{TextId::kCheckStrictStop,
     "--strict: 実行前のﾁｪｯｸで見つかった問題があります / --strict: the checks before the run "
     "found the problems above"},
    TextEntry{TextId::kOptionsMenu, "ｵﾌﾟｼｮﾝ(&O)..."},
    TextEntry{TextId::kPreviewMenu, "ﾌﾟﾚﾋﾞｭｰ(&P)..."},
    TextEntry{TextId::kOptionsCaption, "ｵﾌﾟｼｮﾝ"},
    TextEntry{TextId::kIncludeLabel, "含める名前 :"},
    TextEntry{TextId::kExcludeLabel, "除く名前 :"},
    TextEntry{TextId::kPatternHint, "; で区切って複数指定 (例: *.dwg;*.dxf)"},
    TextEntry{TextId::kSubFoldersCheck, "ｻﾌﾞﾌｫﾙﾀﾞも含める(&S)"},
    TextEntry{TextId::kBadPattern, "使えない名前のﾊﾟﾀｰﾝがあります: "},
    TextEntry{TextId::kCaptionExcluding, "除外 "},
    TextEntry{TextId::kCaptionSubFolders, "ｻﾌﾞﾌｫﾙﾀﾞ"},
    TextEntry{TextId::kPreviewCaption, "ﾌﾟﾚﾋﾞｭｰ"},
    TextEntry{TextId::kPreviewCount, "展開する項目数: "},
    TextEntry{TextId::kPreviewRefused, "この設定ではｽｸﾘﾌﾟﾄの生成はｷｬﾝｾﾙされます"},
    TextEntry{TextId::kPreviewChecksLabel, "実行前のﾁｪｯｸ :"},
    TextEntry{TextId::kPreviewNoFindings, "見つかったものはありません"},
    TextEntry{TextId::kPreviewCloseButton, "閉じる"},
    TextEntry{TextId::kDropOneItem,
     "ﾄﾞﾛｯﾌﾟできるのは1つだけです。ﾌｫﾙﾀﾞは対象ﾌｫﾙﾀﾞに、ﾌｧｲﾙはﾍﾞｰｽｽｸﾘﾌﾟﾄﾌｧｲﾙになります。"},
    TextEntry{TextId::kSameFileAsOutput, "保存ｽｸﾘﾌﾟﾄﾌｧｲﾙと同じﾌｧｲﾙです / it is also the output"},
    TextEntry{TextId::kHeldByAnotherProgram,
     "他のﾌﾟﾛｸﾞﾗﾑが使用中です / another program holds it"},
    TextEntry{TextId::kNotARegularFile, "通常のﾌｧｲﾙではありません / not a regular file"},
};
// clang-format on
static_assert(IsComplete(kJapaneseEntries), "every text needs its Japanese wording");

// Chosen by a Japanese messages locale, or on Windows by a Japanese UI language under code page
// 932 (Shift-JIS), the only code page that spells these texts.
inline constexpr TextTable kJapanese{"ja", 0x0411, 932, "", kJapaneseEntries};

}  // namespace quillet::texts
