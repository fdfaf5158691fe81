# What the build makes of the content: the synthesised sounds, the spoken
# numbers and narration, and the video screen's play list. All of it goes to
# GENERATED_CONTENT, laid out as content/ is; engine::ContentFolder looks
# there for what content/ lacks, and an install merges both.

# A build folder inside the checkout, whatever its name, stays out of git status.
if(NOT CMAKE_BINARY_DIR STREQUAL CMAKE_SOURCE_DIR)
  file(WRITE ${CMAKE_BINARY_DIR}/.gitignore "*\n")
endif()

set(GENERATED_CONTENT ${CMAKE_BINARY_DIR}/generated/content)
set_source_files_properties(engine/util/ContentFolder.cpp PROPERTIES
  COMPILE_DEFINITIONS GAME_GENERATED_CONTENT_DIR="${GENERATED_CONTENT}")
set(GENERATED_CONTENT_FILES "")

# One sound per clip descriptor that names a WAV beside itself; remade when
# the descriptor or the synthesiser changes.
add_executable(make_sounds app/make_sounds.cpp)
target_link_libraries(make_sounds PRIVATE engine)
file(GLOB SOUND_DESCRIPTORS CONFIGURE_DEPENDS
  content/sounds/*.audio.json content/MathGame/Common/Audio/*.audio.json
  content/Stories/Music/*.audio.json content/Restaurant/sounds/*.audio.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${SOUND_DESCRIPTORS})
foreach(descriptor ${SOUND_DESCRIPTORS})
  file(READ ${descriptor} text)
  string(JSON sound ERROR_VARIABLE no_sound GET "${text}" file)
  if(no_sound OR NOT sound MATCHES "^[^/]+\\.wav$")
    continue()
  endif()
  file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR}/content ${descriptor})
  get_filename_component(folder ${relative} DIRECTORY)
  set(out ${GENERATED_CONTENT}/${folder}/${sound})
  add_custom_command(OUTPUT ${out}
    COMMAND make_sounds ${GENERATED_CONTENT}/${folder} ${descriptor}
    DEPENDS ${descriptor} app/make_sounds.cpp engine/util/WavFile.cpp
    COMMENT "Making ${folder}/${sound}" VERBATIM)
  list(APPEND GENERATED_CONTENT_FILES ${out})
endforeach()

# The spoken numbers, narration and book pages, and the videos: each script
# names what it makes, and runs again when it changes (or the videos'
# drawings do).
find_program(ESPEAK_NG espeak-ng)
find_program(FFMPEG ffmpeg)
function(add_media_script script comment)
  execute_process(COMMAND ${script} --outputs OUTPUT_VARIABLE listed
    COMMAND_ERROR_IS_FATAL ANY)
  string(REPLACE "\n" ";" listed "${listed}")
  list(FILTER listed EXCLUDE REGEX "^$")
  list(TRANSFORM listed PREPEND ${GENERATED_CONTENT}/)
  add_custom_command(OUTPUT ${listed} COMMAND ${script} ${GENERATED_CONTENT}
    DEPENDS ${script} ${ARGN} COMMENT "${comment}" VERBATIM)
  set(GENERATED_CONTENT_FILES ${GENERATED_CONTENT_FILES} ${listed} PARENT_SCOPE)
endfunction()
# The voiced guide lines are listed in the phrase table.
set(PHRASES ${CMAKE_SOURCE_DIR}/content/xmls/inGameText/Phrases.xml)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/scripts/make_voices.sh ${CMAKE_SOURCE_DIR}/scripts/make_videos.sh ${PHRASES})
if(ESPEAK_NG)
  add_media_script(${CMAKE_SOURCE_DIR}/scripts/make_voices.sh
    "Speaking the numbers, the guide lines, the stories and the picture books" ${PHRASES})
else()
  message(WARNING "espeak-ng not found: no spoken numbers or narration (scripts/setup.sh installs it)")
endif()
if(ESPEAK_NG AND FFMPEG)
  execute_process(COMMAND ${CMAKE_SOURCE_DIR}/scripts/make_videos.sh --inputs
    OUTPUT_VARIABLE drawings COMMAND_ERROR_IS_FATAL ANY)
  string(REPLACE "\n" ";" drawings "${drawings}")
  list(FILTER drawings EXCLUDE REGEX "^$")
  add_media_script(${CMAKE_SOURCE_DIR}/scripts/make_videos.sh "Making the video screen's videos"
    ${drawings})
else()
  message(WARNING "ffmpeg or espeak-ng not found: no videos (scripts/setup.sh installs them)")
endif()

add_custom_target(generated_content ALL DEPENDS ${GENERATED_CONTENT_FILES})
# The game needs its media, and so does every script that builds it and runs.
add_dependencies(game_app generated_content)

install(TARGETS game_app RUNTIME DESTINATION bin)
install(DIRECTORY content/ ${GENERATED_CONTENT}/ DESTINATION content)
