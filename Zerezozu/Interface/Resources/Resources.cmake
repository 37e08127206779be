# The app's texts and images, included by Zerezozu/CMakeLists.txt once the ZerezozuApp target exists.

# --- Texts: the "Localizable" table as id-based Qt translations, one .ts file per language. ---
# The .qm files are built with `lrelease -idbased` and embedded under ":/i18n"; the target
# ZerezozuApp_lupdate refreshes the .ts files from the qtTrId()/qsTrId() calls in the sources.
find_package(Qt6 REQUIRED COMPONENTS LinguistTools)
qt_add_translations(ZerezozuApp
    TS_FILES
        "${CMAKE_CURRENT_SOURCE_DIR}/Resources/i18n/wheelwise_en.ts"
        "${CMAKE_CURRENT_SOURCE_DIR}/Resources/i18n/wheelwise_zh_CN.ts"
    RESOURCE_PREFIX "/i18n"
    LRELEASE_OPTIONS -idbased -silent)

# --- Images: every file in Resources/Images/ is embedded under ":/Images", and every line of
# Resources/ImageGlyphs.txt names an image drawn by a glyph of the icon font. Each image gets an
# accessor in the generated GeneratedAssetSymbols.h. Asset names are lower-case words joined by
# "_", which become the accessor's name in lower camel case; a name is a file or a glyph, once.
set(image_dir "${CMAKE_CURRENT_SOURCE_DIR}/Resources/Images")
set(glyph_table "${CMAKE_CURRENT_SOURCE_DIR}/Resources/ImageGlyphs.txt")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${glyph_table}")
file(GLOB image_files CONFIGURE_DEPENDS RELATIVE "${image_dir}"
    "${image_dir}/*.png" "${image_dir}/*.svg" "${image_dir}/*.jpg" "${image_dir}/*.webp")
list(SORT image_files)

# Every image as "<name>!<file>!<ligature>", one of the last two empty; "!" sorts before every
# character of a name, so the entries sort by name.
set(image_entries "")
foreach(image IN LISTS image_files)
    cmake_path(GET image STEM name)
    list(APPEND image_entries "${name}!${image}!")
endforeach()
file(STRINGS "${glyph_table}" glyph_lines REGEX "^[^#]")
foreach(line IN LISTS glyph_lines)
    string(REGEX MATCH "^([^ ]+) +([a-z0-9_]+) *$" matched "${line}")
    if(NOT matched)
        message(FATAL_ERROR "ImageGlyphs.txt: '${line}' is not '<asset name> <ligature>'")
    endif()
    list(APPEND image_entries "${CMAKE_MATCH_1}!!${CMAKE_MATCH_2}")
endforeach()
list(SORT image_entries)

set(asset_accessors "")
set(asset_table "")
set(asset_names "")
foreach(entry IN LISTS image_entries)
    string(REPLACE "!" ";" fields "${entry}")
    list(GET fields 0 name)
    list(GET fields 1 image)
    list(GET fields 2 ligature)
    if(NOT name MATCHES "^[a-z][a-z0-9]*(_[a-z0-9]+)*$")
        message(FATAL_ERROR "Image '${name}': asset names are lower-case words joined by '_'")
    endif()
    if(name IN_LIST asset_names)
        message(FATAL_ERROR "Image '${name}': the name is used twice (a file and a glyph, or two files)")
    endif()
    list(APPEND asset_names "${name}")

    string(REPLACE "_" ";" words "${name}")
    set(accessor "")
    foreach(word IN LISTS words)
        if(accessor STREQUAL "")
            set(accessor "${word}")
        else()
            string(SUBSTRING "${word}" 0 1 first)
            string(SUBSTRING "${word}" 1 -1 rest)
            string(TOUPPER "${first}" first)
            string(APPEND accessor "${first}${rest}")
        endif()
    endforeach()
    if(image STREQUAL "")
        set(origin "the icon font's \"${ligature}\"")
    else()
        set(origin "${image}")
    endif()
    string(APPEND asset_accessors
        "\n// ${origin}\n"
        "inline const ImageResource &${accessor}() {\n"
        "    static const ImageResource image{QStringLiteral(\"${name}\"), imageResourceBundle(),\n"
        "                                     QStringLiteral(\"${image}\"), QStringLiteral(\"${ligature}\")};\n"
        "    return image;\n"
        "}\n")
    string(APPEND asset_table "        &${accessor},\n")
endforeach()

set(generated_dir "${CMAKE_CURRENT_BINARY_DIR}/generated")
configure_file("${CMAKE_CURRENT_SOURCE_DIR}/Resources/GeneratedAssetSymbols.h.in"
    "${generated_dir}/Zerezozu/Interface/Resources/GeneratedAssetSymbols.h" @ONLY)
target_include_directories(ZerezozuApp PUBLIC "${generated_dir}")
if(image_files)
    list(TRANSFORM image_files PREPEND "Resources/Images/")
    qt_add_resources(ZerezozuApp "images"
        PREFIX "/Images"
        BASE "Resources/Images"
        FILES ${image_files})
endif()
