# What makes a build from nothing short: unity builds, a faster linker and the compiler cache
# (precompiled headers on request). None of it changes what is built.
#
# Included by the top-level CMakeLists.txt before any target is defined (the linker and the
# launcher apply to the targets that follow); wheelwise_speed_up_targets() is called at its end,
# once every target exists.

# --- The linker: mold, else lld, else the compiler's default. ---
set(WHEELWISE_LINKER "auto" CACHE STRING "Linker for -fuse-ld= (auto: mold, else lld, else the default)")
set_property(CACHE WHEELWISE_LINKER PROPERTY STRINGS auto mold lld default)
include(CheckLinkerFlag)
set(wheelwise_linker_candidates "${WHEELWISE_LINKER}")
if(WHEELWISE_LINKER STREQUAL "auto")
    set(wheelwise_linker_candidates mold lld)
endif()
foreach(linker IN LISTS wheelwise_linker_candidates)
    if(linker STREQUAL "default")
        break()
    endif()
    check_linker_flag(CXX "-fuse-ld=${linker}" WHEELWISE_HAVE_LINKER_${linker})
    if(WHEELWISE_HAVE_LINKER_${linker})
        add_link_options("-fuse-ld=${linker}")
        message(STATUS "Linking with ${linker}")
        break()
    endif()
endforeach()

# --- The compiler cache. ---
# A precompiled header is made just before the files that use it: ccache must not take its fresh
# time stamp, or the macros it defines, as a reason not to cache them.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    set(CMAKE_CXX_COMPILER_LAUNCHER "${CMAKE_COMMAND}" -E env
        "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
        "${CCACHE_PROGRAM}")
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # Lets ccache's preprocessor mode see that a file uses a precompiled header.
        add_compile_options(-fpch-preprocess)
    endif()
endif()

# --- The QML modules' compiled code. ---
# qmlcachegen turns each QML file into bytecode and, where it can, into C++ functions as well; that
# C++ costs more to compile than the rest of the app's screens together. A debug build keeps the
# bytecode only (the files are still compiled ahead of time, and checked as they are), an
# optimised one the native code too.
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    set(wheelwise_qml_native_default OFF)
else()
    set(wheelwise_qml_native_default ON)
endif()
option(WHEELWISE_QML_NATIVE_CODE "Compile the QML to C++ as well as to bytecode"
    ${wheelwise_qml_native_default})

# --- Unity builds. ---
# Most of a file's compile time goes to the headers it includes (Qt's, the app's own) and to the
# templates they instantiate; compiled in batches, a target pays that once per batch rather than
# once per file. Only our own files are batched: generated ones, and files with options of their
# own, are compiled alone.
option(WHEELWISE_UNITY_BUILD "Compile each target's own files in batches" ON)
set(WHEELWISE_UNITY_BATCH_SIZE 8 CACHE STRING "Files per batch of a unity build")

# --- Precompiled headers. ---
# Off by default: a precompiled header of Qt and the standard library is 200-250 MB with debug
# information, and eight compilers loading one at once spent more time on it (page faults) than
# parsing the headers again took; with unity builds a batch parses them once anyway. Measured on
# 8 cores: a file that took 5.5 s alone with the header took 17 s with seven others beside it,
# against 7.4 s alone and 11 s beside seven others without it.
option(WHEELWISE_PRECOMPILED_HEADERS "Precompile the standard, Qt, JSON and test headers" OFF)

# Each target gets the headers of what it links, never more: a plain C++ target sees no Qt, a
# target without the test framework no gtest. The lists hold the headers most of our files
# include; every file still includes what it uses.
set(wheelwise_pch_std
    <algorithm> <array> <atomic> <chrono> <cmath> <cstddef> <cstdint> <cstdlib> <exception>
    <filesystem> <fstream> <functional> <limits> <map> <memory> <mutex> <numbers> <optional>
    <set> <sstream> <stdexcept> <string> <string_view> <system_error> <thread> <utility>
    <variant> <vector>)
