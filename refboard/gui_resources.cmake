# What the board holds for the graphical setup: the package of pictures, and three fonts.

set(tools ${PROJECT_SOURCE_DIR}/tools/orvo/gui)
set(run env PYTHONPATH=${PROJECT_SOURCE_DIR}/tools ${ORVO_PYTHON} -m)
set(out ${ORVO_GENERATED_DIR}/refboard/gui)
file(MAKE_DIRECTORY ${out})

set(image_ids ${PROJECT_SOURCE_DIR}/resources/images.txt)
file(GLOB_RECURSE drawings CONFIGURE_DEPENDS pictures/*.svg)
add_custom_command(OUTPUT ${out}/GuiPictures.bin
                   COMMAND ${run} orvo.gui.pictures ${image_ids}
                           ${CMAKE_CURRENT_SOURCE_DIR}/pictures/gui ${out}/GuiPictures.bin
                           --pngs ${out}/pictures
                   DEPENDS ${tools}/pictures.py ${image_ids} ${drawings} pictures/gui/recipes.txt
                   COMMENT "Rendering the pictures" VERBATIM)

# Cutting the large font down takes seconds, so it is done only when a text has a new character.
file(GLOB_RECURSE texts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/*.strings forms/*)
add_custom_command(OUTPUT ${out}/characters.txt
                   COMMAND ${run} orvo.gui.fonts characters ${out}/characters.txt ${texts}
                           --main-font ${ORVO_FONT_DIR}/DroidSans.ttf
                   DEPENDS ${tools}/fonts.py ${texts} VERBATIM)
add_custom_command(OUTPUT ${out}/FallbackFont.bin
                   COMMAND ${run} orvo.gui.fonts subset ${out}/characters.txt ${out}/FallbackFont.bin
                   DEPENDS ${tools}/fonts.py ${out}/characters.txt
                   COMMENT "Cutting down the fallback font" VERBATIM)
configure_file(${ORVO_FONT_DIR}/DroidSans.ttf ${out}/RegularFont.bin COPYONLY)
configure_file(${ORVO_FONT_DIR}/DroidSans-Bold.ttf ${out}/BoldFont.bin COPYONLY)

add_custom_target(gui_resources DEPENDS ${out}/GuiPictures.bin ${out}/FallbackFont.bin)
