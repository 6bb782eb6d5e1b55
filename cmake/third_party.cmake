# Imports the targets skia, freetype, png, zlib, lzma, mbedtls and musl from the cache, where they
# are compiled the first time. Both trees link the same archives. third_party/ has the recipe.

execute_process(COMMAND ${CMAKE_COMMAND} -E env PYTHONPATH=${PROJECT_SOURCE_DIR}/tools
                        ${ORVO_PYTHON} -m orvo.libraries
                OUTPUT_VARIABLE libraries OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
include(${libraries}/targets.cmake)

# Holds DroidSans.ttf and DroidSans-Bold.ttf.
set(ORVO_FONT_DIR ${libraries}/fonts)

file(GLOB_RECURSE recipe cmake/third_party/* tools/orvo/libraries/*.py)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${recipe} cmake/firmware_flags.txt)