set(wheelwise_pch_json <nlohmann/json.hpp>)
set(wheelwise_pch_qtcore
    <QtCore/QByteArray> <QtCore/QCoreApplication> <QtCore/QDateTime> <QtCore/QDir>
    <QtCore/QFile> <QtCore/QList> <QtCore/QMetaObject> <QtCore/QObject> <QtCore/QPointer>
    <QtCore/QString> <QtCore/QStringList> <QtCore/QTimer> <QtCore/QUrl> <QtCore/QVariant>
    <QtCore/QVariantList> <QtCore/QVariantMap>)
set(wheelwise_pch_qtgui <QtGui/QColor> <QtGui/QGuiApplication> <QtGui/QImage>)
set(wheelwise_pch_qcoro <QCoro/QCoroTask>)
set(wheelwise_pch_quick
    <QtQml/QQmlComponent> <QtQml/QQmlEngine> <QtQml/qqmlregistration.h>
    <QtQuick/QQuickItem> <QtQuick/QQuickWindow>)
set(wheelwise_pch_gtest <gtest/gtest.h>)
set(wheelwise_pch_gmock <gmock/gmock.h>)

# Which of the header sets above a target's links bring, by the imported target behind each.
# Qt Test is not among them: it defines the folder of the target that links it, so no header
# could be shared across folders.
set(wheelwise_pch_sets json qtcore qtgui qcoro quick gtest gmock)
set(wheelwise_pch_set_json nlohmann_json::nlohmann_json)
set(wheelwise_pch_set_qtcore Qt6::Core)
set(wheelwise_pch_set_qtgui Qt6::Gui)
set(wheelwise_pch_set_qcoro QCoro6::Core)
set(wheelwise_pch_set_quick Qt6::Quick)
set(wheelwise_pch_set_gtest GTest::gtest)
set(wheelwise_pch_set_gmock GTest::gmock)

