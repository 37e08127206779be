# Warnings that every source file of ours builds with. They are options of the target, so that
# our files carry no options of their own and can be compiled together (unity builds,
# cmake/BuildSpeed.cmake). The code that Qt's tools generate into a target (QML cache, resources,
# type registrations) does not meet them: wheelwise_speed_up_targets() turns them off for those
# files once every target has all its sources.
set(WHEELWISE_WARNING_FLAGS
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
    -Wcast-align -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # Meant for headers: a file compiled in a batch is no longer the main file, so a class that
    # derives from one of its own anonymous-namespace fixtures (every test fixture) would trip it.
    list(APPEND WHEELWISE_WARNING_FLAGS -Wno-subobject-linkage)
endif()

function(wheelwise_set_warnings target)
    set(flags ${WHEELWISE_WARNING_FLAGS})
    if(WHEELWISE_WARNINGS_AS_ERRORS)
        list(APPEND flags -Werror)
    endif()
    target_compile_options(${target} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:${flags}>")
    set_property(TARGET ${target} PROPERTY WHEELWISE_OWN_TARGET ON)
endfunction()
