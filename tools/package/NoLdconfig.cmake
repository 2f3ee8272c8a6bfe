# Run by CPack after it made the .deb (CPACK_POST_BUILD_SCRIPTS). CPack
# gives every package with a shared library under /usr/lib maintainer
# scripts that run ldconfig; the program's libraries are private (found
# through RUNPATH $ORIGIN in /usr/lib/kaldora), so the package needs no
# maintainer script. They are taken out and the package packed again.
foreach(deb ${CPACK_PACKAGE_FILES})
  set(tree "${deb}.tree")
  file(REMOVE_RECURSE "${tree}")
  execute_process(COMMAND dpkg-deb -R "${deb}" "${tree}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-deb could not unpack ${deb}")
  endif()
  file(REMOVE "${tree}/DEBIAN/postinst" "${tree}/DEBIAN/postrm")
  execute_process(COMMAND dpkg-deb --root-owner-group -Zxz -b "${tree}" "${deb}" OUTPUT_QUIET RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-deb could not pack ${deb}")
  endif()
  file(REMOVE_RECURSE "${tree}")
endforeach()
