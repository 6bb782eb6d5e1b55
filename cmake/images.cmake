# UEFI images: linked as position-independent ELF files over our own runtime, then converted.

set(ORVO_IMAGE_DIR ${PROJECT_BINARY_DIR}/images)

# orvo_add_image(NAME DRIVER|APPLICATION SOURCES FILE... [LIBRARIES TARGET...] [HII_PACKAGE FILE])
# Makes ORVO_IMAGE_DIR/NAME.efi (target NAME_efi), and beside it NAME.elf (target NAME) with the
# symbols; an address in the one is an offset from the image's base in the other. HII_PACKAGE is a
# package list for the image's resource section. The host tree has no images and ignores the call.
function(orvo_add_image name kind)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" HII_PACKAGE "SOURCES;LIBRARIES")
  if(ORVO_HOST)
    return()
  endif()

  set(entry ApplicationEntry)
  if(kind STREQUAL DRIVER)
    set(entry DriverEntry)
  endif()
  set(script ${PROJECT_SOURCE_DIR}/platform/runtime/freestanding/image.ld)
  add_executable(${name} ${arg_SOURCES})
  add_dependencies(${name} orvo_generated)
  target_link_libraries(${name} PUBLIC ${arg_LIBRARIES} orvo_runtime)
  target_link_options(${name} PRIVATE -nostdlib -static-pie -T ${script} -e ${entry}
                      LINKER:--build-id=none,-z,norelro)
  set_target_properties(${name} PROPERTIES
                        SUFFIX .elf RUNTIME_OUTPUT_DIRECTORY ${ORVO_IMAGE_DIR} LINK_DEPENDS ${script})

  set(converter ${PROJECT_SOURCE_DIR}/tools/orvo/elf_to_efi.py)
  set(image ${ORVO_IMAGE_DIR}/${name}.efi)
  string(TOLOWER ${kind} kind)
  set(options --kind ${kind})
  if(arg_HII_PACKAGE)
    cmake_path(ABSOLUTE_PATH arg_HII_PACKAGE)
    list(APPEND options --hii ${arg_HII_PACKAGE})
  endif()
  add_custom_command(OUTPUT ${image}
                     COMMAND ${ORVO_PYTHON} ${converter} ${options} $<TARGET_FILE:${name}> ${image}
                     DEPENDS ${name} ${converter} ${arg_HII_PACKAGE} VERBATIM)
  add_custom_target(${name}_efi ALL DEPENDS ${image})
endfunction()
