# The maintenance access word: typed into the About box while the call editor is on the screen, it
# switches the maintenance mode on. It is a setting of the build (five lower-case letters,
# compared exactly), handed to the program as a compile definition and never shown by it.
# Include this file from the top CMakeLists.txt after the library velquorin_core is defined.
set(VELQUORIN_MAINTENANCE_WORD "quill" CACHE STRING
    "Maintenance access word of the About box (five lower-case letters)")
if(NOT VELQUORIN_MAINTENANCE_WORD MATCHES "^[a-z][a-z][a-z][a-z][a-z]$")
  message(FATAL_ERROR "VELQUORIN_MAINTENANCE_WORD must be five lower-case letters")
endif()
target_compile_definitions(velquorin_core PRIVATE
  VQ_MAINTENANCE_WORD="${VELQUORIN_MAINTENANCE_WORD}")
