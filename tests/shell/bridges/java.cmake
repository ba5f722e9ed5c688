# The bridge tests talk to a real Java VM: small Java classes with the SDK's
# and the host's class paths, compiled with the build.
find_package(Java 11 REQUIRED COMPONENTS Development)

set(bridge_java_dir ${CMAKE_CURRENT_LIST_DIR}/java)
set(bridge_classes_dir ${CMAKE_CURRENT_BINARY_DIR}/bridge-classes)
file(GLOB_RECURSE bridge_java_sources CONFIGURE_DEPENDS ${bridge_java_dir}/*.java)
add_custom_command(
    OUTPUT ${bridge_classes_dir}/compiled.stamp
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${bridge_classes_dir}
    COMMAND ${Java_JAVAC_EXECUTABLE} -nowarn -d ${bridge_classes_dir} ${bridge_java_sources}
    COMMAND ${CMAKE_COMMAND} -E touch ${bridge_classes_dir}/compiled.stamp
    DEPENDS ${bridge_java_sources}
    COMMENT "Compiling the Java side of the bridge tests")
add_custom_target(bridge_test_classes DEPENDS ${bridge_classes_dir}/compiled.stamp)

add_dependencies(test_shell bridge_test_classes tavrelo_library)
target_link_libraries(test_shell PRIVATE ${JAVA_JVM_LIBRARY} ${CMAKE_DL_LIBS})
target_compile_definitions(test_shell PRIVATE TAVRELO_BRIDGE_CLASSES="${bridge_classes_dir}"
                                              TAVRELO_GAME_LIBRARY="$<TARGET_FILE:tavrelo_library>")
