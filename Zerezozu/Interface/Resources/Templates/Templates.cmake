# The template library, one "wheel_center.json" per language folder, as
# ":/Templates/<language>.lproj/wheel_center.json".
qt_add_resources(ZerezozuApp "templates"
    PREFIX "/Templates"
    BASE "${CMAKE_CURRENT_LIST_DIR}"
    FILES "${CMAKE_CURRENT_LIST_DIR}/en.lproj/wheel_center.json"
          "${CMAKE_CURRENT_LIST_DIR}/zh-Hans.lproj/wheel_center.json")
