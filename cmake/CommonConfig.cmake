# One place for the language standard, warnings and Qt strictness, so every
# target of the project is built the same way.
add_library(tailgate_options INTERFACE)
target_compile_features(tailgate_options INTERFACE cxx_std_20)
set(CMAKE_CXX_EXTENSIONS OFF)
target_compile_options(tailgate_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
  -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual)
target_compile_definitions(tailgate_options INTERFACE
  QT_NO_KEYWORDS QT_NO_CONTEXTLESS_CONNECT QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)

# The program's own Qt code spells every text conversion out; tests may use
# plain literals.
add_library(tailgate_qt_strict INTERFACE)
target_compile_definitions(tailgate_qt_strict INTERFACE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII)

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE Release CACHE STRING "Build type" FORCE)
endif()

# Checked builds. TAILGATE_SANITIZE: every target with AddressSanitizer and
# UndefinedBehaviorSanitizer, stopping at the first report. TAILGATE_FUZZ
# (clang only): the same, plus libFuzzer's coverage, for the fuzz targets of
# tests/fuzz to run as fuzzers.
option(TAILGATE_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(TAILGATE_FUZZ "Build the fuzz targets as libFuzzer programs (clang)" OFF)
if(TAILGATE_SANITIZE OR TAILGATE_FUZZ)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(TAILGATE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "TAILGATE_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Hardened as the distribution builds its own packages: fortified string and
# memory calls, a stack protector, position-independent executables, and
# relocations resolved and made read-only at start-up. Fortifying needs an
# optimised build; the checked builds do their own checking.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(CheckPIESupported)
check_pie_supported()
if(NOT TAILGATE_SANITIZE AND NOT TAILGATE_FUZZ)
  target_compile_options(tailgate_options INTERFACE -fstack-protector-strong)
  target_compile_definitions(tailgate_options INTERFACE $<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  target_link_options(tailgate_options INTERFACE LINKER:-z,relro LINKER:-z,now)
endif()
