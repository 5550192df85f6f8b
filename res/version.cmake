# Quillet's version and the texts of its version block, written once. The top-level
# CMakeLists.txt takes its project version from here, the program gets them through the
# generated res/version.h (the About box, the version block), and the desktop entry and the
# AppStream metadata are configured from them at install time.
# Windows Installer tells versions apart by their first three fields only: a release that
# raises just the fourth would install its MSI beside the one before instead of replacing it.
set(QUILLET_VERSION 1.0.0.0)
set(QUILLET_COPYRIGHT_YEAR 2026)
set(QUILLET_COMPANY_NAME "Quillet Team")
set(QUILLET_LEGAL_COPYRIGHT "© ${QUILLET_COPYRIGHT_YEAR} ${QUILLET_COMPANY_NAME}")
# The notice as the Windows About box shows it: code page 932, the program's, has no "©" (the
# system would show a "c" in its place). Written without a space, so that it stays within the
# label's 70 units, one line.
set(QUILLET_ANSI_COPYRIGHT "(c)${QUILLET_COPYRIGHT_YEAR} ${QUILLET_COMPANY_NAME}")
# The English form's About box shows plain ASCII, which every code page can show.
set(QUILLET_LEGAL_COPYRIGHT_ASCII "(C) ${QUILLET_COPYRIGHT_YEAR} ${QUILLET_COMPANY_NAME}")
set(QUILLET_INTERNAL_NAME "Quillet")
set(QUILLET_FILE_DESCRIPTION "Quillet ｱﾌﾟﾘｹｰｼｮﾝ")
set(QUILLET_PRODUCT_NAME "Quillet ｱﾌﾟﾘｹｰｼｮﾝ")
set(QUILLET_ORIGINAL_FILENAME "Quillet.EXE")
# quillet-cli.exe's own names in its version block; the version and the rest are the same.
set(QUILLET_CLI_FILE_DESCRIPTION "Quillet ｺﾏﾝﾄﾞﾗｲﾝ")
set(QUILLET_CLI_INTERNAL_NAME "quillet-cli")
set(QUILLET_CLI_ORIGINAL_FILENAME "quillet-cli.exe")
# The version block's English string table (0x0409), beside the Japanese one: what Explorer's
# Properties shows on a system that is not Japanese.
set(QUILLET_ENGLISH_FILE_DESCRIPTION "Quillet")
set(QUILLET_ENGLISH_PRODUCT_NAME "Quillet")
set(QUILLET_CLI_ENGLISH_FILE_DESCRIPTION "Quillet command line")
set(QUILLET_ENGLISH_VERSION_LANGUAGE 0x0409)
set(QUILLET_ENGLISH_VERSION_BLOCK "040904b0")
# The string table of the version block: Japanese (0x0411), Unicode (code page 1200).
set(QUILLET_VERSION_LANGUAGE 0x0411)
set(QUILLET_VERSION_CODE_PAGE 1200)
set(QUILLET_VERSION_BLOCK "041104b0")
# The release of this version, for the AppStream metadata.
set(QUILLET_RELEASE_DATE 2026-12-11)
# The id of the installed program in the software centres, and its desktop entry.
set(QUILLET_APP_ID io.github.quillet.quillet)
# The Debian packages: their revision of this version and who answers for them.
set(QUILLET_PACKAGE_REVISION 1)
set(QUILLET_MAINTAINER "Quillet Team <quillet@users.noreply.github.com>")
