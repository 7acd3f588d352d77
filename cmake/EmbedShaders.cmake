# Writes OUTPUT, a C++ source holding every shader file of SHADERS (paths joined by "|") by its file name, for
# shaderSource() of the 3D renderer.
set(body "// Generated from resources/shaders: do not edit.\n#include <string_view>\n\nnamespace tavrelo {\n\n")
string(APPEND body "std::string_view shaderSource(std::string_view name) {\n")
string(REPLACE "|" ";" shader_paths "${SHADERS}")
foreach(shader ${shader_paths})
  get_filename_component(name ${shader} NAME)
  file(READ ${shader} text)
  string(APPEND body "    if (name == \"${name}\") return R\"shader(${text})shader\";\n")
endforeach()
string(APPEND body "    return {};\n}\n\n} // namespace tavrelo\n")
file(WRITE ${OUTPUT} "${body}")
