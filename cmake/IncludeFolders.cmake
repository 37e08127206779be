# Which headers a target may include. Every include names its header from the repository root
# ("Platform/Audio/AudioEngine.h", "Zerezozu/Domain/Store/ZerezozuStore.h"), so putting the repository
# root on the include path would let any file include any other. Instead each target gets an
# include root of its own under the build tree that holds links to the folders (or files) it
# owns, and hands that root on to whatever links it: a file sees the headers of its own target
# and of the targets it links, and an include that points the wrong way is not found.
#
#   wheelwise_include_folders(<target> <path>...)
#
# Each <path> is relative to the repository root and is linked at the same place under the
# target's root ${PROJECT_BINARY_DIR}/include/<target>/, which becomes a PUBLIC include folder.
function(wheelwise_include_folders target)
    set(root "${PROJECT_BINARY_DIR}/include/${target}")
    foreach(path IN LISTS ARGN)
        set(source "${PROJECT_SOURCE_DIR}/${path}")
        if(NOT EXISTS "${source}")
            message(FATAL_ERROR "${target}: '${path}' is not in the repository")
        endif()
        set(link "${root}/${path}")
        cmake_path(GET link PARENT_PATH parent)
        file(MAKE_DIRECTORY "${parent}")
        # Only ever the link itself is removed, never what it points at.
        if(IS_SYMLINK "${link}")
            file(REMOVE "${link}")
        endif()
        file(CREATE_LINK "${source}" "${link}" SYMBOLIC)
    endforeach()
    target_include_directories(${target} PUBLIC "${root}")
endfunction()
