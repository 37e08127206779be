# The emoji data made by scripts/make-emoji-data.py from the Unicode emoji list and the CLDR
# annotations: the picker's list and the suggestion model's keywords, as ":/Emoji/<file>".
qt_add_resources(ZerezozuApp "emoji"
    PREFIX "/Emoji"
    BASE "${CMAKE_CURRENT_LIST_DIR}"
    FILES "${CMAKE_CURRENT_LIST_DIR}/emoji-list.tsv"
          "${CMAKE_CURRENT_LIST_DIR}/keywords-en.tsv"
          "${CMAKE_CURRENT_LIST_DIR}/keywords-zh.tsv")
