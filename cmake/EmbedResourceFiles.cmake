# Run by orbidesk_embed_resources at build time: writes OUTPUT, a C++ file holding the bytes of every
# file in ENTRIES ("type|name|file|type|name|file...") and the function FUNCTION that lists them.
string(REPLACE "|" ";" entries "${ENTRIES}")
list(LENGTH entries count)
math(EXPR last "${count} - 1")

set(standard_types BITMAP 2 CURSOR 1 ICON 3 MENU 4 DIALOG 5 RCDATA 10 GROUP_CURSOR 12 GROUP_ICON 14)

# CMake's regular expressions have no counted repetition: spell out one line of twenty bytes.
set(line_of_bytes "")
foreach(byte RANGE 1 20)
  string(APPEND line_of_bytes "0x[0-9a-f][0-9a-f],")
endforeach()

set(arrays "")
set(table "")
set(number 0)
foreach(index RANGE 0 ${last} 3)
  math(EXPR name_index "${index} + 1")
  math(EXPR file_index "${index} + 2")
  list(GET entries ${index} type)
  list(GET entries ${name_index} name)
  list(GET entries ${file_index} file)

  list(FIND standard_types "${type}" position)
  if(position GREATER_EQUAL 0)
    math(EXPR id_position "${position} + 1")
    list(GET standard_types ${id_position} id)
    set(type_literal "MAKEINTRESOURCEA(${id})")
  else()
    set(type_literal "\"${type}\"")
  endif()
  if(name MATCHES "^[0-9]+$")
    set(name_literal "MAKEINTRESOURCEA(${name})")
  else()
    set(name_literal "\"${name}\"")
  endif()

  file(READ "${file}" hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  if(size EQUAL 0)
    set(bytes "0")
  else()
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(REGEX REPLACE "(${line_of_bytes})" "\\1\n    " bytes "${bytes}")
  endif()
  get_filename_component(file_name "${file}" NAME)
  string(APPEND arrays "// ${file_name}\nconst unsigned char file${number}[] = {\n    ${bytes}\n};\n\n")
  string(APPEND table "    {${type_literal}, ${name_literal}, file${number}, ${size}},\n")
  math(EXPR number "${number} + 1")
endforeach()

file(WRITE "${OUTPUT}" "// Generated at build time from the resource files; do not edit.
#include <span>

#include \"platform/resources/Resources.h\"

namespace {

${arrays}const platform::ResourceEntry entries[] = {
${table}};

}  // namespace

std::span<const platform::ResourceEntry> ${FUNCTION}()
{
    return entries;
}
")
