# swivel_texts(TARGET NAMESPACE SOURCE): the system's texts, kept readable as UTF-8
# in SOURCE (one "NAME<TAB>text" a line), become code page 932 byte strings at
# build time: iconv converts the file, textgen writes them out as escaped bytes.
function(swivel_texts target ns source)
  set(src ${CMAKE_CURRENT_SOURCE_DIR}/${source})
  set(sjis ${CMAKE_CURRENT_BINARY_DIR}/${ns}.sjis)
  set(gen ${CMAKE_CURRENT_BINARY_DIR}/gen/${ns})
  add_custom_command(
    OUTPUT ${gen}/texts.h ${gen}/texts.cpp
    COMMAND iconv -f UTF-8 -t CP932 ${src} -o ${sjis}
    COMMAND $<TARGET_FILE:textgen> ${sjis} ${ns} ${gen}/texts.h ${gen}/texts.cpp
    DEPENDS ${src} textgen
    COMMENT "Converting ${source} to code page 932"
    VERBATIM)
  add_library(${target} STATIC ${gen}/texts.cpp)
  target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_BINARY_DIR}/gen)
endfunction()
