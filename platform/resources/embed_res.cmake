# Writes a C++ file that places the .res file RES into the section ".vxres".
# The file's hash is part of the text so that a compiler cache sees each change.
file(SHA256 ${RES} hash)
file(WRITE ${OUT} "// Generated: the module's resources (${hash}).\n"
  "__asm__(\".section .vxres,\\\"a\\\"\\n\"\n"
  "        \".balign 4\\n\"\n"
  "        \".incbin \\\"${RES}\\\"\\n\"\n"
  "        \".previous\\n\"\n"
  "        \"# ${hash}\\n\");\n")
