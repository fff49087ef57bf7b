# Compiler warnings and sanitizers shared by every target of the project.
add_library(tg_options INTERFACE)
target_compile_options(tg_options INTERFACE
  -Wall -Wextra -Wpedantic $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local> -Wnon-virtual-dtor -Wno-missing-field-initializers)
if(TG_WERROR)
  target_compile_options(tg_options INTERFACE -Werror)
endif()
if(TG_SANITIZE)
  target_compile_options(tg_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(tg_options INTERFACE -fsanitize=address,undefined)
endif()
