# One static library + QML module per source folder. Sources, headers and QML files are
# picked up from the folder tree, so adding a screen needs no edit here.
function(kelo_add_module target uri)
  cmake_parse_arguments(ARG "" "" "DEPENDS;QML_DEPENDS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
    RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.cpp *.h)
  file(GLOB_RECURSE qmls CONFIGURE_DEPENDS
    RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.qml)
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS
    RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} images/*.png images/*.svg images/*.jpg fonts/*)
  # QML singletons are named *Singleton-free; a file that starts with "pragma Singleton" is marked.
  foreach(q ${qmls})
    file(READ ${CMAKE_CURRENT_SOURCE_DIR}/${q} head LIMIT 200)
    if(head MATCHES "pragma Singleton")
      set_source_files_properties(${q} PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
    endif()
  endforeach()
  set(cachegen "")
  if(NOT KELO_QML_CACHEGEN)
    set(cachegen NO_CACHEGEN)
  endif()
  qt_add_library(${target} STATIC)
  qt_add_qml_module(${target}
    ${cachegen}
    URI ${uri}
    VERSION 1.0
    RESOURCE_PREFIX /qt/qml
    NO_PLUGIN_OPTIONAL
    SOURCES ${srcs}
    QML_FILES ${qmls}
    RESOURCES ${assets}
    IMPORTS ${ARG_QML_DEPENDS})
  target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  # Qt's generated sources (QML compiled ahead of time, moc output, type registration) spend nearly
  # all their compile time parsing the same Qt headers; compiled sixteen to a unit they cost about a
  # tenth. Our own sources stay a unit each, so file-local names never meet.
  if(KELO_BATCH_GENERATED)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
    set_source_files_properties(${srcs} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
  # The generated QML type registration includes each QML_ELEMENT header by its bare file name
  # (QTBUG-93443), so every folder that holds headers must be on the module's own include path.
  set(header_dirs "")
  foreach(h ${srcs})
    if(h MATCHES "\\.h$")
      get_filename_component(d ${h} DIRECTORY)
      if(d)
        list(APPEND header_dirs ${CMAKE_CURRENT_SOURCE_DIR}/${d})
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES header_dirs)
  if(header_dirs)
    target_include_directories(${target} PRIVATE ${header_dirs})
  endif()
  target_link_libraries(${target} PUBLIC ${ARG_DEPENDS})
  # With Ninja, moc's step only depends on the headers it saw last time, so a header that a
  # re-glob adds would never get its meta-object code. When the file list changes, drop the
  # step's stamp so moc runs again.
  string(REPLACE ";" "\n" listing "${srcs};${qmls}")
  set(listing_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_files.txt)
  set(previous "")
  if(EXISTS ${listing_file})
    file(READ ${listing_file} previous)
  endif()
  if(NOT previous STREQUAL "${listing}\n")
    file(WRITE ${listing_file} "${listing}\n")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
  endif()
endfunction()
