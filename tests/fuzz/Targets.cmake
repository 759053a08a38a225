# The harness code of the readers and what it links: built into the fuzzers
# and into the replay of their corpora alike.
set(ORVALEN_FUZZ_TARGET_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/FuzzTargets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FuzzProcess.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FuzzSettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FuzzPictures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FuzzSmtp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScriptedSmtpPeer.cpp
  # The printing library brings every window along: of it only the settings
  # file's reader is built here.
  ${CMAKE_SOURCE_DIR}/src/reports/printing/PRINTSETTINGS.cpp)
set(ORVALEN_FUZZ_TARGET_LIBS
  orvalen_calendar_model orvalen_zarnfields orvalen_stores orvalen_foundation orvalen_platform
  Qt6::PrintSupport Qt6::Widgets)
