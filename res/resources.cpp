#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <utility>

#include "res/resource.h"
#include "res/version.h"
#include "texts/texts.h"

namespace quillet::res {
namespace {

// What a control shows, in whichever form: a text of the form's table, a text that every form
// shows alike, the About box's copyright notice (each form spells it in characters it can
// show), or a picture of the program's.
enum class Shows { kFormText, kSameText, kNotice, kPicture };

struct ItemText {
    Shows shows;
    TextId id = TextId::kCount;
    std::string_view text;
    int resource = 0;

    constexpr bool operator==(const ItemText&) const = default;
};

constexpr ItemText FormText(TextId id) {
    return {Shows::kFormText, id, {}, 0};
}

constexpr ItemText SameText(std::string_view text) {
    return {Shows::kSameText, TextId::kCount, text, 0};
}

constexpr ItemText Picture(int resource) {
    return {Shows::kPicture, TextId::kCount, {}, resource};
}

constexpr ItemText kNotice{Shows::kNotice, TextId::kCount, {}, 0};

// A control of a dialog, the same in every form. Its place and size are the Japanese form's;
// another form moves only what its placements name. No control has an extended style or a
// help id of its own.
struct Item {
    int id;
    std::string_view windowClass;
    ItemText text;
    std::uint32_t style;
    int x;
    int y;
    int cx;
    int cy;
};

// Where a form puts the control that shows `what` when its text is longer there: the left edge
// and the width, in dialog units. Rows and heights never differ.
struct Placement {
    ItemText what;
    int x = 0;
    int cx = 0;
};

// A form of the program's resources: its texts (and with them the resources' language), its
// dialogs' font, its spelling of the copyright notice and its placements.
struct Form {
    const TextTable* texts;
    DialogFont font;
    std::string_view notice;
    std::span<const Placement> placements;
};

// clang-format off
// IDD_MAIN_DIALOG: in this order, which is also the tab order.
constexpr std::array kMainDialogItems{
    Item{IDOK, "BUTTON", FormText(TextId::kGenerateButton), WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP, 126, 134, 50, 14},
    Item{IDCANCEL, "BUTTON", FormText(TextId::kExitButton), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | WS_TABSTOP, 181, 134, 50, 14},
    Item{IDC_BASE_SCRIPT, "EDIT", SameText(""), WS_CHILD | WS_VISIBLE | ES_LEFT | ES_AUTOHSCROLL | ES_READONLY | WS_BORDER | WS_TABSTOP, 65, 6, 165, 13},
    Item{IDC_BASE_SCRIPT_LABEL, "STATIC", FormText(TextId::kBaseScriptLabel), WS_CHILD | WS_VISIBLE | SS_LEFT | WS_GROUP, 5, 8, 56, 8},
    Item{IDC_TARGET_FOLDER_LABEL, "STATIC", FormText(TextId::kTargetFolderLabel), WS_CHILD | WS_VISIBLE | SS_LEFT | WS_GROUP, 5, 26, 35, 8},
    Item{IDC_TARGET_FOLDER, "EDIT", SameText(""), WS_CHILD | WS_VISIBLE | ES_LEFT | ES_AUTOHSCROLL | ES_READONLY | WS_BORDER | WS_TABSTOP, 65, 23, 165, 14},
    Item{IDC_BROWSE_BASE_SCRIPT, "BUTTON", SameText("..."), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | WS_TABSTOP, 234, 6, 12, 13},
    Item{IDC_BROWSE_TARGET_FOLDER, "BUTTON", SameText("..."), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | WS_TABSTOP, 234, 24, 12, 13},
    // One line in every form: in its 17 units the Japanese "ﾍｯﾀﾞ :" would otherwise wrap and
    // show only "ﾍｯ" on Windows.
    Item{IDC_HEADER_LABEL, "STATIC", FormText(TextId::kHeaderLabel), WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP | WS_GROUP, 5, 43, 17, 8},
    Item{IDC_HEADER, "EDIT", SameText(""), WS_CHILD | WS_VISIBLE | ES_LEFT | ES_MULTILINE | ES_AUTOHSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 65, 41, 165, 40},
    Item{IDC_FOOTER, "EDIT", SameText(""), WS_CHILD | WS_VISIBLE | ES_LEFT | ES_MULTILINE | ES_AUTOHSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 65, 85, 165, 40},
    Item{IDC_FOOTER_LABEL, "STATIC", FormText(TextId::kFooterLabel), WS_CHILD | WS_VISIBLE | SS_LEFT | WS_GROUP, 5, 87, 15, 8},
};

// IDD_ABOUT_BOX: the picture keeps its own size; the template's 52 x 37 are nominal.
constexpr std::array kAboutBoxItems{
    Item{IDC_STATIC, "STATIC", Picture(IDB_ABOUT_PICTURE), WS_CHILD | WS_VISIBLE | SS_BITMAP, 7, 7, 52, 37},
    Item{IDC_STATIC, "STATIC", SameText(version::kNameAndVersion), WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX | WS_GROUP, 71, 11, 42, 8},
    Item{IDC_STATIC, "STATIC", kNotice, WS_CHILD | WS_VISIBLE | SS_LEFT | WS_GROUP, 77, 33, 70, 8},
    Item{IDOK, "BUTTON", SameText("OK"), WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, 153, 30, 43, 14},
};

// IDD_OPTIONS_DIALOG: each label before its edit, so that the tab order reaches the edits in
// the order they are read. Wide enough for every form's texts.
constexpr std::array kOptionsItems{
    Item{IDC_INCLUDE_LABEL, "STATIC", FormText(TextId::kIncludeLabel), WS_CHILD | WS_VISIBLE | SS_LEFT | WS_GROUP, 7, 9, 56, 8},
    Item{IDC_INCLUDE, "EDIT", SameText(""), WS_CHILD | WS_VISIBLE | ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 66, 7, 157, 13},
    Item{IDC_EXCLUDE_LABEL, "STATIC", FormText(TextId::kExcludeLabel), WS_CHILD | WS_VISIBLE | SS_LEFT | WS_GROUP, 7, 27, 56, 8},
    Item{IDC_EXCLUDE, "EDIT", SameText(""), WS_CHILD | WS_VISIBLE | ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 66, 25, 157, 13},
    Item{IDC_PATTERN_HINT, "STATIC", FormText(TextId::kPatternHint), WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX | WS_GROUP, 66, 41, 157, 8},
    Item{IDC_SUB_FOLDERS, "BUTTON", FormText(TextId::kSubFoldersCheck), WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, 7, 54, 160, 10},
    Item{IDOK, "BUTTON", FormText(TextId::kButtonOk), WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, 118, 70, 50, 14},
    Item{IDCANCEL, "BUTTON", FormText(TextId::kButtonCancel), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | WS_TABSTOP, 173, 70, 50, 14},
};

// IDD_PREVIEW_DIALOG: what a run would expand, one full path a line, and what its checks find.
constexpr std::array kPreviewItems{
    Item{IDC_PREVIEW_SUMMARY, "STATIC", SameText(""), WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX | WS_GROUP, 7, 7, 286, 8},
    Item{IDC_PREVIEW_LIST, "LISTBOX", SameText(""), WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_NODATA | LBS_NOINTEGRALHEIGHT | LBS_EXTENDEDSEL | LBS_WANTKEYBOARDINPUT | WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP, 7, 18, 286, 118},
    Item{IDC_PREVIEW_CHECKS_LABEL, "STATIC", FormText(TextId::kPreviewChecksLabel), WS_CHILD | WS_VISIBLE | SS_LEFT | WS_GROUP, 7, 141, 286, 8},
    Item{IDC_PREVIEW_CHECKS, "EDIT", SameText(""), WS_CHILD | WS_VISIBLE | ES_LEFT | ES_MULTILINE | ES_AUTOHSCROLL | ES_AUTOVSCROLL | ES_READONLY | WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP, 7, 151, 286, 30},
    Item{IDOK, "BUTTON", FormText(TextId::kPreviewCloseButton), WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, 243, 186, 50, 14},
};

// The English form's longer texts: the labels and the default button are wider; the notice,
// spelled out with a space, lines up under the version.
constexpr std::array kEnglishPlacements{
    Placement{FormText(TextId::kGenerateButton), 116, 60},
    Placement{FormText(TextId::kBaseScriptLabel), 5, 58},
    Placement{FormText(TextId::kTargetFolderLabel), 5, 58},
    Placement{FormText(TextId::kHeaderLabel), 5, 58},
    Placement{FormText(TextId::kFooterLabel), 5, 58},
    Placement{kNotice, 71, 80},
};
// clang-format on

// The copyright notice of the Japanese form's About box. The Windows program shows its texts
// in code page 932, which has no "©".
#ifdef _WIN32
constexpr std::string_view kJapaneseNotice = version::kAnsiCopyright;
#else
constexpr std::string_view kJapaneseNotice = version::kLegalCopyright;
#endif

constexpr DialogFont kGothic{9, "ＭＳ Ｐゴシック", 0, false, DEFAULT_CHARSET};
// The system's own dialog face in every Western form: a Japanese face shows each "\" of a path
// as a yen sign.
constexpr DialogFont kShellDialog{8, "MS Shell Dlg 2", 0, false, DEFAULT_CHARSET};

// Every form, in the order of texts::kForms.
constexpr std::array kFormResources{
    Form{&texts::kJapanese, kGothic, kJapaneseNotice, {}},
    Form{&texts::kEnglish, kShellDialog, version::kLegalCopyrightAscii, kEnglishPlacements},
};

constexpr bool ListsEveryForm() {
    return std::ranges::equal(kFormResources, texts::kForms, {}, &Form::texts);
}
static_assert(ListsEveryForm(), "every form of texts::kForms needs its resources, in that order");

// A placement that names no control, or two, is a slip.
constexpr bool EveryPlacementMovesOneControl(const Form& form) {
    return std::ranges::all_of(form.placements, [](const Placement& placement) {
        const auto shows = [&](const Item& item) { return item.text == placement.what; };
        return std::ranges::count_if(kMainDialogItems, shows) +
                   std::ranges::count_if(kAboutBoxItems, shows) ==
               1;
    });
}
static_assert(std::ranges::all_of(kFormResources, EveryPlacementMovesOneControl));

constexpr TemplateText TextOf(const ItemText& text, const Form& form) {
    switch (text.shows) {
        case Shows::kFormText:
            return {quillet::TextIn(form.texts->entries, text.id)};
        case Shows::kSameText:
            return {text.text};
        case Shows::kNotice:
            return {form.notice};
        case Shows::kPicture:
            return {"", text.resource};
    }
    return {};
}

// A dialog's controls as the form shows them.
template <std::size_t Count>
constexpr std::array<DialogItemTemplate, Count> ItemsIn(const std::array<Item, Count>& items,
                                                        const Form& form) {
    std::array<DialogItemTemplate, Count> result{};
    std::ranges::transform(items, result.begin(), [&form](const Item& item) {
        DialogItemTemplate control{item.id,
                                   item.windowClass,
                                   TextOf(item.text, form),
                                   item.style,
                                   0,
                                   item.x,
                                   item.y,
                                   item.cx,
                                   item.cy,
                                   0};
        for (const Placement& placement : form.placements) {
            if (placement.what == item.text) {
                control.x = placement.x;
                control.cx = placement.cx;
            }
        }
        return control;
    });
    return result;
}

template <std::size_t FormIndex>
constexpr auto kMainDialogIn = ItemsIn(kMainDialogItems, kFormResources[FormIndex]);
template <std::size_t FormIndex>
constexpr auto kAboutBoxIn = ItemsIn(kAboutBoxItems, kFormResources[FormIndex]);
template <std::size_t FormIndex>
constexpr auto kOptionsIn = ItemsIn(kOptionsItems, kFormResources[FormIndex]);
template <std::size_t FormIndex>
constexpr auto kPreviewIn = ItemsIn(kPreviewItems, kFormResources[FormIndex]);

constexpr DialogTemplate AboutBox(const Form& form, std::span<const DialogItemTemplate> items) {
    return {IDD_ABOUT_BOX,
            TemplateKind::Classic,
            form.texts->windowsLanguage,
            quillet::TextIn(form.texts->entries, TextId::kAboutCaption),
            WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
            0,
            0,
            0,
            203,
            51,
            "",
            "",
            form.font,
            items};
}

constexpr DialogTemplate MainDialog(const Form& form, std::span<const DialogItemTemplate> items) {
    return {IDD_MAIN_DIALOG,
            TemplateKind::Extended,
            form.texts->windowsLanguage,
            "Quillet",
            WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
            WS_EX_APPWINDOW,
            0,
            0,
            251,
            153,
            "",
            "",
            form.font,
            items};
}

// A dialog that a system-menu entry opens over the main dialog: hidden until its modal loop
// shows it, centred over the main dialog.
constexpr DialogTemplate MenuDialog(int id, TextId caption, int cx, int cy, const Form& form,
                                    std::span<const DialogItemTemplate> items) {
    return {id,
            TemplateKind::Extended,
            form.texts->windowsLanguage,
            quillet::TextIn(form.texts->entries, caption),
            WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
            0,
            0,
            0,
            cx,
            cy,
            "",
            "",
            form.font,
            items};
}

// Every dialog of every form, a form after the other: the first form's are also what a
// language without templates of its own finds.
template <std::size_t... FormIndex>
constexpr auto DialogsOf(std::index_sequence<FormIndex...> /*forms*/) {
    std::array<DialogTemplate, 4 * sizeof...(FormIndex)> dialogs{};
    std::size_t next = 0;
    ((dialogs[next++] = AboutBox(kFormResources[FormIndex], kAboutBoxIn<FormIndex>),
      dialogs[next++] = MainDialog(kFormResources[FormIndex], kMainDialogIn<FormIndex>),
      dialogs[next++] = MenuDialog(IDD_OPTIONS_DIALOG, TextId::kOptionsCaption, 230, 91,
                                   kFormResources[FormIndex], kOptionsIn<FormIndex>),
      dialogs[next++] = MenuDialog(IDD_PREVIEW_DIALOG, TextId::kPreviewCaption, 300, 206,
                                   kFormResources[FormIndex], kPreviewIn<FormIndex>)),
     ...);
    return dialogs;
}

constexpr auto kDialogs = DialogsOf(std::make_index_sequence<kFormResources.size()>{});

constexpr std::array kIcons{
    ImageResource{IDI_APP_ICON, LANG_JAPANESE_JAPAN, ":/quillet/res/app_icon.ico"},
};

constexpr std::array kBitmaps{
    ImageResource{IDB_ABOUT_PICTURE, LANG_JAPANESE_JAPAN, ":/quillet/res/about_picture.bmp"},
};

// The system menu's entries, in every form.
constexpr std::array<std::pair<int, TextId>, 3> kMenuStrings{{
    {IDS_ABOUT_MENU, TextId::kAboutMenu},
    {IDS_OPTIONS_MENU, TextId::kOptionsMenu},
    {IDS_PREVIEW_MENU, TextId::kPreviewMenu},
}};

constexpr auto kStrings = [] {
    std::array<StringResource, kFormResources.size() * kMenuStrings.size()> strings{};
    std::size_t next = 0;
    for (const Form& form : kFormResources) {
        for (const auto& [id, text] : kMenuStrings) {
            strings[next++] = StringResource{id, form.texts->windowsLanguage,
                                             quillet::TextIn(form.texts->entries, text)};
        }
    }
    return strings;
}();

// The version block's string table, in the order of its keys.
constexpr std::array kVersionStrings{
    VersionString{"Comments", ""},
    VersionString{"CompanyName", version::kCompanyName},
    VersionString{"FileDescription", version::kFileDescription},
    VersionString{"FileVersion", version::kVersionText},
    VersionString{"InternalName", version::kInternalName},
    VersionString{"LegalCopyright", version::kLegalCopyright},
    VersionString{"LegalTrademarks", ""},
    VersionString{"OriginalFilename", version::kOriginalFilename},
    VersionString{"PrivateBuild", ""},
    VersionString{"ProductName", version::kProductName},
    VersionString{"ProductVersion", version::kVersionText},
    VersionString{"SpecialBuild", ""},
};

constexpr VersionResource kVersion{
    version::kFileVersion,
    version::kProductVersion,
    VS_FFI_FILEFLAGSMASK,
    0,
    VOS__WINDOWS32,
    VFT_APP,
    0,
    version::kStringBlock,
    kVersionStrings,
    version::kLanguage,
    version::kCodePage,
};

constexpr ModuleResources kResources{kDialogs, kIcons, kBitmaps, kStrings, &kVersion};

}  // namespace

const ModuleResources& Resources() {
    return kResources;
}

}  // namespace quillet::res
