# What the install rules of every directory share: the icon sizes, compressed man pages and the
# papers each Debian package carries in its doc folder (the README the man pages point to among
# them). Components name the packages: "cli" is
# quillet-cli, "window" is quillet (see QuilletPackaging.cmake).

# 16 and 32 are drawn by hand (scripts/draw-icon.py), the others rendered from the SVG
# (scripts/render-icons.sh); software centres take nothing below 64.
set(QUILLET_ICON_SIZES 16 32 48 64 128 256)
set(QUILLET_DEB_VERSION "${PROJECT_VERSION}-${QUILLET_PACKAGE_REVISION}")

# gzip -9n: as small as it gets, and without the time stamp and name that would make two builds
# of the same sources differ.
function(quillet_gzip source output)
    add_custom_command(OUTPUT "${output}"
        COMMAND sh -c "gzip -9n -c \"$1\" > \"$2\"" quillet-gzip "${source}" "${output}"
        DEPENDS "${source}"
        VERBATIM)
endfunction()

# The build tree keeps every man page where man looks for the pages of a program on the PATH,
# share/man/ beside the programs' folders (man(1), SEARCH PATH): with build/dev/cli on the PATH,
# `man quillet-cli` shows the build's page, in English or, in a Japanese terminal, in Japanese.
set(QUILLET_MAN_DIR "${PROJECT_BINARY_DIR}/share/man")

# Where the build tree keeps man page NAME of LANGUAGE (empty: English).
function(quillet_man_page_path name language result)
    if(language)
        set(${result} "${QUILLET_MAN_DIR}/${language}/man1/${name}" PARENT_SCOPE)
    else()
        set(${result} "${QUILLET_MAN_DIR}/man1/${name}" PARENT_SCOPE)
    endif()
endfunction()

# The man page NAME of LANGUAGE (empty: English) from the build tree, compressed, installed for
# COMPONENT: in man1/, or in that language's own section, LANGUAGE/man1/ ("ja" for Japanese).
function(quillet_install_man_page name language component)
    quillet_man_page_path("${name}" "${language}" page)
    set(section man1)
    if(language)
        set(section "${language}/man1")
    endif()
    set(compressed "${CMAKE_CURRENT_BINARY_DIR}/${section}/${name}.gz")
    quillet_gzip("${page}" "${compressed}")
    string(MAKE_C_IDENTIFIER "man_${section}_${name}" target)
    add_custom_target("${target}" ALL DEPENDS "${compressed}")
    install(FILES "${compressed}" DESTINATION "${CMAKE_INSTALL_MANDIR}/${section}"
        COMPONENT ${component})
endfunction()

# The man page SOURCE, written as it is, as NAME of LANGUAGE (empty: English).
function(quillet_man_page source name language component)
    quillet_man_page_path("${name}" "${language}" page)
    configure_file("${source}" "${page}" COPYONLY)
    quillet_install_man_page("${name}" "${language}" ${component})
endfunction()

