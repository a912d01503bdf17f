# Writes the bytes of IN as a C++ string constant NAME in namespace sim to OUT.
file(READ ${IN} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
file(WRITE ${OUT} "// Generated from ${IN}.\nnamespace sim {\nextern const char ${NAME}[];\nconst char ${NAME}[] = {${bytes}0};\n}\n")
