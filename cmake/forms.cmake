# The form compiler; docs/forms-language.md describes its language and what its header holds.

file(GLOB ORVO_FORM_COMPILER CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/tools/orvo/forms/*.py ${PROJECT_SOURCE_DIR}/tools/orvo/hii/*.py)

# orvo_compile_forms(SOURCE NAMESPACE [SETUP_DATA FILE])
# After #include "FOLDER/NAME.forms.h", the formset of FOLDER/NAME.forms is in
# NAMESPACE::NAME_forms. SETUP_DATA also writes its setup-data blob to a file.
function(orvo_compile_forms source namespace)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" SETUP_DATA "")
  cmake_path(ABSOLUTE_PATH source)
  cmake_path(GET source STEM name)
  cmake_path(RELATIVE_PATH source BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE relative)
  set(header ${ORVO_GENERATED_DIR}/${relative}.h)
  if(arg_SETUP_DATA)
    set(setup_data_option --setup-data ${arg_SETUP_DATA})
  endif()
  add_custom_command(
    OUTPUT ${header} ${arg_SETUP_DATA}
    COMMAND env PYTHONPATH=${PROJECT_SOURCE_DIR}/tools ${ORVO_PYTHON} -m orvo.forms.compile_forms
            ${source} --namespace ${namespace}::${name}_forms --header ${header}
            --depfile ${header}.d ${setup_data_option}
    DEPENDS ${source} ${ORVO_FORM_COMPILER}
    DEPFILE ${header}.d
    COMMENT "Compiling ${relative}")
  string(MAKE_C_IDENTIFIER ${relative} target)
  orvo_add_generated(${target} ${header} ${arg_SETUP_DATA})
endfunction()

set(ORVO_BOARD_SETUP_DATA ${ORVO_GENERATED_DIR}/refboard/forms/setup_data.bin)
orvo_compile_forms(refboard/forms/board.forms orvo::refboard SETUP_DATA ${ORVO_BOARD_SETUP_DATA})

file(GLOB_RECURSE test_forms CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/*.forms)
foreach(source IN LISTS test_forms)
  orvo_compile_forms(${source} orvo::test)
endforeach()
