# Installs the engine library, its headers (under include/quillfire), the
# umbrella header, a CMake package (Quillfire::quillfire) and quillfire.pc.
include(CMakePackageConfigHelpers)

install(TARGETS quillfire EXPORT QuillfireTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

foreach(h IN LISTS QF_ENGINE_HEADERS)
  get_filename_component(hdir ${h} DIRECTORY)
  install(FILES ${PROJECT_SOURCE_DIR}/src/${h} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/quillfire/${hdir})
endforeach()
install(FILES ${PROJECT_BINARY_DIR}/include/quillfire/quillfire.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/quillfire)

set(QF_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Quillfire)
install(EXPORT QuillfireTargets NAMESPACE Quillfire:: DESTINATION ${QF_CMAKE_DIR})
configure_package_config_file(cmake/QuillfireConfig.cmake.in
  ${PROJECT_BINARY_DIR}/QuillfireConfig.cmake INSTALL_DESTINATION ${QF_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/QuillfireConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/QuillfireConfig.cmake ${PROJECT_BINARY_DIR}/QuillfireConfigVersion.cmake
  DESTINATION ${QF_CMAKE_DIR})

# The .pc file finds its prefix relative to its own folder, so the package also
# works when installed elsewhere than CMAKE_INSTALL_PREFIX (cmake --install --prefix).
file(RELATIVE_PATH QF_PC_TO_PREFIX ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" QF_PC_TO_PREFIX "${QF_PC_TO_PREFIX}")
configure_file(cmake/quillfire.pc.in ${PROJECT_BINARY_DIR}/quillfire.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/quillfire.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
