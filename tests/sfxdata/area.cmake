# The sound tests render sounds with the generator's own code and read the staged files.
target_link_libraries(test_sfxdata PRIVATE sfxsynth)
if(TARGET sfxgen_data)
  target_compile_definitions(test_sfxdata PRIVATE ZK4_SFX_STAGE_DIR="${CMAKE_BINARY_DIR}/gamedata/sfx-stage")
endif()
