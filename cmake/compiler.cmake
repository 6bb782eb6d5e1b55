# The compiler's and the linker's settings for each tree.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

# Debian's python3-* packages serve this one, which need not be the first on the path.
set(ORVO_PYTHON /usr/bin/python3)

# Generated headers are included as if this folder were the project's root.
set(ORVO_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${ORVO_GENERATED_DIR})
include_directories(${PROJECT_SOURCE_DIR} ${ORVO_GENERATED_DIR})

set(flags -Wall -Wextra -Werror -Wvla -Wimplicit-fallthrough -Wno-missing-field-initializers
          -fno-rtti)
if(ORVO_HOST)
  # Coverage for libFuzzer is compiled into everything, so that tests and fuzzers share objects.
  set(sanitizers -fsanitize=address,undefined,fuzzer-no-link -fno-sanitize=vptr,function
                 -fno-sanitize-recover=all)
  list(APPEND flags -O1 -gline-tables-only -fno-omit-frame-pointer -fno-strict-aliasing
                    -D_GLIBCXX_ASSERTIONS ${sanitizers})
  add_link_options(${sanitizers})
  # Or a precompiled header made anew differs from the one that the compiler cache knows.
  add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:SHELL:-Xclang -fno-pch-timestamp>")
else()
  file(STRINGS cmake/firmware_flags.txt firmware_flags REGEX "^-")
  list(APPEND flags ${firmware_flags} -g1 -fno-exceptions -fno-threadsafe-statics
                    # Objects may rely on the zeros that operator new has written.
                    -fno-lifetime-dse
                    # Firmware stacks are small.
                    -Wframe-larger-than=8192
                    # g++ 12 warns of sound std::string code and of fixed low addresses.
                    -Wno-restrict --param=min-pagesize=0)
endif()
list(APPEND flags -fdebug-prefix-map=${PROJECT_BINARY_DIR}=.)
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:${flags}>")

# lld is quick, and finds a symbol in any archive whatever their order. Unused code is dropped,
# and with it the libraries' references to those of their files that we do not compile.
add_link_options(-fuse-ld=lld LINKER:--gc-sections)

# With paths relative to the checkout, all checkouts on a machine share their hits.
find_program(ORVO_CCACHE ccache)
if(ORVO_CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER
      env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${ORVO_CCACHE})
endif()

# Editors and clang-tidy read the host tree's commands, which are clang's and cover the tests.
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
if(ORVO_HOST OR NOT EXISTS ${PROJECT_SOURCE_DIR}/compile_commands.json)
  file(CREATE_LINK ${PROJECT_BINARY_DIR}/compile_commands.json
       ${PROJECT_SOURCE_DIR}/compile_commands.json SYMBOLIC)
endif()
