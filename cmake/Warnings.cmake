# Warnings that every source file of ours builds with. They are set on our own files only, not on
# the target: code that Qt's tools generate (QML cache, resources) does not meet them.
set(WHEELWISE_WARNING_FLAGS
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
    -Wcast-align -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough)

function(wheelwise_set_warnings target)
    set(flags ${WHEELWISE_WARNING_FLAGS})
    if(WHEELWISE_WARNINGS_AS_ERRORS)
        list(APPEND flags -Werror)
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    foreach(source IN LISTS sources)
        if(NOT source MATCHES "\\.cpp$")
            continue()
        endif()
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${source_dir}" OUTPUT_VARIABLE path)
        cmake_path(IS_PREFIX CMAKE_BINARY_DIR "${path}" NORMALIZE generated)
        if(generated)
            continue()
        endif()
        set_property(SOURCE "${source}" DIRECTORY "${source_dir}"
            APPEND PROPERTY COMPILE_OPTIONS ${flags})
    endforeach()
endfunction()
