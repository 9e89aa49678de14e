# ORBIDESK_SANITIZE: AddressSanitizer and UndefinedBehaviorSanitizer on every target, plug-ins and test
# plug-ins included. The plug-ins are loaded with dlopen, so the whole process must share one runtime:
# with GCC every shared object links the shared runtime anyway; clang is told to do the same
# (-shared-libsan), which also lets the plug-ins keep linking with --no-undefined.
#
# ORBIDESK_TSAN: ThreadSanitizer, for the tests of the parts that use threads (see tests/CMakeLists.txt).
# It cannot share a process with AddressSanitizer, hence a build of its own.
#
# ORBIDESK_FUZZ: the libFuzzer build (clang only). Libraries are instrumented for coverage and both
# sanitizers; only the fuzz programs link the fuzzer itself.
option(ORBIDESK_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(ORBIDESK_FUZZ "Build only the libFuzzer targets and what they need (clang)" OFF)
option(ORBIDESK_TSAN "Build with ThreadSanitizer; only the tests of the parts that use threads" OFF)

if((ORBIDESK_SANITIZE AND ORBIDESK_FUZZ) OR (ORBIDESK_TSAN AND (ORBIDESK_SANITIZE OR ORBIDESK_FUZZ)))
  message(FATAL_ERROR "ORBIDESK_SANITIZE, ORBIDESK_TSAN and ORBIDESK_FUZZ are separate builds; turn all but one off")
endif()

set(orbidesk_sanitizer_flags -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)

if(ORBIDESK_SANITIZE)
  add_compile_options(${orbidesk_sanitizer_flags})
  add_link_options(-fsanitize=address,undefined)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_link_options(-shared-libsan)
  endif()
endif()

if(ORBIDESK_TSAN)
  # Optimised a little: ThreadSanitizer slows the tests down several times over.
  # Asio (under the front end's server) orders memory with atomic_thread_fence, which ThreadSanitizer
  # does not model; GCC says so at every use, and warnings are errors here.
  add_compile_options(-fsanitize=thread -O1 -fno-omit-frame-pointer -Wno-tsan)
  add_link_options(-fsanitize=thread)
endif()

if(ORBIDESK_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "The fuzz build needs clang (libFuzzer); configure it with the fuzz preset")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link ${orbidesk_sanitizer_flags})
  add_link_options(-fsanitize=address,undefined)
endif()