# The licence in Debian's machine-readable copyright format and the package's changelog,
# dated by the release in res/version.cmake.
execute_process(
    COMMAND date --utc --rfc-email --date "${QUILLET_RELEASE_DATE} 12:00:00 UTC"
    OUTPUT_VARIABLE QUILLET_RELEASE_TIME
    OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
set(_quillet_papers "${PROJECT_BINARY_DIR}/generated/packaging")
configure_file("${PROJECT_SOURCE_DIR}/packaging/copyright.in" "${_quillet_papers}/copyright"
    @ONLY)
configure_file("${PROJECT_SOURCE_DIR}/packaging/changelog.in" "${_quillet_papers}/changelog"
    @ONLY)
quillet_gzip("${_quillet_papers}/changelog" "${_quillet_papers}/changelog.Debian.gz")
quillet_gzip("${PROJECT_SOURCE_DIR}/README.md" "${_quillet_papers}/README.md.gz")
add_custom_target(quillet_package_papers ALL
    DEPENDS "${_quillet_papers}/changelog.Debian.gz" "${_quillet_papers}/README.md.gz")

# The copyright, the changelog, the README and the examples in share/doc/PACKAGE/, for
# COMPONENT; and, in the package alone (not in a plain `cmake --install`), lintian's overrides
# for it.
function(quillet_install_package_papers component package)
    install(FILES "${_quillet_papers}/copyright" "${_quillet_papers}/changelog.Debian.gz"
        "${_quillet_papers}/README.md.gz"
        DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/doc/${package}" COMPONENT ${component})
    # The example base scripts, for either program: each package carries them, so neither
    # needs the other.
    install(DIRECTORY "${PROJECT_SOURCE_DIR}/examples/"
        DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/doc/${package}/examples" COMPONENT ${component}
        FILES_MATCHING PATTERN "*.scr")
    set(overrides "${_quillet_papers}/lintian-overrides-${package}")
    file(WRITE "${overrides}" [=[
# The packages are built from Quillet's own tree and installed from the .deb files; they are not
# uploaded to Debian's archive, so there is no ITP bug for the first changelog entry to close.
]=] "${package}: initial-upload-closes-no-bugs\n")
    install(FILES "${overrides}" DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides"
        RENAME "${package}" COMPONENT ${component} EXCLUDE_FROM_ALL)
endfunction()

# The man page NAME of LANGUAGE (empty: English) from TEMPLATE, each "@OPTION --name@" line of
# which becomes the tag of that option's entry as the option table OPTIONS (cli/options.def)
# describes it, installed for COMPONENT. The template must name every option of the table once
# and no other, so the manual cannot lose an option or keep one that is gone. Made again when
# either file changes.
function(quillet_man_page_from_options template options name language component)
    quillet_man_page_path("${name}" "${language}" output)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${template}" "${options}")
    file(STRINGS "${options}" lines REGEX "^QUILLET_OPTION\\(")
    file(READ "${template}" page)
    foreach(line IN LISTS lines)
        if(NOT line MATCHES
                "^QUILLET_OPTION\\([A-Za-z]+, \"([^\"]*)\", \"([^\"]*)\", \"([^\"]*)\", [A-Za-z]+\\)$")
            message(FATAL_ERROR "${options}: not in the table's form: ${line}")
        endif()
        set(long "${CMAKE_MATCH_1}")
        set(short "${CMAKE_MATCH_2}")
        set(value "${CMAKE_MATCH_3}")
        string(REPLACE "-" "\\-" long_roff "${long}")
        string(REPLACE "-" "\\-" short_roff "${short}")
        if(value STREQUAL "" AND short STREQUAL "")
            set(tag ".B ${long_roff}")
        elseif(value STREQUAL "")
            set(tag ".BR ${short_roff} \", \" ${long_roff}")
        elseif(short STREQUAL "")
            set(tag ".BI ${long_roff} \" ${value}\"")
        else()
            set(tag ".BI \"${short_roff}, ${long_roff}\" \" ${value}\"")
        endif()
        set(marker "@OPTION ${long}@\n")
        string(FIND "${page}" "${marker}" at)
        if(at EQUAL -1)
            message(FATAL_ERROR "${template} has no entry for ${long} (${marker})")
        endif()
        string(REPLACE "${marker}" ".TP\n${tag}\n" page "${page}")
    endforeach()
    if(page MATCHES "@OPTION ([^@\n]*)@")
        message(FATAL_ERROR "${template} has an entry for ${CMAKE_MATCH_1}, which ${options} lacks")
    endif()
    set(former "")
    if(EXISTS "${output}")
        file(READ "${output}" former)
    endif()
    if(NOT former STREQUAL page)
        file(WRITE "${output}" "${page}")
    endif()
    quillet_install_man_page("${name}" "${language}" ${component})
endfunction()
