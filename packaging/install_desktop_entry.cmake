# Installs the desktop entry, run by `cmake --install` (and so by CPack): its
# Exec and Path name the program and the folder of its sketches under the
# prefix of this install, which `cmake --install --prefix` may have changed
# since the build was configured. Set by the install rule:
#   KORVANE_DESKTOP_TEMPLATE  the entry with @KORVANE_EXEC@ and @KORVANE_PATH@
#   KORVANE_DESKTOP_FILE      the installed file's name
#   KORVANE_BINDIR, KORVANE_DATADIR  the configured bin and data folders,
#                             relative to the prefix or absolute
# DESTDIR, where CPack stages the package, is put before the file's place but
# never into the paths the entry names.

# A folder under the prefix unless it was configured absolute.
function(korvane_installed_path dir out)
  if(IS_ABSOLUTE "${dir}")
    set(${out} "${dir}" PARENT_SCOPE)
  else()
    set(prefix "${CMAKE_INSTALL_PREFIX}")
    if(NOT IS_ABSOLUTE "${prefix}")
      get_filename_component(prefix "${prefix}" ABSOLUTE)
    endif()
    set(${out} "${prefix}/${dir}" PARENT_SCOPE)
  endif()
endfunction()

# A value of type string: backslash and the control characters escaped.
function(korvane_desktop_string value out)
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\n" "\\n" value "${value}")
  string(REPLACE "\t" "\\t" value "${value}")
  string(REPLACE "\r" "\\r" value "${value}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# One argument of Exec: "%" doubled; quoted when it holds anything but plain
# path characters, with ", `, $ and \ escaped inside the quotes; then escaped
# as a string, which doubles those backslashes again.
function(korvane_exec_argument value out)
  string(REPLACE "%" "%%" value "${value}")
  if(value MATCHES "[^A-Za-z0-9/._+%-]")
    string(REPLACE "\\" "\\\\" value "${value}")
    string(REPLACE "\"" "\\\"" value "${value}")
    string(REPLACE "`" "\\`" value "${value}")
    string(REPLACE "$" "\\$" value "${value}")
    set(value "\"${value}\"")
  endif()
  korvane_desktop_string("${value}" value)
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

korvane_installed_path("${KORVANE_BINDIR}" _bindir)
korvane_installed_path("${KORVANE_DATADIR}" _datadir)
korvane_exec_argument("${_bindir}/korvane" KORVANE_EXEC)
korvane_desktop_string("${_datadir}/korvane" KORVANE_PATH)
file(READ "${KORVANE_DESKTOP_TEMPLATE}" _template)
string(CONFIGURE "${_template}" _entry @ONLY)

set(_file "$ENV{DESTDIR}${_datadir}/applications/${KORVANE_DESKTOP_FILE}")
message(STATUS "Installing: ${_file}")
file(WRITE "${_file}" "${_entry}")
file(CHMOD "${_file}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${_file}")
