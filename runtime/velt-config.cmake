# CMake package of the run-time library: find_package(velt) gives the
# imported target velt::veltrt (veltmac.h on its include path).
include(CMakeFindDependencyMacro)
find_dependency(Threads)
include("${CMAKE_CURRENT_LIST_DIR}/velt-targets.cmake")
