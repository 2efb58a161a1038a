# GLSL sources live here as plain files; the build turns them into one generated .cpp
# (embedded_shaders.cpp) that platform_render compiles, so the game needs no shader files at run
# time. Included by src/CMakeLists.txt; also run as a script (-P) by the generating command.

if(CMAKE_SCRIPT_MODE_FILE)
  file(GLOB sources ${SHADER_DIR}/*.glsl)
  list(SORT sources)
  set(body "// Generated from ${SHADER_DIR} by embed_shaders.cmake; do not edit.\n")
  string(APPEND body "#include \"platform/render/embedded_shaders.h\"\n\n")
  string(APPEND body "const std::vector<EmbeddedShaderFile>& embeddedShaderFiles() {\n")
  string(APPEND body "    static const std::vector<EmbeddedShaderFile> files = {\n")
  foreach(source ${sources})
    get_filename_component(name ${source} NAME)
    file(READ ${source} text)
    string(APPEND body "        {\"${name}\", R\"glsl(${text})glsl\"},\n")
  endforeach()
  string(APPEND body "    };\n    return files;\n}\n")
  file(WRITE ${OUTPUT}.tmp "${body}")
  file(RENAME ${OUTPUT}.tmp ${OUTPUT})
  return()
endif()

function(daub_embed_shaders target shader_dir)
  file(GLOB shader_files CONFIGURE_DEPENDS ${shader_dir}/*.glsl)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/embedded_shaders.cpp)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DSHADER_DIR=${shader_dir} -DOUTPUT=${output}
            -P ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
    DEPENDS ${shader_files} ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
    COMMENT "Embedding GLSL shaders"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
endfunction()
