# `cpack -G DEB` (make package) builds build/rownania_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "rownania developers")
set(CPACK_PACKAGE_CONTACT "rownania developers <rownania@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "compare three root finders on one nonlinear equation")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "A small teaching program for numerical methods. It solves one equation
f(x, p) = 0 on an interval [a, b] by bisection, Newton's tangent method and
regula falsi side by side, shows each method's root, residual and iteration
count, and plots f over the interval. The program speaks Polish.

The package holds the window program rownania and the companion rownania-cli,
which prints the same results for scripts and handouts.")
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/rownania/rownania")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR})
# Installed programs carry no debugging sections, and every directory the
# package creates is rwxr-xr-x whatever the builder's umask.
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
