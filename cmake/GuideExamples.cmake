# The user guide's examples as a list (scripts/guide_examples.py), made when README.md changes:
# ${CMAKE_BINARY_DIR}/guide_examples.json, by the target chronomark_guide_examples. The command's
# test of the examples and the Try it box's browser test both run this list.
include_guard(GLOBAL)

set(CHRONOMARK_GUIDE_EXAMPLES ${CMAKE_BINARY_DIR}/guide_examples.json)
add_custom_command(
  OUTPUT ${CHRONOMARK_GUIDE_EXAMPLES}
  COMMAND ${CHRONOMARK_PYTHON} ${PROJECT_SOURCE_DIR}/scripts/guide_examples.py
          ${PROJECT_SOURCE_DIR}/README.md ${CHRONOMARK_GUIDE_EXAMPLES}
  DEPENDS ${PROJECT_SOURCE_DIR}/scripts/guide_examples.py ${PROJECT_SOURCE_DIR}/README.md
  COMMENT "The user guide's examples"
  VERBATIM)
add_custom_target(chronomark_guide_examples ALL DEPENDS ${CHRONOMARK_GUIDE_EXAMPLES})
