# The sound tests render sounds with the generator's own code and read the staged files: this
# build's own stage, or, in a build that generates no data (the sanitizer build), the stage
# beside the data folder it uses.
target_link_libraries(test_sfxdata PRIVATE sfxsynth)
if(TARGET sfxgen_data)
  target_compile_definitions(test_sfxdata PRIVATE ZK4_SFX_STAGE_DIR="${CMAKE_BINARY_DIR}/gamedata/sfx-stage" ZK4_SFX_STAGE_BUILT=1)
else()
  get_filename_component(sfx_stage "${ZK4_DATA_DIR}/../gamedata/sfx-stage" ABSOLUTE)
  target_compile_definitions(test_sfxdata PRIVATE ZK4_SFX_STAGE_DIR="${sfx_stage}")
endif()