# out_var: every target that <target> links, directly or through others.
function(_wheelwise_link_closure target out_var)
    set(seen "")
    set(queue "${target}")
    while(queue)
        list(POP_FRONT queue name)
        if(name IN_LIST seen)
            continue()
        endif()
        # A target imported in another folder (the tests find GTest in theirs) is not visible
        # here: its name is all there is to go by.
        if(NOT TARGET "${name}")
            list(APPEND seen "${name}")
            continue()
        endif()
        get_target_property(aliased "${name}" ALIASED_TARGET)
        if(aliased)
            set(name "${aliased}")
        endif()
        list(APPEND seen "${name}")
        get_target_property(type "${name}" TYPE)
        get_target_property(imported "${name}" IMPORTED)
        set(links "")
        if(NOT imported AND NOT type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(direct "${name}" LINK_LIBRARIES)
            if(direct)
                list(APPEND links ${direct})
            endif()
        endif()
        get_target_property(interface "${name}" INTERFACE_LINK_LIBRARIES)
        if(interface)
            list(APPEND links ${interface})
        endif()
        foreach(link IN LISTS links)
            if(link MATCHES "^\\$<LINK_ONLY:([^$<>]+)>$")
                set(link "${CMAKE_MATCH_1}")
            endif()
            if(link MATCHES "^::@" OR link MATCHES "\\$<")
                continue()
            endif()
            list(APPEND queue "${link}")
        endforeach()
    endwhile()
    set(${out_var} "${seen}" PARENT_SCOPE)
endfunction()

function(_wheelwise_directory_targets dir out_var)
    get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirectories DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
    foreach(subdirectory IN LISTS subdirectories)
        _wheelwise_directory_targets("${subdirectory}" more)
        list(APPEND targets ${more})
    endforeach()
    set(${out_var} "${targets}" PARENT_SCOPE)
endfunction()

# The QML modules' code generation as chosen above, and for every target of ours that compiles
# C++ of its own the precompiled headers of what it links. With GCC the targets that link the same sets share one precompiled header, made by a
# small host target of those links (the same flags, so the compiler accepts it); other compilers
# make one per target.
function(wheelwise_speed_up_targets)
    _wheelwise_directory_targets("${PROJECT_SOURCE_DIR}" targets)
    foreach(target IN LISTS targets)
        get_target_property(own "${target}" WHEELWISE_OWN_TARGET)
        if(NOT own)
            continue()
        endif()
        # What Qt's tools generated into the target is compiled without our warnings.
        get_target_property(sources "${target}" SOURCES)
        get_target_property(source_dir "${target}" SOURCE_DIR)
        foreach(source IN LISTS sources)
            if(NOT source MATCHES "\\.cpp$")
                continue()
            endif()
            cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${source_dir}" OUTPUT_VARIABLE path)
            cmake_path(IS_PREFIX CMAKE_BINARY_DIR "${path}" NORMALIZE generated)
            if(generated)
                set_property(SOURCE "${source}" DIRECTORY "${source_dir}"
                    APPEND PROPERTY COMPILE_OPTIONS -w)
            endif()
        endforeach()
        if(WHEELWISE_UNITY_BUILD)
            set_target_properties("${target}" PROPERTIES UNITY_BUILD ON
                UNITY_BUILD_BATCH_SIZE "${WHEELWISE_UNITY_BATCH_SIZE}")
        endif()
    endforeach()
    if(NOT WHEELWISE_QML_NATIVE_CODE)
        foreach(target IN LISTS targets)
            get_target_property(uri "${target}" QT_QML_MODULE_URI)
            if(uri)
                set_property(TARGET "${target}" APPEND PROPERTY QT_QMLCACHEGEN_ARGUMENTS
                    --only-bytecode)
            endif()
        endforeach()
    endif()
    if(NOT WHEELWISE_PRECOMPILED_HEADERS)
        return()
    endif()
    # The hosts are made here, where the test framework's targets must be seen too.
    if(WHEELWISE_BUILD_TESTS)
        find_package(GTest REQUIRED)
    endif()
    set(hosts "")
    foreach(target IN LISTS targets)
        get_target_property(type "${target}" TYPE)
        if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
            continue()
        endif()
        # Qt's generated resource and plugin-initialiser objects: a few lines each.
        if(target MATCHES "_resources_[0-9]+$" OR target MATCHES "_init$")
            continue()
        endif()
        get_target_property(sources "${target}" SOURCES)
        list(FILTER sources INCLUDE REGEX "\\.cpp$")
        if(NOT sources)
            continue()
        endif()

        _wheelwise_link_closure("${target}" closure)
        set(key "std")
        set(headers ${wheelwise_pch_std})
        set(host_links "")
        foreach(set_name IN LISTS wheelwise_pch_sets)
            if(wheelwise_pch_set_${set_name} IN_LIST closure)
                string(APPEND key "_${set_name}")
                list(APPEND headers ${wheelwise_pch_${set_name}})
                list(APPEND host_links ${wheelwise_pch_set_${set_name}})
            endif()
        endforeach()
        if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
            target_precompile_headers("${target}" PRIVATE ${headers})
            continue()
        endif()
        set(host "WheelwisePch_${key}")
        if(NOT host IN_LIST hosts)
            list(APPEND hosts "${host}")
            set(stub "${PROJECT_BINARY_DIR}/pch/${host}.cpp")
            file(CONFIGURE OUTPUT "${stub}" CONTENT "// Host of a precompiled header.\n")
            add_library("${host}" OBJECT "${stub}")
            set_target_properties("${host}" PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
            target_link_libraries("${host}" PRIVATE ${host_links})
            # GCC predefines one macro fewer under -Wpedantic, which our files build with
            # (cmake/Warnings.cmake) and generated ones without: a header made with it is
            # accepted by both, one made without it by the generated files only.
            target_compile_options("${host}" PRIVATE -Wpedantic)
            target_precompile_headers("${host}" PRIVATE ${headers})
        endif()
        target_precompile_headers("${target}" REUSE_FROM "${host}")
    endforeach()
endfunction()
