// The program's resources as every form has them: the same dialogs with the same controls, each
// in its form's language and texts, and the Japanese form's templates as the program has always
// had them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/dialog/module_resources.h"
#include "res/resource.h"
#include "texts/texts.h"

namespace quillet {
namespace {

// Collects, in the order res::Resources() lists them, pointers to every dialog template with the
// given id. An id with no template gives an empty vector. The tests take the first entry as the
// form to compare against, and the Japanese test expects that entry to be in Japanese.
std::vector<const DialogTemplate*> TemplatesOf(int id) {
    std::vector<const DialogTemplate*> found;
    for (const DialogTemplate& dialog : res::Resources().dialogs) {
        if (dialog.id == id) {
            found.push_back(&dialog);
        }
    }
    return found;
}

// What must not differ between two forms of a dialog: everything but texts, places and sizes.
struct Shape {
    int id;
    std::string windowClass;
    std::uint32_t style;
    std::uint32_t exStyle;
    int resource;
    // The defaulted == compares all five fields in declaration order. EXPECT_EQ on two vectors of
    // Shape therefore fails on any difference in id, class, styles or resource. The operator<<
    // below lets gtest print the items that differ.
    bool operator==(const Shape&) const = default;
};

// Builds one Shape per item, in template order, so two forms match only with the same controls in
// the same order. The item's resource number is kept but its text is not, so translated captions
// never count as a difference.
std::vector<Shape> ShapeOf(const DialogTemplate& dialog) {
    std::vector<Shape> shape;
    for (const DialogItemTemplate& item : dialog.items) {
        shape.push_back(
            {item.id, std::string(item.windowClass), item.style, item.exStyle, item.text.resource});
    }
    return shape;
}

// Writes both styles in hex, then switches back with std::dec so the resource number and any later
// output on the stream stay decimal.
std::ostream& operator<<(std::ostream& out, const Shape& shape) {
    return out << shape.id << " " << shape.windowClass << " " << std::hex << shape.style << " "
               << shape.exStyle << std::dec << " " << shape.resource;
}

TEST(FormResourcesTest, EveryFormHasEachDialogWithTheSameControlsInTheSameOrder) {
    for (const int id : {IDD_MAIN_DIALOG, IDD_ABOUT_BOX}) {
        SCOPED_TRACE(id);
        const std::vector<const DialogTemplate*> forms = TemplatesOf(id);
        // Each form in texts::kForms must give exactly one template for each dialog id. A missing
        // or duplicated form stops the check for that id here, before the loop compares templates.
        ASSERT_EQ(forms.size(), texts::kForms.size());
        // The first template is compared with itself in the loop too, which always passes and adds
        // no extra case.
        const DialogTemplate& first = *forms.front();
        for (const DialogTemplate* dialog : forms) {
            SCOPED_TRACE(dialog->language);
            EXPECT_EQ(ShapeOf(*dialog), ShapeOf(first));
            EXPECT_EQ(dialog->kind, first.kind);
            EXPECT_EQ(dialog->style, first.style);
            EXPECT_EQ(dialog->exStyle, first.exStyle);
            // The dialog's own position and size must be equal in every form. Items are looser:
            // only their y and cy are checked below, so their x and cx may differ.
            EXPECT_EQ(std::vector<int>({dialog->x, dialog->y, dialog->cx, dialog->cy}),
                      std::vector<int>({first.x, first.y, first.cx, first.cy}));
            for (std::size_t index = 0; index < dialog->items.size(); ++index) {
                // A form may widen a control for its longer text, never move it to another row.
                EXPECT_EQ(dialog->items[index].y, first.items[index].y) << index;
                EXPECT_EQ(dialog->items[index].cy, first.items[index].cy) << index;
            }
        }
    }
}

TEST(FormResourcesTest, EachFormsTemplatesAreInItsLanguageAndShowItsTexts) {
    for (const TextTable* form : texts::kForms) {
        SCOPED_TRACE(form->windowsLanguage);
        // The language is set before the resources are installed. The lookups below must then
        // return that form's templates, as the language checks that follow expect.
        SetResourceLanguage(form->windowsLanguage);
        SetModuleResources(&res::Resources());
        const DialogTemplate* main = FindDialogTemplate(IDD_MAIN_DIALOG);
        const DialogTemplate* about = FindDialogTemplate(IDD_ABOUT_BOX);
        ASSERT_NE(main, nullptr);
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(main->language, form->windowsLanguage);
        EXPECT_EQ(about->language, form->windowsLanguage);
        EXPECT_EQ(about->caption, TextIn(form->entries, TextId::kAboutCaption));
        const std::vector<std::pair<int, TextId>> shown{
            {IDOK, TextId::kGenerateButton},
            {IDCANCEL, TextId::kExitButton},
            {IDC_BASE_SCRIPT_LABEL, TextId::kBaseScriptLabel},
            {IDC_TARGET_FOLDER_LABEL, TextId::kTargetFolderLabel},
            {IDC_HEADER_LABEL, TextId::kHeaderLabel},
            {IDC_FOOTER_LABEL, TextId::kFooterLabel},
        };
        for (const auto& [id, text] : shown) {
            // Finds the first item whose id matches, using a projection on DialogItemTemplate::id.
            // The ASSERT after it leaves this form's checks before end() could be dereferenced.
            const auto item = std::ranges::find(main->items, id, &DialogItemTemplate::id);
            ASSERT_NE(item, main->items.end()) << id;
            EXPECT_EQ(item->text.text, TextIn(form->entries, text)) << id;
        }
        // The About menu entry is a string resource, not a dialog item, so it is looked up and
        // checked for language and text on its own.
        const StringResource* menu = FindStringResource(IDS_ABOUT_MENU);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->language, form->windowsLanguage);
        EXPECT_EQ(menu->text, TextIn(form->entries, TextId::kAboutMenu));
    }
    // Clears the installed resources and puts the language back to Japanese. Later tests in the
    // same process then start from that shared state.
    SetModuleResources(nullptr);
    SetResourceLanguage(LANG_JAPANESE_JAPAN);
}

// One wanted control. The place field is {x, y, cx, cy}, in the same order ExpectItems builds from
// the item.
struct ExpectedItem {
    int id;
    const char* windowClass;
    std::string_view text;
    std::uint32_t style;  // beside WS_CHILD and WS_VISIBLE
    std::vector<int> place;
};

void ExpectItems(const DialogTemplate& dialog, const std::vector<ExpectedItem>& expected) {
    // The count is asserted, so the loop can index both vectors. A template with one control too
    // many fails here rather than being read past its end.
    ASSERT_EQ(dialog.items.size(), expected.size());
    for (std::size_t index = 0; index < expected.size(); ++index) {
        SCOPED_TRACE(index);
        const DialogItemTemplate& item = dialog.items[index];
        const ExpectedItem& want = expected[index];
        EXPECT_EQ(item.id, want.id);
        EXPECT_EQ(item.windowClass, want.windowClass);
        EXPECT_EQ(item.text.text, want.text);
        // The style is compared exactly, so a bit added to a control beyond WS_CHILD, WS_VISIBLE
        // and the wanted style fails.
        EXPECT_EQ(item.style, WS_CHILD | WS_VISIBLE | want.style);
        EXPECT_EQ(std::vector<int>({item.x, item.y, item.cx, item.cy}), want.place);
        // Every control must have zero extended style and help id, which ExpectedItem does not
        // list.
        EXPECT_EQ(item.exStyle, 0U);
        EXPECT_EQ(item.helpId, 0U);
    }
}

// The Japanese form is the program's first: its templates keep every number and text it has
// always had, whatever another form needs.
TEST(FormResourcesTest, TheJapaneseTemplatesStayAsTheyWere) {
    // The first template for the id is the Japanese one, as the language check on the next line
    // confirms.
    const DialogTemplate& main = *TemplatesOf(IDD_MAIN_DIALOG).front();
    EXPECT_EQ(main.language, LANG_JAPANESE_JAPAN);
    EXPECT_EQ(main.kind, TemplateKind::Extended);
    EXPECT_EQ(main.caption, "Quillet");
    EXPECT_EQ(main.style,
              WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT);
    EXPECT_EQ(main.exStyle, WS_EX_APPWINDOW);
    EXPECT_EQ(std::vector<int>({main.x, main.y, main.cx, main.cy}),
              std::vector<int>({0, 0, 251, 153}));
    EXPECT_EQ(main.font.pointSize, 9);
    EXPECT_EQ(main.font.face, "ＭＳ Ｐゴシック");
    EXPECT_EQ(main.font.weight, 0);
    EXPECT_FALSE(main.font.italic);
    EXPECT_EQ(main.font.charset, DEFAULT_CHARSET);
    // These are the style sets shared by the two read-only path edits and by the two multiline
    // header and footer edits.
    const std::uint32_t path = ES_LEFT | ES_AUTOHSCROLL | ES_READONLY | WS_BORDER | WS_TABSTOP;
    const std::uint32_t lines = ES_LEFT | ES_MULTILINE | ES_AUTOHSCROLL | ES_WANTRETURN |
                                WS_VSCROLL | WS_BORDER | WS_TABSTOP;
    // The list follows template order, not screen order. The first test holds every other form to
    // that same order.
    ExpectItems(
        main,
        {
            {IDOK, "BUTTON", "ｽｸﾘﾌﾟﾄ生成", BS_DEFPUSHBUTTON | WS_TABSTOP, {126, 134, 50, 14}},
            {IDCANCEL, "BUTTON", "終了", BS_PUSHBUTTON | WS_TABSTOP, {181, 134, 50, 14}},
            {IDC_BASE_SCRIPT, "EDIT", "", path, {65, 6, 165, 13}},
            {IDC_BASE_SCRIPT_LABEL,
             "STATIC",
             "ﾍﾞｰｽｽｸﾘﾌﾟﾄﾌｧｲﾙ :",
             SS_LEFT | WS_GROUP,
             {5, 8, 56, 8}},
            {IDC_TARGET_FOLDER_LABEL, "STATIC", "対象ﾌｫﾙﾀﾞ :", SS_LEFT | WS_GROUP, {5, 26, 35, 8}},
            {IDC_TARGET_FOLDER, "EDIT", "", path, {65, 23, 165, 14}},
            {IDC_BROWSE_BASE_SCRIPT, "BUTTON", "...", BS_PUSHBUTTON | WS_TABSTOP, {234, 6, 12, 13}},
            {IDC_BROWSE_TARGET_FOLDER,
             "BUTTON",
             "...",
             BS_PUSHBUTTON | WS_TABSTOP,
             {234, 24, 12, 13}},
            // On one line: wrapped, only "ﾍｯ" would show in its 17 units.
            {IDC_HEADER_LABEL, "STATIC", "ﾍｯﾀﾞ :", SS_LEFTNOWORDWRAP | WS_GROUP, {5, 43, 17, 8}},
            {IDC_HEADER, "EDIT", "", lines, {65, 41, 165, 40}},
            {IDC_FOOTER, "EDIT", "", lines, {65, 85, 165, 40}},
            {IDC_FOOTER_LABEL, "STATIC", "ﾌｯﾀ :", SS_LEFT | WS_GROUP, {5, 87, 15, 8}},
        });

    const DialogTemplate& about = *TemplatesOf(IDD_ABOUT_BOX).front();
    EXPECT_EQ(about.language, LANG_JAPANESE_JAPAN);
    EXPECT_EQ(about.kind, TemplateKind::Classic);
    EXPECT_EQ(about.caption, "Quilletのﾊﾞｰｼﾞｮﾝ情報");
    EXPECT_EQ(about.style, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT);
    EXPECT_EQ(about.exStyle, 0U);
    EXPECT_EQ(std::vector<int>({about.x, about.y, about.cx, about.cy}),
              std::vector<int>({0, 0, 203, 51}));
    EXPECT_EQ(about.font.pointSize, 9);
    EXPECT_EQ(about.font.face, "ＭＳ Ｐゴシック");
    ASSERT_EQ(about.items.size(), 4U);
    // ExpectItems compares only item texts, not resource numbers, so the picture's resource id is
    // checked here on its own.
    EXPECT_EQ(about.items[0].text.resource, IDB_ABOUT_PICTURE);
    // The notice is read back from the template, so ExpectItems checks everything else about that
    // control. Only its beginning is held fixed, at the end of the test.
    const std::string_view notice = about.items[2].text.text;
    ExpectItems(
        about,
        {
            {IDC_STATIC, "STATIC", "", SS_BITMAP, {7, 7, 52, 37}},
            {IDC_STATIC,
             "STATIC",
             "Quillet 1.0",
             SS_LEFT | SS_NOPREFIX | WS_GROUP,
             {71, 11, 42, 8}},
            {IDC_STATIC, "STATIC", notice, SS_LEFT | WS_GROUP, {77, 33, 70, 8}},
            {IDOK, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, {153, 30, 43, 14}},
        });
    EXPECT_TRUE(notice.starts_with("© 20")) << notice;
}

}  // namespace
}  // namespace quillet
