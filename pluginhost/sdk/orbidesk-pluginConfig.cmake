# What a plug-in library for Orbidesk builds against, for CMake:
#     find_package(orbidesk-plugin REQUIRED)
#     orbidesk_add_plugin_library(MyProgram MyProgram.cpp)   # builds MyProgram.dll
get_filename_component(_orbidesk_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)

if(NOT TARGET orbidesk::plugin)
  add_library(orbidesk::platform SHARED IMPORTED)
  set_target_properties(orbidesk::platform PROPERTIES
    IMPORTED_LOCATION "${_orbidesk_prefix}/lib/orbidesk/libplatform.so.1" IMPORTED_SONAME libplatform.so.1)
  add_library(orbidesk::plugin_common STATIC IMPORTED)
  set_target_properties(orbidesk::plugin_common PROPERTIES
    IMPORTED_LOCATION "${_orbidesk_prefix}/lib/orbidesk/libplugin_common.a"
    INTERFACE_LINK_LIBRARIES orbidesk::platform)
  add_library(orbidesk::plugin INTERFACE IMPORTED)
  set_target_properties(orbidesk::plugin PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${_orbidesk_prefix}/include/orbidesk"
    INTERFACE_LINK_LIBRARIES "orbidesk::plugin_common;orbidesk::platform")
endif()

# orbidesk_add_plugin_library(<target> <sources...>): a plug-in library named <target>.dll, as the
# program's plug-in folders expect, exporting only its entry points.
function(orbidesk_add_plugin_library target)
  add_library(${target} MODULE ${ARGN})
  target_link_libraries(${target} PRIVATE orbidesk::plugin)
  target_link_options(${target} PRIVATE -Wl,--exclude-libs,libplugin_common.a)
  set_target_properties(${target} PROPERTIES PREFIX "" SUFFIX ".dll" CXX_VISIBILITY_PRESET hidden
                                             C_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
endfunction()
