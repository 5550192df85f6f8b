# The forms of the program by language, in the order of texts::kForms (texts/texts.h): the
# Japanese form first. Each form has two help pages, docs/help<suffix>.html for Linux and
# docs/help-windows<suffix>.html for Windows, which sit beside the program as
# quillet<suffix>.html: no suffix for the Japanese form, ".<language>" for every other
# (TextTable::helpPageSuffix). A new language is one entry here and its two pages.
set(QUILLET_FORMS ja en)

# quillet_help_page_suffix(FORM VARIABLE): sets VARIABLE to the suffix of FORM's help pages.
function(quillet_help_page_suffix form variable)
    if(form STREQUAL "ja")
        set(${variable} "" PARENT_SCOPE)
    else()
        set(${variable} ".${form}" PARENT_SCOPE)
    endif()
endfunction()
