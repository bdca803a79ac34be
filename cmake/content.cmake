# The programs find their content in ../share beside their own folder:
#   share/data, share/assets   the source folders, linked so that an edit needs no build
#   share/fonts                the system's Noto fonts
#   share/baked                pictures and sounds made from assets/ at build time

set(PERTASA_SHARE ${PROJECT_BINARY_DIR}/share)
file(MAKE_DIRECTORY ${PERTASA_SHARE}/baked)
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/data ${PERTASA_SHARE}/data SYMBOLIC)
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/assets ${PERTASA_SHARE}/assets SYMBOLIC)

find_path(PERTASA_FONTS NotoSansArabic-Bold.ttf PATHS /usr/share/fonts PATH_SUFFIXES truetype/noto noto REQUIRED)
file(CREATE_LINK ${PERTASA_FONTS} ${PERTASA_SHARE}/fonts SYMBOLIC)

file(GLOB_RECURSE bake_inputs CONFIGURE_DEPENDS assets/art/* assets/sounds/* tools/bake/*.py data/*.json)
add_custom_command(OUTPUT ${PERTASA_SHARE}/baked/stamp
    COMMAND Python3::Interpreter -B ${PROJECT_SOURCE_DIR}/tools/bake/bake.py ${PROJECT_SOURCE_DIR} ${PERTASA_SHARE}/baked
    COMMAND ${CMAKE_COMMAND} -E touch ${PERTASA_SHARE}/baked/stamp
    DEPENDS ${bake_inputs}
    COMMENT "Baking pictures and sounds")
add_custom_target(content ALL DEPENDS ${PERTASA_SHARE}/baked/stamp)
