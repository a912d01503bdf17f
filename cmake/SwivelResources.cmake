# swivel_resources(TARGET MODULE SOURCE): the program's resource script SOURCE
# (UTF-8, in its folder) becomes, at build time, a C++ source compiled into
# TARGET that registers the resources under MODULE (the program file's name
# without extension), every text in code page 932. TARGET is the program's
# executable or an object library: in a static library nothing would refer to
# the registration, and the linker would leave it out.
function(swivel_resources target module source)
  set(src ${CMAKE_CURRENT_SOURCE_DIR}/${source})
  string(TOLOWER ${module} lower)
  set(gen ${CMAKE_CURRENT_BINARY_DIR}/gen/${lower}_resources.cpp)
  add_custom_command(
    OUTPUT ${gen}
    COMMAND $<TARGET_FILE:rescomp> ${src} ${module} ${gen}
    DEPENDS ${src} rescomp
    COMMENT "Compiling the resources of ${module}"
    VERBATIM)
  target_sources(${target} PRIVATE ${gen})
endfunction()
