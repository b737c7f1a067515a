# Warnings and, in test builds, the sanitizers that every target of ours is built with.
# A tool that runs during the build and links none of our libraries may skip this.
function(kx_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # A batch includes each source file, so GCC takes a file's own anonymous helpers for a
    # header's and warns about every test fixture built on them.
    target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
  endif()
  if(KX_SANITIZE)
    target_compile_options(${target} PRIVATE
      -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
  if(KX_BUILD_FUZZ)
    # Coverage for libFuzzer in our own code (Debian's libraries are not instrumented).
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# The heap of a game program (platform/ProgramHeap.cpp): mimalloc in large OS pages. Sanitized
# builds keep the sanitizer's heap.
function(kx_program_heap target)
  if(NOT KX_SANITIZE)
    set(heap ${PROJECT_SOURCE_DIR}/platform/ProgramHeap.cpp)
    target_sources(${target} PRIVATE ${heap})
    # A file of its own: its helpers stay out of the program's batches.
    set_source_files_properties(${heap} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    target_link_libraries(${target} PRIVATE mimalloc)
  endif()
endfunction()

# A static library made of every source below the given folders.
function(kx_library target)
  cmake_parse_arguments(ARG "" "" "DIRS;EXCLUDE" ${ARGN})
  set(sources)
  foreach(dir ${ARG_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
    list(APPEND sources ${found})
  endforeach()
  foreach(pattern ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  if(NOT sources)
    # A layer with no code yet still links, so that the targets above it can be built.
    set(sources ${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp)
    file(WRITE ${sources} "")
  endif()
  add_library(${target} STATIC ${sources})
  kx_target_defaults(${target})
endfunction()
