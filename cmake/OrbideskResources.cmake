# orbidesk_embed_resources(<target> <function> <type> <name> <file> [<type> <name> <file> ...])
# Embeds files byte for byte into <target> at build time and defines
#     std::span<const platform::ResourceEntry> <function>();
# which lists them for platform::registerResources. <type> is BITMAP, ICON, GROUP_ICON, GROUP_CURSOR,
# CURSOR, DIALOG, MENU or RCDATA for the standard types, any other word for a custom type (such as PDK);
# <name> is a number (an id) or a word. Relative file paths start at the calling folder.
set(ORBIDESK_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/EmbedResourceFiles.cmake)

function(orbidesk_embed_resources target function)
  set(arguments ${ARGN})
  list(LENGTH arguments count)
  math(EXPR remainder "${count} % 3")
  if(count EQUAL 0 OR NOT remainder EQUAL 0)
    message(FATAL_ERROR "orbidesk_embed_resources(${target}): give <type> <name> <file> triples")
  endif()
  if(NOT function MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
    message(FATAL_ERROR "orbidesk_embed_resources(${target}): '${function}' is not a function name")
  endif()

  set(entries "")
  set(files "")
  math(EXPR last "${count} - 1")
  foreach(index RANGE 0 ${last} 3)
    math(EXPR name_index "${index} + 1")
    math(EXPR file_index "${index} + 2")
    list(GET arguments ${index} type)
    list(GET arguments ${name_index} name)
    list(GET arguments ${file_index} file)
    # Types and names become C++ literals: only plain words may pass.
    if(NOT type MATCHES "^[A-Za-z0-9_]+$" OR NOT name MATCHES "^[A-Za-z0-9_]+$")
      message(FATAL_ERROR "orbidesk_embed_resources(${target}): '${type} ${name}' must be plain words")
    endif()
    get_filename_component(file "${file}" ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    if(NOT EXISTS "${file}")
      message(FATAL_ERROR "orbidesk_embed_resources(${target}): no file ${file}")
    endif()
    list(APPEND files "${file}")
    list(APPEND entries "${type}" "${name}" "${file}")
  endforeach()

  set(output ${CMAKE_CURRENT_BINARY_DIR}/${target}_${function}.cpp)
  string(REPLACE ";" "|" encoded "${entries}")
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${output} -DFUNCTION=${function} -DENTRIES=${encoded}
            -P ${ORBIDESK_EMBED_SCRIPT}
    DEPENDS ${files} ${ORBIDESK_EMBED_SCRIPT}
    COMMENT "Embedding the resource files of ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
endfunction()
