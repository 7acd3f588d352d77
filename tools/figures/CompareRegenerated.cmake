# Runs the figure generator into a scratch folder and fails unless its output equals the shipped resources
# byte for byte.
file(REMOVE_RECURSE ${OUTPUT})
execute_process(COMMAND ${GENERATOR} ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the generator failed (${status})")
endif()
foreach(name personnages.json animations.json)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT}/${name} ${SHIPPED}/${name}
    RESULT_VARIABLE different)
  if(different)
    message(FATAL_ERROR "${name} differs from the shipped resource: regenerate it with ${GENERATOR} ${SHIPPED}")
  endif()
endforeach()
