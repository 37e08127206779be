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

# --- Images: every file in Resources/Images/ is embedded under ":/Images" and gets an
# accessor in the generated GeneratedAssetSymbols.h. File names are the asset names: lower
# case words joined by "_", which become the accessor's name in lower camel case.
set(image_dir "${CMAKE_CURRENT_SOURCE_DIR}/Resources/Images")
file(GLOB image_files CONFIGURE_DEPENDS RELATIVE "${image_dir}"
    "${image_dir}/*.png" "${image_dir}/*.svg" "${image_dir}/*.jpg" "${image_dir}/*.webp")
list(SORT image_files)

set(asset_accessors "")
set(asset_names "")
foreach(image IN LISTS image_files)
    cmake_path(GET image STEM name)
    if(NOT name MATCHES "^[a-z][a-z0-9]*(_[a-z0-9]+)*$")
        message(FATAL_ERROR "Image '${image}': asset names are lower-case words joined by '_'")
    endif()
    if(name IN_LIST asset_names)
        message(FATAL_ERROR "Image '${image}': another file already has the asset name '${name}'")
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
    string(APPEND asset_accessors
        "\n// ${image}\n"
        "inline const ImageResource &${accessor}() {\n"
        "    static const ImageResource image{QStringLiteral(\"${name}\"), imageResourceBundle(),\n"
        "                                     QStringLiteral(\"${image}\")};\n"
        "    return image;\n"
        "}\n")
endforeach()

set(generated_dir "${CMAKE_CURRENT_BINARY_DIR}/generated")
configure_file("${CMAKE_CURRENT_SOURCE_DIR}/Resources/GeneratedAssetSymbols.h.in"
    "${generated_dir}/Zerezozu/Resources/GeneratedAssetSymbols.h" @ONLY)
target_include_directories(ZerezozuApp PUBLIC "${generated_dir}")
if(image_files)
    list(TRANSFORM image_files PREPEND "Resources/Images/")
    qt_add_resources(ZerezozuApp "images"
        PREFIX "/Images"
        BASE "Resources/Images"
        FILES ${image_files})
endif()
