# musl: the C routines that need no operating system. Only images link it; the host has its own.

set(musl ${SOURCES}/musl)
set(generated ${PROJECT_BINARY_DIR}/musl_headers)
file(MAKE_DIRECTORY ${generated}/bits)
execute_process(COMMAND sed -f tools/mkalltypes.sed arch/x86_64/bits/alltypes.h.in
                        include/alltypes.h.in
                WORKING_DIRECTORY ${musl} OUTPUT_FILE ${generated}/bits/alltypes.h
                COMMAND_ERROR_IS_FATAL ANY)

library(musl ${musl}/src
        ctype/tolower.c math/*.c string/mem*.c string/stp*.c string/str[cdlnprt]*.c string/strspn.c string/strstr.c stdlib/bsearch.c stdlib/qsort*.c setjmp/x86_64/*.s
        # platform/runtime has quicker ones.
        EXCEPT memcpy memmove memset)
target_include_directories(musl PRIVATE ${musl}/arch/x86_64 ${musl}/arch/generic
                           ${musl}/src/include ${musl}/src/internal ${generated} ${musl}/include)
target_compile_definitions(musl PRIVATE _XOPEN_SOURCE=700)
target_compile_options(musl PRIVATE -std=c99 -nostdinc -ffreestanding -frounding-math
                       -fno-tree-loop-distribute-patterns)
