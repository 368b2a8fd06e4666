# glass_embed_file(<target> <function> <file>): compiles the bytes of <file> into <target>,
# reachable through `std::span<const std::uint8_t> glassapp::resources::<function>()`.
# The source is regenerated whenever the file changes.
function(glass_embed_file target function file)
  set(output "${CMAKE_CURRENT_BINARY_DIR}/generated/${function}.cpp")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} -DINPUT=${file} -DOUTPUT=${output} -DFUNCTION=${function}
            -P "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/EmbedFile.cmake"
    DEPENDS "${file}" "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/EmbedFile.cmake"
    COMMENT "Embedding ${file}"
    VERBATIM)
  target_sources(${target} PRIVATE "${output}")
endfunction()
